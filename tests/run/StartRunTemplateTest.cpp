// Templates 6000 and 9004 as the user sees them: captions, controls in order with their
// texts, kinds and places (dialog units at 6 x 13 pixels per 4 x 8 units), and the start-run
// dialog's banner, which moves every control down by 42 pixels.

#include "StartRunTest.h"

#include "platform/base/WinTypes.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::ControlState;
using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::run;

// One expected control in the template's own units. A null text means the contents are not
// compared, as for the list box, whose items are not part of the template.
struct ControlCase {
    int id;
    const char* className;
    const char* text;
    // The last two are width and height, not the far corner, so the right edge is x + cx and the
    // bottom edge y + cy.
    int x, y, cx, cy; // dialog units
};

// Compares by position, so a control that moved in the tab order fails even when its own values
// are right.
void ExpectControls(const std::vector<ControlState>& controls,
                    const std::vector<ControlCase>& expected, int shiftDown) {
    // Both lists are indexed together below, so unequal lengths must stop here. The assertion
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ControlCase& c = expected[i];
        const ControlState& control = controls[i];
        SCOPED_TRACE(std::to_string(i) + " " + (c.text ? c.text : "(list)"));
        // IDC_STATIC is -1, while a 16-bit template field reads back as 65535; masking makes both
        // 0xFFFF.
        EXPECT_EQ(control.id & 0xFFFF, c.id & 0xFFFF); // template ids are 16-bit
        EXPECT_EQ(control.className, c.className);
        if (c.text) {
            EXPECT_EQ(control.text, c.text);
        }
        EXPECT_EQ(control.left, MulDiv(c.x, 6, 4));
        // The shift is in pixels and is added after the conversion: y = 15 gives 24.375, rounded
        // to 24, and 66 below a 42 pixel banner.
        EXPECT_EQ(control.top, MulDiv(c.y, 13, 8) + shiftDown);
        // The far edge is converted from the sum, since converting position and width apart can
        // round twice. For x = 175 and cx = 35, the sum 210 gives 315, but 263 + 53 would give
        // 316.
        EXPECT_EQ(control.right, MulDiv(c.x + c.cx, 6, 4));
        EXPECT_EQ(control.bottom, MulDiv(c.y + c.cy, 13, 8) + shiftDown);
    }
}

using StartRunTemplate = StartRunTest;

// Escape ends the run at once; the comparison uses the snapshot taken at opening, so nothing the
// script does can alter it.
TEST_F(StartRunTemplate, StartSampleListRunBelowItsBanner) {
    CSampleExecuteDlg dialog;
    dialog.m_strBannerText = "Plate 7";
    INT_PTR result = 0;
    const Record record = Run(dialog, DialogScript(kSampleExecuteTemplate).Escape(), result);
    ASSERT_EQ(record.Dialogs().size(), 1u);
    EXPECT_EQ(record.Dialogs()[0]->caption, "Start Sample List Run");
    const auto& controls = record.Dialogs()[0]->opened;
    ExpectControls(controls,
                   {{kIdProcessList, "ListBox", nullptr, 7, 7, 122, 93},
                    {kIdUserProcesses, "Button", "User Processes...", 64, 106, 65, 14},
                    {IDC_STATIC, "Button", "Samples", 139, 3, 154, 30},
                    {IDC_STATIC, "Static", "&From", 144, 15, 30, 10},
                    {kIdFromSample, "Edit", "0", 175, 15, 35, 12},
                    {IDC_STATIC, "Static", "&To", 225, 15, 21, 10},
                    {kIdToSample, "Edit", "0", 248, 15, 35, 12},
                    {kIdSentrelGroup, "Button", "Sentrel", 139, 35, 154, 25},
                    {kIdRealtimeQC, "Button", "Enabled", 144, 46, 143, 10},
                    {IDC_STATIC, "Button", "Scheduling", 139, 62, 154, 39},
                    {kIdPriority, "Button", "Pr&iority", 144, 74, 39, 10},
                    {kIdNightTime, "Button", "&Night Time Process", 144, 87, 87, 10},
                    {IDOK, "Button", "OK", 185, 106, 50, 14},
                    {IDCANCEL, "Button", "Cancel", 243, 106, 50, 14}},
                   42);
    const DWORD listStyle = ControlOf(controls, kIdProcessList).style;
    // Each bit is checked alone, so a failure names the missing one in hexadecimal. The cast is
    // there because a braced list in a range for needs a single element type.
    for (const DWORD bit : {LBS_OWNERDRAWFIXED, LBS_HASSTRINGS, LBS_NOSEL, LBS_NOTIFY,
                            LBS_NOINTEGRALHEIGHT, static_cast<DWORD>(WS_VSCROLL)})
        EXPECT_EQ(listStyle & bit, bit) << std::hex << bit;
    for (const int id : {kIdFromSample, kIdToSample})
        EXPECT_NE(ControlOf(controls, id).style & ES_AUTOHSCROLL, 0u) << id;
    // The low four bits of a button style hold its kind; the mask keeps other style bits out of
    // the comparison.
    for (const int id : {kIdRealtimeQC, kIdPriority, kIdNightTime})
        EXPECT_EQ(ControlOf(controls, id).style & 0x0F, static_cast<DWORD>(BS_AUTOCHECKBOX)) << id;
    // OK is the template's default button; the focus on "User Processes..." at opening gives
    // that push button the default frame until the focus leaves the push buttons.
    EXPECT_EQ(ControlOf(controls, kIdUserProcesses).style & 0x0F,
              static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ControlOf(controls, IDOK).style & 0x0F, static_cast<DWORD>(BS_PUSHBUTTON));
}

