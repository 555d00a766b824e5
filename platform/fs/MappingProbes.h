#pragma once

// What the mapping of a Windows path asks the file system, recorded so that the answer can be
// reused: the mapping is a function of the path, the configuration, the code page and these
// answers alone, so while every question gets the same answer again the mapping is the same.
// Every file-system question of the mapping goes through NoteStatus or NoteListing.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace pendrake::fs::probes {

struct Probe {
    enum class Kind : char {
        Status,  // a stat of a path: did it exist (outcome 0), else the errno
        Listing, // a folder's entries were read: the folder's identity at that moment
    };
    Kind kind = Kind::Status;
    std::string path; // native
    int outcome = 0;
    // Listing: device, inode, modification and change time of the folder.
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
};

struct Recording {
    std::vector<Probe> probes;
    // False when an answer cannot be checked again: a folder changed so recently that a
    // further change could keep its time stamps.
    bool reusable = true;
    // The stat of the last path that existed, as taken.
    std::string lastStatusPath;
    struct stat lastStatus {};
};

// Records what the mapping on this thread asks while it lives; with null, records nothing (the
// folders made on first use are no part of the answer).
class ScopedRecording {
public:
    explicit ScopedRecording(Recording* recording);
    ~ScopedRecording();
    ScopedRecording(const ScopedRecording&) = delete;
    ScopedRecording& operator=(const ScopedRecording&) = delete;

private:
    Recording* m_previous;
};

// A stat made by the mapping: `error` 0 with its result, or the errno.
void NoteStatus(const std::filesystem::path& path, int error, const struct stat* status);
// The mapping is about to read the entries of `folder`.
void NoteListing(const std::filesystem::path& folder);

// Asks every question again, in order. True when each answer is the same; `status` then holds
// the fresh stat of `target` when one of the questions was a stat of it that found it.
bool StillAnswered(const std::vector<Probe>& probes, const std::string& target,
                   std::optional<struct stat>& status);

} // namespace pendrake::fs::probes
