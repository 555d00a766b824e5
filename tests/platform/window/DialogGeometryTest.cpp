// Dialog units, template look-up and the geometry of a dialog made from a template.

#include "TestDialogs.h"

#include "platform/window/DialogTemplate.h"
#include "platform/window/DisplayHooks.h"
#include "ui/headless/HeadlessView.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::Script;

// Checks the conversion of dialog units to pixels, the look-up of templates and the rectangles and
// styles that windows get from them. Conversions and look-ups are called directly. Measurements
// need live windows, so probe dialogs take them in OnInitDialog and the tests compare the stored
// values after DoModal returns. A HeadlessView plays the script: it must be installed with
// SetDialogView before DoModal and removed while it still exists. The view and the display hooks
// are shared between tests, so a test that sets them puts them back.
struct DuCase {
    CRect du;
    pendrake::window::DialogBaseUnits units;
    CRect px;
};

TEST(DialogUnits, MapEachEdgeWithMulDiv) {
    // Horizontal edges are multiplied by the width unit and divided by 4, vertical ones by the
    // height unit and divided by 8. Edges are rounded one by one, not the size: 7 to 100 at 13
    // gives 11 and 163, a height of 152, where converting the height 93 would give 151.
    const DuCase cases[] = {
        // 6 x 13: 4 horizontal units are 6 px, 8 vertical units are 13 px.
        {CRect(0, 0, 4, 8), {6, 13}, CRect(0, 0, 6, 13)},
        {CRect(7, 7, 129, 100), {6, 13}, CRect(11, 11, 194, 163)},
        // 1 unit: 1.5 px rounds away from zero, 1.625 px rounds to 2.
        {CRect(1, 1, 3, 3), {6, 13}, CRect(2, 2, 5, 5)},
        {CRect(298, 127, 298, 127), {6, 13}, CRect(447, 206, 447, 206)},
        {CRect(-1, -1, 0, 0), {6, 13}, CRect(-2, -2, 0, 0)},
        {CRect(10, 10, 50, 22), {7, 16}, CRect(18, 20, 88, 44)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapDialogUnits(c.du, c.units), c.px)
            << c.du.left << "," << c.du.top << "," << c.du.right << "," << c.du.bottom;
    }
}

TEST(DialogUnits, BaseUnitsOfTheTemplateFont) {
    using pendrake::window::BaseUnitsForFont;
    using pendrake::window::DialogBaseUnits;
    EXPECT_EQ(BaseUnitsForFont("MS Sans Serif", 8), (DialogBaseUnits{6, 13}));
    // Font names match without regard to case.
    EXPECT_EQ(BaseUnitsForFont("ms sans serif", 8), (DialogBaseUnits{6, 13}));

    // Other fonts ask the drawing layer; without an answer the known units stand in.
    const auto saved = pendrake::window::GetDisplayHooks();
    // Empty hooks have no baseUnits function, which is the case of no answer.
    pendrake::window::SetDisplayHooks({});
    EXPECT_EQ(BaseUnitsForFont("Tahoma", 10), (DialogBaseUnits{6, 13}));
    pendrake::window::DisplayHooks hooks = saved;
    // The answer depends on the point size, so {10, 20} for 10 points can only come from this
    // hook.
    hooks.baseUnits = [](const char*, int points) { return DialogBaseUnits{points, 2 * points}; };
    pendrake::window::SetDisplayHooks(hooks);
    EXPECT_EQ(BaseUnitsForFont("Tahoma", 10), (DialogBaseUnits{10, 20}));
    // The hook would give {8, 16} here, so {6, 13} shows that this font's known units win over it.
    EXPECT_EQ(BaseUnitsForFont("MS Sans Serif", 8), (DialogBaseUnits{6, 13}));
    pendrake::window::SetDisplayHooks(saved);
}

