// Every kind of control under the Qt view, on a dialog of this test: radio groups, a check box
// that enables a list, a button whose handler moves, hides and renames controls, the keys
// (mnemonics, Tab, Enter, Escape), edits of each style, and a template without a close box.

#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/QtText.h"

#include "module/PendrakeResource.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Icon.h"
#include "platform/module/Resources.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/DialogView.h"
#include "platform/window/WindowModel.h"
#include "tests/support/TestResources.h"
#include "platform/window/controls/ListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::qt::DialogWindow;
using pendrake::window::FindWindowData;

constexpr UINT kTemplate = 4200;
// The enumerators have the underlying type int, so they pass as control ids without a cast. The
// ids of a radio pair are consecutive because CheckRadioButton takes a first and a last id and
// works on the range between them.
enum : int {
    kNameLabel = 4201,
    kName = 4202,
    kPassword = 4203,
    kFixed = 4204,
    kNotes = 4205,
    kFast = 4207,
    kSlow = 4208,
    kUp = 4209,
    kDown = 4210,
    kRight = 4211,
    kAdvanced = 4212,
    kList = 4213,
    kRearrange = 4214,
    kPicture = 4215,
};

// The order of the entries matters: the tab key follows it, a label's mnemonic goes to the tab
// stop after the label, and a radio group runs from one WS_GROUP to the next. So kFast and kSlow
// are one group, WS_GROUP on kUp starts the second, and WS_GROUP on kRight ends that one after
// kDown. Moving or inserting an entry can change what several tests see.
const DialogControlTemplate kControls[] = {
    {kNameLabel, ControlKind::Label, "&Name:", 7, 7, 40, 8},
    {kName, ControlKind::Edit, "", 50, 5, 80, 12, ES_AUTOHSCROLL},
    {kPassword, ControlKind::Edit, "", 50, 20, 80, 12, ES_PASSWORD | ES_AUTOHSCROLL},
    {kFixed, ControlKind::Edit, "fixed", 50, 35, 80, 12, ES_READONLY},
    {kNotes, ControlKind::Edit, "", 50, 50, 80, 30, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL},
    {IDC_STATIC, ControlKind::GroupBox, "Mode", 140, 3, 80, 35},
    {kFast, ControlKind::AutoRadioButton, "&Fast", 145, 13, 60, 10, WS_GROUP | WS_TABSTOP},
    {kSlow, ControlKind::AutoRadioButton, "&Slow", 145, 25, 60, 10},
    {kUp, ControlKind::AutoRadioButton, "&Up", 145, 45, 60, 10, WS_GROUP | WS_TABSTOP},
    {kDown, ControlKind::AutoRadioButton, "&Down", 145, 57, 60, 10},
    {kRight, ControlKind::Static, "right", 140, 72, 60, 10, SS_SUNKEN | WS_GROUP, WS_EX_RIGHT},
    {kAdvanced, ControlKind::AutoCheckBox, "&Advanced", 7, 85, 60, 10},
    {kList, ControlKind::ListBox, nullptr, 7, 98, 80, 40, WS_VSCROLL | WS_TABSTOP},
    {kRearrange, ControlKind::PushButton, "&Rearrange", 100, 100, 50, 14},
    {kPicture, ControlKind::PushButton, "Browse", 100, 120, 20, 16, BS_ICON},
    {IDOK, ControlKind::DefPushButton, "OK", 160, 122, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 215, 122, 50, 14},
};
// No system menu: no close box.
const DialogTemplate kDialog = {"Controls",
                                WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                0,
                                "MS Sans Serif",
                                8,
                                0,
                                0,
                                270,
                                142,
                                kControls,
                                std::size(kControls)};
// The entry points at the DialogTemplate structure itself, so the structure has to live as long as
// the dialogs that are created from it.
const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kTemplate), &kDialog, sizeof(kDialog)}};
// The variable exists for its initialiser, which registers the template before any test body runs.
// It must stay below kResources, since variables in one source file are initialised in the order
// of their definitions.
const bool kRegistered = pendrake::test::RegisterResources(kResources);

