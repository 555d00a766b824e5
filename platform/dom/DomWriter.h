#pragma once

// Inside the XML document component: the written form of a tree.

#include "platform/base/WinTypes.h"

#include <string>

struct _xmlDoc;

namespace pendrake::dom::detail {

// The tree as UTF-8 bytes: every node at document level (the declaration, the root element,
// comments) followed by one line break; elements without white space added, empty ones in
// the short form; attribute values escaped so that each reads back exactly. E_INVALIDARG when
// a text holds a character XML 1.0 cannot carry, so that no unreadable file is written.
HRESULT WriteDocument(const _xmlDoc& tree, std::string& bytes);

} // namespace pendrake::dom::detail
