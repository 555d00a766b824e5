// One dialog of the model as a Qt window.

#include "ui/qt/DialogWindow.h"

#include "ui/qt/DialogLook.h"
#include "ui/qt/QtImages.h"
#include "ui/qt/QtText.h"

#include "platform/gdi/Colour.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/window/AccessibleText.h"
#include "platform/window/DialogKeys.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/Edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QWindow>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace pendrake::qt {

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;
namespace input = pendrake::window::input;

namespace {

constexpr DWORD kStaticNoPrefix = 0x0080; // SS_NOPREFIX: '&' is drawn as it stands

// An input operation running, and how it leaves the cursor, for as long as it lives.
class InputScope {
public:
    InputScope(std::optional<CursorAfterInput>& current, CursorAfterInput cursor)
        : m_current(current), m_outer(std::exchange(current, cursor)) {}
    ~InputScope() { m_current = m_outer; }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    std::optional<CursorAfterInput>& m_current;
    std::optional<CursorAfterInput> m_outer;
};

// Counts the window as showing the model's state for as long as it lives.
class SyncScope {
public:
    explicit SyncScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~SyncScope() { --m_depth; }
    SyncScope(const SyncScope&) = delete;
    SyncScope& operator=(const SyncScope&) = delete;

private:
    int& m_depth;
};

// The text has a mnemonic: one '&' that is not part of "&&".
bool HasMnemonic(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return i + 1 < text.size();
    }
    return false;
}

// A group box is a frame with its title on the top line, as the model's rectangle has it;
// a check box's text starts where it starts in the model.
constexpr const char* kDialogStyle =
    "QGroupBox { border: 1px solid #808080; border-radius: 0px; margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
    " left: 7px; top: 0px; padding: 0px 2px; }"
    "QCheckBox, QRadioButton { spacing: 4px; }";

bool IsReturn(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The modifiers that change what a key means in a dialog (the keypad's does not).
Qt::KeyboardModifiers Modifiers(const QKeyEvent& key) {
    return key.modifiers() &
           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// Alt with a character, and no Ctrl (AltGr combinations type characters): a mnemonic.
bool IsMnemonicKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = Modifiers(key);
    return (modifiers & Qt::AltModifier) != 0 && (modifiers & Qt::ControlModifier) == 0 &&
           key.key() != Qt::Key_Alt && key.key() != Qt::Key_Tab && !IsReturn(key);
}

// The code-page character of a mnemonic key; 0 when it has none.
char MnemonicCharacter(const QKeyEvent& key) {
    QString text = key.text();
    if (text.isEmpty() || !text.at(0).isPrint()) {
        if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
            text = QChar(u'a' + (key.key() - Qt::Key_A));
        else if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)
            text = QChar(u'0' + (key.key() - Qt::Key_0));
        else
            return 0;
    }
    const CString ansi = FromQString(text.left(1));
    return ansi.IsEmpty() ? 0 : ansi.GetString()[0];
}

// The virtual key of an arrow key, or 0.
int ArrowKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return 0;
    }
}

} // namespace

DialogWindow::DialogWindow(HWND dialog, Callbacks callbacks)
    : QDialog(nullptr), m_dialog(dialog), m_callbacks(std::move(callbacks)) {
    const WindowData* state = FindWindowData(dialog);
    const DWORD style = state != nullptr ? state->style : 0;
    // The title bar's buttons are the style's: a close box with the system menu, minimise
    // and maximise boxes only when the style has them.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((style & WS_SYSMENU) != 0)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((style & WS_MINIMIZEBOX) != 0)
        flags |= Qt::WindowMinimizeButtonHint;
    if ((style & WS_MAXIMIZEBOX) != 0)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    setAttribute(Qt::WA_OpaquePaintEvent);

    setPalette(DialogPalette());
    setStyleSheet(QString::fromLatin1(kDialogStyle));

    SyncScope scope(m_showing);
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        Bind(child);
    ApplyTabOrder();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { OnQtFocus(now); });
}

DialogWindow::~DialogWindow() = default;

QWidget* DialogWindow::WidgetFor(HWND control) const {
    const auto found = m_bindings.find(control);
    return found != m_bindings.end() ? found->second.widget : nullptr;
}

