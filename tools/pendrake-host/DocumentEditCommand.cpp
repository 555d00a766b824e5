// `calibration-doc edit` and `psd-doc edit`: Create, Load, ShowDialog, Save, as the host does.

#include "tools/pendrake-host/DocumentEditCommand.h"

#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/DocumentFields.h"

#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
#include "platform/dom/ComBase.h"
#include "platform/fs/WinPath.h"
#include "platform/window/DialogView.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace pendrake::host {
namespace {

template <class Document> struct EditGroup {
    const char* command; // "calibration-doc"
    bool (*show)(Document&, CWnd*);
};

template <class Document>
int Usage(const EditGroup<Document>& group, std::ostream& out, int status) {
    out << "usage: pendrake-host [--script FILE [--record FILE]] " << group.command
        << " edit FILE\n"
           "Loads the command file (a missing file starts a new document), lets a person\n"
           "complete it in the dialog, saves it after OK and prints a JSON report.\n";
    return status;
}

bool Exists(const std::string& windowsPath) {
    const auto native = fs::ToNativePath(windowsPath);
    std::error_code error;
    return native && std::filesystem::exists(*native, error);
}

template <class Document>
int Edit(const EditGroup<Document>& group, const Arguments& args, std::ostream& out,
         std::ostream& err) {
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h"))
        return Usage(group, out, 0);
    if (args.size() != 2) {
        err << "pendrake-host " << group.command << ": 'edit' takes one FILE\n";
        return Usage(group, err, 2);
    }
    const std::string& shown = args[1];
    const std::string path = WindowsPathArgument(shown);
    if (pendrake::window::GetDialogView() == nullptr) {
        err << "pendrake-host " << group.command
            << ": 'edit' shows a dialog; give --script FILE for the scripted user, or run it "
               "on a display\n";
        return 2;
    }
    std::unique_ptr<Document> document(Document::Create());
    if (!document) {
        err << "pendrake-host " << group.command << ": out of memory\n";
        return 1;
    }
    bool result = false;
    bool saved = false;
    try {
        const bool existed = Exists(path);
        // A file that is there but cannot be read is left alone, never replaced by defaults.
        if (existed && !document->Load(path.c_str())) {
            err << "pendrake-host " << group.command << ": could not read '" << shown
                << "' (unreadable or not well-formed); it is left as it is\n";
            return 1;
        }
        result = group.show(*document, nullptr);
        if (result)
            saved = document->Save(path.c_str());
    } catch (const _com_error& error) {
        err << "pendrake-host " << group.command << ": " << error.ErrorMessage() << "\n";
        return 1;
    }
    out << "{\n"
        << "  \"command\": " << JsonString(std::string(group.command) + " edit") << ",\n"
        << "  \"file\": " << JsonString(shown) << ",\n"
        << "  \"result\": " << (result ? "true" : "false") << ",\n"
        << "  \"saved\": " << (saved ? "true" : "false") << ",\n"
        << "  \"fields\": ";
    WriteDocumentFields(*document, out, "  ");
    out << "\n}\n";
    if (result && !saved) {
        err << "pendrake-host " << group.command << ": could not write '" << shown << "'\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunCalibrationDocEdit(const GlobalOptions&, const Arguments& args, std::ostream& out,
                          std::ostream& err) {
    static const EditGroup<CCalibrationXMLInterface> group{
        "calibration-doc", &CCalibrationInterfaceDialog::ShowDialog};
    return Edit(group, args, out, err);
}

int RunPsdDocEdit(const GlobalOptions&, const Arguments& args, std::ostream& out,
                  std::ostream& err) {
    static const EditGroup<CPSDXMLInterface> group{"psd-doc", &CPSDInterfaceDialog::ShowDialog};
    return Edit(group, args, out, err);
}

} // namespace pendrake::host
