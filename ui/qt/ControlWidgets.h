#pragma once

// The native Qt widget of each kind of control: how it is made, how a control's state in the
// model shows on it, and which of its signals become the model's input.

#include "ui/qt/Export.h"

#include "platform/window/WindowModel.h"

#include <QString>

#include <functional>
#include <string>

class QListWidget;
class QWidget;

namespace pendrake::qt {

// How an input operation leaves the person's cursor. After typing, or a focus change made in
// Qt, it stays where the person put it; otherwise the focus and an edit's selection follow
// the model.
enum class CursorAfterInput { FollowsModel, StaysPut };

// Where a widget's signals go: the window runs them as the model's input operations. It is
// the one place that drops what a widget signals while the window shows the model's state
// (that is the window's own doing, not the person's).
class ControlInput {
public:
    virtual void Input(const std::function<void()>& operation, CursorAfterInput cursor) = 0;

protected:
    ~ControlInput() = default;
};

// One kind of control widget, one entry of the table in ControlWidgets.cpp: which controls it
// shows, how its widget is made, how the model's state shows on it (besides what every kind
// shows: font, rectangle, focus policy, enabled, visible, redraw), and which of its signals
// become which input. Adding a kind is adding an entry.
struct WidgetKind {
    const char* name;
    bool (*shows)(const pendrake::window::WindowData& control);
    QWidget* (*create)(QWidget* parent);
    void (*apply)(QWidget& widget, const pendrake::window::WindowData& control);
    void (*connect)(QWidget& widget, HWND control, ControlInput& input) = nullptr;
    bool takesFocus = true;
    // A label: its mnemonic moves the focus to the next tab stop, so the dialog sets its text
    // with its buddy.
    bool isLabel = false;
};

// The kind that shows a control: the first entry whose `shows` answers true.
UI_QT_API const WidgetKind& KindOf(const pendrake::window::WindowData& control);

// A new widget of that kind for the control, child of `parent`, its signals going to
// `input`, not yet showing any state.
QWidget* CreateControlWidget(const WidgetKind& kind, HWND control, ControlInput& input,
                             QWidget* parent);

// Shows the control's state on its widget. A label's text is set by the dialog, which knows
// its buddy.
void ApplyControlState(QWidget& widget, const WidgetKind& kind,
                       const pendrake::window::WindowData& data);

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
