#pragma once

// The one place where the host's 8-bit text (the ANSI code page, as CString holds it) and the
// XML document's Unicode text meet, in both directions.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/dom/XmlDom.h"

#include <string_view>

namespace Tarn {

// Raise _com_error(E_OUTOFMEMORY) when memory runs out, as the COM support's text
// conversions do. A null text converts as the empty one.
PENDRAKE_API DOMString ToDocumentText(const char* ansi);
// The document's text of `ansi`: the text itself when it needs no conversion, else its
// conversion, kept in `storage`.
PENDRAKE_API std::string_view ToDocumentTextView(const char* ansi, DOMString& storage);
PENDRAKE_API CString FromDocumentText(std::string_view unicode);
// The same, taking over the text when it needs no conversion.
PENDRAKE_API CString FromDocumentText(DOMString&& unicode);
// target = FromDocumentText(unicode), in the room `target` already has when the text needs no
// conversion: a walk that reads into one string allocates only for a longer text than before.
PENDRAKE_API void AssignFromDocumentText(CString& target, std::string_view unicode);
// Whether the document's text reads as the host's text unchanged (so it can be used in place).
PENDRAKE_API bool PassesAsHostText(std::string_view unicode);

} // namespace Tarn
