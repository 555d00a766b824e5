// Conversions between the model's text and Qt's.

#include "ui/qt/QtText.h"

#include "platform/base/CodePage.h"
#include "platform/fs/WinPath.h"

namespace pendrake::qt {

// Converts text and paths between the model's ANSI strings and Qt's UTF-16. Paths also pass
// through the file-system layer, which maps Windows paths to native ones and back, with UTF-8 in
// between. The line-end and mnemonic helpers work on QStrings alone and return changed copies.
QString ToQString(std::string_view ansi) {
    return QString::fromStdU16String(pendrake::codepage::AnsiToUtf16(ansi));
}

CString FromQString(const QString& text) {
    return CString(pendrake::codepage::Utf16ToAnsi(text.toStdU16String()));
}

QString ToNativeQPath(const CString& windowsPath) {
    const auto native = pendrake::fs::ToNativePath(windowsPath.str());
    if (!native)
        return QString();
    return QString::fromStdU16String(pendrake::codepage::Utf8ToUtf16(native->string()));
}

CString FromNativeQPath(const QString& nativePath) {
    const std::string utf8 = pendrake::codepage::Utf16ToUtf8(nativePath.toStdU16String());
    return pendrake::fs::FromNativePath(std::filesystem::path(utf8));
}

QString ToQtLines(const QString& modelText) {
    QString text = modelText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString ToModelLines(const QString& qtText) {
    QString text = qtText;
    // Goes to LF first, so that a CR LF already there does not end up as CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// "Save && E&xit" becomes "Save & Exit"; a single '&' at the very end is dropped.
QString WithoutMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                // Skips the second '&' of the pair, which would otherwise be read as a mark of its
                // own.
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// "R&D" becomes "R&&D", which WithoutMnemonic turns back into "R&D".
QString EscapeMnemonics(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}

} // namespace pendrake::qt
