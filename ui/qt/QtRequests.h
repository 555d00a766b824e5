#pragma once

// The model's requests as Qt's own dialogs: message boxes as QMessageBox, file dialogs and
// the host's data browser as QFileDialog. The rules of an answer stay in the model: a file
// chosen is submitted to the file dialog's session, which accepts or refuses it.

#include "ui/qt/Export.h"

#include "platform/base/CString.h"
#include "platform/window/DataBrowser.h"
#include "platform/window/FileDialog.h"
#include "platform/window/MessageBox.h"

#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace pendrake::qt {

// The button chosen (IDOK, IDYES, ...); the box's escape answer when it was closed.
UI_QT_API int RunQtMessageBox(const pendrake::window::MessageBoxRequest& request, QWidget* owner);
// True once the session accepted a choice; false for Cancel.
UI_QT_API bool RunQtFileDialog(pendrake::window::FileDialogSession& session, QWidget* owner);
UI_QT_API std::optional<CString>
RunQtDataBrowser(const pendrake::window::DataBrowserRequest& request, QWidget* owner);

// The texts the file dialog shows for the filters ("Programs (*.exe *.com)").
UI_QT_API QStringList NameFilters(const std::vector<pendrake::window::FileFilter>& filters);

} // namespace pendrake::qt