TEST(DialogTemplates, FoundByIdNameAndHashName) {
    ASSERT_NE(FindDialogTemplate(MAKEINTRESOURCE(kMainTemplate)), nullptr);
    EXPECT_STREQ(FindDialogTemplate(MAKEINTRESOURCE(kMainTemplate))->caption, "Window Test");
    // A '#' followed by digits is taken as a numeric id, so this finds the same template as the id
    // above. "#abc" below has no number and finds nothing.
    ASSERT_NE(FindDialogTemplate("#100"), nullptr);
    EXPECT_STREQ(FindDialogTemplate("#100")->caption, "Window Test");
    ASSERT_NE(FindDialogTemplate("namedtest"), nullptr);
    EXPECT_STREQ(FindDialogTemplate("namedtest")->caption, "Named");
    EXPECT_EQ(FindDialogTemplate(MAKEINTRESOURCE(4242)), nullptr);
    EXPECT_EQ(FindDialogTemplate("NOSUCHDIALOG"), nullptr);
    EXPECT_EQ(FindDialogTemplate("#abc"), nullptr);
}

TEST(DialogTemplates, ControlStylesFollowTheKind) {
    const DialogControlTemplate check{1, ControlKind::CheckBox, "x", 0, 0, 1, 1, BS_AUTOCHECKBOX};
    EXPECT_EQ(ControlStyle(check), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
    // The last initializer lists styles to take away: WS_VISIBLE goes, while the border and tab
    // stop an edit gets by default stay.
    const DialogControlTemplate hidden{2, ControlKind::Edit, "", 0,         0, 1,
                                       1, ES_READONLY,       0,  WS_VISIBLE};
    EXPECT_EQ(ControlStyle(hidden), WS_CHILD | WS_BORDER | WS_TABSTOP | ES_READONLY);
    // A label gets WS_GROUP and no tab stop, unlike the check box and the edit above.
    const DialogControlTemplate label{-1, ControlKind::Label, "&From", 0, 0, 1, 1};
    EXPECT_STREQ(ControlClassName(label), "Static");
    EXPECT_EQ(ControlStyle(label), WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT);
}

// Runs a dialog whose script only looks at it and presses Cancel.
class GeometryProbe : public CWindowTestDlg {
public:
    // Three coordinate systems: window and editOnScreen are on the screen, edit and list are
    // relative to the dialog's client area, and client and listClient each start at their own
    // origin.
    CRect window, client, edit, editOnScreen, list, listClient;
    int staticId = 0;

protected:
    BOOL OnInitDialog() override {
        CWindowTestDlg::OnInitDialog();
        GetWindowRect(window);
        GetClientRect(client);
        GetDlgItem(kCount)->GetWindowRect(editOnScreen);
        // ScreenToClient converts in place, so the copy keeps the screen rectangle for its own
        // check.
        edit = editOnScreen;
        ScreenToClient(edit);
        GetDlgItem(kList)->GetWindowRect(list);
        ScreenToClient(list);
        GetDlgItem(kList)->GetClientRect(listClient);
        return TRUE;
    }
};

TEST(DialogGeometry, WindowClientAndControlRectangles) {
    HeadlessView view(Script().Dialog(DialogScript(kMainTemplate).Click(IDCANCEL)));
    pendrake::window::SetDialogView(&view);
    GeometryProbe dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    pendrake::window::SetDialogView(nullptr);

    // 200 x 150 units: 300 x 244 px client; caption 19 and frames of 3 around it.
    EXPECT_EQ(dialog.client, CRect(0, 0, 300, 244));
    EXPECT_EQ(dialog.window.Width(), 306);
    // 150 units are 243.75 px, rounded to 244; the caption adds 19 and the two frames 6, which
    // makes 269.
    EXPECT_EQ(dialog.window.Height(), 244 + 19 + 6);
    // The template's (10, 10) places the window at (15, 16) on the screen.
    EXPECT_EQ(dialog.window.TopLeft(), CPoint(15, 16));
    EXPECT_EQ(dialog.edit, CRect(15, 16, 75, 36));
    // The client area starts at (18, 38) on the screen, past the frame and caption. Adding the
    // edit's (15, 16) gives (33, 54), and its size is 60 x 20.
    EXPECT_EQ(dialog.editOnScreen, CRect(15 + 3 + 15, 16 + 3 + 19 + 16, 33 + 60, 54 + 20));
    // This is 150 x 65 px, so 2 px off each side leaves the 146 x 61 client area checked next.
    EXPECT_EQ(dialog.list, CRect(15, 138, 165, 203));
    // A list with a static edge and a border: 2 px less on every side.
    EXPECT_EQ(dialog.listClient, CRect(0, 0, 146, 61));
    EXPECT_FALSE(view.GetRecord().HasErrors());
}

TEST(DialogGeometry, MoveWindowResizesAndSendsSize) {
    HeadlessView view(Script().Dialog(DialogScript(kMainTemplate).Click(IDCANCEL)));
    pendrake::window::SetDialogView(&view);
    struct Mover : CDerivedTestDlg {
        CRect moved;
        std::vector<pendrake::window::InvalidArea> invalid;
        int sizesBefore = 0;
        BOOL OnInitDialog() override {
            CWindowTestDlg::OnInitDialog();
            // Taken before the move, to tell the size message of creation from the one the move
            // sends.
            sizesBefore = m_nSizes;
            CRect rect;
            GetWindowRect(rect);
            MoveWindow(rect.left, rect.top, rect.Width(), rect.Height() + 42, FALSE);
            GetWindowRect(moved);
            // Clears the areas already invalid, so that the list read below holds only what comes
            // after this point.
            pendrake::window::ValidateModelWindow(m_hWnd);
            CWnd* edit = GetDlgItem(kCount);
            CRect r;
            edit->GetWindowRect(r);
            // MoveWindow places a child in its parent's client coordinates, so the screen
            // rectangle must be converted first.
            ScreenToClient(r);
            edit->MoveWindow(r.left, r.top + 42, r.Width(), r.Height(), FALSE);
            InvalidateRect(CRect(52, 0, 300, 42), TRUE);
            invalid = pendrake::window::InvalidAreas(m_hWnd);
            return TRUE;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Done before the checks, because a failing ASSERT returns at once and would leave the pointer
    // to a destroyed view.
    pendrake::window::SetDialogView(nullptr);
    EXPECT_EQ(dialog.sizesBefore, 1); // the size at creation
    EXPECT_EQ(dialog.m_nSizes, 2);    // and the one from the move
    EXPECT_EQ(dialog.moved.Height(), 269 + 42);
    ASSERT_EQ(dialog.invalid.size(), 1u);
    EXPECT_EQ(dialog.invalid[0].rect, CRect(52, 0, 300, 42));
    EXPECT_TRUE(dialog.invalid[0].erase);
    const auto& closed = view.GetRecord().Dialogs().at(0)->closed;
    // The recorded rectangle is in client coordinates: top and bottom both move by 42, so the edit
    // keeps its height of 20.
    EXPECT_EQ(closed.at(0).top, 16 + 42);
    EXPECT_EQ(closed.at(0).bottom, 36 + 42);
}

TEST(DialogTemplates, MissingTemplateGivesMinusOne) {
    HeadlessView view;
    pendrake::window::SetDialogView(&view);
    CDialog byId(4242u);
    EXPECT_EQ(byId.DoModal(), -1);
    CDialog byName("NOSUCHDIALOG");
    EXPECT_EQ(byName.DoModal(), -1);
    // The look-up fails before the view is involved, so nothing at all is recorded.
    EXPECT_TRUE(view.GetRecord().entries.empty());
    pendrake::window::SetDialogView(nullptr);
    // Without a view nothing can show a dialog either.
    CWindowTestDlg noView;
    // This dialog has run from its template in other tests, so -1 here comes from the absent view.
    EXPECT_EQ(noView.DoModal(), -1);
    // A DoModal that fails must not leave a window behind.
    EXPECT_EQ(pendrake::window::LiveWindowCount(), 0u);
}

TEST(DialogTemplates, NamedTemplateRuns) {
    // The script names the caption it expects, which ties the run to the right template, and Enter
    // ends the dialog with IDOK.
    HeadlessView view(Script().Dialog(DialogScript().ExpectCaption("Named").Enter()));
    pendrake::window::SetDialogView(&view);
    CDialog named(kNamedTemplate);
    EXPECT_EQ(named.DoModal(), IDOK);
    pendrake::window::SetDialogView(nullptr);
    EXPECT_EQ(view.GetRecord().Dialogs().at(0)->templateName, "NAMEDTEST");
    EXPECT_FALSE(view.GetRecord().HasErrors());
}

} // namespace
} // namespace pendrake::test
