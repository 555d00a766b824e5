// Message boxes, file dialogs and the data browser in Qt.

#include "ui/qt/QtRequests.h"

#include "ui/qt/DialogLook.h"
#include "ui/qt/QtText.h"

#include "platform/base/CodePage.h"
#include "platform/fs/WinPath.h"
#include "platform/window/ChosenPaths.h"

#include <QFileDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>
#include <utility>
#include <vector>

namespace pendrake::qt {

using pendrake::window::FileDialogSession;

namespace {

// Turns the model's requests into modal Qt dialogs and the user's choice back into the model's
// terms. For a message box the style word decides buttons, icon and default, and the button
// clicked is mapped back to its id. The file dialog loops: each choice goes to the session, and a
// refused one brings the dialog up again. The data browser asks once and has no session to
// consult.
struct BoxButton {
    // The answer the model gets when this button is clicked.
    int id;
    const char* text;
    // Tells Qt where to place the button by the platform's habits; it has no part in the answer.
    QMessageBox::ButtonRole role;
};

// The order of each list matters: DefaultButtonIndex gives a position in it. A type not listed
// gets a single OK button.
std::vector<BoxButton> ButtonsOf(UINT style) {
    // The type is a number in the low bits, not a set of flags, so it is masked out and compared
    // whole: MB_YESNOCANCEL | MB_DEFBUTTON2 is 0x103, which leaves 3.
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK", QMessageBox::AcceptRole},
                {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort", QMessageBox::RejectRole},
                {IDRETRY, "&Retry", QMessageBox::AcceptRole},
                {IDIGNORE, "&Ignore", QMessageBox::ActionRole}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes", QMessageBox::YesRole},
                {IDNO, "&No", QMessageBox::NoRole},
                {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    case MB_YESNO:
        return {{IDYES, "&Yes", QMessageBox::YesRole}, {IDNO, "&No", QMessageBox::NoRole}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry", QMessageBox::AcceptRole},
                {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    default:
        return {{IDOK, "OK", QMessageBox::AcceptRole}};
    }
}

// The icon is also a number within the style word, so it is compared whole after masking; an
// unknown value shows no icon.
QMessageBox::Icon IconOf(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Answers a zero-based position, not a button id. It can lie past the end of a short button list,
// so the caller must check it.
std::size_t DefaultButtonIndex(UINT style) {
    if ((style & MB_DEFBUTTON3) != 0)
        return 2;
    if ((style & MB_DEFBUTTON2) != 0)
        return 1;
    return 0;
}

// A label's mnemonic works, and shows as one, once the label has the field it names as buddy.
void GiveBuddy(QFileDialog& dialog, QFileDialog::DialogLabel which, const char* fieldName) {
    // Object names that Qt gives the labels inside its own file dialog, in the order of
    // QFileDialog::DialogLabel from LookIn (0) to FileType (2), which indexes the array.
    static constexpr const char* kLabelNames[] = {"lookInLabel", "fileNameLabel", "fileTypeLabel"};
    // The later values, Accept and Reject, name buttons and lie beyond the array.
    if (which > QFileDialog::FileType)
        return;
    auto* label = dialog.findChild<QLabel*>(QLatin1String(kLabelNames[which]));
    // Looked up as a plain QWidget because the fields are of different classes, combo boxes and a
    // line edit. If Qt has no child of that name, the label is left as it is.
    auto* field = dialog.findChild<QWidget*>(QLatin1String(fieldName));
    if (label != nullptr && field != nullptr && label->buddy() != field)
        label->setBuddy(field);
}

// Carries the session's label texts over by control id: stc2 is the file type, stc3 the file name,
// stc4 the folder box and IDOK the accepting button. Other ids are passed over. It needs Qt's own
// widgets, so the native dialog must be switched off first.
void ApplyLabels(QFileDialog& dialog, const FileDialogSession& session) {
    GiveBuddy(dialog, QFileDialog::LookIn, "lookInCombo");
    GiveBuddy(dialog, QFileDialog::FileName, "fileNameEdit");
    GiveBuddy(dialog, QFileDialog::FileType, "fileTypeCombo");
    for (const auto& [id, text] : session.Labels()) {
        const QString label = ToQString(text);
        if (id == stc2)
            dialog.setLabelText(QFileDialog::FileType, label);
        else if (id == stc3)
            dialog.setLabelText(QFileDialog::FileName, label);
        else if (id == stc4)
            dialog.setLabelText(QFileDialog::LookIn, label);
        else if (id == IDOK)
            dialog.setLabelText(QFileDialog::Accept, label);
    }
}

std::filesystem::path NativePath(const QString& native) {
    return std::filesystem::path(pendrake::codepage::Utf16ToUtf8(native.toStdU16String()));
}

// Qt lists the native folder itself: files whose names have no Windows form (a name holding
// '\\', a device, a trailing dot) are left out, as the model's own listing leaves them out.
class WindowsNamesOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr || !parent.isValid())
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index))
            return true; // a folder's files are judged when one is chosen
        const std::string name = pendrake::codepage::Utf8ToAnsi(
            pendrake::codepage::Utf16ToUtf8(files->fileName(index).toStdU16String()));
        return pendrake::fs::IsWindowsName(name);
    }
};

// A refused choice: the model's message over the dialog, which then comes back.
void ShowRefusal(const QString& title, const CString& message, QWidget& dialog) {
    QMessageBox box(QMessageBox::Warning, title, ToQString(message), QMessageBox::Ok, &dialog);
    box.setPalette(DialogPalette());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Keeps a box that cannot be dismissed open against Escape and the window manager's close.
class NoDismissal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
               static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
    }
};

} // namespace