// Starts with one button checked in each radio group, three list items and a disabled list. The
// tests count on this state: a click in one group can be seen to leave the other alone, and the
// list has a reason to be enabled.
class CControlsDlg : public CDialog {
public:
    CControlsDlg() : CDialog(kTemplate) {}
    // Counts the list's LBN_SELCHANGE notifications, so a test can tell a click that was ignored
    // (0) from one that was reported once (1).
    int m_nSelChanges = 0;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Gives rows 0 to 2; a later "delta" becomes row 3 and makes the count 4.
        for (const char* text : {"alpha", "beta", "gamma"})
            SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        CheckRadioButton(kFast, kSlow, kFast);
        CheckRadioButton(kUp, kDown, kUp);
        // Matches the unchecked kAdvanced box, the rule that OnAdvanced keeps from then on.
        GetDlgItem(kList)->EnableWindow(FALSE);
        return TRUE;
    }
    // An auto check box changes its own state before it sends BN_CLICKED, so the state read here
    // is the new one and the list follows it directly.
    afx_msg void OnAdvanced() {
        GetDlgItem(kList)->EnableWindow(IsDlgButtonChecked(kAdvanced) == BST_CHECKED);
    }
    // Makes one change of each kind: position, visibility, a button's text, a label's text with
    // its mnemonic, and the window title. MoveWindow takes pixels, unlike the dialog units of the
    // template, so the tests expect the same four numbers as the widget's geometry.
    // CRearrangedAtStartDlg calls this too, before its window shows.
    afx_msg void OnRearrange() {
        GetDlgItem(kName)->MoveWindow(60, 70, 100, 24);
        GetDlgItem(kRight)->ShowWindow(SW_HIDE);
        SetDlgItemText(kRearrange, "Rearranged");
        SetDlgItemText(kNameLabel, "&Title:");
        SetWindowText("Controls (rearranged)");
    }
    afx_msg void OnSelChange() { ++m_nSelChanges; }
    DECLARE_MESSAGE_MAP()
};

// CRearrangedAtStartDlg has no map of its own and uses these entries through inheritance.
BEGIN_MESSAGE_MAP(CControlsDlg, CDialog)
ON_BN_CLICKED(kAdvanced, OnAdvanced)
ON_BN_CLICKED(kRearrange, OnRearrange)
ON_LBN_SELCHANGE(kList, OnSelChange)
END_MESSAGE_MAP()

CString ModelText(HWND dialog, int id) {
    // Reads the model and not the widget, so a test that types into Qt proves the text got
    // through. A control that does not exist reads as an empty string.
    const auto* data = FindWindowData(::GetDlgItem(dialog, id));
    return data != nullptr ? data->text : CString();
}

TEST(ControlsQtTest, AWindowWithoutSystemMenuHasNoCloseBoxAndOnlyEscapeEndsIt) {
    CControlsDlg dialog;
    const INT_PTR result = RunInQtView(dialog, [](HWND hwnd, DialogWindow& window) {
        EXPECT_TRUE(WidgetsShowModel(window));
        EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        window.close(); // the model has no close box to press
        // Closing has to be refused on both sides: the model's modal loop goes on, and the Qt
        // window stays visible. Escape then ends the dialog as IDCANCEL, which is the result
        // checked at the end.
        EXPECT_FALSE(pendrake::window::IsModalEnded(hwnd));
        EXPECT_TRUE(window.isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// The darkest grey level among a widget's drawn pixels: its text, on a face of lighter grey.
int DarkestLevel(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    // Starts at the lightest level, so the first darker pixel replaces it; an image without pixels
    // would give 255.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// Disabled texts are drawn grey, as Windows draws them: readable on the button face, and
// lighter than the same text enabled.
TEST(ControlsQtTest, DisabledTextsAreGreyButReadable) {
    CControlsDlg dialog;
    RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        // The face colour goes through the same qGray weighting as the grabbed pixels, which makes
        // the levels comparable.
        const int face = qGray(static_cast<int>(GetRValue(::GetSysColor(COLOR_BTNFACE))),
                               static_cast<int>(GetGValue(::GetSysColor(COLOR_BTNFACE))),
                               static_cast<int>(GetBValue(::GetSysColor(COLOR_BTNFACE))));
        // One control each of three kinds, a label, a check box and a radio button, since a
        // different widget class draws each of them.
        for (const int id : {int{kNameLabel}, int{kAdvanced}, int{kSlow}}) {
            SCOPED_TRACE(id);
            QWidget* widget = window.WidgetFor(::GetDlgItem(hwnd, id));
            ASSERT_NE(widget, nullptr);
            // Measured before the control is disabled, because the same widget supplies both
            // levels.
            const int enabled = DarkestLevel(widget);
            ::EnableWindow(::GetDlgItem(hwnd, id), FALSE);
            window.SyncAll();
            // Unless the widget has taken over the model's disabled state, the second measurement
            // would compare the enabled text with itself.
            ASSERT_FALSE(widget->isEnabled());
            const int disabled = DarkestLevel(widget);
            // The two limits leave a band for the grey. With a face level of 192 and enabled text
            // at 0, for example, the disabled text has to lie between 33 and 143.
            EXPECT_LT(disabled, face - 48) << "the text vanishes into the face";
            EXPECT_GT(disabled, enabled + 32) << "the text is not greyed";
        }
    });
}

TEST(ControlsQtTest, RadioButtonsClearOnlyTheirOwnGroup) {
    CControlsDlg dialog;
    RunInQtView(dialog, [](HWND hwnd, DialogWindow& window) {
        // The dialog opens with kFast and kUp checked. This click has to clear kFast and stop at
        // the WS_GROUP of kUp, which is the next control in the template.
        ClickWidget(WidgetOf<QRadioButton>(window, kSlow));
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, kSlow), 1u);
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, kFast), 0u);
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, kUp), 1u);
        EXPECT_TRUE(WidgetsShowModel(window));
        // A click on the checked one leaves it checked, though a lone Qt button would toggle.
        ClickWidget(WidgetOf<QRadioButton>(window, kSlow));
        EXPECT_TRUE(WidgetOf<QRadioButton>(window, kSlow)->isChecked());
        // The same check from the other side: the second group changes and kSlow in the first
        // stays checked.
        ClickWidget(WidgetOf<QRadioButton>(window, kDown));
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, kUp), 0u);
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, kSlow), 1u);
        EXPECT_TRUE(WidgetsShowModel(window));
    });
}

