// The window module's entry: the Qt view's functions, for the host program to call.

#include "tools/pendrake-host/qt/QtModule.h"

namespace {

const pendrake::host::QtModuleInterface kInterface = {
    PENDRAKE_VERSION,
    &pendrake::qt::QtViewRefusal,
    &pendrake::qt::InstallQtView,
    &pendrake::qt::InstallScreenshots,
};

} // namespace

extern "C" PENDRAKE_VISIBLE const pendrake::host::QtModuleInterface* PendrakeHostQtModule() {
    return &kInterface;
}
