#pragma once

// Reading the host's own small text files (project files, sample lists) safely: only a
// regular file, only up to a size, never blocking on a pipe or a device, and the reason in
// words when it cannot be read.

#include <cstddef>
#include <string>
#include <vector>

namespace pendrake::hostfiles {

// Reads the whole file a Windows path names into `bytes`. False, with `problem` saying why,
// for a missing file, a folder, a pipe or device, a file larger than `maxBytes`, or a read
// error.
bool ReadBoundedFile(const std::string& windowsPath, std::size_t maxBytes, std::string& bytes,
                     std::string& problem);

// True when the text holds a NUL or another control character than tab, CR and LF: a binary
// file, not one of our text files.
bool LooksBinary(const std::string& bytes);

// The text's lines without their line breaks (LF or CR LF), a UTF-8 byte-order mark dropped.
// `endsWithBreak` tells whether the last line was ended; an empty text has no lines.
struct TextLines {
    std::vector<std::string> lines;
    bool endsWithBreak = true;
};
TextLines SplitLines(const std::string& bytes);

} // namespace pendrake::hostfiles
