// Running dialogs under the Qt view in a test, and the check that widgets show the model.

#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/QtProjectPicker.h"
#include "ui/qt/QtText.h"
#include "ui/qt/QtView.h"

#include "ui/headless/HeadlessView.h"

#include "platform/window/DialogView.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/Button.h"
#include "platform/window/controls/ListBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sstream>

namespace pendrake::test {

using pendrake::qt::DialogWindow;
using pendrake::qt::ToQString;
using pendrake::window::FindWindowData;
using pendrake::window::WindowData;

namespace {

// The polls below compare ten milliseconds per tick with this limit. RunInQtView gives it to one
// run as it stands, and RunHostInQtView multiplies it by four, so a whole session gets 20 seconds.
constexpr int kShowLimitMs = 5000;

// Serves check boxes and the items of check lists alike. BST_CHECKED gives Checked, 2 gives
// PartiallyChecked, and any other value counts as Unchecked.
Qt::CheckState CheckStateOf(int check) {
    return check == BST_CHECKED ? Qt::Checked : check == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// What differs between one control's widget and its state in the model; empty when nothing.
std::string Differences(const QWidget& widget, const WindowData& model) {
    // Each mismatch adds a piece that begins with a space, so the caller can set the result
    // straight after "control 12:". Nothing stops at the first mismatch.
    std::ostringstream out;
    // The model keeps edges and Qt wants a size: a control from (10,20) to (110,45) becomes 10,20
    // 100x25.
    const QRect rect(model.rect.left, model.rect.top, model.rect.Width(), model.rect.Height());
    if (widget.geometry() != rect)
        out << " geometry (" << widget.x() << "," << widget.y() << " " << widget.width() << "x"
            << widget.height() << ") vs (" << rect.x() << "," << rect.y() << " " << rect.width()
            << "x" << rect.height() << ")";
    // The model stores the opposite sense, a "disabled" bit, so a clear WS_DISABLED must match an
    // enabled widget.
    if (widget.isEnabled() != ((model.style & WS_DISABLED) == 0))
        out << " enabled " << widget.isEnabled();
    // Asked relative to the window, so a control is not reported as hidden merely because the
    // window itself is not on screen.
    if (widget.isVisibleTo(widget.window()) != ((model.style & WS_VISIBLE) != 0))
        out << " visible " << widget.isVisibleTo(widget.window());
    const QString text = ToQString(model.text);
    // Check boxes and radio buttons are also QAbstractButtons. Their check is compared in this
    // chain of its own, so that the next chain can still compare their text.
    if (const auto* box = dynamic_cast<const QCheckBox*>(&widget)) {
        if (box->checkState() != CheckStateOf(ButtonStateOf(model).check))
            out << " check " << box->checkState() << " vs " << ButtonStateOf(model).check;
    } else if (const auto* radio = dynamic_cast<const QRadioButton*>(&widget)) {
        if (radio->isChecked() != (ButtonStateOf(model).check == BST_CHECKED))
            out << " radio check " << radio->isChecked();
    }
    if (const auto* button = dynamic_cast<const QAbstractButton*>(&widget)) {
        // A button that has an image in the model is excused from the text comparison.
        if (ButtonStateOf(model).image == nullptr && button->text() != text)
            out << " text \"" << Utf8(button->text()) << "\"";
    } else if (const auto* group = dynamic_cast<const QGroupBox*>(&widget)) {
        if (group->title() != text)
            out << " title \"" << Utf8(group->title()) << "\"";
    } else if (const auto* line = dynamic_cast<const QLineEdit*>(&widget)) {
        // A password edit holds eight stand-ins for any password, never the password.
        const bool password = (model.style & ES_PASSWORD) != 0;
        // With the model's password "abc" the line must be eight characters long and must not
        // contain "abc"; with an empty password it must be empty. For an ordinary edit the two
        // texts must be equal.
        if (password ? line->text().size() != (text.isEmpty() ? 0 : 8) ||
                           (!text.isEmpty() && line->text().contains(text))
                     : line->text() != text)
            out << " text \"" << Utf8(line->text()) << "\"";
        if (line->isReadOnly() != ((model.style & ES_READONLY) != 0))
            out << " read-only " << line->isReadOnly();
        if ((line->echoMode() == QLineEdit::Password) != ((model.style & ES_PASSWORD) != 0))
            out << " password echo";
    } else if (const auto* edit = dynamic_cast<const QPlainTextEdit*>(&widget)) {
        if (edit->toPlainText() != pendrake::qt::ToQtLines(text))
            out << " text \"" << Utf8(edit->toPlainText()) << "\"";
    } else if (const auto* label = dynamic_cast<const QLabel*>(&widget)) {
        // Both sides go through WithoutMnemonic, so a difference that it removes is not reported.
        if (pendrake::qt::WithoutMnemonic(label->text()) != pendrake::qt::WithoutMnemonic(text))
            out << " label \"" << Utf8(label->text()) << "\"";
    } else if (const auto* list = dynamic_cast<const QListWidget*>(&widget)) {
        // The counts are compared first, because the loop reads the model's items by the widget's
        // index and would run past their end if the widget had more.
        if (list->count() != static_cast<int>(ListBoxStateOf(model).items.size())) {
            out << " " << list->count() << " items vs " << ListBoxStateOf(model).items.size();
        } else {
            for (int i = 0; i < list->count(); ++i) {
                const auto& item = ListBoxStateOf(model).items[static_cast<std::size_t>(i)];
                const QListWidgetItem* shown = list->item(i);
                if (shown->text() != ToQString(item.text))
                    out << " item " << i << " \"" << Utf8(shown->text()) << "\"";
                if (ListBoxStateOf(model).checkList &&
                    shown->checkState() != CheckStateOf(item.check))
                    out << " item " << i << " check " << shown->checkState();
                if (((shown->flags() & Qt::ItemIsEnabled) != 0) != item.enabled)
                    out << " item " << i << " enabled";
                // A check list's items must not have this flag. With it Qt flips the box on a
                // click by itself, and the widget could then differ from the model.
                if (ListBoxStateOf(model).checkList &&
                    (shown->flags() & Qt::ItemIsUserCheckable) != 0)
                    out << " item " << i << " toggles by itself";
            }
        }
    }
    return out.str();
}

// The Qt view, keeping the state of the first dialog's controls as it closes.
class SnapshotQtView : public pendrake::qt::QtView {
public:
    // Belongs to the caller and may be null, in which case no snapshot is taken.
    std::vector<pendrake::headless::ControlState>* closed = nullptr;
    HWND first = nullptr;

    void DialogOpening(HWND dialog) override {
        // Only the first opening is remembered, so a dialog opened from inside the first does not
        // take its place.
        if (first == nullptr)
            first = dialog;
        QtView::DialogOpening(dialog);
    }
    void DialogClosing(HWND dialog) override {
        // The snapshot comes before the base class acts on the closing, so it holds the state the
        // controls had when the dialog ended.
        if (dialog == first && closed != nullptr)
            *closed = pendrake::headless::SnapshotControls(dialog);
        QtView::DialogClosing(dialog);
    }
};

// The QApplication lives from the first test to the last: Qt's own globals must still be
// there when it goes, which they are not at the program's exit.
class OffscreenQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Qt chooses its platform plugin while the QApplication is constructed, so the variable
        // has to be set before that.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        // Closing a dialog often closes the last window. Without this Qt would then ask the
        // application to quit, although more dialogs are to follow.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { app.reset(); }

    std::unique_ptr<QApplication> app;

private:
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // members and not locals of SetUp. The name takes ten characters and the terminator.
    int argc = 1;
    char name[11] = "test_ui_qt";
    char* argv[2] = {name, nullptr};
};

// Registered during static initialisation, so GoogleTest knows it before the tests run. The
// registration returns the base type, and the cast gives back access to `app`.
OffscreenQtEnvironment* const theQtEnvironment = static_cast<OffscreenQtEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new OffscreenQtEnvironment)); // owned by GoogleTest

} // namespace

