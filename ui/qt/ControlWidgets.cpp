// The widget of each control kind and the model's state shown on it.

#include "ui/qt/ControlWidgets.h"

#include "ui/qt/DialogLook.h"
#include "ui/qt/QtImages.h"
#include "ui/qt/QtText.h"

#include "platform/gdi/Colour.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/UserInput.h"
#include "platform/window/controls/Button.h"
#include "platform/window/controls/Edit.h"
#include "platform/window/controls/ListBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace pendrake::qt {

using pendrake::window::WindowData;

namespace {

// Static styles the window layer's header does not name.
constexpr DWORD kStaticTypeMask = 0x1F;
constexpr DWORD kEditAlignMask = ES_CENTER | ES_RIGHT;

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
    const QImage image = ImageOfHandle(ButtonStateOf(data).image, ButtonStateOf(data).imageType);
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
    const bool pictureOnly =
        (data.style & (BS_ICON | BS_BITMAP)) != 0 && ButtonStateOf(data).image != nullptr;
    const QString text = pictureOnly ? QString() : ToQString(data.text);
    if (button.text() != text)
        button.setText(text);
}

// A read-only (or disabled) edit has the button face behind its text, as on Windows.
void ApplyReadOnlyLook(QWidget& edit, bool readOnly) {
    const QPalette& palette = EditPalette(readOnly);
    if (edit.palette().cacheKey() != palette.cacheKey())
        edit.setPalette(palette);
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
    edit.setCursorPosition(
        (data.style & ES_PASSWORD) != 0
            ? static_cast<int>(text.size())
            : std::min(static_cast<int>(text.size()), std::max(0, EditStateOf(data).selEnd)));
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

// A push button with the focus shows the dotted focus rectangle inside its edges, as on
// Windows, so the focused button differs from the default one (which only has the dark frame).
// A picture button (its picture and no text) shows the picture centred inside that rectangle:
// at its own size when it fits, else scaled down to fit, its proportions kept, so that neither
// the picture nor the rectangle is cut.
class FocusRectButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (ShowsPictureOnly())
            PaintPicture();
        else
            QPushButton::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        QPen pen(palette().color(QPalette::ButtonText));
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        painter.setPen(pen);
        // The outline covers one pixel more than the rectangle's size each way.
        painter.drawRect(rect().adjusted(kInset, kInset, -kInset - 1, -kInset - 1));
    }

private:
    static constexpr int kInset = 3;

    bool ShowsPictureOnly() const { return text().isEmpty() && !icon().isNull(); }

    void PaintPicture() {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, option);

        // The room inside the focus rectangle's dotted line.
        const QRect room = rect().adjusted(kInset + 1, kInset + 1, -kInset - 1, -kInset - 1);
        if (room.isEmpty())
            return;
        QSize size = iconSize();
        if (size.width() > room.width() || size.height() > room.height())
            size = size.scaled(room.size(), Qt::KeepAspectRatio);
        const QRect target(room.x() + (room.width() - size.width()) / 2,
                           room.y() + (room.height() - size.height()) / 2, size.width(),
                           size.height());
        icon().paint(&painter, target, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
};

// Each control shows the dialogs' palette (grey disabled texts among its colours): the
// dialog's style sheet keeps the dialog's own palette from reaching its children.
void ApplyDialogPalette(QWidget& widget) {
    const QPalette& palette = DialogPalette();
    if (widget.palette().cacheKey() != palette.cacheKey())
        widget.setPalette(palette);
}

// What every kind's widget shows alike: font, rectangle, focus policy, enabled, visible and
// redraw; the kind's own apply shows the rest.
void ApplyCommonState(QWidget& widget, const WidgetKind& kind, const WindowData& data) {
    ApplyFont(widget, data.font);
    const QRect rect(data.rect.left, data.rect.top, data.rect.Width(), data.rect.Height());
    if (widget.geometry() != rect)
        widget.setGeometry(rect);
    const Qt::FocusPolicy focus = !kind.takesFocus  ? Qt::NoFocus
                                  : IsTabStop(data) ? Qt::StrongFocus
                                                    : Qt::ClickFocus;
    widget.setFocusPolicy(focus);
}