TEST(ControlsQtTest, ACheckBoxEnablesTheListAndASelectionReachesTheDialog) {
    CControlsDlg dialog;
    RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        auto* list = WidgetOf<QListWidget>(window, kList);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->isEnabled());
        ClickListItem(list, 1); // disabled: nothing happens
        EXPECT_EQ(dialog.m_nSelChanges, 0);
        ClickWidget(WidgetOf<QCheckBox>(window, kAdvanced));
        // The click runs OnAdvanced in the model, and both the model's window and the widget must
        // show the result.
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, kList)));
        EXPECT_TRUE(list->isEnabled());
        ClickListItem(list, 1);
        EXPECT_EQ(dialog.m_nSelChanges, 1);
        // Rows count from 0, so 1 is "beta". The model's selection and the widget's current row
        // are checked separately, as either could be left behind.
        EXPECT_EQ(ListBoxStateOf(*FindWindowData(::GetDlgItem(hwnd, kList))).curSel, 1);
        EXPECT_EQ(list->currentRow(), 1);
        // The second click unchecks the box, and OnAdvanced disables the list again.
        ClickWidget(WidgetOf<QCheckBox>(window, kAdvanced));
        EXPECT_FALSE(list->isEnabled());
        EXPECT_TRUE(WidgetsShowModel(window));
    });
}

TEST(ControlsQtTest, WhatAHandlerChangesShowsAtOnce) {
    CControlsDlg dialog;
    RunInQtView(dialog, [](HWND, DialogWindow& window) {
        ClickWidget(WidgetOf<QPushButton>(window, kRearrange));
        EXPECT_EQ(WidgetOf<QLineEdit>(window, kName)->geometry(), QRect(60, 70, 100, 24));
        // isVisibleTo asks whether the label would show if the window did, so the answer depends
        // on the label's own hidden state and not on the window's.
        EXPECT_FALSE(WidgetOf<QLabel>(window, kRight)->isVisibleTo(&window));
        EXPECT_EQ(WidgetOf<QPushButton>(window, kRearrange)->text(), "Rearranged");
        EXPECT_EQ(window.windowTitle(), "Controls (rearranged)");
        EXPECT_TRUE(WidgetsShowModel(window));
        // Redraw switched off and on again, as a list is filled.
        const HWND list = ::GetDlgItem(window.Dialog(), kList);
        ::SendMessage(list, WM_SETREDRAW, FALSE, 0);
        // WM_SETREDRAW reaches the widget as its updatesEnabled property. An item added while it
        // is off still has to be counted once it is on again: three from the initialisation and
        // "delta" make 4.
        EXPECT_FALSE(WidgetOf<QListWidget>(window, kList)->updatesEnabled());
        ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("delta"));
        ::SendMessage(list, WM_SETREDRAW, TRUE, 0);
        EXPECT_TRUE(WidgetOf<QListWidget>(window, kList)->updatesEnabled());
        EXPECT_EQ(WidgetOf<QListWidget>(window, kList)->count(), 4);
    });
}

