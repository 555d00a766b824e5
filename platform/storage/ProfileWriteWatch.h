#pragma once

// Refused settings writes, seen by a caller that cannot learn of them otherwise: a dialog's
// SaveSettings returns nothing, and the start-run dialog saves inside its own OK handler, long
// before DoModal returns and after further calls that change the thread's last error. While a
// ProfileWriteWatch lives, every settings write this thread refuses is noted in it (watches
// nest: each one sees every refusal made during its life).
//
//   ProfileWriteWatch watch;
//   dialog.SaveSettings();
//   if (watch.Refused()) ... watch.FirstError() says why

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

namespace pendrake::storage {

class PLATFORM_API ProfileWriteWatch {
public:
    ProfileWriteWatch();
    ~ProfileWriteWatch();
    ProfileWriteWatch(const ProfileWriteWatch&) = delete;
    ProfileWriteWatch& operator=(const ProfileWriteWatch&) = delete;

    bool Refused() const { return m_refused; }
    // The Win32 error of the first refusal; ERROR_SUCCESS when there was none.
    DWORD FirstError() const { return m_error; }

private:
    friend void NoteProfileWriteRefusal(DWORD error);
    ProfileWriteWatch* m_outer;
    bool m_refused = false;
    DWORD m_error = 0;
};

// Called by every settings write that fails, with its error.
PLATFORM_API void NoteProfileWriteRefusal(DWORD error);

} // namespace pendrake::storage
