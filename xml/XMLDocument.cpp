// Tarn's document: the XML component's document created, loaded and saved.

#include "xml/XMLDocument.h"

namespace Tarn {

// Owns the one document reference that builder and parser work on. CreateDocument drops any
// earlier document before making and configuring the new one, and leaves each step's result in
// m_hr.
CXMLDocumentT::~CXMLDocumentT() {
    ReleaseDocument();
}

void CXMLDocumentT::ReleaseDocument() {
    if (m_pDocument) {
        m_pDocument->Release();
        m_pDocument = nullptr;
    }
}

bool CXMLDocumentT::CreateDocument() {
    ReleaseDocument();
    m_hr = CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                            reinterpret_cast<void**>(&m_pDocument));
    if (FAILED(m_hr)) {
        m_pDocument = nullptr;
        return false;
    }
    // Synchronous loading lets the caller walk the tree once load returns.
    m_hr = m_pDocument->put_async(VARIANT_FALSE);
    if (FAILED(m_hr))
        return false;
    m_hr = m_pDocument->put_resolveExternals(VARIANT_FALSE);
    return SUCCEEDED(m_hr);
}

HRESULT CXMLDocumentT::GetLastResult() const {
    return m_hr;
}

} // namespace Tarn
