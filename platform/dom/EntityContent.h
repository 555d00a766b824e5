#pragma once

// Inside the XML document component: the content of internal entity references. The
// component shows an entity reference's content as the reference's children, as the system's
// component does, so a walk reaches the elements an entity brings in. libxml2 keeps one copy
// of an entity's content, shared by every reference to it; a node reached through references
// therefore remembers the chain of references it came through, which is where its parent is.

#include <cstddef>
#include <memory>

struct _xmlDoc;
struct _xmlNode;

namespace pendrake::dom::detail {

// The references a node of entity content was reached through, innermost first.
struct EntityTrail {
    _xmlNode* reference;
    std::shared_ptr<const EntityTrail> outer;
};
using TrailPtr = std::shared_ptr<const EntityTrail>;

// The entity whose content a reference shows (as a node, libxml2's entity declaration), or
// null for a reference to an entity that has no content here (an external one, never read).
_xmlNode* EntityContentOf(const _xmlNode* reference);

// Whether `trail` already passes through a reference to `entity`: such content is not shown
// again inside itself.
bool TrailEnters(const TrailPtr& trail, const _xmlNode* entity);

// Whether a node lies inside an entity's content (which is shared, so it is never moved).
bool InEntityContent(const _xmlNode* node);

// The most nodes a document may show through entity references, counted once per reference
// they are reached through. A file beyond it loads as not well-formed: a few bytes of
// declarations could otherwise make a walk visit billions of nodes.
inline constexpr std::size_t kMaxEntityContentNodes = 1'000'000;

// Whether every node shown through the document's entity references, counted that way,
// stays within kMaxEntityContentNodes.
bool EntityContentWithinBounds(_xmlDoc* doc);

} // namespace pendrake::dom::detail
