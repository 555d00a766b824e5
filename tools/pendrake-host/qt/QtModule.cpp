// The window module's entry: the Qt view's functions, for the host program to call.

#include "tools/pendrake-host/qt/QtModule.h"

#include "ui/qt/QtHost.h"

#include <memory>

namespace {

using pendrake::qt::ViewInstallation;

void* InstallQtView(int& argc, char** argv) {
    return pendrake::qt::InstallQtView(argc, argv).release();
}

void* InstallScreenshots(int& argc, char** argv, const char* folder) {
    return pendrake::qt::InstallScreenshots(argc, argv, {folder}).release();
}

std::vector<std::string> Problems(const void* view) {
    return static_cast<const ViewInstallation*>(view)->Problems();
}

void Uninstall(void* view) {
    // Made by InstallQtView or InstallScreenshots above, and ended here once.
    std::unique_ptr<ViewInstallation>(static_cast<ViewInstallation*>(view)).reset();
}

const pendrake::host::QtModuleInterface kInterface = {
    PENDRAKE_VERSION, &pendrake::qt::QtViewRefusal, &InstallQtView, &InstallScreenshots, &Problems,
    &Uninstall,
};

} // namespace

extern "C" PENDRAKE_VISIBLE const pendrake::host::QtModuleInterface* PendrakeHostQtModule() {
    return &kInterface;
}