int RunQtMessageBox(const pendrake::window::MessageBoxRequest& request, QWidget* owner) {
    QMessageBox box(owner);
    box.setPalette(DialogPalette());
    box.setWindowTitle(ToQString(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(request.text));
    box.setIcon(IconOf(request.style));
    const auto buttons = ButtonsOf(request.style);
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (const auto& button : buttons)
        answers.emplace_back(box.addButton(QString::fromLatin1(button.text), button.role),
                             button.id);
    const std::size_t defaultIndex = DefaultButtonIndex(request.style);
    if (defaultIndex < answers.size())
        box.setDefaultButton(static_cast<QPushButton*>(answers[defaultIndex].first));
    const int escape = pendrake::window::MessageBoxEscapeResult(request.style);
    NoDismissal keepOpen;
    if (pendrake::window::MessageBoxCanBeDismissed(request.style)) {
        for (const auto& [button, id] : answers)
            if (id == escape)
                box.setEscapeButton(button);
    } else {
        // No close box, and Escape answers nothing: a choice must be made.
        box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                           ~Qt::WindowCloseButtonHint);
        box.installEventFilter(&keepOpen);
    }
    for (const auto& [button, id] : answers)
        button->setIcon(QIcon()); // a Windows box shows no icons on its buttons
    box.exec();
    for (const auto& [button, id] : answers)
        if (box.clickedButton() == button && pendrake::window::MessageBoxAllows(request.style, id))
            return id;
    return escape;
}

// Gives one text per filter in the same order, which RunQtFileDialog needs to find the chosen
// filter by position. "Programs (*.exe)" with the patterns *.exe and *.com becomes "Programs
// (*.exe *.com)".
QStringList NameFilters(const std::vector<pendrake::window::FileFilter>& filters) {
    QStringList names;
    for (const auto& filter : filters) {
        QStringList patterns;
        for (const auto& pattern : filter.patterns)
            patterns << ToQString(pattern);
        QString description = ToQString(filter.description).trimmed();
        // Qt reads the patterns from the last parentheses; a description that shows them
        // already ("Programs (*.exe)") has them replaced by the filter's own.
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        names << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                     QStringLiteral(")");
    }
    return names;
}

bool RunQtFileDialog(FileDialogSession& session, QWidget* owner) {
    QFileDialog dialog(owner);
    // Qt's own dialog: the labels the model sets need its widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setPalette(DialogPalette());
    // Overwriting is the model's question to ask, not Qt's.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setProxyModel(new WindowsNamesOnly(&dialog));
    dialog.setAcceptMode(session.IsOpenDialog() ? QFileDialog::AcceptOpen
                                                : QFileDialog::AcceptSave);
    // Any name can be submitted: whether it must exist, and the default extension a name
    // without one gets, are the session's rules ("prerun" is "prerun.exe").
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString title = !session.Title().IsEmpty() ? ToQString(session.Title())
                          : session.IsOpenDialog()   ? QStringLiteral("Open")
                                                     : QStringLiteral("Save As");
    dialog.setWindowTitle(title);
    const QStringList filters = NameFilters(session.Filters());
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The filter the request chose is the one whose patterns the listing shows.
        qsizetype chosen = 0;
        for (std::size_t i = 0; i < session.Filters().size(); ++i)
            if (session.Filters()[i].patterns == session.ListingPatterns())
                chosen = static_cast<qsizetype>(i);
        dialog.selectNameFilter(filters.at(chosen));
    }
    ApplyLabels(dialog, session);
    for (;;) {
        const QString folder = ToNativeQPath(session.Folder());
        if (!folder.isEmpty())
            dialog.setDirectory(folder);
        // A wildcard name is the listing's pattern, which the filter shows; given to Qt as a
        // name it (like an empty one) selects the folder itself, which keeps Select disabled.
        const QString name = ToQString(session.NameBoxText());
        if (!name.isEmpty() && !name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
            dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty())
            return false;
        // Qt lists the native folder itself: a name with no Windows form is refused here.
        const CString refusal = pendrake::window::NativeChoiceRefusal(NativePath(chosen.front()));
        if (!refusal.IsEmpty()) {
            ShowRefusal(title, refusal, dialog);
            continue;
        }
        const auto submission = session.Submit(FromNativeQPath(chosen.front()));
        if (submission.accepted)
            return true;
        if (!submission.message.IsEmpty())
            ShowRefusal(title, submission.message, dialog);
    }
}

std::optional<CString> RunQtDataBrowser(const pendrake::window::DataBrowserRequest& request,
                                        QWidget* owner) {
    QFileDialog dialog(owner, ToQString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setPalette(DialogPalette());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setProxyModel(new WindowsNamesOnly(&dialog));
    const QString start = ToNativeQPath(request.startPath);
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        if (info.isDir()) {
            dialog.setDirectory(start);
        } else {
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString native = dialog.selectedFiles().front();
        const CString answer = FromNativeQPath(native);
        const std::optional<CString> choice = pendrake::window::DataBrowserChoice(request, answer);
        CString refusal = pendrake::window::NativeChoiceRefusal(NativePath(native));
        if (refusal.IsEmpty() && choice)
            refusal = pendrake::window::DataBrowserRefusal(*choice, answer);
        if (refusal.IsEmpty())
            return answer;
        // The model's rules refuse it: the message, and the browser stays open.
        ShowRefusal(ToQString(request.title), refusal, dialog);
    }
}

} // namespace pendrake::qt
