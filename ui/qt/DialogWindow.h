#pragma once

// The Qt window of one dialog of the model: a QDialog of the dialog's client size with a
// native widget at each control's rectangle and the model's painted background behind them.
// It shows what the model holds and turns a person's input into the model's input
// operations (platform/window/UserInput.h); it keeps no dialog state of its own.

#include "ui/qt/ControlWidgets.h"
#include "ui/qt/Export.h"

#include "platform/base/WinTypes.h"
#include "platform/base/Geometry.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <map>
#include <set>
#include <optional>

namespace pendrake::qt {

class UI_QT_API DialogWindow : public QDialog, private ControlInput {
public:
    struct Callbacks {
        // Once, after the window's first frame has been painted.
        std::function<void()> firstFrame;
    };

    DialogWindow(HWND dialog, Callbacks callbacks);
    ~DialogWindow() override;

    HWND Dialog() const { return m_dialog; }
    // The window of the dialog's owner: this window is kept above it (a transient window of
    // it), and the owner cannot be used while this one runs.
    void SetOwnerWindow(DialogWindow* owner) { m_owner = owner; }
    DialogWindow* OwnerWindow() const { return m_owner; }
    // Makes the native window and ties it to its owner's; done before it is first shown.
    void AttachToOwner();
    // The widget that shows a control of this dialog; null for any other window.
    QWidget* WidgetFor(HWND control) const;
    // The control a widget (or a part of it) shows; null when it shows none.
    HWND ControlFor(const QWidget* widget) const;
    bool HasPainted() const { return m_painted; }
    // Whether an input operation of this window is running now (the window must outlive it).
    bool InInput() const { return m_input.has_value(); }
    // The background as last painted by the model, at the window's device pixel ratio.
    const QImage& Background() const { return m_background; }
    // A key a person pressed in this window, handled by the dialog's keyboard rules (Tab,
    // Enter, Escape, Alt with a mnemonic); false when it is the focused control's to take.
    bool HandleDialogKey(QObject* target, QKeyEvent& key);

    // What the model reported; each applies the model's current state. Until the window
    // first shows the model (SyncAll), nobody sees it: changes wait for that one pass, so a
    // dialog's initialisation, which moves and fills every control, is shown once.
    void ControlCreated(HWND control);
    void ControlDestroyed(HWND control);
    void StateChanged(HWND window);
    void Invalidated(HWND window, const CRect& area);
    void FocusChanged(HWND focus);
    // An edit's selection was set by the model: the edit shows it at once.
    void SelectionChanged(HWND edit);
    // Everything again, from the model.
    void SyncAll();
    // Whether the window has shown the model at least once (by SyncAll).
    bool Synced() const { return m_synced; }
    // Puts the model's focus on its widget without telling the model back.
    void ShowModelFocus();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Qt's own ways of ending a dialog do nothing: only the model ends it.
    void done(int) override {}
    void accept() override {}
    void reject() override {}

private:
    struct Binding {
        QWidget* widget = nullptr; // owned by this window as its Qt parent
        const WidgetKind* kind = nullptr;
    };

    void Bind(HWND control);
    void ApplyDialogState();
    void ApplyControl(HWND control, Binding& binding);
    void ApplyLabels();
    void ApplyTabOrder();
    void ApplyAccessibleText();
    // The focused control shows its focus rectangle, whichever way it got the focus.
    void ShowFocusFrame();
    // A window that a running modal dialog (or a message box) blocks hands its activation to it.
    bool RedirectActivation();
    // The one way in from the widgets and the window's own events: runs one input operation
    // (nothing while the window shows the model's state), then shows the model's state again,
    // as a widget may have changed itself in a way the model did not take.
    void Input(const std::function<void()>& operation, CursorAfterInput cursor) override;
    void OnQtFocus(QWidget* now);
    // Puts the model's selection of an edit on its widget.
    void ShowModelSelection(HWND edit, QWidget& widget);

    HWND m_dialog;
    Callbacks m_callbacks;
    std::map<HWND, Binding> m_bindings;
    QImage m_background;
    bool m_backgroundDirty = true;
    qreal m_backgroundScale = 1.0;
    QPointer<DialogWindow> m_owner;
    // The model's window position the window was last put at (or learnt from the window).
    QPoint m_modelPosition;
    bool m_placed = false;
    bool m_painted = false;
    bool m_synced = false;
    // Edits whose selection the model set before the window first showed it.
    std::set<HWND> m_pendingSelections;
    // The one guard: > 0 while the window shows the model's state on its widgets.
    int m_showing = 0;
    // While an input operation runs: how it leaves the cursor.
    std::optional<CursorAfterInput> m_input;
};

} // namespace pendrake::qt
