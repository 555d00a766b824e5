// Each test program's own application object and module state, as the host has.

#include "tests/support/TestApplication.h"

namespace {

CWinApp theTestApp("PendrakeTests");

} // namespace

namespace pendrake::test {

CWinApp& TestApplication() {
    return theTestApp;
}

AFX_MODULE_STATE* TestModuleState() {
    return AfxGetStaticModuleState();
}

} // namespace pendrake::test
