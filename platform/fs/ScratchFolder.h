#pragma once

// A folder of a program's own for its life: "<base>/<tag>-XXXXXX" made with mode 0700 (the
// temporary folder when no base is given), removed with all it holds when the object goes.
// The programs and tests that need a prefix or a scratch area of their own make it so.

#include "platform/base/Export.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace pendrake::fs {

class PLATFORM_API ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag, std::filesystem::path base = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Made() const { return !m_path.empty(); }
    // Empty when the folder could not be made (Error() says why).
    const std::filesystem::path& Path() const { return m_path; }
    std::error_code Error() const { return m_error; }

private:
    std::filesystem::path m_path;
    std::error_code m_error;
};

// A scratch folder that is the prefix while it lives, its folders made; the default prefix
// again afterwards.
class PLATFORM_API ScratchPrefix {
public:
    explicit ScratchPrefix(const std::string& tag, std::filesystem::path base = {});
    ~ScratchPrefix();
    ScratchPrefix(const ScratchPrefix&) = delete;
    ScratchPrefix& operator=(const ScratchPrefix&) = delete;

    bool Made() const { return m_folder.Made(); }
    const std::filesystem::path& Path() const { return m_folder.Path(); }

private:
    ScratchFolder m_folder;
};

} // namespace pendrake::fs