QApplication& OffscreenApplication() {
    // Covers a call that comes before GoogleTest has set the environment up; otherwise the
    // existing application is returned.
    if (!theQtEnvironment->app)
        theQtEnvironment->SetUp();
    return *theQtEnvironment->app;
}

namespace {

// The Qt view for one session: the n-th dialog shown runs the n-th steps.
std::size_t RunSession(const std::function<void()>& host, const std::vector<QtSteps>& person,
                       std::vector<pendrake::headless::ControlState>* closed, int limitMs,
                       bool failAtLimit) {
    // Qt needs its application object before any widget is made, so this comes ahead of the view.
    OffscreenApplication();
    SnapshotQtView view;
    view.closed = closed;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    std::size_t shown = 0;
    view.SetShownHandler([&](HWND window, DialogWindow& qtWindow) {
        // The number is taken before the steps run, because the steps may open another dialog and
        // re-enter this handler. The outer dialog then has 0 and the inner one 1, although the
        // outer steps have not finished.
        const std::size_t index = shown++;
        if (index >= person.size())
            return; // a dialog the steps open runs its own way
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&qtWindow, 1000));
        QApplication::setActiveWindow(&qtWindow);
        // An empty function is allowed: the dialog is shown and then cancelled below.
        if (person[index])
            person[index](window, qtWindow);
        // Steps that pressed OK or Cancel have already ended the dialog, and their result must
        // stand. Otherwise it is ended here so that DoModal returns.
        if (!pendrake::window::IsModalEnded(window))
            ::EndDialog(window, IDCANCEL);
    });
    // The timer fires from whichever modal loop is running inside `host`. The references its
    // handler captures stay valid because the timer is a local too and goes with this function.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (failAtLimit)
            ADD_FAILURE() << "the session under the Qt view ran past its limit; cancelled";
        // The session may be held up by a dialog of the model or by a box of Qt's own, so both are
        // dealt with. Hiding a QDialog ends its exec loop.
        if (const HWND running = pendrake::window::ActiveModalWindow())
            ::EndDialog(running, IDCANCEL);
        if (auto* modal = QApplication::activeModalWidget())
            modal->hide();
    });
    watchdog.start(limitMs);
    host();
    // Must happen before `view` goes out of scope, or the window layer would be left with a
    // pointer to a destroyed view.
    pendrake::window::SetDialogView(previous);
    return shown;
}

} // namespace

