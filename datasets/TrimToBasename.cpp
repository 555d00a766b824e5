/*
 * Reduces a path in place to its bare file name, or to empty text if that name holds a refused
 * character.
 */
#include "datasets/TrimToBasename.h"

namespace pendrake::datasets {
namespace {

// The 16 characters no base name may hold.
constexpr const char kRefusedCharacters[] = "*?,#'\"`~{}[]();\t";
static_assert(sizeof kRefusedCharacters - 1 == 16);

} // namespace

void TrimPathToBasename(CString& path) {
    path.TrimRight();
    path.TrimLeft();
    const int backslash = path.ReverseFind('\\');
    const int slash = path.ReverseFind('/');
    const int separator = backslash > slash ? backslash : slash;
    if (separator >= 0)
        path = path.Mid(separator + 1);
    // The first dot ends the name: "C:\a\run.v2.mdb" becomes "run".
    const int stop = path.Find('.');
    if (stop >= 0)
        path = path.Left(stop);
    if (path.FindOneOf(kRefusedCharacters) >= 0)
        path.Empty();
}

} // namespace pendrake::datasets
