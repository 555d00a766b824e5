// Internal entity references' content shown as their children, within bounds.

#include "platform/dom/EntityContent.h"

#include <libxml/entities.h>
#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <unordered_map>

namespace pendrake::dom::detail {
namespace {

// What an entity shows, once expanded: its nodes, and the bytes of its text.
struct Shown {
    std::size_t nodes = 0;
    std::size_t text = 0;
};

constexpr std::size_t kOverNodes = kMaxEntityContentNodes + 1;
constexpr std::size_t kOverText = kMaxEntityContentText + 1;
constexpr Shown kOverBound{kOverNodes, kOverText};

std::size_t Saturated(std::size_t a, std::size_t b, std::size_t cap) {
    return a + b > cap ? cap : a + b;
}

void Add(Shown& total, const Shown& more) {
    total.nodes = Saturated(total.nodes, more.nodes, kOverNodes);
    total.text = Saturated(total.text, more.text, kOverText);
}

bool Over(const Shown& shown) {
    return shown.nodes > kMaxEntityContentNodes || shown.text > kMaxEntityContentText;
}

std::size_t TextBytes(const xmlNode* node) {
    switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        return node->content ? static_cast<std::size_t>(xmlStrlen(node->content)) : 0;
    default:
        return 0;
    }
}

// Counts what one entity shows, references inside it included, once per reference.
class ExpansionCounter {
public:
    Shown Entity(const xmlNode* entity) {
        if (const auto found = m_counts.find(entity); found != m_counts.end())
            return found->second; // a count, or over the bound while it is counted (a loop)
        m_counts[entity] = kOverBound;
        // libxml2 refuses deeper nesting long before this; the bound guards the recursion.
        if (++m_depth > 64) {
            --m_depth;
            return kOverBound;
        }
        const Shown shown = List(entity->children);
        --m_depth;
        m_counts[entity] = shown;
        return shown;
    }

    // The nodes and text of a list of siblings and of everything below them.
    Shown List(const xmlNode* first) {
        Shown total;
        const xmlNode* top = first ? first->parent : nullptr;
        for (const xmlNode* node = first; node != nullptr && !Over(total);) {
            Add(total, {1, TextBytes(node)});
            if (const xmlNode* entity = EntityContentOf(node)) {
                Add(total, Entity(entity));
            } else if (node->type == XML_ELEMENT_NODE) {
                AddAttributes(total, node);
                if (node->children != nullptr) {
                    node = node->children;
                    continue;
                }
            }
            while (node != nullptr && node->next == nullptr) {
                node = node->parent;
                if (node == top)
                    return total;
            }
            if (node != nullptr)
                node = node->next;
        }
        return total;
    }

    // What the element's attribute values show through references (read in full, in line).
    void AddAttributes(Shown& total, const xmlNode* element) {
        for (const xmlAttr* attr = element->properties; attr != nullptr; attr = attr->next) {
            for (const xmlNode* part = attr->children; part != nullptr; part = part->next) {
                if (const xmlNode* entity = EntityContentOf(part))
                    Add(total, Entity(entity));
            }
        }
    }

private:
    std::unordered_map<const xmlNode*, Shown> m_counts;
    int m_depth = 0;
};

// Whether the document declares any internal entity at all.
bool DeclaresEntities(const xmlDoc* doc) {
    return doc->intSubset != nullptr && doc->intSubset->entities != nullptr;
}

} // namespace

xmlNode* EntityContentOf(const xmlNode* reference) {
    if (reference == nullptr || reference->type != XML_ENTITY_REF_NODE)
        return nullptr;
    xmlNode* entity = reference->children;
    if (entity == nullptr || entity->type != XML_ENTITY_DECL || entity->children == nullptr)
        return nullptr;
    return entity;
}

bool TrailEnters(const TrailPtr& trail, const xmlNode* entity) {
    for (const EntityTrail* step = trail.get(); step != nullptr; step = step->outer.get()) {
        if (EntityContentOf(step->reference) == entity)
            return true;
    }
    return false;
}

bool InEntityContent(const xmlNode* node) {
    for (; node != nullptr; node = node->parent) {
        if (node->type == XML_ENTITY_DECL)
            return true;
    }
    return false;
}

bool EntityContentWithinBounds(xmlDoc* doc) {
    if (doc == nullptr || !DeclaresEntities(doc))
        return true;
    ExpansionCounter counter;
    Shown shown;
    // Only what references show counts: the document's own nodes and text are not bounded
    // here (the file's size bounds them).
    const xmlNode* top = reinterpret_cast<const xmlNode*>(doc);
    for (const xmlNode* node = doc->children; node != nullptr;) {
        if (const xmlNode* entity = EntityContentOf(node)) {
            Add(shown, counter.Entity(entity));
        } else if (node->type == XML_ELEMENT_NODE) {
            counter.AddAttributes(shown, node);
            if (node->children != nullptr && !Over(shown)) {
                node = node->children;
                continue;
            }
        }
        if (Over(shown))
            return false;
        while (node != nullptr && node->next == nullptr)
            node = node->parent == top ? nullptr : node->parent;
        if (node != nullptr)
            node = node->next;
    }
    return !Over(shown);
}

struct EntityContentBudget::Count {
    ExpansionCounter counter;
    Shown shown;
};

EntityContentBudget::EntityContentBudget() : m_count(std::make_unique<Count>()) {}
EntityContentBudget::~EntityContentBudget() = default;

bool EntityContentBudget::Add(const xmlNode* entity) {
    detail::Add(m_count->shown, m_count->counter.Entity(entity));
    return !Over(m_count->shown);
}

} // namespace pendrake::dom::detail