INT_PTR RunInQtView(CDialog& dialog, QtSteps steps,
                    std::vector<pendrake::headless::ControlState>* closed) {
    INT_PTR result = 0;
    // Reaching the limit is not reported as a failure by itself here (the false). A dialog that
    // never painted is caught by the count, which is then 0.
    const std::size_t shown = RunSession([&] { result = dialog.DoModal(); }, {std::move(steps)},
                                         closed, kShowLimitMs, false);
    EXPECT_GE(shown, 1u) << "the dialog never painted its first frame";
    return result;
}

void RunHostInQtView(const std::function<void()>& host, const std::vector<QtSteps>& person) {
    const std::size_t shown = RunSession(host, person, nullptr, 4 * kShowLimitMs, true);
    // More dialogs than steps are allowed, since those beyond the list run their own way; fewer
    // means some steps never ran.
    EXPECT_GE(shown, person.size()) << "fewer dialogs showed than the person had steps for";
}

::testing::AssertionResult WidgetsShowModel(const DialogWindow& window) {
    const HWND dialog = window.Dialog();
    const WindowData* model = FindWindowData(dialog);
    // Checked first because everything below reads from the model's entry.
    if (model == nullptr)
        return ::testing::AssertionFailure() << "the dialog is gone from the model";
    std::ostringstream out;
    if (window.windowTitle() != ToQString(model->text))
        out << "caption \"" << Utf8(window.windowTitle()) << "\"; ";
    CRect client;
    ::GetClientRect(dialog, &client);
    // A QWidget's width and height leave out the window frame, so they are compared with the
    // client area and not with the whole window.
    if (window.width() != client.Width() || window.height() != client.Height())
        out << "window " << window.width() << "x" << window.height() << " vs client "
            << client.Width() << "x" << client.Height() << "; ";
    // Goes over the dialog's direct children and collects all differences, so one failure message
    // covers every control that is wrong.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const WindowData* data = FindWindowData(child);
        const QWidget* widget = window.WidgetFor(child);
        if (widget == nullptr) {
            out << "control " << data->id << " has no widget; ";
            continue;
        }
        const std::string differences = Differences(*widget, *data);
        if (!differences.empty())
            out << "control " << data->id << ":" << differences << "; ";
    }
    const std::string all = out.str();
    if (!all.empty())
        return ::testing::AssertionFailure() << all;
    return ::testing::AssertionSuccess();
}

