#include "run/TrimToDirectory.h"

namespace pendrake::run {

void TrimPathToDirectory(CString& path) {
    path.TrimRight();
    path.TrimLeft();
    path.Replace('/', '\\');
    const int last = path.ReverseFind('\\');
    if (last >= 0)
        path = path.Left(last);
}

} // namespace pendrake::run
