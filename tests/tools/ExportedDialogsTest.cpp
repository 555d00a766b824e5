// Every exported dialog of the list: its template is the library's, and the host program has
// the command that shows it.

#include "tests/support/RunProgram.h"
#include "tools/dialogs/ExportedDialogs.h"

#include "module/PendrakeResource.h"
#include "platform/window/DialogTemplate.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace pendrake::test
