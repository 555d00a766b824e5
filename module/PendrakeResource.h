#pragma once

// The resource scope. The host builds one on its stack around every use of the library's
// dialogs: while it lives, the library's module state is current on this thread, the library's
// own resources are found first, and the application object's settings file is CORVANTA.INI
// in the host's working directory. Scopes nest, and close in reverse order on the thread that
// opened them.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/module/AfxModule.h"

class PENDRAKE_API CPendrakeResource {
public:
    CPendrakeResource();
    ~CPendrakeResource();
    // Member-wise, as the compiler would write it; exported like the rest of the class.
    CPendrakeResource& operator=(const CPendrakeResource& other);

    // The resource handle current when the scope opened; put back when it closes.
    HINSTANCE m_hPrevResource;
    // Keeps the library's module state current for the life of the scope.
    AFX_MAINTAIN_STATE2 m_moduleState;
};
