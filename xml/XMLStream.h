#pragma once

// Tarn's read of a file as a stream, for a load that keeps no tree: the nodes a walk of the
// loaded document would meet, each with its name in the host's text (see
// pendrake::dom::StreamDocumentFile).

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/dom/DomStream.h"
#include "xml/XMLText.h"

#include <string_view>

namespace Tarn {

// Whether the document component can be created here, as a load creates it first.
PENDRAKE_API bool DocumentComponentAvailable();

// True when the file loads (as LoadFile and a first child would say); `visit(name, node)` has
// then seen every node, `name` as CXMLParserT::NodeNameView gives it (valid during the visit).
// Where the component cannot be created nothing is read.
template <class Visit> bool StreamFile(const char* path, Visit&& visit) {
    if (!DocumentComponentAvailable())
        return false;
    CString converted; // room for a name that needs converting to the host's text
    const HRESULT hr = pendrake::dom::StreamDocumentFile(
        ToDocumentText(path), [&](const pendrake::dom::StreamedNode& node) {
            std::string_view name = node.Name();
            if (!PassesAsHostText(name)) {
                converted = FromDocumentText(name);
                name = {converted.GetString(), static_cast<std::size_t>(converted.GetLength())};
            }
            visit(name, node);
        });
    return hr == S_OK;
}

} // namespace Tarn
