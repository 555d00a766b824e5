#pragma once

// A test program's resources (dialog templates, bitmaps) registered with the program's own
// module, as a module's static initialiser registers its resource table:
//   const bool kRegistered = pendrake::test::RegisterResources(kResources);

#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"

#include <cstddef>

namespace pendrake::test {

// Always true, so that it can initialise a constant at static initialisation.
inline bool RegisterResources(const ResourceEntry* entries, std::size_t count) {
    AfxRegisterModuleResources(AfxGetStaticModuleHandle(), entries, count);
    return true;
}

template <std::size_t N> bool RegisterResources(const ResourceEntry (&entries)[N]) {
    return RegisterResources(entries, N);
}

} // namespace pendrake::test
