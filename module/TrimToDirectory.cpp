// The folder part of a path as the library's file dialogs open it.

#include "module/TrimToDirectory.h"

namespace pendrake {

void TrimPathToDirectory(CString& path) {
    path.TrimRight();
    path.TrimLeft();
    path.Replace('/', '\\');
    const int last = path.ReverseFind('\\');
    if (last >= 0)
        path = path.Left(last);
}

} // namespace pendrake
