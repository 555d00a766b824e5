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
PENDRAKE_API CString FromDocumentText(std::string_view unicode);

} // namespace Tarn
