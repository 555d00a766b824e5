// The widget of each control kind and the model's state shown on it.

#include "ui/qt/ControlWidgets.h"

#include "ui/qt/DialogLook.h"
#include "ui/qt/QtImages.h"
#include "ui/qt/QtText.h"

#include "platform/gdi/Colour.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiObjects.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace pendrake::qt {

using pendrake::window::WindowData;

namespace {

// Static styles the window layer's header does not name.
constexpr DWORD kStaticTypeMask = 0x1F;
constexpr DWORD kEditAlignMask = ES_CENTER | ES_RIGHT;

bool IsClass(const WindowData& data, const char* name) {
    return data.className.CompareNoCase(name) == 0;
}

DWORD ButtonType(const WindowData& data) {
    return data.style & BS_TYPEMASK;
}

// The font of a control as Qt draws it: the family the drawing layer draws for it, at the
// same pixel size, so text takes the room it takes in the model.
void ApplyFont(QWidget& widget, HFONT handle) {
    const CFont* font = CFont::FromHandle(handle);
    LOGFONT logFont{};
    if (font == nullptr || font->GetLogFont(&logFont) == 0)
        return;
    const auto face = pendrake::gdi::FontFace::ForLogFont(logFont);
    QFont qfont(QString::fromStdString(pendrake::gdi::ResolveFontFamily(logFont)));
    if (face != nullptr && face->PixelSize() > 0)
        qfont.setPixelSize(face->PixelSize());
    // A face standing in for another is narrowed in the model; Qt draws it the same width.
    if (face != nullptr && face->HorizontalScale() < 1.0)
        qfont.setStretch(static_cast<int>(std::lround(face->HorizontalScale() * 100.0)));
    if (logFont.lfWeight >= 600)
        qfont.setBold(true);
    qfont.setItalic(logFont.lfItalic != 0);
    qfont.setUnderline(logFont.lfUnderline != 0);
    if (widget.font() != qfont)
        widget.setFont(qfont);
}

Qt::Alignment StaticAlignment(const WindowData& data) {
    Qt::Alignment alignment = Qt::AlignTop;
    const DWORD type = data.style & kStaticTypeMask;
    if (type == SS_CENTER)
        alignment |= Qt::AlignHCenter;
    else if (type == SS_RIGHT || (data.exStyle & WS_EX_RIGHT) != 0)
        alignment |= Qt::AlignRight;
    else
        alignment |= Qt::AlignLeft;
    return alignment;
}

void ApplyButtonImage(QAbstractButton& button, const WindowData& data) {
    const QImage image = ImageOfHandle(data.image, data.imageType);
    if (image.isNull()) {
        if (!button.icon().isNull())
            button.setIcon(QIcon());
        return;
    }
    button.setIcon(QIcon(QPixmap::fromImage(image)));
    button.setIconSize(image.size());
}

void ApplyButtonText(QAbstractButton& button, const WindowData& data) {
    // A picture button shows its picture only.
    const bool pictureOnly = (data.style & (BS_ICON | BS_BITMAP)) != 0 && data.image != nullptr;
    const QString text = pictureOnly ? QString() : ToQString(data.text);
    if (button.text() != text)
        button.setText(text);
}

// A read-only (or disabled) edit has the button face behind its text, as on Windows.
void ApplyReadOnlyLook(QWidget& edit, bool readOnly) {
    const QColor background = EditBackground(readOnly);
    if (edit.palette().color(QPalette::Base) != background) {
        QPalette palette = edit.palette();
        palette.setColor(QPalette::Base, background);
        edit.setPalette(palette);
    }
}

Qt::CheckState ToCheckState(int check) {
    return check == BST_CHECKED         ? Qt::Checked
           : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                        : Qt::Unchecked;
}

// What a password edit holds in place of the password: characters no keyboard types.
constexpr int kPasswordMaskLength = 8;
constexpr QChar kPasswordMaskCharacter(0xE000);

QString PasswordMask(const CString& password) {
    return password.IsEmpty() ? QString() : QString(kPasswordMaskLength, kPasswordMaskCharacter);
}

void ApplyEditText(QLineEdit& edit, const WindowData& data) {
    const QString text =
        (data.style & ES_PASSWORD) != 0 ? PasswordMask(data.text) : ToQString(data.text);
    if (edit.text() == text)
        return;
    edit.setText(text);
    // In a password edit the cursor stays after the bullets: they have no positions to offer.
    edit.setCursorPosition((data.style & ES_PASSWORD) != 0
                               ? static_cast<int>(text.size())
                               : std::min(static_cast<int>(text.size()), std::max(0, data.selEnd)));
}

void ApplyEditText(QPlainTextEdit& edit, const WindowData& data) {
    const QString text = ToQtLines(ToQString(data.text));
    if (edit.toPlainText() == text)
        return;
    edit.setPlainText(text);
}

// A check box or radio button takes a click anywhere in its rectangle, as the model's button
// does, not only on its box and text.
class WholeAreaCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

class WholeAreaRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

// A disabled control's text is grey as Windows draws it (COLOR_GRAYTEXT), readable on the
// button face; the style's own disabled grey is nearly the face itself and vanishes on it.
// Set on each control's widget: the dialog's style sheet keeps a parent's palette from
// reaching it.
void GreyDisabledText(QWidget& widget) {
    const DWORD colour = ::GetSysColor(COLOR_GRAYTEXT);
    const QColor grey(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grey);
    widget.setPalette(palette);
}

QWidget* CreateWidgetOfKind(WidgetKind kind, QWidget* parent);

} // namespace

