#pragma once

// The native Qt widget of each kind of control, and how a control's state in the model
// shows on it. Nothing here feeds input back; DialogWindow connects the widgets' signals.

#include "ui/qt/Export.h"

#include "platform/window/WindowModel.h"

#include <QString>

#include <string>

class QListWidget;
class QWidget;

namespace pendrake::qt {

enum class WidgetKind {
    PushButton,  // push and default push buttons, owner-drawn buttons, icon buttons
    CheckBox,    // check boxes, two- and three-state
    RadioButton, // radio buttons
    GroupBox,
    LineEdit, // single-line edits, password edits
    TextEdit, // multi-line edits
    Label,    // statics
    ListBox,  // list boxes and check lists
    Other,    // a window class of no standard control: an empty area
};

UI_QT_API WidgetKind KindOf(const pendrake::window::WindowData& control);

// A new widget of that kind, child of `parent`, not yet showing any state.
QWidget* CreateControlWidget(WidgetKind kind, QWidget* parent);

// Shows the control's text, style (read-only, password, default button, alignment, frame,
// tab stop), enabled and visible state, rectangle, font, image and check state. A label's
// text is set by the dialog, which knows its buddy.
void ApplyControlState(QWidget& widget, WidgetKind kind, const pendrake::window::WindowData& data);

// A password edit shows a fixed count of bullets whatever the password's length, as the
// record masks it, so the screen never tells how long it is. The text the model gets from
// what the user did to that mask: typing adds to the password; deleting any bullet (or
// replacing a selection of them) starts the password afresh with what was typed.
std::string PasswordAfterEdit(const CString& password, const QString& edited);

// Shows the list's items (text, check, enabled) and selection.
void ApplyListItems(QListWidget& list, const pendrake::window::WindowData& data);

// Whether the control takes the focus with the tab key, and at all.
bool IsTabStop(const pendrake::window::WindowData& data);

} // namespace pendrake::qt
