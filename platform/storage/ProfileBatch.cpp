// A save of several settings keys as one replacement of the file.

#include "platform/storage/ProfileBatch.h"

#include "platform/base/LastError.h"
#include "platform/storage/PrivateProfile.h"
#include "platform/storage/ProfileWriteWatch.h"

#include <cstdio>

namespace pendrake::storage {

// Collects key changes in memory, in the order of the calls, and hands them over in a single
// write. WriteInt goes through WriteString, so both share its null check. One refused change
// spoils the batch: m_refused stays set, and Commit then fails before it writes.
void ProfileBatch::WriteString(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (section == nullptr || key == nullptr) {
        m_refused = true;
        return;
    }
    ProfileChange change{section, std::string(key), std::nullopt};
    if (value != nullptr)
        change.value = value;
    m_changes.push_back(std::move(change));
}

void ProfileBatch::WriteInt(LPCSTR section, LPCSTR key, int value) {
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so it fits.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WriteString(section, key, text);
}

BOOL ProfileBatch::Commit(LPCSTR fileName) const {
    if (m_refused) {
        SetLastError(ERROR_INVALID_PARAMETER);
        NoteProfileWriteRefusal(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WritePrivateProfileChanges(m_changes, fileName);
}

} // namespace pendrake::storage