// The dialog is opened from inside the start-run dialog, so it is entry 1 of the record, and two
// Escapes are needed: the inner one closes it, the outer one its parent.
TEST_F(StartRunTemplate, ConfigureUserProcessesHasNoBanner) {
    CSampleExecuteDlg dialog;
    INT_PTR result = 0;
    const Record record = Run(dialog,
                              DialogScript(kSampleExecuteTemplate)
                                  .Click(kIdUserProcesses)
                                  .Dialog(DialogScript(kUserProcessesTemplate).Escape())
                                  .Escape(),
                              result);
    // Guards the index 1 used below when the second dialog did not open.
    ASSERT_EQ(record.Dialogs().size(), 2u);
    EXPECT_EQ(record.Dialogs()[1]->caption, "Configure User Processes");
    const auto& controls = record.Dialogs()[1]->opened;
    // The order is the template's, not the visual one: the post-run "Name:" label at (15, 78)
    // comes after the edits of its group, just before OK.
    ExpectControls(controls,
                   {{IDC_STATIC, "Button", "P&re-Run Process", 7, 7, 237, 50},
                    {IDC_STATIC, "Static", "Name:", 15, 20, 36, 10},
                    {kIdPreRunName, "Edit", "", 65, 20, 100, 12},
                    {kIdPreRunBrowse, "Button", "Browse...", 182, 20, 39, 12},
                    {IDC_STATIC, "Static", "Process:", 15, 37, 36, 10},
                    {kIdPreRunProcess, "Edit", "", 65, 37, 170, 12},
                    {IDC_STATIC, "Button", "P&ost-Run Process", 7, 65, 237, 49},
                    {kIdPostRunName, "Edit", "", 65, 78, 100, 12},
                    {kIdPostRunBrowse, "Button", "Browse...", 182, 78, 39, 12},
                    {IDC_STATIC, "Static", "Process:", 15, 95, 36, 10},
                    {kIdPostRunProcess, "Edit", "", 65, 95, 170, 12},
                    {IDC_STATIC, "Static", "Name:", 15, 78, 36, 10},
                    {IDOK, "Button", "OK", 137, 119, 50, 14},
                    {IDCANCEL, "Button", "Cancel", 194, 119, 50, 14}},
                   0);
    // The names scroll no further than the edit is wide; the paths do.
    EXPECT_EQ(ControlOf(controls, kIdPreRunName).style & ES_AUTOHSCROLL, 0u);
    EXPECT_EQ(ControlOf(controls, kIdPostRunName).style & ES_AUTOHSCROLL, 0u);
    EXPECT_NE(ControlOf(controls, kIdPreRunProcess).style & ES_AUTOHSCROLL, 0u);
    EXPECT_NE(ControlOf(controls, kIdPostRunProcess).style & ES_AUTOHSCROLL, 0u);
}

} // namespace
} // namespace pendrake::test
