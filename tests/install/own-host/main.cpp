// A host with services of its own: the library asks this program's security service, which
// denies the scheduling right, and the start-run dialog obeys it; the settings file lies in
// this host's own working folder. Exits 0 when each did what it should.

#include "OwnServices.h"

#include <pendrake/pendrake.h>
#include <pendrake/platform/fs/WinPath.h>
#include <pendrake/platform/window/DialogView.h>
#include <pendrake/ui/headless/HeadlessView.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

CWinApp theOwnHostApp("OwnHost");

int failures = 0;

void Check(bool condition, const char* what) {
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    if (!condition)
        ++failures;
}

} // namespace

int main() {
    using namespace pendrake::headless;
    // The scripted user presses OK at once: the flags are what the dialog made of them.
    HeadlessView view(Script().Dialog(DialogScript(6000).Click(IDOK)));
    pendrake::window::SetDialogView(&view);
    INT_PTR result = 0;
    int priority = -1;
    int nightTime = -1;
    {
        CPendrakeResource scope;
        CSampleExecuteDlg dialog;
        dialog.LoadSettings("OwnHostRun");
        dialog.m_nFromSample = 1;
        dialog.m_nToSample = 4;
        dialog.m_bPriority = 1;
        dialog.m_bNightTime = 1;
        result = dialog.DoModal();
        priority = dialog.m_bPriority;
        nightTime = dialog.m_bNightTime;
    }
    view.Finish();
    pendrake::window::SetDialogView(nullptr);

    Check(result == IDOK, "the start-run dialog ended with OK");
    Check(std::find(g_rightsAsked.begin(), g_rightsAsked.end(), kDeniedRight) !=
              g_rightsAsked.end(),
          "the library asked this host's security service for the scheduling right");
    Check(priority == 0 && nightTime == 0,
          "the right this host denies cleared the scheduling flags the host had set");
    Check(!view.GetRecord().HasErrors(), "the script matched the dialog");
    for (const auto& error : view.GetRecord().Errors())
        std::printf("  %s\n", error.c_str());
    const auto settings =
        pendrake::fs::ToNativePath(std::string(kOwnWorkingDir) + "\\CORVANTA.INI");
    Check(settings && std::filesystem::is_regular_file(*settings),
          "the settings file lies in this host's own working folder");
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
