#include "platform/dom/EntityContent.h"

#include <libxml/entities.h>
#include <libxml/tree.h>

#include <unordered_map>

namespace pendrake::dom::detail {
namespace {

constexpr std::size_t kOverBound = kMaxEntityContentNodes + 1;

std::size_t Add(std::size_t a, std::size_t b) {
    return a + b > kOverBound ? kOverBound : a + b;
}

// Counts the nodes one entity shows, references inside it included, once per reference.
class ExpansionCounter {
public:
    std::size_t Entity(const xmlNode* entity) {
        if (const auto found = m_counts.find(entity); found != m_counts.end())
            return found->second; // a count, or kOverBound while it is being counted (a loop)
        m_counts[entity] = kOverBound;
        // libxml2 refuses deeper nesting long before this; the bound guards the recursion.
        if (++m_depth > 64) {
            --m_depth;
            return kOverBound;
        }
        const std::size_t count = List(entity->children);
        --m_depth;
        m_counts[entity] = count;
        return count;
    }

    // The nodes of a list of siblings and of everything below them.
    std::size_t List(const xmlNode* first) {
        std::size_t total = 0;
        const xmlNode* node = first;
        const xmlNode* top = first ? first->parent : nullptr;
        while (node != nullptr && total < kOverBound) {
            total = Add(total, 1);
            if (const xmlNode* entity = EntityContentOf(node)) {
                total = Add(total, Entity(entity));
            } else if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
                node = node->children;
                continue;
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

private:
    std::unordered_map<const xmlNode*, std::size_t> m_counts;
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
    std::size_t shown = 0;
    // Only the references themselves count here: the document's own nodes are not bounded.
    for (const xmlNode* node = doc->children; node != nullptr;) {
        if (const xmlNode* entity = EntityContentOf(node)) {
            shown = Add(shown, counter.Entity(entity));
            if (shown > kMaxEntityContentNodes)
                return false;
        } else if ((node->type == XML_ELEMENT_NODE) && node->children != nullptr) {
            node = node->children;
            continue;
        }
        while (node != nullptr && node->next == nullptr)
            node = node->parent == reinterpret_cast<const xmlNode*>(doc) ? nullptr : node->parent;
        if (node != nullptr)
            node = node->next;
    }
    return true;
}

} // namespace pendrake::dom::detail
