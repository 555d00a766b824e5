// pendrake-dialogs: the list of the library's exported dialogs, one line each, for the scripts
// that go over every dialog (the demo). Each line holds, separated by tabs: the dialog's name,
// the host program's command that shows it, its template, and the template of the dialog it
// is opened from (0 for one the host opens itself).
//   usage: pendrake-dialogs

#include "tools/dialogs/ExportedDialogs.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: pendrake-dialogs\n"
                                   "Lists the library's exported dialogs, one a line: name, "
                                   "command, template and parent template, tab-separated.\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 1) {
        std::cerr << kUsage;
        return 2;
    }
    for (const auto& dialog : pendrake::dialogs::ExportedDialogs())
        std::cout << dialog.name << '\t' << dialog.command << '\t' << dialog.templateId << '\t'
                  << dialog.openedFromTemplate << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}
