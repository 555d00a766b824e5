#pragma once

// The host's project picker in Qt: the projects the request lists (the current one selected),
// and "Other Folder..." for any folder. The answer goes back to the model as a Windows path.

#include "ui/qt/Export.h"

#include "platform/base/CString.h"
#include "platform/window/ProjectPicker.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

namespace pendrake::qt {

class UI_QT_API ProjectPickerDialog : public QDialog {
public:
    ProjectPickerDialog(const pendrake::window::ProjectPickerRequest& request, QWidget* owner);

    // The folder chosen once the dialog was accepted: the selected project's, or the one
    // picked with "Other Folder...".
    const std::optional<CString>& Chosen() const { return m_chosen; }

    QListWidget* ProjectList() const { return m_list; }
    QPushButton* OtherFolderButton() const { return m_other; }
    QPushButton* OpenButton() const { return m_open; }

private:
    void TakeSelected();
    void ChooseOtherFolder();

    const pendrake::window::ProjectPickerRequest& m_request;
    QListWidget* m_list = nullptr;
    QPushButton* m_other = nullptr;
    QPushButton* m_open = nullptr;
    std::optional<CString> m_chosen;
};

// Runs the picker modally; the chosen folder, nothing for Cancel.
UI_QT_API std::optional<CString>
RunQtProjectPicker(const pendrake::window::ProjectPickerRequest& request, QWidget* owner);

} // namespace pendrake::qt
