#pragma once

// Tarn: a small layer over the XML document component. CXMLDocumentT is the common base of
// the builder and the parser: the document and the result of the last recorded call.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/dom/XmlDom.h"

namespace Tarn {

class PENDRAKE_API CXMLDocumentT {
public:
    CXMLDocumentT() = default;
    virtual ~CXMLDocumentT();
    CXMLDocumentT(const CXMLDocumentT&) = delete;
    CXMLDocumentT& operator=(const CXMLDocumentT&) = delete;

    // Creates and configures an empty document: synchronous loading, no external entities.
    virtual bool CreateDocument();
    virtual HRESULT GetLastResult() const;

protected:
    // Drops the document held (a second CreateDocument replaces it).
    void ReleaseDocument();

    HRESULT m_hr = S_OK;
    IXMLDOMDocument* m_pDocument = nullptr; // one counted reference
};

} // namespace Tarn
