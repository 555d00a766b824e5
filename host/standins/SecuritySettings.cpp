// The security stand-in's configuration file: where it is and what it grants.

#include "host/standins/SecuritySettings.h"

#include "platform/base/IniLine.h"
#include "platform/base/CodePage.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace pendrake::security {
namespace {

using pendrake::IniLine;
using pendrake::ReadIniLine;

// A security file is a few lines; anything near this size is not one.
constexpr off_t kMaxFileSize = 1024 * 1024;

// Folds ASCII letters only, whatever the locale; the bytes of multi-byte UTF-8 characters pass
// through unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

// An empty result means the word is neither on nor off; the caller decides which way that errs.
std::optional<bool> ParseSwitch(std::string_view value) {
    const std::string v = Lower(value);
    if (v == "1" || v == "yes" || v == "true" || v == "on")
        return true;
    if (v == "0" || v == "no" || v == "false" || v == "off")
        return false;
    return std::nullopt;
}

// The whole text must be one number in range. "12x" fails because from_chars stops before the x,
// and a value too large for Number fails with an error instead of wrapping.
template <typename Number> std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

std::vector<std::string_view> SplitList(std::string_view value) {
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    // Runs one step past the last character so the final token is flushed too. For "12, 15" the
    // comma at 2 yields "12", the space at 3 yields nothing because start is already 3, and the
    // end at 6 yields "15".
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i == value.size() || value[i] == ',' || value[i] == ' ' || value[i] == '\t') {
            if (i > start)
                tokens.push_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    return tokens;
}

// Quotes let a value keep blanks at its ends, which Trim would otherwise remove. The file is UTF-8
// while the settings hold ANSI paths, so the conversion happens here.
std::string Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return codepage::Utf8ToAnsi(value);
}

// Demands a separator after the drive: "C:\Data" and "\\server\share" pass, while "C:Data" depends
// on the drive's current folder and does not.
bool IsAbsoluteWindowsPath(std::string_view path) {
    return (path.size() >= 3 && fs::LooksLikeWindowsPath(path) &&
            (path[2] == '\\' || path[2] == '/')) ||
           path.starts_with("\\\\");
}

class Parser {
public:
    explicit Parser(SecuritySettings& settings) : m_settings(settings) {}

    void Line(std::size_t number, std::string_view text) {
        const IniLine line = ReadIniLine(text);
        switch (line.kind) {
        case IniLine::Kind::Nothing:
            return;
        case IniLine::Kind::BadSection:
            Problem(number, "unreadable section header");
            m_section.clear();
            return;
        case IniLine::Kind::Section:
            m_section = Lower(line.name);
            if (m_section != "security" && m_section != "rights" && m_section != "locations" &&
                m_section != "lims")
                Problem(number, "unknown section, ignored");
            return;
        case IniLine::Kind::NotKey:
            Problem(number, "not a key=value line, ignored");
            return;
        case IniLine::Kind::Key:
            Entry(number, Lower(line.name), line.value);
            return;
        }
    }

    // Clearing waits until the end so that the order of the LIMS keys does not matter: a bad
    // NamingType above a good Location still leaves no location configured.
    void Finish() {
        if (m_limsUnreadable)
            m_settings.limsLocation.clear();
    }

private:
    void Problem(std::size_t number, std::string_view what) {
        m_settings.problems.push_back("line " + std::to_string(number) + ": " + std::string(what));
    }

    void Entry(std::size_t number, const std::string& key, std::string_view value) {
        if (m_section == "security" && key == "enabled") {
            const std::optional<bool> on = ParseSwitch(value);
            // An unreadable switch must not leave security off.
            m_settings.enabled = on.value_or(true);
            if (!on)
                Problem(number, "Enabled is neither on nor off: security is on");
        } else if (m_section == "rights" && key == "held") {
            Held(number, value);
        } else if (m_section == "rights" && key == "denied") {
            Denied(number, value);
        } else if (m_section == "locations" && key == "allowed") {
            // Set before the folder is judged, so an unreadable Allowed entry still restricts
            // locations; otherwise a file whose only entry is bad would allow every folder.
            m_settings.locationsRestricted = true;
            const std::string folder = Unquote(value);
            if (IsAbsoluteWindowsPath(folder))
                m_settings.allowedFolders.push_back(folder);
            else
                Problem(number, "Allowed is not a full Windows path, ignored");
        } else if (m_section == "lims" && key == "location") {
            m_settings.limsLocation = Unquote(value);
            // Measured after conversion to ANSI, in bytes: 259 plus the terminator just fill a
            // MAX_PATH buffer.
            if (m_settings.limsLocation.size() >= MAX_PATH) {
                Problem(number, "LIMS location longer than 259 bytes: none configured");
                m_limsUnreadable = true;
            }
        } else if (m_section == "lims" && key == "namingtype") {
            const std::optional<int> type = ParseNumber<int>(value);
            if (type) {
                m_settings.limsNamingType = *type;
            } else {
                Problem(number, "NamingType is not a number: no LIMS location");
                m_limsUnreadable = true;
            }
        } else {
            Problem(number, "unknown key, ignored");
        }
    }