// The window shows the model once, as it first opens: what the initialisation moved, hid,
// renamed, filled and selected is all there, selections on the texts they were made in.
class CRearrangedAtStartDlg : public CControlsDlg {
protected:
    // The base class comes first, because it fills the list and disables it, and the lines below
    // add to the one and undo the other.
    BOOL OnInitDialog() override {
        CControlsDlg::OnInitDialog();
        // Called directly, since nobody can click the button before the window is open.
        OnRearrange();
        SetDlgItemText(kName, "Plate 7");
        SetDlgItemText(kNotes, "first\r\nsecond");
        // The model counts "\r\n" as two characters: "first" is 0 to 4, the break 5 and 6, and
        // "second" runs from 7 up to 13. Qt counts a line break as one character, so there the
        // same selection is 6 to 12 and the positions have to be converted.
        SendDlgItemMessage(kNotes, EM_SETSEL, 7, 13);
        SendDlgItemMessage(kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("delta"));
        GetDlgItem(kList)->EnableWindow(TRUE);
        // Overwrites the "Rearranged" that OnRearrange has just set, so the window must open with
        // the last text.
        SetDlgItemText(kRearrange, "Rearranged twice");
        return TRUE;
    }
};

TEST(ControlsQtTest, WhatTheInitialisationChangesShowsWhenTheWindowOpens) {
    CRearrangedAtStartDlg dialog;
    RunInQtView(dialog, [](HWND, DialogWindow& window) {
        EXPECT_TRUE(WidgetsShowModel(window));
        EXPECT_EQ(WidgetOf<QLineEdit>(window, kName)->geometry(), QRect(60, 70, 100, 24));
        EXPECT_EQ(WidgetOf<QLineEdit>(window, kName)->text(), "Plate 7");
        EXPECT_FALSE(WidgetOf<QLabel>(window, kRight)->isVisibleTo(&window));
        EXPECT_EQ(WidgetOf<QPushButton>(window, kRearrange)->text(), "Rearranged twice");
        EXPECT_EQ(window.windowTitle(), "Controls (rearranged)");
        // The label now reads "&Title:", and renaming it must not lose the edit that its mnemonic
        // leads to.
        EXPECT_EQ(WidgetOf<QLabel>(window, kNameLabel)->buddy(),
                  WidgetOf<QLineEdit>(window, kName));
        auto* list = WidgetOf<QListWidget>(window, kList);
        EXPECT_TRUE(list->isEnabled());
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->item(3)->text(), "delta");
        const QTextCursor notes = WidgetOf<QPlainTextEdit>(window, kNotes)->textCursor();
        EXPECT_EQ(notes.selectedText(), "second");
    });
}

TEST(ControlsQtTest, StylesShowAsTheWidgetsOwnProperties) {
    CControlsDlg dialog;
    RunInQtView(dialog, [](HWND, DialogWindow& window) {
        EXPECT_EQ(WidgetOf<QLineEdit>(window, kPassword)->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(WidgetOf<QLineEdit>(window, kFixed)->isReadOnly());
        auto* notes = WidgetOf<QPlainTextEdit>(window, kNotes);
        ASSERT_NE(notes, nullptr);
        // WS_VSCROLL shows the bar even while the edit is empty, so the policy is fixed and does
        // not depend on the content.
        EXPECT_EQ(notes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        auto* right = WidgetOf<QLabel>(window, kRight);
        EXPECT_TRUE(right->alignment().testFlag(Qt::AlignRight));
        EXPECT_EQ(right->frameShadow(), QFrame::Sunken);
        auto* label = WidgetOf<QLabel>(window, kNameLabel);
        EXPECT_EQ(label->buddy(), WidgetOf<QLineEdit>(window, kName));
        EXPECT_TRUE(WidgetOf<QPushButton>(window, IDOK)->isDefault());
        EXPECT_FALSE(WidgetOf<QPushButton>(window, IDCANCEL)->isDefault());
    });
}

TEST(ControlsQtTest, AnIconButtonShowsItsPictureInPlaceOfItsText) {
    // Declared outside the block so that the handle outlives the resource scope. The test destroys
    // it itself, after the dialog that shows it has ended.
    HICON icon = nullptr;
    {
        CPendrakeResource scope; // the library's folder icon, as its browse buttons show it
        icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(2005));
    }
    ASSERT_NE(icon, nullptr);
    CControlsDlg dialog;
    RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        auto* button = WidgetOf<QPushButton>(window, kPicture);
        ASSERT_NE(button, nullptr);
        // BS_ICON alone gives no picture; the button has none until BM_SETIMAGE hands it the icon.
        EXPECT_TRUE(button->icon().isNull());
        ::SendDlgItemMessage(hwnd, kPicture, BM_SETIMAGE, IMAGE_ICON,
                             reinterpret_cast<LPARAM>(icon));
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_TRUE(button->text().isEmpty());
        const auto* picture = pendrake::gdi::GetIconImage(icon);
        ASSERT_NE(picture, nullptr);
        // The icon size is the picture's own size in pixels, so the picture is not scaled.
        EXPECT_EQ(button->iconSize(), QSize(picture->pixels.Width(), picture->pixels.Height()));
    });
    ::DestroyIcon(icon);
}