void ApplyVisibility(QWidget& widget, const WindowData& data) {
    widget.setEnabled((data.style & WS_DISABLED) == 0);
    const bool visible = (data.style & WS_VISIBLE) != 0;
    if (widget.isVisibleTo(widget.parentWidget()) != visible)
        widget.setVisible(visible);
    if (widget.updatesEnabled() != data.redraw)
        widget.setUpdatesEnabled(data.redraw);
}

bool IsCheckBoxType(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}

bool IsRadioType(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

Qt::LayoutDirection TextSide(const WindowData& data) {
    return (data.style & BS_LEFTTEXT) != 0 ? Qt::RightToLeft : Qt::LeftToRight;
}

// A button's click is the model's click, whichever button it is.
void ConnectClick(QWidget& widget, HWND control, ControlInput& input) {
    QObject::connect(static_cast<QAbstractButton*>(&widget), &QAbstractButton::clicked, &widget,
                     [control, &input] {
                         input.Input([control] { pendrake::window::input::Click(control); },
                                     CursorAfterInput::FollowsModel);
                     });
}

// An edit without ES_AUTOHSCROLL takes no character that would not fit in its width: the text
// never scrolls. A text the program sets is not judged.
class FitsWidth : public QValidator {
public:
    explicit FitsWidth(QLineEdit& edit) : QValidator(&edit), m_edit(edit) {}
    State validate(QString& input, int&) const override {
        const int frame =
            m_edit.hasFrame() ? m_edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        const QMargins margins = m_edit.textMargins();
        // Qt's line edit keeps two pixels each side of its text.
        const int room = m_edit.width() - 2 * frame - 4 - margins.left() - margins.right();
        return m_edit.fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
    }

private:
    QLineEdit& m_edit;
};

// A check list takes a toggle from the mouse on an item or from the space bar; Qt never
// toggles a check itself.
class CheckListToggles : public QObject {
public:
    CheckListToggles(QListWidget& list, HWND control, ControlInput& input)
        : QObject(&list), m_list(list), m_viewport(list.viewport()), m_control(control),
          m_input(input) {
        list.installEventFilter(this);
        m_viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the two events are looked at: others also come while the list is being
        // destroyed, when it is no list any more.
        const bool key = watched == &m_list && event->type() == QEvent::KeyPress;
        const bool release = watched == m_viewport && event->type() == QEvent::MouseButtonRelease;
        if ((!key && !release) || m_list.selectionMode() != QAbstractItemView::NoSelection)
            return false;
        if (key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            Toggle(m_list.currentRow());
            return true;
        }
        if (release) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            const QPoint at = mouse->position().toPoint();
            QListWidgetItem* item = m_list.itemAt(at);
            const int row = m_list.row(item);
            if (row < 0)
                return false;
            m_list.setCurrentRow(row); // a check list's current row is not a selection
            // Only a click on the box toggles; a click on the text chooses the item.
            if (OnCheckBox(*item, at)) {
                Toggle(row);
            } else {
                const HWND control = m_control;
                m_input.Input(
                    [control, row] { pendrake::window::input::SelectListItem(control, row); },
                    CursorAfterInput::FollowsModel);
            }
            return true;
        }
        return false;
    }

private:
    // The box is drawn at the item's left, as wide as the style's check indicator with its
    // margins.
    bool OnCheckBox(QListWidgetItem& item, const QPoint& at) const {
        const QRect itemRect = m_list.visualItemRect(&item);
        const QStyle* style = m_list.style();
        const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &m_list) +
                        2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_list) + 2;
        return at.x() - itemRect.left() < std::max(box, itemRect.height());
    }

    void Toggle(int row) {
        if (row < 0)
            return;
        const HWND control = m_control;
        m_input.Input([control, row] { pendrake::window::input::ToggleListItem(control, row); },
                      CursorAfterInput::FollowsModel);
    }

    QListWidget& m_list;
    QObject* m_viewport;
    HWND m_control;
    ControlInput& m_input;
};

