#pragma once

// Tarn's read of a file as a stream, for a load that keeps no tree: the nodes a walk of the
// loaded document would meet, each with its name in the host's text (see
// pendrake::dom::StreamDocumentFile).

#include "platform/base/Export.h"
#include "platform/dom/DomStream.h"

#include <functional>
#include <string_view>

namespace Tarn {

// `name` is the node's name as CXMLParserT::NodeNameView gives it, valid during the visit.
using StreamVisit =
    std::function<void(std::string_view name, const pendrake::dom::StreamedNode& node)>;

// True when the file loads (as LoadFile and a first child would say); `visit` has then seen
// every node. The document component must be there, as for a load.
PENDRAKE_API bool StreamFile(const char* path, const StreamVisit& visit);

} // namespace Tarn
