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
