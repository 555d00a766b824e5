#pragma once

// Inside the XML document component: the entry that CoCreateInstance uses.

#include "platform/dom/ComBase.h"

namespace pendrake::dom::detail {

// A new empty document object, asked for the interface `iid`.
HRESULT CreateDocumentObject(REFIID iid, void** object);

} // namespace pendrake::dom::detail
