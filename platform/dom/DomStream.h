#pragma once

// Reading a file as a stream, for a reader that needs only the names and attributes a walk of
// the document would meet and holds no node: nothing of the document is kept but its document
// type's declarations, so memory stays small whatever the file's size.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/dom/XmlDom.h"

#include <functional>
#include <string_view>

namespace pendrake::dom {

// One node as the node interfaces would show it during a walk; valid during its visit.
class StreamedNode {
public:
    // What get_nodeName gives.
    virtual std::string_view Name() const = 0;
    // What getNamedItem(name) and get_nodeValue on the attribute found give: S_OK with the
    // value's text, S_FALSE when there is no such attribute (nor any attribute at all, for a
    // node other than an element).
    virtual HRESULT Attribute(std::string_view name, std::string_view& text) const = 0;

protected:
    ~StreamedNode() = default;
};

using StreamVisit = std::function<void(const StreamedNode&)>;

// Reads the file `load` would read for `source` (a Windows file name), within the same bounds
// and by the same rules, and visits in document order every node that a walk from the
// document's first child visits and that is named by its tag, target or declaration:
// elements, processing instructions, the document type, entity references and what their
// content shows. Text, CDATA sections and comments, whose names are fixed ("#text",
// "#cdata-section", "#comment"), are passed over. Answers as `load` does: S_OK, S_FALSE when
// the file does not load (missing, not a regular file, too large, not well-formed, beyond the
// bounds), E_OUTOFMEMORY. Visits come while the file is read, before that answer: a reader
// acts on them only once it is S_OK. An exception thrown by `visit` ends the read and is
// thrown again from here.
PLATFORM_API HRESULT StreamDocumentFile(const DOMString& source, const StreamVisit& visit);

} // namespace pendrake::dom
