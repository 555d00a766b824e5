// The project picker in Qt.

#include "ui/qt/QtProjectPicker.h"

#include "ui/qt/DialogLook.h"
#include "ui/qt/QtText.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pendrake::qt {

namespace {

// The model's paths compare without regard to case, as Windows paths do.
bool SameFolder(const CString& a, const CString& b) {
    // An empty first path matches nothing, so a project without a folder is not selected when
    // there is no current project either.
    return !a.IsEmpty() && a.CompareNoCase(b) == 0;
}

} // namespace

// The request is kept by reference and read again when a choice is made, so it must outlive the
// dialog. The widgets belong to the dialog, which deletes them.
ProjectPickerDialog::ProjectPickerDialog(const pendrake::window::ProjectPickerRequest& request,
                                         QWidget* owner)
    : QDialog(owner), m_request(request) {
    // The dialogs' own colours, as every window of the library has them.
    setPalette(DialogPalette());
    setWindowTitle(request.title.IsEmpty() ? QStringLiteral("Select Project")
                                           : ToQString(request.title));
    auto* layout = new QVBoxLayout(this);
    auto* heading =
        new QLabel(request.projects.empty()
                       ? QStringLiteral("No projects in %1.").arg(ToQString(request.projectsFolder))
                       : QStringLiteral("Projects in %1:").arg(ToQString(request.projectsFolder)),
                   this);
    // Without this Qt guesses the format, and a folder name that looks like markup would be
    // rendered as such.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    m_list = new QListWidget(this);
    for (std::size_t i = 0; i < request.projects.size(); ++i) {
        const auto& project = request.projects[i];
        auto* item = new QListWidgetItem(ToQString(project.name), m_list);
        item->setToolTip(ToQString(project.folder));
        // The row carries its index into the request's projects, so two projects of the same name
        // still lead to their own folders.
        item->setData(Qt::UserRole, static_cast<int>(i));
        // If several projects match, the last one ends up selected.
        if (SameFolder(project.folder, request.current))
            m_list->setCurrentItem(item);
    }
    layout->addWidget(m_list);
    if (!request.current.IsEmpty()) {
        auto* current =
            new QLabel(QStringLiteral("Current project: %1").arg(ToQString(request.current)), this);
        current->setTextFormat(Qt::PlainText);
        current->setWordWrap(true);
        layout->addWidget(current);
    }

    auto* buttons = new QDialogButtonBox(this);
    m_other = buttons->addButton(QStringLiteral("Other Folder..."), QDialogButtonBox::ActionRole);
    m_open = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    // The list was filled before its signal is connected below, so the button's first state has to
    // be set by hand.
    m_open->setEnabled(m_list->currentItem() != nullptr);
    layout->addWidget(buttons);

    connect(m_list, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { m_open->setEnabled(item != nullptr); });
    // Activating a row, such as by double-click, takes the same path as the Open button.
    connect(m_list, &QListWidget::itemActivated, this, [this] { TakeSelected(); });
    connect(m_open, &QPushButton::clicked, this, [this] { TakeSelected(); });
    connect(m_other, &QPushButton::clicked, this, [this] { ChooseOtherFolder(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Stores the folder before accept() ends the modal loop, so that Chosen() is filled when exec()
// returns. Without a current row, or with an index outside the request, the dialog just stays
// open.
void ProjectPickerDialog::TakeSelected() {
    const QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr)
        return;
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || static_cast<std::size_t>(index) >= m_request.projects.size())
        return;
    m_chosen = m_request.projects[static_cast<std::size_t>(index)].folder;
    accept();
}

// Runs a second modal dialog over the picker. Cancelling it returns to the picker with nothing
// chosen; picking a folder accepts both.
void ProjectPickerDialog::ChooseOtherFolder() {
    QFileDialog folders(this, QStringLiteral("Choose a Project Folder"));
    folders.setOption(QFileDialog::DontUseNativeDialog);
    folders.setFileMode(QFileDialog::Directory);
    folders.setOption(QFileDialog::ShowDirsOnly);
    // Browsing starts in the current project's folder, or in the projects folder when there is no
    // current one. If the path converts to an empty native one, Qt's own starting folder remains.
    const CString start =
        !m_request.current.IsEmpty() ? m_request.current : m_request.projectsFolder;
    const QString native = ToNativeQPath(start);
    if (!native.isEmpty())
        folders.setDirectory(native);
    if (folders.exec() != QDialog::Accepted || folders.selectedFiles().isEmpty())
        return;
    // Qt answers with a native path, which is converted back to the form the request's folders
    // have.
    m_chosen = FromNativeQPath(folders.selectedFiles().front());
    accept();
}

// Both ways of accepting set the folder first, so an accepted dialog has one to return. Escape and
// closing the window count as Cancel.
std::optional<CString> RunQtProjectPicker(const pendrake::window::ProjectPickerRequest& request,
                                          QWidget* owner) {
    ProjectPickerDialog dialog(request, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

} // namespace pendrake::qt
