// The README's host with real windows: a resource scope, the Qt view, DoModal.

#include <pendrake/pendrake.h>
#include <pendrake/ui/qt/QtHost.h>

#include <cstdio>

int main(int argc, char** argv) {
    auto view = pendrake::qt::InstallQtView(argc, argv); // null without a window system
    if (!view) {
        std::fprintf(stderr, "no display to show the dialog on\n");
        return 1;
    }
    CPendrakeResource scope; // the library's resources and CORVANTA.INI
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("SampleList12");
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 96;
    if (dialog.DoModal() == IDOK) // a window until the user presses OK or Cancel
        std::printf("samples %d to %d\n", dialog.m_nFromSample, dialog.m_nToSample);
    return 0;
}