// The kinds, each one entry: which controls it shows, its widget, how the model's state shows
// on it, and which of its signals become which input. KindOf takes the first entry that shows
// a control; the last one shows any.
const WidgetKind kKinds[] = {
    {
        "check box",
        [](const WindowData& d) { return d.Is(WC_BUTTON) && IsCheckBoxType(ButtonType(d)); },
        [](QWidget* parent) -> QWidget* { return new WholeAreaCheckBox(parent); },
        [](QWidget& widget, const WindowData& data) {
            auto& box = static_cast<QCheckBox&>(widget);
            ApplyButtonText(box, data);
            const DWORD type = ButtonType(data);
            box.setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            box.setCheckState(ToCheckState(ButtonStateOf(data).check));
            box.setLayoutDirection(TextSide(data));
        },
        ConnectClick,
    },
    {
        "radio button",
        [](const WindowData& d) { return d.Is(WC_BUTTON) && IsRadioType(ButtonType(d)); },
        [](QWidget* parent) -> QWidget* {
            auto* radio = new WholeAreaRadioButton(parent);
            // The model clears the rest of the group; Qt must not do it by its own rule.
            radio->setAutoExclusive(false);
            return radio;
        },
        [](QWidget& widget, const WindowData& data) {
            auto& radio = static_cast<QRadioButton&>(widget);
            ApplyButtonText(radio, data);
            radio.setChecked(ButtonStateOf(data).check == BST_CHECKED);
            radio.setLayoutDirection(TextSide(data));
        },
        ConnectClick,
    },
    {
        "group box",
        [](const WindowData& d) { return d.Is(WC_BUTTON) && ButtonType(d) == BS_GROUPBOX; },
        [](QWidget* parent) -> QWidget* {
            auto* group = new QGroupBox(parent);
            // A group box lets clicks through to the controls inside it, whichever lies on top.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            return group;
        },
        [](QWidget& widget, const WindowData& data) {
            auto& group = static_cast<QGroupBox&>(widget);
            const QString title = ToQString(data.text);
            if (group.title() != title)
                group.setTitle(title);
        },
        nullptr,
        false,
    },
    {
        "push button", // push and default push buttons, owner-drawn buttons, icon buttons
        [](const WindowData& d) { return d.Is(WC_BUTTON); },
        [](QWidget* parent) -> QWidget* {
            auto* button = new FocusRectButton(parent);
            // Enter is the dialog's to handle (the model's rule), never the button's own.
            button->setAutoDefault(false);
            return button;
        },
        [](QWidget& widget, const WindowData& data) {
            auto& button = static_cast<QPushButton&>(widget);
            ApplyButtonText(button, data);
            ApplyButtonImage(button, data);
            button.setDefault(ButtonType(data) == BS_DEFPUSHBUTTON);
        },
        ConnectClick,
    },
    {
        "multi-line edit",
        [](const WindowData& d) { return d.Is(WC_EDIT) && (d.style & ES_MULTILINE) != 0; },
        [](QWidget* parent) -> QWidget* {
            auto* edit = new QPlainTextEdit(parent);
            edit->setTabChangesFocus(true);
            return edit;
        },
        [](QWidget& widget, const WindowData& data) {
            auto& edit = static_cast<QPlainTextEdit&>(widget);
            edit.setReadOnly((data.style & ES_READONLY) != 0);
            ApplyReadOnlyLook(edit, edit.isReadOnly() || (data.style & WS_DISABLED) != 0);
            edit.setVerticalScrollBarPolicy(
                (data.style & WS_VSCROLL) != 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            edit.setHorizontalScrollBarPolicy(
                (data.style & WS_HSCROLL) != 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            edit.setLineWrapMode((data.style & (ES_AUTOHSCROLL | WS_HSCROLL)) != 0
                                     ? QPlainTextEdit::NoWrap
                                     : QPlainTextEdit::WidgetWidth);
            ApplyEditText(edit, data);
        },
        [](QWidget& widget, HWND control, ControlInput& input) {
            auto* edit = static_cast<QPlainTextEdit*>(&widget);
            QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [control, edit, &input] {
                const CString text = FromQString(ToModelLines(edit->toPlainText()));
                input.Input(
                    [control, &text] { pendrake::window::input::TypeText(control, text.str()); },
                    CursorAfterInput::StaysPut);
            });
        },
    },
    {
        "edit", // single-line edits, password edits
        [](const WindowData& d) { return d.Is(WC_EDIT); },
        [](QWidget* parent) -> QWidget* { return new QLineEdit(parent); },
        [](QWidget& widget, const WindowData& data) {
            auto& edit = static_cast<QLineEdit&>(widget);
            edit.setReadOnly((data.style & ES_READONLY) != 0);
            ApplyReadOnlyLook(edit, edit.isReadOnly() || (data.style & WS_DISABLED) != 0);
            edit.setEchoMode((data.style & ES_PASSWORD) != 0 ? QLineEdit::Password
                                                             : QLineEdit::Normal);
            // Qt sets the text again on every setMaxLength, putting the cursor at the end.
            // A text the program set beyond the limit stays whole: the limit is for typing.
            const int limit =
                std::max(EditStateOf(data).textLimit > 0 ? EditStateOf(data).textLimit : 32767,
                         data.text.GetLength());
            if (edit.maxLength() != limit)
                edit.setMaxLength(limit);
            const DWORD align = data.style & kEditAlignMask;
            edit.setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                               : align == ES_RIGHT ? Qt::AlignRight
                                                   : Qt::AlignLeft) |
                              Qt::AlignVCenter);
            edit.setFrame((data.style & WS_BORDER) != 0 || (data.exStyle & WS_EX_CLIENTEDGE) != 0);
            const bool scrolls = (data.style & ES_AUTOHSCROLL) != 0;
            if (scrolls == (edit.validator() != nullptr))
                edit.setValidator(scrolls ? nullptr : new FitsWidth(edit));
            ApplyEditText(edit, data);
        },
        [](QWidget& widget, HWND control, ControlInput& input) {
            auto* edit = static_cast<QLineEdit*>(&widget);
            QObject::connect(
                edit, &QLineEdit::textEdited, edit, [control, &input](const QString& text) {
                    // A password edit shows a mask: what the person did to it says the text.
                    const WindowData* state = pendrake::window::FindWindowData(control);
                    const std::string typed = state != nullptr && (state->style & ES_PASSWORD) != 0
                                                  ? PasswordAfterEdit(state->text, text)
                                                  : FromQString(text).str();
                    input.Input(
                        [control, &typed] { pendrake::window::input::TypeText(control, typed); },
                        CursorAfterInput::StaysPut);
                });
        },
    },
    {
        "label", // statics; the dialog sets the text, as it knows the label's buddy
        [](const WindowData& d) { return d.Is(WC_STATIC); },
        [](QWidget* parent) -> QWidget* {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            return label;
        },
        [](QWidget& widget, const WindowData& data) {
            auto& label = static_cast<QLabel&>(widget);
            label.setAlignment(StaticAlignment(data));
            label.setWordWrap((data.style & kStaticTypeMask) != SS_LEFTNOWORDWRAP);
            const bool sunken = (data.style & SS_SUNKEN) != 0 ||
                                (data.exStyle & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE)) != 0;
            label.setFrameStyle(sunken ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        },
        nullptr,
        false,
        true,
    },
    {
        "list box", // list boxes and check lists
        [](const WindowData& d) { return d.Is(WC_LISTBOX); },
        [](QWidget* parent) -> QWidget* {
            auto* list = new QListWidget(parent);
            list->setUniformItemSizes(true);
            return list;
        },
        [](QWidget& widget, const WindowData& data) {
            auto& list = static_cast<QListWidget&>(widget);
            const bool noSelection =
                ListBoxStateOf(data).checkList || (data.style & LBS_NOSEL) != 0;
            list.setSelectionMode(noSelection ? QAbstractItemView::NoSelection
                                              : QAbstractItemView::SingleSelection);
            list.setFrameStyle((data.style & WS_BORDER) != 0 ||
                                       (data.exStyle & WS_EX_CLIENTEDGE) != 0
                                   ? (QFrame::StyledPanel | QFrame::Sunken)
                                   : QFrame::NoFrame);
            ApplyListItems(list, data);
        },
        [](QWidget& widget, HWND control, ControlInput& input) {
            auto* list = static_cast<QListWidget*>(&widget);
            new CheckListToggles(*list, control, input);
            QObject::connect(
                list, &QListWidget::currentRowChanged, list, [control, list, &input](int row) {
                    if (row < 0 || list->selectionMode() == QAbstractItemView::NoSelection)
                        return;
                    input.Input(
                        [control, row] { pendrake::window::input::SelectListItem(control, row); },
                        CursorAfterInput::FollowsModel);
                });
        },
    },
    {
        "other", // a window class of no standard control: an empty area
        [](const WindowData&) { return true; },
        [](QWidget* parent) { return new QWidget(parent); },
        [](QWidget&, const WindowData&) {},
        nullptr,
        false,
    },
};

} // namespace