TEST(ControlsQtTest, KeysMoveTheFocusAndTypeIntoTheModel) {
    CControlsDlg dialog;
    const INT_PTR result = RunInQtView(dialog, [](HWND hwnd, DialogWindow& window) {
        // The label's mnemonic goes to the next tab stop: the edit after it.
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
        // The key event goes to Qt and the answer is read from the model, so this checks that the
        // focus moved in both.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, kName));
        // Tab follows the template's order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, kPassword));
        auto* password = WidgetOf<QLineEdit>(window, kPassword);
        QTest::keyClicks(password, "s3cret");
        EXPECT_STREQ(ModelText(hwnd, kPassword), "s3cret");
        // Eight bullets for six characters, and for sixteen: the length never shows.
        EXPECT_EQ(password->displayText().size(), 8);
        // The widget holds placeholder text, while the real password is kept in the model. Code
        // that needs the password must read it there.
        EXPECT_FALSE(password->text().contains("s3cret"));
        QTest::keyClicks(password, "-and-more!");
        EXPECT_STREQ(ModelText(hwnd, kPassword), "s3cret-and-more!");
        EXPECT_EQ(password->displayText().size(), 8);
        // Deleting a bullet starts the password afresh.
        QTest::keyClick(password, Qt::Key_Backspace);
        EXPECT_STREQ(ModelText(hwnd, kPassword), "");
        EXPECT_EQ(password->displayText().size(), 0);
        QTest::keyClicks(password, "s3cret");
        EXPECT_STREQ(ModelText(hwnd, kPassword), "s3cret");

        QTest::keyClicks(WidgetOf<QLineEdit>(window, kFixed), "xyz");
        // ES_READONLY holds against real key events: the text from the template is unchanged.
        EXPECT_STREQ(ModelText(hwnd, kFixed), "fixed");

        auto* notes = WidgetOf<QPlainTextEdit>(window, kNotes);
        QTest::keyClicks(notes, "a");
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, "b");
        // ES_WANTRETURN makes Enter a line break here instead of a press of the default button.
        // The model stores the break as "\r\n".
        EXPECT_STREQ(ModelText(hwnd, kNotes), "a\r\nb");
        EXPECT_TRUE(WidgetsShowModel(window));

        // Text crosses as UTF-16 from and to the ANSI code page.
        ::SetDlgItemText(hwnd, kName, "caf\xE9");
        EXPECT_EQ(WidgetOf<QLineEdit>(window, kName)->text(), QString::fromUtf8("caf\u00E9"));
        auto* name = WidgetOf<QLineEdit>(window, kName);
        ReplaceText(name, "gr");
        // The event carries its character explicitly, so the test does not depend on a keyboard
        // layout that has the key.
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Udiaeresis, QString(QChar(0x00FC)),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_ssharp, QString(QChar(0x00DF)),
                            Qt::NoModifier);
        // One byte for each character, as in the ANSI code page; in UTF-8 each of these two
        // letters would take two bytes.
        EXPECT_STREQ(ModelText(hwnd, kName), "gr\xFC\xDF");

        // Enter in a single-line edit presses the default button.
        QTest::keyClick(WidgetOf<QLineEdit>(window, kName), Qt::Key_Enter);
    });
    // IDOK shows that the last Enter reached the default button, and that no earlier key, such as
    // Return in the notes, ended the dialog another way.
    EXPECT_EQ(result, IDOK);
}

} // namespace
} // namespace pendrake::test
