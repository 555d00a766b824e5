#pragma once

// The configuration of the security stand-in: a small INI-style file of its own,
// "<prefix>/security.ini" unless another is set (the host program's --security FILE).
// A missing file means the defaults: security off, every right held, every location allowed,
// no LIMS location. A file that exists but cannot be read, or an entry whose value cannot be
// read, errs on the side of refusing (see docs/security.md).

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pendrake::security {

struct HOST_API SecuritySettings {
    bool enabled = false;
    bool allRights = true;                   // every right held, but those in `denied`
    std::set<UINT> held;                     // the rights held when not allRights
    std::set<UINT> denied;                   // never held
    bool rightsUnreadable = false;           // a rights entry could not be read: none held
    bool locationsRestricted = false;        // false: files may be used from anywhere
    std::vector<std::string> allowedFolders; // Windows paths (ANSI)
    std::string limsLocation;                // Windows path (ANSI); empty: none configured
    int limsNamingType = 0;
    std::vector<std::string> problems; // what could not be read, for `security show`

    bool HoldsRight(UINT right) const;
};

// The settings a security file's text gives.
HOST_API SecuritySettings ParseSecuritySettings(std::string_view text);
// The settings in force, read from the security file at each call.
HOST_API SecuritySettings CurrentSecuritySettings();

// The file in force: the one set, else <prefix>/security.ini.
HOST_API std::filesystem::path SecurityFilePath();
// Points the stand-in at another file; an empty path goes back to the default.
HOST_API void SetSecurityFile(const std::filesystem::path& file);

} // namespace pendrake::security
