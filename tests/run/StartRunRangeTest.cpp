// The sample range: From from 1 to 10000, To from From to 10000. A value out of range shows
// the framework's message, keeps the dialog open and saves nothing.

#include "StartRunTest.h"
#include "tests/support/SampleRangeCases.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::run;

using StartRunRange = StartRunTest;

TEST_F(StartRunRange, FromAndToAreCheckedInOrder) {
    // The host's From and To of 0 are refused as they stand.
    std::vector<RangeCase> cases = {
        {nullptr, nullptr, "Please enter an integer between 1 and 10000.", RangeEdit::From}};
    const std::vector<RangeCase> shared = SampleRangeCases();
    cases.insert(cases.end(), shared.begin(), shared.end());
    cases.insert(cases.end(), {
                                  {"2", "", "Please enter an integer.", RangeEdit::To},
                                  {"7", "7", nullptr, RangeEdit::None},
                              });
    for (const auto& c : cases) {
        const std::string name =
            std::string(c.from ? c.from : "(none)") + " to " + (c.to ? c.to : "(none)");
        std::filesystem::remove(prefix.OnDriveC("Corvanta/CORVANTA.INI"));
        CSampleExecuteDlg dialog; // From and To start at 0
        dialog.LoadSettings("Run");
        DialogScript script(kSampleExecuteTemplate);
        if (c.from)
            script.Type(kIdFromSample, c.from);
        if (c.to)
            script.Type(kIdToSample, c.to);
        script.Click(IDOK);
        if (c.message)
            script.AnswerMessageBox(IDOK).Escape(); // still open: only Cancel ends it
        INT_PTR result = 0;
        const Record record = Run(dialog, script, result);
        EXPECT_FALSE(record.HasErrors()) << name;
        if (c.message == nullptr) {
            EXPECT_EQ(result, IDOK) << name;
            EXPECT_TRUE(record.MessageBoxes().empty()) << name;
            EXPECT_EQ(SettingsValue("Run", "Acquire"), "1") << name;
            continue;
        }
        EXPECT_EQ(result, IDCANCEL) << name;
        ASSERT_EQ(record.MessageBoxes().size(), 1u) << name;
        EXPECT_EQ(record.MessageBoxes()[0]->text, c.message) << name;
        const int failing = c.failing == RangeEdit::From ? kIdFromSample : kIdToSample;
        EXPECT_TRUE(ControlOf(record.Dialogs()[0]->closed, failing).focused) << name;
        EXPECT_FALSE(SettingsFileExists()) << name;
    }
}

// From is not edited and must come back as 3, while To goes from 9 to the typed 11, so both the
// filling and the reading of the edits are covered.
TEST_F(StartRunRange, TheHostsRangeIsShownAndReadBack) {
    CSampleExecuteDlg dialog;
    dialog.m_nFromSample = 3;
    dialog.m_nToSample = 9;
    INT_PTR result = 0;
    const Record record = Run(
        dialog, DialogScript(kSampleExecuteTemplate).Type(kIdToSample, "11").Click(IDOK), result);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(ControlOf(record.Dialogs()[0]->opened, kIdFromSample).text, "3");
    EXPECT_EQ(ControlOf(record.Dialogs()[0]->opened, kIdToSample).text, "9");
    EXPECT_EQ(dialog.m_nFromSample, 3);
    EXPECT_EQ(dialog.m_nToSample, 11);
}

TEST_F(StartRunRange, ATickDuringABadRangeShowsTheMessageAndIsNotTaken) {
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Run");
    dialog.m_nFromSample = 5;
    dialog.m_nToSample = 6;
    INT_PTR result = 0;
    // The toggle is what triggers the range check here, not OK. From is 5 and To is now 3, so the
    // message appears during the toggle and has to be answered before Escape can close the dialog.
    const Record record = Run(dialog,
                              DialogScript(kSampleExecuteTemplate)
                                  .Type(kIdToSample, "3")
                                  .Toggle(kIdProcessList, "Auto Process Samples")
                                  .AnswerMessageBox(IDOK)
                                  .Escape(),
                              result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(record.HasErrors());
    ASSERT_EQ(record.MessageBoxes().size(), 1u);
    EXPECT_EQ(record.MessageBoxes()[0]->text, "Please enter an integer between 5 and 10000.");
    EXPECT_EQ(dialog.m_bProcess, 0); // the tick did not reach the field
    const auto& closed = record.Dialogs()[0]->closed;
    // Position 2 is the processing item, after Pre-Run and acquisition. The list and the field
    // disagree from here on, since the failed check stopped the transfer.
    EXPECT_EQ(ControlOf(closed, kIdProcessList).items.at(2).check, 1); // the list keeps it
    // Both edits were refilled from the fields, To with the value read before the check.
    EXPECT_EQ(ControlOf(closed, kIdFromSample).text, "5");
    EXPECT_EQ(ControlOf(closed, kIdToSample).text, "3");
}

} // namespace
} // namespace pendrake::test
