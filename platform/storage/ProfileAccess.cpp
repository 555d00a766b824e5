// The private-profile engine on a native file: reads from the cache, locked writes.

#include "platform/storage/ProfileAccess.h"

#include "platform/base/LastError.h"
#include "platform/fs/NativeFile.h"
#include "platform/fs/ShareModes.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ProfileCache.h"
#include "platform/storage/ProfileEdit.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace pendrake::storage {
namespace {

// Text handed to a C caller ends at its first NUL byte.
std::string_view AsCText(std::string_view text) {
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
    text = AsCText(text);
    const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
    text.copy(buffer, count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

// Names one after another, each terminated, the list ended by one more NUL. A list that does
// not fit is cut inside its last name and ended by two NULs, and the answer is size - 2.
DWORD CopyList(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size) {
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t pos = 0;
    for (const std::string_view raw : names) {
        const std::string_view name = AsCText(raw);
        if (name.empty())
            continue; // an empty name would read as the end of the list
        if (pos + name.size() + 1 > size - 1) {
            const std::size_t room = size - 2 > pos ? size - 2 - pos : 0;
            name.copy(buffer + pos, std::min(room, name.size()));
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        name.copy(buffer + pos, name.size());
        pos += name.size();
        buffer[pos++] = '\0';
    }
    buffer[pos] = '\0';
    if (pos == 0)
        buffer[1] = '\0';
    return static_cast<DWORD>(pos);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned HexValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    return static_cast<unsigned>(c - 'A' + 10);
}

// The text to store so that the value reads back as itself: the reading takes the white space
// around a value and one pair of matching quotes off, so a value that starts or ends with
// either is stored in double quotes (which every reader, Windows' too, takes off again).
std::string StoredValue(std::string_view value) {
    const bool blankEdge = TrimProfileText(value).size() != value.size();
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (!blankEdge && !quoted)
        return std::string(value);
    return "\"" + std::string(value) + "\"";
}

} // namespace

UINT ParseProfileInt(std::string_view value, INT defaultValue) {
    value = TrimProfileText(AsCText(value));
    if (value.empty())
        return static_cast<UINT>(defaultValue);
    bool negative = false;
    if (value.front() == '+' || value.front() == '-') {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    UINT number = 0; // unsigned arithmetic wraps to 32 bits, as Windows' reading does
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X') &&
        IsHexDigit(value[2])) {
        for (std::size_t i = 2; i < value.size() && IsHexDigit(value[i]); ++i)
            number = number * 16u + HexValue(value[i]);
    } else {
        for (std::size_t i = 0; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
            number = number * 10u + static_cast<UINT>(value[i] - '0');
    }
    return negative ? 0u - number : number;
}

DWORD ReadProfileString(const std::filesystem::path& file, LPCSTR section, LPCSTR key,
                        LPCSTR defaultValue, LPSTR buffer, DWORD size, const struct stat* status) {
    if (buffer == nullptr || size == 0)
        return 0;
    // A file held by a handle of this process that does not share reading reads as missing.
    const std::shared_ptr<const ProfileDocument> doc =
        fs::share::Allows(file, true, false) ? LoadProfile(file, status) : nullptr;
    if (section == nullptr)
        return CopyList(doc ? doc->SectionNames() : std::vector<std::string_view>{}, buffer, size);
    if (key == nullptr)
        return CopyList(doc ? doc->KeyNames(section) : std::vector<std::string_view>{}, buffer,
                        size);
    std::optional<std::string_view> value;
    if (doc)
        value = doc->FindValue(section, key);
    if (!value) {
        // As Windows documents it, the default comes back without its trailing blanks.
        std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
        while (fallback.ends_with(' '))
            fallback.remove_suffix(1);
        value = fallback;
    }
    return CopyText(*value, buffer, size);
}

UINT ReadProfileInt(const std::filesystem::path& file, LPCSTR section, LPCSTR key, INT defaultValue,
                    const struct stat* status) {
    if (section == nullptr || key == nullptr)
        return static_cast<UINT>(defaultValue);
    const std::shared_ptr<const ProfileDocument> doc =
        fs::share::Allows(file, true, false) ? LoadProfile(file, status) : nullptr;
    const std::optional<std::string_view> value = doc ? doc->FindValue(section, key) : std::nullopt;
    return value ? ParseProfileInt(*value, defaultValue) : static_cast<UINT>(defaultValue);
}

BOOL WriteProfileString(const std::filesystem::path& file, LPCSTR section, LPCSTR key,
                        LPCSTR value) {
    if (section == nullptr) { // all three null asks Win32 to flush; nothing is held back here
        if (key == nullptr && value == nullptr)
            return TRUE;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    ProfileChange change{section, std::nullopt, std::nullopt};
    if (key != nullptr)
        change.key = key;
    if (key != nullptr && value != nullptr)
        change.value = value;
    return WriteProfileChanges(file, std::span<const ProfileChange>(&change, 1));
}

BOOL WriteProfileChanges(const std::filesystem::path& file,
                         std::span<const ProfileChange> changes) {
    // Each refusal leaves the thread's last error saying why, as Win32 does.
    for (const ProfileChange& change : changes) {
        if (!IsWritableSectionName(change.section) ||
            (change.key && !IsWritableKeyName(*change.key)) ||
            (change.value && !IsWritableValue(*change.value))) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }

    // A settings file that is a symbolic link is written through it: the link stays and the
    // file it names gets the new text, as an administrator who linked the file expects.
    const std::filesystem::path target = ResolveWriteTarget(file);
    // A FIFO or device in the file's place is refused before anything is made beside it.
    if (!DescribeUnusableFile(target).empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A write reads the file and writes it: a handle of this process that does not share both
    // refuses it, and nothing is written.
    if (!fs::share::Allows(target, true, true)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    const FileLock lock(target);
    if (!lock.locked()) {
        SetLastError(fs::native::ErrorFromErrno(errno, target));
        return FALSE;
    }
    // Read afresh under the lock: another process may have changed the file a moment ago.
    std::string bytes;
    std::error_code error;
    bool missing = false;
    if (!ReadFileContents(target, bytes, error, kMaxSettingsFileSize)) {
        missing = error == std::make_error_condition(std::errc::no_such_file_or_directory);
        if (!missing) {
            SetLastError(fs::native::ErrorFromErrno(error.value(), target));
            return FALSE; // a file that cannot be read must never be replaced by a fresh one
        }
    }

    // The parsed form kept from the last read or write serves when the file still holds it.
    const std::shared_ptr<ProfileDocument> doc = ProfileForEdit(target, std::move(bytes));
    if (file != target)
        ForgetProfile(file);
    // Several changes may end where the file already was (a key set and set back).
    const std::string original = changes.size() > 1 ? doc->bytes() : std::string();
    bool edited = false;
    bool deletes = false;
    for (const ProfileChange& change : changes) {
        deletes = deletes || !change.value;
        if (!change.key)
            edited = DeleteProfileSection(*doc, change.section) || edited;
        else if (!change.value)
            edited = DeleteProfileKey(*doc, change.section, *change.key) || edited;
        else
            edited =
                SetProfileValue(*doc, change.section, *change.key, StoredValue(*change.value)) ||
                edited;
    }
    // A deletion from a missing file leaves the file there, empty, as Windows does.
    const bool makeEmpty = missing && deletes && doc->bytes().empty();
    if (!makeEmpty && (!edited || (changes.size() > 1 && doc->bytes() == original))) {
        KeepWrittenProfile(target, doc);
        return TRUE;
    }
    if (doc->bytes().size() > kMaxSettingsFileSize) {
        SetLastError(ERROR_FILE_TOO_LARGE); // it could not be read back
        return FALSE;
    }
    const bool written = ReplaceFileContents(target, doc->bytes(), error);
    if (written)
        KeepWrittenProfile(target, doc);
    else
        SetLastError(fs::native::ErrorFromErrno(error.value(), target));
    return written ? TRUE : FALSE;
}

} // namespace pendrake::storage