std::string PasswordAfterEdit(const CString& password, const QString& edited) {
    QString typed = edited;
    typed.remove(kPasswordMaskCharacter);
    const bool maskWhole = edited.size() - typed.size() == PasswordMask(password).size();
    const std::string added = FromQString(typed).str();
    return maskWhole ? password.str() + added : added;
}

const WidgetKind& KindOf(const WindowData& data) {
    for (const WidgetKind& kind : kKinds) {
        if (kind.shows(data))
            return kind;
    }
    return kKinds[std::size(kKinds) - 1];
}

bool IsTabStop(const WindowData& data) {
    return (data.style & WS_TABSTOP) != 0;
}

QWidget* CreateControlWidget(const WidgetKind& kind, HWND control, ControlInput& input,
                             QWidget* parent) {
    QWidget* widget = kind.create(parent);
    ApplyDialogPalette(*widget);
    if (kind.connect != nullptr)
        kind.connect(*widget, control, input);
    return widget;
}

void ApplyControlState(QWidget& widget, const WidgetKind& kind, const WindowData& data) {
    ApplyCommonState(widget, kind, data);
    kind.apply(widget, data);
    ApplyVisibility(widget, data);
}

void ApplyListItems(QListWidget& list, const WindowData& data) {
    const int count = static_cast<int>(ListBoxStateOf(data).items.size());
    while (list.count() > count)
        delete list.takeItem(list.count() - 1);
    while (list.count() < count)
        list.addItem(new QListWidgetItem());
    for (int i = 0; i < count; ++i) {
        const auto& model = ListBoxStateOf(data).items[static_cast<std::size_t>(i)];
        QListWidgetItem* item = list.item(i);
        const QString text = ToQString(model.text);
        if (item->text() != text)
            item->setText(text);
        // The check is shown, never toggled by Qt itself: a toggle is the model's operation.
        Qt::ItemFlags flags = model.enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags;
        if (!ListBoxStateOf(data).checkList)
            flags |= Qt::ItemIsSelectable;
        if (item->flags() != flags)
            item->setFlags(flags);
        if (ListBoxStateOf(data).checkList) {
            const Qt::CheckState state = ToCheckState(model.check);
            if (item->data(Qt::CheckStateRole).isNull() || item->checkState() != state)
                item->setCheckState(state);
        } else if (!item->data(Qt::CheckStateRole).isNull()) {
            item->setData(Qt::CheckStateRole, QVariant());
        }
    }
    if (list.selectionMode() == QAbstractItemView::NoSelection)
        return;
    if (ListBoxStateOf(data).curSel >= 0 && ListBoxStateOf(data).curSel < count) {
        if (list.currentRow() != ListBoxStateOf(data).curSel ||
            !list.item(ListBoxStateOf(data).curSel)->isSelected())
            list.setCurrentRow(ListBoxStateOf(data).curSel);
    } else if (list.currentRow() != -1 || !list.selectedItems().isEmpty()) {
        list.clearSelection();
        list.setCurrentRow(-1);
    }
}

} // namespace pendrake::qt
