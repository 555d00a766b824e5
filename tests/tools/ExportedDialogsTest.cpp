// Every exported dialog of the list: its template is the library's, and the host program has
// the command that shows it. The listing program prints the list for the scripts.

#include "tests/support/RunProgram.h"
#include "tools/dialogs/ExportedDialogs.h"

#include "module/PendrakeResource.h"
#include "platform/window/DialogTemplate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pendrake::test {
namespace {

TEST(ExportedDialogs, EachHasTheLibrarysTemplateAndAHostCommand) {
    CPendrakeResource scope;
    for (const auto& dialog : pendrake::dialogs::ExportedDialogs()) {
        SCOPED_TRACE(dialog.name);
        EXPECT_NE(FindDialogTemplate(MAKEINTRESOURCE(dialog.templateId)), nullptr);
        const ProgramResult usage = RunHostProgram({dialog.command, "--help"});
        EXPECT_EQ(usage.exitCode, 0) << usage.err;
        EXPECT_NE(usage.out.find(dialog.command), std::string::npos) << usage.out;
    }
}

// The program's commands come from the list: each row's command is among the commands its
// --help lists, and the dialogs' commands stand in the list's order.
TEST(ExportedDialogs, TheProgramsHelpListsEachRowsCommandInTheListsOrder) {
    const ProgramResult help = RunHostProgram({"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    std::size_t previous = 0;
    for (const auto& dialog : pendrake::dialogs::ExportedDialogs()) {
        SCOPED_TRACE(dialog.name);
        const std::size_t at = help.out.find(std::string("\n  ") + dialog.command + " ");
        ASSERT_NE(at, std::string::npos) << help.out;
        EXPECT_GE(at, previous) << help.out;
        previous = at;
    }
}

// One line a dialog, in the list's order: name, command, template and the template it opens
// from, tab-separated, as the demo reads them.
TEST(ExportedDialogs, TheListingProgramPrintsEachRowOnALine) {
    const ProgramResult listed = RunProgram(PENDRAKE_DIALOGS_PROGRAM, {});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.err, "");
    std::ostringstream expected;
    for (const auto& dialog : pendrake::dialogs::ExportedDialogs())
        expected << dialog.name << '\t' << dialog.command << '\t' << dialog.templateId << '\t'
                 << dialog.openedFromTemplate << '\n';
    EXPECT_EQ(listed.out, expected.str());
    EXPECT_NE(listed.out.find("user processes\tstart-run\t9004\t6000\n"), std::string::npos);

    const ProgramResult misused = RunProgram(PENDRAKE_DIALOGS_PROGRAM, {"--all"});
    EXPECT_EQ(misused.exitCode, 2);
    EXPECT_EQ(misused.out, "");
    EXPECT_EQ(misused.err.rfind("usage: pendrake-dialogs", 0), 0u) << misused.err;
}

} // namespace
} // namespace pendrake::test
