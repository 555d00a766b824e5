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

// The most a document may show through entity references, in element content and in
// attribute values, counting what is reached through several references once per reference:
// nodes, and bytes of text. A file beyond either loads as not well-formed: a few kilobytes of
// declarations could otherwise make a walk visit billions of nodes, or one attribute value
// expand to gigabytes.
inline constexpr std::size_t kMaxEntityContentNodes = 1'000'000;
inline constexpr std::size_t kMaxEntityContentText = std::size_t{64} * 1024 * 1024;

// Whether what the document's entity references show, counted that way, stays within both.
bool EntityContentWithinBounds(_xmlDoc* doc);

// The same count kept as a file is read as a stream: each reference the document shows, in
// element content or in an attribute value, is added as it is met.
class EntityContentBudget {
public:
    EntityContentBudget();
    ~EntityContentBudget();
    EntityContentBudget(const EntityContentBudget&) = delete;
    EntityContentBudget& operator=(const EntityContentBudget&) = delete;

    // Adds what one reference to `entity` (as EntityContentOf gives it) shows; false once the
    // total is beyond either bound.
    bool Add(const _xmlNode* entity);

private:
    struct Count;
    std::unique_ptr<Count> m_count;
};

} // namespace pendrake::dom::detail