HWND DialogWindow::ControlFor(const QWidget* widget) const {
    for (const QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget())
        for (const auto& [control, binding] : m_bindings)
            if (binding.widget == w)
                return control;
    return nullptr;
}

void DialogWindow::Bind(HWND control) {
    const WindowData* state = FindWindowData(control);
    if (state == nullptr || m_bindings.count(control) != 0)
        return;
    Binding binding;
    binding.kind = &KindOf(*state);
    binding.widget = CreateControlWidget(*binding.kind, control, *this, this);
    binding.widget->setAutoFillBackground(false);
    binding.widget->installEventFilter(this);
    auto& stored = m_bindings[control] = binding;
    if (m_synced)
        ApplyControl(control, stored);
}

void DialogWindow::ApplyDialogState() {
    const WindowData* state = FindWindowData(m_dialog);
    if (state == nullptr)
        return;
    const QString title = ToQString(state->text);
    if (windowTitle() != title)
        setWindowTitle(title);
    CRect client;
    ::GetClientRect(m_dialog, &client);
    const QSize size(client.Width(), client.Height());
    if (size != this->size() || minimumSize() != size || maximumSize() != size) {
        setFixedSize(size);
        m_backgroundDirty = true;
    }
    // Where the model puts the window, kept on the screen the view has. The window moves only
    // when the model's position changes: a position the person gave it the model has learnt.
    const QPoint model(state->rect.left, state->rect.top);
    if (!m_placed || model != m_modelPosition) {
        QPoint position = model;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            position.setX(std::clamp(position.x(), area.left(),
                                     std::max(area.left(), area.right() - size.width())));
            position.setY(std::clamp(position.y(), area.top(),
                                     std::max(area.top(), area.bottom() - size.height())));
        }
        m_placed = true;
        m_modelPosition = model;
        move(position);
    }
    if (updatesEnabled() != state->redraw)
        setUpdatesEnabled(state->redraw);
}

void DialogWindow::ApplyControl(HWND control, Binding& binding) {
    const WindowData* state = FindWindowData(control);
    if (state == nullptr)
        return;
    if (&KindOf(*state) != binding.kind) {
        // A style change made it another kind of control: it gets that kind's widget.
        binding.widget->hide();
        binding.widget->deleteLater();
        binding.kind = &KindOf(*state);
        binding.widget = CreateControlWidget(*binding.kind, control, *this, this);
        binding.widget->installEventFilter(this);
        ApplyTabOrder();
    }
    ApplyControlState(*binding.widget, *binding.kind, *state);
}

void DialogWindow::ApplyLabels() {
    // A label's mnemonic moves the focus to the next tab stop after it, as in a dialog.
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
        if (!it->second.kind->isLabel)
            continue;
        const WindowData* state = FindWindowData(it->first);
        if (state == nullptr)
            continue;
        auto* label = static_cast<QLabel*>(it->second.widget);
        const QString text = ToQString(state->text);
        QWidget* buddy = nullptr;
        if ((state->style & kStaticNoPrefix) == 0 && HasMnemonic(text)) {
            for (HWND next = ::GetWindow(it->first, GW_HWNDNEXT); next != nullptr;
                 next = ::GetWindow(next, GW_HWNDNEXT)) {
                const WindowData* nextData = FindWindowData(next);
                if (nextData != nullptr && IsTabStop(*nextData)) {
                    buddy = WidgetFor(next);
                    break;
                }
            }
        }
        const QString shown = buddy != nullptr                        ? text
                              : (state->style & kStaticNoPrefix) != 0 ? text
                                                                      : WithoutMnemonic(text);
        if (label->buddy() != buddy)
            label->setBuddy(buddy);
        if (label->text() != shown)
            label->setText(shown);
    }
}

