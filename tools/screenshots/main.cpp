// pendrake-screenshots: a PNG of every dialog of the library as it opens, drawn by the Qt
// view on Qt's offscreen platform.
//   usage: pendrake-screenshots FOLDER

#include "tools/dialogs/ExportedDialogs.h"
#include "ui/qt/QtHost.h"

#include "ui/headless/HeadlessView.h"

#include "platform/fs/ScratchFolder.h"
#include "platform/module/AfxModule.h"
#include "platform/window/DialogView.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

// The program's own application object, as the host has one.
CWinApp theScreenshotApp("PendrakeScreenshots");

// The scripted user's part: it leaves the dialog again, opening on the way the dialog it
// leads to when that is the one to draw.
pendrake::headless::Script Leave(const pendrake::dialogs::ExportedDialog& dialog) {
    using pendrake::headless::DialogScript;
    DialogScript steps(dialog.openedFromTemplate != 0 ? dialog.openedFromTemplate
                                                      : dialog.templateId);
    if (dialog.openedFromTemplate != 0)
        steps.Click(dialog.openedByButton)
            .Dialog(std::move(DialogScript(dialog.templateId).Escape()));
    pendrake::headless::Script script;
    script.Dialog(std::move(steps.Escape()));
    return script;
}

} // namespace

int main(int argc, char** argv) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    theScreenshotApp.InitInstance();
    if (argc != 2) {
        std::cerr << "usage: pendrake-screenshots FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // A prefix of its own, so that no settings of the user's prefix are read or written.
    const pendrake::fs::ScratchPrefix prefix("pendrake-screenshots");
    if (!prefix.Made()) {
        std::cerr << "pendrake-screenshots: cannot make a temporary prefix\n";
        return 1;
    }

    pendrake::headless::HeadlessView user;
    pendrake::window::SetDialogView(&user);
    int status = 0;
    {
        pendrake::qt::ScreenshotOptions options;
        options.folder = folder;
        options.numbered = false;
        options.onClose = false;
        const auto shots = pendrake::qt::InstallScreenshots(argc, argv, options);
        for (const auto& opener : pendrake::dialogs::ExportedDialogs()) {
            user.SetScript(Leave(opener));
            opener.open();
            user.Finish();
            const auto& record = user.GetRecord();
            for (const auto* dialog : record.Dialogs())
                std::cout << opener.name << ": \"" << dialog->caption << "\" (template "
                          << dialog->templateName << ")\n";
            for (const auto& error : record.Errors()) {
                std::cerr << "pendrake-screenshots: " << opener.name << ": " << error << "\n";
                status = 1;
            }
        }
        for (const auto& problem : shots ? shots->Problems() : std::vector<std::string>{}) {
            std::cerr << "pendrake-screenshots: " << problem << "\n";
            status = 1;
        }
    }
    pendrake::window::SetDialogView(nullptr);
    return status;
}
