// Tarn's read of a file as a stream: whether the component is there.

#include "xml/XMLStream.h"

#include "xml/XMLDocument.h"

namespace Tarn {

bool DocumentComponentAvailable() {
    CXMLDocumentT component;
    return component.CreateDocument();
}

} // namespace Tarn
