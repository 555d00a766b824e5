#include "xml/XMLBuilder.h"

#include "xml/XMLText.h"

#include <limits>
#include <string>

namespace Tarn {

CXMLBuilderBaseT::CXMLBuilderBaseT(int capacity)
    : m_ppOpen(new IXMLDOMNode*[static_cast<std::size_t>(capacity)]()), m_nCapacity(capacity) {}

CXMLBuilderBaseT::~CXMLBuilderBaseT() {
    for (int i = 0; i < m_nOpen; ++i) {
        if (m_ppOpen[i])
            m_ppOpen[i]->Release();
    }
    m_ppOpen.reset();
}

bool CXMLBuilderBaseT::CreateDocument() {
    // Elements left open in an earlier document belong to it and go with it.
    for (; m_nOpen > 0; --m_nOpen) {
        if (IXMLDOMNode* node = m_ppOpen[m_nOpen - 1])
            node->Release();
        m_ppOpen[m_nOpen - 1] = nullptr;
    }
    m_nRefused = 0;
    return CXMLDocumentT::CreateDocument();
}

bool CXMLBuilderBaseT::AddElement(const char* name) {
    if (m_nRefused > 0 || m_nOpen >= m_nCapacity) {
        // No slot: the element is refused, but counts as open so that its own EndElement
        // does not close its parent.
        ++m_nRefused;
        return false;
    }
    if (!m_pDocument) {
        m_hr = E_POINTER;
        return false;
    }
    const DOMString elementName = ToDocumentText(name);
    if (m_nOpen == 0) {
        ComPtr<IXMLDOMProcessingInstruction> declaration;
        m_hr = m_pDocument->createProcessingInstruction("xml", "version=\"1.0\"",
                                                        declaration.Receive());
        if (declaration)
            m_pDocument->appendChild(declaration.get(), nullptr);
    } else if (!Innermost()) {
        // The parent could not be created: its children have nowhere to go.
        m_hr = E_POINTER;
        m_ppOpen[m_nOpen++] = nullptr;
        return false;
    }
    ComPtr<IXMLDOMNode> element;
    m_hr =
        m_pDocument->createNode(MakeShortVariant(NODE_ELEMENT), elementName, "", element.Receive());
    const bool created = SUCCEEDED(m_hr);
    m_ppOpen[m_nOpen++] = created ? element.Detach() : nullptr;
    return created;
}

bool CXMLBuilderBaseT::SetAttribute(const char* name, const VARIANT& value) {
    if (m_nRefused > 0 || m_nOpen == 0)
        return false;
    IXMLDOMNode* node = Innermost();
    if (!node) {
        m_hr = E_POINTER;
        return false;
    }
    ComPtr<IXMLDOMElement> element;
    m_hr = node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.Receive()));
    if (SUCCEEDED(m_hr))
        element->setAttribute(ToDocumentText(name), value);
    return SUCCEEDED(m_hr);
}

bool CXMLBuilderBaseT::AddAttribute(const char* name, const char* value) {
    return SetAttribute(name, MakeTextVariant(ToDocumentText(value)));
}

bool CXMLBuilderBaseT::AddAttribute(const char* name, long value) {
    // The component takes 32-bit integers; a wider value goes as its decimal text, so the
    // file says the same number either way.
    if (value >= std::numeric_limits<LONG>::min() && value <= std::numeric_limits<LONG>::max())
        return SetAttribute(name, MakeLongVariant(static_cast<LONG>(value)));
    return SetAttribute(name, MakeTextVariant(std::to_string(value)));
}

bool CXMLBuilderBaseT::EndElement() {
    if (m_nRefused > 0) {
        --m_nRefused;
        return false;
    }
    if (m_nOpen == 0)
        return false;
    IXMLDOMNode* element = m_ppOpen[m_nOpen - 1];
    IXMLDOMNode* parent = m_nOpen == 1 ? m_pDocument : m_ppOpen[m_nOpen - 2];
    if (element && parent)
        parent->appendChild(element, nullptr);
    if (element)
        element->Release();
    m_ppOpen[m_nOpen - 1] = nullptr;
    --m_nOpen;
    return SUCCEEDED(m_hr);
}

bool CXMLBuilderBaseT::SaveFile(const char* path) {
    if (!m_pDocument) {
        m_hr = E_POINTER;
        return false;
    }
    m_hr = m_pDocument->save(MakeTextVariant(ToDocumentText(path)));
    return SUCCEEDED(m_hr);
}

} // namespace Tarn
