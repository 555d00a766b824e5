// Tarn's read of a file as a stream: the component's stream, names in the host's text.

#include "xml/XMLStream.h"

#include "xml/XMLDocument.h"
#include "xml/XMLText.h"

namespace Tarn {

bool StreamFile(const char* path, const StreamVisit& visit) {
    // A load creates the component first; where it cannot be created, nothing is read.
    CXMLDocumentT component;
    if (!component.CreateDocument())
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
