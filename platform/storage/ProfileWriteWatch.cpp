// The thread's chain of watches over refused settings writes.

#include "platform/storage/ProfileWriteWatch.h"

namespace pendrake::storage {
namespace {

thread_local ProfileWriteWatch* t_innermost = nullptr;

} // namespace

ProfileWriteWatch::ProfileWriteWatch() : m_outer(t_innermost) {
    t_innermost = this;
}

ProfileWriteWatch::~ProfileWriteWatch() {
    t_innermost = m_outer;
}

void NoteProfileWriteRefusal(DWORD error) {
    for (ProfileWriteWatch* watch = t_innermost; watch != nullptr; watch = watch->m_outer) {
        if (!watch->m_refused) {
            watch->m_refused = true;
            watch->m_error = error;
        }
    }
}

} // namespace pendrake::storage
