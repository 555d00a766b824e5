#pragma once

// Each test program is a module of its own, as the host is: it has its own application object
// (named "PendrakeTests", so its settings file is PendrakeTests.INI in the Windows folder) and
// its own module state, current on every thread while no resource scope is open.

#include "platform/module/AfxModule.h"

namespace pendrake::test {

CWinApp& TestApplication();
AFX_MODULE_STATE* TestModuleState();

} // namespace pendrake::test
