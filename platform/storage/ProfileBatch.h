#pragma once

// Values that belong together, saved together. WritePrivateProfileString replaces the settings
// file once per key, so a crash (or a refusal near the size limit) between two calls leaves a
// section half new, half old. A ProfileBatch collects the keys of one save and commits them in
// one locked read-modify-write and one atomic replacement of the file: a reader sees all of
// the save or all of the one before.
//
//   ProfileBatch batch;
//   batch.WriteInt("KestruneProcess", "StartSample", from);
//   batch.WriteString("KestruneProcess", "Method", method);
//   const BOOL saved = app->WriteProfileBatch(batch); // FALSE: nothing was written

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/storage/ProfileAccess.h"

#include <vector>

namespace pendrake::storage {

class PLATFORM_API ProfileBatch {
public:
    // Adds a key to set; a null value deletes the key. A null section or key is kept as a
    // refusal, which Commit then answers (ERROR_INVALID_PARAMETER) without writing anything.
    void WriteString(LPCSTR section, LPCSTR key, LPCSTR value);
    // The integer as decimal text, as WriteProfileInt writes it.
    void WriteInt(LPCSTR section, LPCSTR key, int value);

    // Writes every change to the settings file of that Windows name (mapped as
    // WritePrivateProfileString maps it): all of them or none. FALSE with the thread's last
    // error saying why.
    BOOL Commit(LPCSTR fileName) const;

    const std::vector<ProfileChange>& Changes() const { return m_changes; }

private:
    std::vector<ProfileChange> m_changes;
    bool m_refused = false;
};

} // namespace pendrake::storage