std::string PasswordAfterEdit(const CString& password, const QString& edited) {
    QString typed = edited;
    typed.remove(kPasswordMaskCharacter);
    const bool maskWhole = edited.size() - typed.size() == PasswordMask(password).size();
    const std::string added = FromQString(typed).str();
    return maskWhole ? password.str() + added : added;
}

WidgetKind KindOf(const WindowData& data) {
    if (IsClass(data, WC_BUTTON)) {
        switch (ButtonType(data)) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return WidgetKind::CheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return WidgetKind::RadioButton;
        case BS_GROUPBOX:
            return WidgetKind::GroupBox;
        default:
            return WidgetKind::PushButton;
        }
    }
    if (IsClass(data, WC_EDIT))
        return (data.style & ES_MULTILINE) != 0 ? WidgetKind::TextEdit : WidgetKind::LineEdit;
    if (IsClass(data, WC_STATIC))
        return WidgetKind::Label;
    if (IsClass(data, WC_LISTBOX))
        return WidgetKind::ListBox;
    return WidgetKind::Other;
}

bool IsTabStop(const WindowData& data) {
    return (data.style & WS_TABSTOP) != 0;
}

QWidget* CreateControlWidget(WidgetKind kind, QWidget* parent) {
    QWidget* widget = CreateWidgetOfKind(kind, parent);
    GreyDisabledText(*widget);
    return widget;
}

namespace {

QWidget* CreateWidgetOfKind(WidgetKind kind, QWidget* parent) {
    switch (kind) {
    case WidgetKind::PushButton: {
        auto* button = new QPushButton(parent);
        // Enter is the dialog's to handle (the model's rule), never the button's own.
        button->setAutoDefault(false);
        return button;
    }
    case WidgetKind::CheckBox:
        return new WholeAreaCheckBox(parent);
    case WidgetKind::RadioButton: {
        auto* radio = new WholeAreaRadioButton(parent);
        // The model clears the rest of the group; Qt must not do it by its own rule.
        radio->setAutoExclusive(false);
        return radio;
    }
    case WidgetKind::GroupBox:
        return new QGroupBox(parent);
    case WidgetKind::LineEdit:
        return new QLineEdit(parent);
    case WidgetKind::TextEdit: {
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);
        return edit;
    }
    case WidgetKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case WidgetKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setUniformItemSizes(true);
        return list;
    }
    case WidgetKind::Other:
        break;
    }
    return new QWidget(parent);
}

} // namespace

