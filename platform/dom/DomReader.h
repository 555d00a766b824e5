#pragma once

// Inside the XML document component: reading a file into a libxml2 tree, safely.

#include "platform/base/WinTypes.h"

#include <filesystem>
#include <memory>

struct _xmlDoc;

namespace pendrake::dom::detail {

struct XmlDocDeleter {
    void operator()(_xmlDoc* doc) const;
};
using UniqueXmlDoc = std::unique_ptr<_xmlDoc, XmlDocDeleter>;

// A new empty tree; null when memory is short.
UniqueXmlDoc NewEmptyTree();

// Reads and parses a regular file of at most kMaxDocumentFileSize bytes: S_OK with the tree,
// S_FALSE for a file that is missing, not a regular file, unreadable, too large or not
// well-formed (or needs more than the bounded entity expansion and depth), E_OUTOFMEMORY.
// Nothing outside the file is read.
HRESULT ReadDocumentFile(const std::filesystem::path& file, UniqueXmlDoc& tree);

} // namespace pendrake::dom::detail