    void Held(std::size_t number, std::string_view value) {
        // Naming any held rights ends the default of holding all of them, so an empty or wholly
        // unreadable Held line adds no right.
        m_settings.allRights = false;
        for (std::string_view token : SplitList(value)) {
            const std::string word = Lower(token);
            if (word == "all") {
                m_settings.allRights = true;
            } else if (word == "none") {
                m_settings.held.clear();
            } else if (const std::optional<UINT> right = ParseNumber<UINT>(token)) {
                m_settings.held.insert(*right);
            } else {
                Problem(number, "unreadable right in Held, not granted");
            }
        }
    }

    void Denied(std::size_t number, std::string_view value) {
        for (std::string_view token : SplitList(value)) {
            if (const std::optional<UINT> right = ParseNumber<UINT>(token)) {
                m_settings.denied.insert(*right);
            } else {
                // The right meant cannot be told, so none is granted.
                m_settings.rightsUnreadable = true;
                Problem(number, "unreadable right in Denied: no right held");
            }
        }
    }

    SecuritySettings& m_settings;
    std::string m_section;
    bool m_limsUnreadable = false;
};

// The settings for a file that exists but cannot be used. Restricted locations with an empty
// folder list match no path, and rightsUnreadable makes HoldsRight answer false for every right.
SecuritySettings Refusing(const std::string& why) {
    SecuritySettings settings;
    settings.enabled = true;
    settings.allRights = false;
    settings.rightsUnreadable = true;
    settings.locationsRestricted = true;
    settings.problems.push_back(why);
    return settings;
}

std::mutex g_fileMutex;
std::filesystem::path g_file; // guarded by g_fileMutex

} // namespace

// Denial is tested first and so wins: with "Held = all" and "Denied = 12", right 12 is refused and
// right 13 is held.
bool SecuritySettings::HoldsRight(UINT right) const {
    if (rightsUnreadable || denied.count(right) > 0)
        return false;
    return allRights || held.count(right) > 0;
}

SecuritySettings ParseSecuritySettings(std::string_view text) {
    SecuritySettings settings;
    Parser parser(settings);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::size_t number = 1;
    while (true) {
        const std::size_t end = text.find('\n');
        // When no line break is left, end is npos and substr takes the rest, so a last line
        // without a break is still parsed. Empty text gives one blank line and thus the defaults.
        parser.Line(number++, text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    parser.Finish();
    return settings;
}

std::filesystem::path SecurityFilePath() {
    {
        // The lock covers only the copy of g_file; the default path is worked out after it is
        // released.
        const std::lock_guard guard(g_fileMutex);
        if (!g_file.empty())
            return g_file;
    }
    return fs::PrefixDir() / "security.ini";
}

void SetSecurityFile(const std::filesystem::path& file) {
    const std::lock_guard guard(g_fileMutex);
    g_file = file;
}

// Nothing is cached, so an edit to the file takes effect at the next call. A caller that needs
// several consistent answers should keep one returned copy, as CheckFilename does.
SecuritySettings CurrentSecuritySettings() {
    const std::filesystem::path file = SecurityFilePath();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // Only a file that does not exist gives the permissive defaults. Any other failure, such
        // as a folder that may not be searched, leaves it unknown what the file says, so
        // everything is refused.
        if (errno == ENOENT)
            return SecuritySettings{};
        return Refusing("security file cannot be examined: nothing allowed");
    }
    // Tested before reading, because a pipe or device could block the read or never end.
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileSize)
        return Refusing("security file is not a small regular file: nothing allowed");
    std::string text;
    std::error_code error;
    if (!storage::ReadFileContents(file, text, error))
        return Refusing("security file cannot be read: nothing allowed");
    return ParseSecuritySettings(text);
}

} // namespace pendrake::security
