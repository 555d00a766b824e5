#pragma once

// Running dialogs under the Qt view inside a test: Qt's offscreen platform, a modal run whose
// steps drive real widgets with Qt Test, and the check that the widgets show the model.

#include "ui/qt/DialogWindow.h"

#include "ui/headless/Record.h"

#include "platform/window/Dialog.h"

#include <QString>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

class QApplication;
class QFileDialog;
class QLineEdit;
class QListWidget;
class QWidget;

namespace pendrake::test {

// The test program's QApplication, on the offscreen platform; made on first use.
QApplication& OffscreenApplication();

// Runs the dialog under the Qt view. `steps` runs inside its modal loop once its window has
// painted its first frame; a dialog the steps leave open is cancelled, and so is one that
// never shows within a few seconds (the test then fails). `closed`, when given, receives the
// state of the dialog's controls as it closes, as the headless record keeps it.
using QtSteps = std::function<void(HWND dialog, pendrake::qt::DialogWindow& window)>;
INT_PTR RunInQtView(CDialog& dialog, QtSteps steps,
                    std::vector<pendrake::headless::ControlState>* closed = nullptr);

// Runs what the host does (`host` opens its dialogs with DoModal, one after another or one from
// another) under the Qt view: the n-th dialog to show runs `person[n]` inside its modal loop
// once painted, and is cancelled when the steps leave it open. Dialogs beyond the list run
// their own way. The whole session is cancelled after a generous limit (the test then fails).
void RunHostInQtView(const std::function<void()>& host, const std::vector<QtSteps>& person);

// Every control has its widget, and each widget shows the model's state: rectangle, enabled,
// visible, text, check, list items; the window has the dialog's caption and client size.
::testing::AssertionResult WidgetsShowModel(const pendrake::qt::DialogWindow& window);

// The widget of control `id`, as the type it must be; null when it is not.
template <class Widget> Widget* WidgetOf(const pendrake::qt::DialogWindow& window, int id) {
    return dynamic_cast<Widget*>(window.WidgetFor(::GetDlgItem(window.Dialog(), id)));
}

// A person's input, through Qt Test's events.
void ClickWidget(QWidget* widget);
void ReplaceText(QLineEdit* edit, const QString& text);
void ClickListItem(QListWidget* list, int row);
// A click on the text of an item, well right of a check list's box.
void ClickListItemText(QListWidget* list, int row);
// Types a path into a file dialog's name box and presses its Open (Save) button.
void ChooseFile(QFileDialog* dialog, const QString& path);

// Runs `steps` in the window of the dialog with this caption once it has shown (a dialog that
// the steps of another open), then cancels that dialog when the steps left it open; fails
// the test when none shows within a few seconds.
void WhenDialogShows(const QString& caption, QtSteps steps);

// Runs `answer` on the next message box, file dialog or project picker Qt shows, from inside its
// own modal loop; fails the test when none shows within a few seconds.
void WhenQtBoxAppears(std::function<void(QWidget* box)> answer);

} // namespace pendrake::test