void ApplyControlState(QWidget& widget, WidgetKind kind, const WindowData& data) {
    ApplyFont(widget, data.font);
    const QRect rect(data.rect.left, data.rect.top, data.rect.Width(), data.rect.Height());
    if (widget.geometry() != rect)
        widget.setGeometry(rect);

    Qt::FocusPolicy focus = IsTabStop(data) ? Qt::StrongFocus : Qt::ClickFocus;
    if (kind == WidgetKind::Label || kind == WidgetKind::GroupBox || kind == WidgetKind::Other)
        focus = Qt::NoFocus;
    widget.setFocusPolicy(focus);

    switch (kind) {
    case WidgetKind::PushButton: {
        auto& button = static_cast<QPushButton&>(widget);
        ApplyButtonText(button, data);
        ApplyButtonImage(button, data);
        button.setDefault(ButtonType(data) == BS_DEFPUSHBUTTON);
        break;
    }
    case WidgetKind::CheckBox: {
        auto& box = static_cast<QCheckBox&>(widget);
        ApplyButtonText(box, data);
        const DWORD type = ButtonType(data);
        box.setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        box.setCheckState(ToCheckState(data.check));
        box.setLayoutDirection((data.style & BS_LEFTTEXT) != 0 ? Qt::RightToLeft : Qt::LeftToRight);
        break;
    }
    case WidgetKind::RadioButton: {
        auto& radio = static_cast<QRadioButton&>(widget);
        ApplyButtonText(radio, data);
        radio.setChecked(data.check == BST_CHECKED);
        radio.setLayoutDirection((data.style & BS_LEFTTEXT) != 0 ? Qt::RightToLeft
                                                                 : Qt::LeftToRight);
        break;
    }
    case WidgetKind::GroupBox: {
        auto& group = static_cast<QGroupBox&>(widget);
        const QString title = ToQString(data.text);
        if (group.title() != title)
            group.setTitle(title);
        break;
    }
    case WidgetKind::LineEdit: {
        auto& edit = static_cast<QLineEdit&>(widget);
        edit.setReadOnly((data.style & ES_READONLY) != 0);
        ApplyReadOnlyLook(edit, edit.isReadOnly() || (data.style & WS_DISABLED) != 0);
        edit.setEchoMode((data.style & ES_PASSWORD) != 0 ? QLineEdit::Password : QLineEdit::Normal);
        // Qt sets the text again on every setMaxLength, putting the cursor at the end.
        const int limit = data.textLimit > 0 ? data.textLimit : 32767;
        if (edit.maxLength() != limit)
            edit.setMaxLength(limit);
        const DWORD align = data.style & kEditAlignMask;
        edit.setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                           : align == ES_RIGHT ? Qt::AlignRight
                                               : Qt::AlignLeft) |
                          Qt::AlignVCenter);
        edit.setFrame((data.style & WS_BORDER) != 0 || (data.exStyle & WS_EX_CLIENTEDGE) != 0);
        ApplyEditText(edit, data);
        break;
    }
    case WidgetKind::TextEdit: {
        auto& edit = static_cast<QPlainTextEdit&>(widget);
        edit.setReadOnly((data.style & ES_READONLY) != 0);
        ApplyReadOnlyLook(edit, edit.isReadOnly() || (data.style & WS_DISABLED) != 0);
        edit.setVerticalScrollBarPolicy((data.style & WS_VSCROLL) != 0 ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
        edit.setHorizontalScrollBarPolicy((data.style & WS_HSCROLL) != 0 ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
        edit.setLineWrapMode((data.style & (ES_AUTOHSCROLL | WS_HSCROLL)) != 0
                                 ? QPlainTextEdit::NoWrap
                                 : QPlainTextEdit::WidgetWidth);
        ApplyEditText(edit, data);
        break;
    }
    case WidgetKind::Label: {
        auto& label = static_cast<QLabel&>(widget);
        label.setAlignment(StaticAlignment(data));
        label.setWordWrap((data.style & kStaticTypeMask) != SS_LEFTNOWORDWRAP);
        const bool sunken = (data.style & SS_SUNKEN) != 0 ||
                            (data.exStyle & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE)) != 0;
        label.setFrameStyle(sunken ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        break;
    }
    case WidgetKind::ListBox: {
        auto& list = static_cast<QListWidget&>(widget);
        const bool noSelection = data.checkList || (data.style & LBS_NOSEL) != 0;
        list.setSelectionMode(noSelection ? QAbstractItemView::NoSelection
                                          : QAbstractItemView::SingleSelection);
        list.setFrameStyle((data.style & WS_BORDER) != 0 || (data.exStyle & WS_EX_CLIENTEDGE) != 0
                               ? (QFrame::StyledPanel | QFrame::Sunken)
                               : QFrame::NoFrame);
        ApplyListItems(list, data);
        break;
    }
    case WidgetKind::Other:
        break;
    }

    widget.setEnabled((data.style & WS_DISABLED) == 0);
    const bool visible = (data.style & WS_VISIBLE) != 0;
    if (widget.isVisibleTo(widget.parentWidget()) != visible)
        widget.setVisible(visible);
    if (widget.updatesEnabled() != data.redraw)
        widget.setUpdatesEnabled(data.redraw);
}

void ApplyListItems(QListWidget& list, const WindowData& data) {
    const int count = static_cast<int>(data.items.size());
    while (list.count() > count)
        delete list.takeItem(list.count() - 1);
    while (list.count() < count)
        list.addItem(new QListWidgetItem());
    for (int i = 0; i < count; ++i) {
        const auto& model = data.items[static_cast<std::size_t>(i)];
        QListWidgetItem* item = list.item(i);
        const QString text = ToQString(model.text);
        if (item->text() != text)
            item->setText(text);
        // The check is shown, never toggled by Qt itself: a toggle is the model's operation.
        Qt::ItemFlags flags = model.enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags;
        if (!data.checkList)
            flags |= Qt::ItemIsSelectable;
        if (item->flags() != flags)
            item->setFlags(flags);
        if (data.checkList) {
            const Qt::CheckState state = ToCheckState(model.check);
            if (item->data(Qt::CheckStateRole).isNull() || item->checkState() != state)
                item->setCheckState(state);
        } else if (!item->data(Qt::CheckStateRole).isNull()) {
            item->setData(Qt::CheckStateRole, QVariant());
        }
    }
    if (list.selectionMode() == QAbstractItemView::NoSelection)
        return;
    if (data.curSel >= 0 && data.curSel < count) {
        if (list.currentRow() != data.curSel || !list.item(data.curSel)->isSelected())
            list.setCurrentRow(data.curSel);
    } else if (list.currentRow() != -1 || !list.selectedItems().isEmpty()) {
        list.clearSelection();
        list.setCurrentRow(-1);
    }
}

} // namespace pendrake::qt