void DialogWindow::ApplyTabOrder() {
    // The tab key follows the template's order, which is the order of the children.
    QWidget* previous = nullptr;
    for (HWND child = ::GetWindow(m_dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        QWidget* widget = WidgetFor(child);
        if (widget == nullptr)
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void DialogWindow::ApplyAccessibleText() {
    // What a screen reader says for each control: names and group captions from the model.
    for (auto& [control, binding] : m_bindings) {
        const QString name = ToQString(pendrake::window::AccessibleName(control));
        const QString description = ToQString(pendrake::window::AccessibleDescription(control));
        if (binding.widget->accessibleName() != name)
            binding.widget->setAccessibleName(name);
        if (binding.widget->accessibleDescription() != description)
            binding.widget->setAccessibleDescription(description);
    }
}

void DialogWindow::AttachToOwner() {
    winId(); // the native window, so that it can be tied to the owner's before it shows
    if (m_owner != nullptr && windowHandle() != nullptr) {
        m_owner->winId();
        windowHandle()->setTransientParent(m_owner->windowHandle());
    }
}

void DialogWindow::ControlCreated(HWND control) {
    SyncScope scope(m_showing);
    Bind(control);
    if (!m_synced) {
        ApplyTabOrder();
        return;
    }
    ApplyLabels();
    ApplyTabOrder();
    if (isVisible())
        ApplyAccessibleText();
}

void DialogWindow::ControlDestroyed(HWND control) {
    const auto found = m_bindings.find(control);
    if (found == m_bindings.end())
        return;
    // The widget may be the one whose signal is being handled: it goes once that is done.
    found->second.widget->hide();
    found->second.widget->deleteLater();
    m_bindings.erase(found);
    m_pendingSelections.erase(control);
    if (!m_synced)
        return;
    SyncScope scope(m_showing);
    ApplyLabels();
    if (isVisible())
        ApplyAccessibleText();
}

void DialogWindow::StateChanged(HWND window) {
    if (!m_synced)
        return;
    SyncScope scope(m_showing);
    if (window == m_dialog) {
        ApplyDialogState();
        return;
    }
    const auto found = m_bindings.find(window);
    if (found == m_bindings.end())
        return;
    ApplyControl(window, found->second);
    if (found->second.kind->isLabel)
        ApplyLabels();
    // Names follow the labels once the window shows; before, SyncAll gives them all at once
    // (the initialisation moves and fills every control).
    if (isVisible())
        ApplyAccessibleText();
}

void DialogWindow::Invalidated(HWND window, const CRect& area) {
    if (window == m_dialog) {
        m_backgroundDirty = true;
        update(QRect(area.left, area.top, area.Width(), area.Height()));
        return;
    }
    if (QWidget* widget = WidgetFor(window))
        widget->update();
}

void DialogWindow::FocusChanged(HWND focus) {
    if (m_bindings.count(focus) != 0)
        ShowModelFocus();
}

void DialogWindow::ShowModelFocus() {
    const HWND focus = ::GetFocus();
    QWidget* widget = WidgetFor(focus);
    if (widget == nullptr)
        return;
    SyncScope scope(m_showing);
    if (!widget->hasFocus())
        widget->setFocus(Qt::OtherFocusReason);
    ShowFocusFrame();
    // An edit that gets the focus shows the model's selection.
    if (qobject_cast<QLineEdit*>(widget) != nullptr)
        ShowModelSelection(focus, *widget);
}

void DialogWindow::SelectionChanged(HWND edit) {
    QWidget* widget = WidgetFor(edit);
    if (widget == nullptr)
        return;
    if (!m_synced) {
        m_pendingSelections.insert(edit);
        return;
    }
    // While a person types, the cursor of the edit being typed in stays where they put it.
    if (m_input == CursorAfterInput::StaysPut && ::GetFocus() == edit)
        return;
    SyncScope scope(m_showing);
    ShowModelSelection(edit, *widget);
}

void DialogWindow::ShowModelSelection(HWND edit, QWidget& widget) {
    const WindowData* state = FindWindowData(edit);
    if (state == nullptr)
        return;
    const int modelLength = state->text.GetLength();
    const int modelStart = std::clamp(EditStateOf(*state).selStart, 0, modelLength);
    const int modelEnd = std::clamp(EditStateOf(*state).selEnd, modelStart, modelLength);
    if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        // Positions count code-page bytes in the model and UTF-16 units in Qt.
        const auto length = static_cast<int>(line->text().size());
        const int start =
            std::min(length, static_cast<int>(ToQString(state->text.Left(modelStart)).size()));
        const int end =
            std::min(length, static_cast<int>(ToQString(state->text.Left(modelEnd)).size()));
        line->setSelection(start, end - start);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(&widget)) {
        // The model's CR LF is one LF in Qt.
        const auto length = static_cast<int>(text->toPlainText().size());
        const auto qtPosition = [&](int modelPosition) {
            const QString before = ToQtLines(ToQString(state->text.Left(modelPosition)));
            return std::min(length, static_cast<int>(before.size()));
        };
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(qtPosition(modelStart));
        cursor.setPosition(qtPosition(modelEnd), QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
}

void DialogWindow::SyncAll() {
    SyncScope scope(m_showing);
    m_synced = true;
    ApplyDialogState();
    for (auto& [control, binding] : m_bindings)
        ApplyControl(control, binding);
    ApplyLabels();
    ApplyAccessibleText();
    // Selections the model set while the window waited, on the texts they belong to.
    for (const HWND edit : std::exchange(m_pendingSelections, {}))
        if (QWidget* widget = WidgetFor(edit))
            ShowModelSelection(edit, *widget);
}

void DialogWindow::ShowFocusFrame() {
    // Qt draws the focus rectangle only after a keyboard focus change; a dialog always shows it.
    if (!testAttribute(Qt::WA_KeyboardFocusChange))
        setAttribute(Qt::WA_KeyboardFocusChange, true);
    if (QWidget* focused = focusWidget())
        focused->update();
}

void DialogWindow::Input(const std::function<void()>& operation, CursorAfterInput cursor) {
    // What a widget signals while the window shows the model is the window's own doing.
    if (m_showing != 0)
        return;
    {
        const InputScope running(m_input, cursor);
        operation();
    }
    if (FindWindowData(m_dialog) != nullptr) {
        SyncAll();
        if (cursor == CursorAfterInput::FollowsModel)
            ShowModelFocus();
    }
}

void DialogWindow::OnQtFocus(QWidget* now) {
    if (m_showing != 0 || now == nullptr || now->window() != this)
        return;
    const HWND control = ControlFor(now);
    if (control != nullptr && control != ::GetFocus()) // the cursor stays where Qt put it
        Input([control] { input::Focus(control); }, CursorAfterInput::StaysPut);
    ShowFocusFrame();
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    const qreal scale = devicePixelRatioF();
    if ((m_backgroundDirty || scale != m_backgroundScale) && FindWindowData(m_dialog) != nullptr) {
        // The dialog paints its own background (WM_ERASEBKGND) on a surface of its client
        // area, at the screen's pixel density; what was invalid is valid again once it has
        // been painted.
        m_background = ToQImage(pendrake::gdi::RenderBackground(m_dialog, scale));
        m_background.setDevicePixelRatio(scale);
        pendrake::window::ValidateModelWindow(m_dialog);
        m_backgroundDirty = false;
        m_backgroundScale = scale;
    }
    QPainter painter(this);
    // The background is the whole client area, opaque; only a window larger than it (for a
    // moment, before the model's new size is painted) shows the face colour around it.
    if (m_background.width() < width() || m_background.height() < height())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_background.isNull())
        painter.drawImage(QPoint(0, 0), m_background);
    (void)event;
    if (!m_painted) {
        m_painted = true;
        if (m_callbacks.firstFrame)
            QTimer::singleShot(0, this, [this] { m_callbacks.firstFrame(); });
    }
}

bool DialogWindow::HandleDialogKey(QObject* target, QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = Modifiers(key);
    if (IsMnemonicKey(key)) {
        // Alt with a letter is a mnemonic or nothing: never typed into the focused control.
        const char character = MnemonicCharacter(key);
        auto result = input::InputResult::NotApplicable;
        if (character != 0)
            Input(
                [this, character, &result] { result = input::PressMnemonic(m_dialog, character); },
                CursorAfterInput::FollowsModel);
        if (result != input::InputResult::Done)
            QApplication::beep();
        return true;
    }
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
        (modifiers & ~Qt::ShiftModifier) == 0) {
        const bool backwards = key.key() == Qt::Key_Backtab || modifiers == Qt::ShiftModifier;
        Input([this, backwards] { input::PressTab(m_dialog, backwards); },
              CursorAfterInput::FollowsModel);
        return true;
    }
    if (const int arrow = ArrowKey(key); arrow != 0 && modifiers == Qt::NoModifier) {
        // The arrows outside a control that takes them are the dialog manager's: the next
        // control of the group, an automatic radio button chosen. Qt's own rule (by position,
        // never checking) does not run.
        const HWND focus = ::GetFocus();
        const LRESULT code = focus != nullptr ? ::SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0;
        if ((code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) == 0) {
            Input([this, arrow] { input::PressKey(m_dialog, arrow); },
                  CursorAfterInput::FollowsModel);
            return true;
        }
        return false;
    }
    if (IsReturn(key)) {
        auto* edit = qobject_cast<QPlainTextEdit*>(target);
        if (edit != nullptr) {
            const WindowData* state = FindWindowData(ControlFor(edit));
            const bool wantsReturn = state != nullptr && (state->style & ES_WANTRETURN) != 0;
            if (modifiers == Qt::ControlModifier || modifiers == Qt::ShiftModifier) {
                // Ctrl+Enter (and Shift+Enter) break the line in a multi-line edit.
                if (!edit->isReadOnly())
                    edit->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            if (modifiers == Qt::NoModifier && wantsReturn)
                return false; // the edit's own line break
        }
        if (modifiers == Qt::NoModifier)
            Input([this] { input::PressKey(m_dialog, VK_RETURN); }, CursorAfterInput::FollowsModel);
        return true;
    }
    if (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        Input([this] { input::PressKey(m_dialog, VK_ESCAPE); }, CursorAfterInput::FollowsModel);
        return true;
    }
    return false;
}

bool DialogWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Mnemonics are the model's: Qt's own shortcuts (buttons, labels,
        // group boxes) never run.
        if (IsMnemonicKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (HandleDialogKey(this, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::WindowActivate:
        RedirectActivation();
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

bool DialogWindow::RedirectActivation() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == this || !modal->isVisible())
        return false;
    QTimer::singleShot(0, modal, [modal] {
        modal->raise();
        modal->activateWindow();
    });
    return true;
}

void DialogWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const WindowData* dialogState = FindWindowData(m_dialog);
    // A dialog without a sizing border keeps its size: a window manager that blows it up to
    // the screen anyway (icewm's fullscreen) is undone.
    const bool sizable = dialogState != nullptr && (dialogState->style & WS_THICKFRAME) != 0;
    if (!sizable && (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) != 0) {
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
            ApplyDialogState();
        });
        return;
    }
    if (!isMinimized())
        return;
    // Minimised without a minimise box, or while a dialog of its own runs
    // above it: the window comes back, and the running dialog keeps the
    // activation.
    const WindowData* state = FindWindowData(m_dialog);
    const bool canMinimise = state != nullptr && (state->style & WS_MINIMIZEBOX) != 0;
    QWidget* modal = QApplication::activeModalWidget();
    if (canMinimise && (modal == nullptr || modal == this))
        return;
    QTimer::singleShot(0, this, [this] {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        if (!RedirectActivation())
            activateWindow();
    });
}

void DialogWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // A move the view did not make (the person, the window manager) is the
    // window's real place: the model learns it.
    if (m_showing != 0 || !isVisible() || FindWindowData(m_dialog) == nullptr)
        return;
    const QPoint now = pos();
    if (now == m_modelPosition)
        return;
    m_modelPosition = now;
    Input([this, now] { input::MoveByUser(m_dialog, now.x(), now.y()); },
          CursorAfterInput::StaysPut);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is the model's to answer; the window goes when the
    // dialog has ended.
    event->ignore();
    Input([this] { input::PressCloseBox(m_dialog); }, CursorAfterInput::FollowsModel);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IsMnemonicKey(*static_cast<QKeyEvent*>(event))) {
        event->accept(); // the key comes as a key press, which the
                         // dialog's rules take
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        if (HandleDialogKey(watched, *static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pendrake::qt
