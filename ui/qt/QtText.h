#pragma once

// Text crossing into Qt: the model's CString holds ANSI code-page bytes, Qt holds UTF-16, and
// native file names are UTF-8. Every conversion of the view goes through these.

#include "ui/qt/Export.h"

#include "platform/base/CString.h"

#include <QString>

#include <filesystem>
#include <string_view>

namespace pendrake::qt {

UI_QT_API QString ToQString(std::string_view ansi);
inline QString ToQString(const CString& ansi) {
    return ToQString(std::string_view(ansi.str()));
}
UI_QT_API CString FromQString(const QString& text);

// A Windows path of the model as the native path Qt shows; empty when the path has no drive
// mapping.
UI_QT_API QString ToNativeQPath(const CString& windowsPath);
// A native path chosen in Qt as the Windows path the model works with.
UI_QT_API CString FromNativeQPath(const QString& nativePath);

// A multi-line edit's text: the model's lines end with CR LF, Qt's with LF.
UI_QT_API QString ToQtLines(const QString& modelText);
UI_QT_API QString ToModelLines(const QString& qtText);

// A control text's '&' marks the mnemonic and "&&" is one '&', in both the model and Qt;
// where Qt would not take the mnemonic (a label without a buddy) the marks are removed.
UI_QT_API QString WithoutMnemonic(const QString& text);
// A text drawn literally: every '&' doubled, so Qt shows it as it stands.
UI_QT_API QString EscapeMnemonics(const QString& text);

} // namespace pendrake::qt
