#pragma once

// Tarn's builder: opens elements one inside the other, gives the innermost its attributes,
// attaches each element to its parent when it is closed, and writes the document to a file.

#include "xml/XMLDocument.h"

#include <memory>

namespace Tarn {

class PENDRAKE_API CXMLBuilderBaseT : public CXMLDocumentT {
public:
    ~CXMLBuilderBaseT() override;

    bool CreateDocument() override;

    // Opens an element inside the innermost open one, or as the root (after the declaration)
    // when none is open. Refused (false) when all slots are taken: the refused element still
    // counts as open until its EndElement, and takes no attributes and no children, so that
    // its parent stays open and keeps what was meant for it.
    bool AddElement(const char* name);
    // Sets an attribute of the innermost open element; false when none is open or it failed
    // to be created or was refused.
    bool AddAttribute(const char* name, const char* value);
    bool AddAttribute(const char* name, long value);
    // Closes the innermost open element and attaches it to its parent. Refused (false,
    // nothing changes) when no element is open; false when it closes a refused element.
    bool EndElement();
    // Writes the document to the file (a Windows path).
    bool SaveFile(const char* path);

protected:
    explicit CXMLBuilderBaseT(int capacity);

    IXMLDOMNode* Innermost() const { return m_nOpen > 0 ? m_ppOpen[m_nOpen - 1] : nullptr; }
    bool SetAttribute(const char* name, const VARIANT& value);

    int m_nOpen = 0;
    // The open elements, each slot holding one counted reference (null for an element that
    // could not be created, which therefore takes no attributes and reaches no parent).
    std::unique_ptr<IXMLDOMNode*[]> m_ppOpen;
    int m_nCapacity = 0;
    // Elements refused beyond the capacity (and their children), still waiting for their
    // EndElement; they sit above every slot of m_ppOpen.
    int m_nRefused = 0;
};

// N is the largest number of elements that may be open at the same time.
template <int N> class CXMLBuilderT : public CXMLBuilderBaseT {
    static_assert(N > 0, "a builder needs room for the root element");

public:
    CXMLBuilderT() : CXMLBuilderBaseT(N) {}
};

} // namespace Tarn