void ClickWidget(QWidget* widget) {
    // A fatal assertion in a helper returns from the helper alone. The test is marked as failed,
    // but the caller's next step still runs.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void ReplaceText(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    // Selecting all and deleting clears the old text even when the new text is empty. The new text
    // then arrives key by key, as typing does.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void ClickListItem(QListWidget* list, int row) {
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->count());
    // The rectangle is in the coordinates of the list's viewport, which is why the click goes to
    // the viewport and not to the list.
    const QRect item = list->visualItemRect(list->item(row));
    // An item with a check box is toggled by a click on its box, at the item's left.
    const bool checkable = !list->item(row)->data(Qt::CheckStateRole).isNull();
    // Half an item's height in from the left lands on the box: with left 2 and height 16 the click
    // is at x = 10. An item without a check state is clicked at its centre.
    const QPoint at =
        checkable ? QPoint(item.left() + item.height() / 2, item.center().y()) : item.center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void ClickListItemText(QListWidget* list, int row) {
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->count());
    // Three item heights in from the left: with left 2 and height 16 the click is at x = 50, clear
    // of the box that ClickListItem aims for.
    const QRect item = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(item.left() + 3 * item.height(), item.center().y()));
}

void WhenDialogShows(const QString& caption, QtSteps steps) {
    // Returns at once and looks again every 10 ms, from inside whatever modal loop is running.
    // Call it before the action that opens the dialog, as that action does not return until the
    // dialog ends.
    auto* poll = new QTimer(&OffscreenApplication()); // the application owns it
    // Shared because the lambda's own captures are const, while the count has to grow from tick to
    // tick.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, caption, steps = std::move(steps)] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<DialogWindow*>(top);
            if (window == nullptr || !window->isVisible() || window->windowTitle() != caption ||
                !window->HasPainted())
                continue;
            // Stopped before the steps run, as they may start event loops of their own in which
            // the timer would fire again and repeat them. deleteLater keeps the timer, and with it
            // this running lambda, alive until control is back in the loop.
            poll->stop();
            poll->deleteLater();
            // Read before the steps, which may close the window.
            const HWND dialog = window->Dialog();
            steps(dialog, *window);
            if (!pendrake::window::IsModalEnded(dialog))
                ::EndDialog(dialog, IDCANCEL);
            return;
        }
        // The 500th tick gives 5000, which is not over the limit; the 501st gives 5010 and fails
        // the test.
        if (++*tries * 10 > kShowLimitMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "the dialog \"" << caption.toStdString() << "\" never showed";
        }
    });
    poll->start(10);
}

void ChooseFile(QFileDialog* dialog, const QString& path) {
    ASSERT_NE(dialog, nullptr);
    // This is the object name of the name box in Qt's own file dialog; the assertion below fails
    // if the dialog shown has no such child.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(path);
    // Called by name because QFileDialog declares accept() protected.
    QMetaObject::invokeMethod(dialog, "accept");
}

void WhenQtBoxAppears(std::function<void(QWidget* box)> answer) {
    // Polls as WhenDialogShows does, and likewise has to be set up before the action that brings
    // up the box. It does not close the box: `answer` has to do that.
    auto* poll = new QTimer(&OffscreenApplication()); // the application owns it
    auto started = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, started, answer = std::move(answer)] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() &&
                (dynamic_cast<QMessageBox*>(top) != nullptr ||
                 dynamic_cast<QFileDialog*>(top) != nullptr ||
                 dynamic_cast<pendrake::qt::ProjectPickerDialog*>(top) != nullptr)) {
                // Stopped first, so that `answer` runs once even if it starts an event loop, and
                // may set up a poll for the next box.
                poll->stop();
                poll->deleteLater();
                answer(top);
                return;
            }
        }
        if (++*started * 10 > kShowLimitMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no message box or file dialog appeared";
        }
    });
    poll->start(10);
}

} // namespace pendrake::test
