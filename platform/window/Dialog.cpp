// CDialog: creating a dialog from its template, the modal run, and the framework's defaults
// for initialisation, OK and Cancel.

#include "platform/window/Dialog.h"

#include "platform/base/TraceOutput.h"
#include "platform/module/AfxModule.h"
#include "platform/window/DialogManager.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/DialogView.h"
#include "platform/window/DisplayHooks.h"
#include "platform/window/InputListener.h"
#include "platform/window/WindowClass.h"

#include <algorithm>
#include <cstdint>
#include <strings.h>

namespace {

// One line of the window trace about a control of a dialog's template.
void TraceControl(const DialogTemplate& dialog, const DialogControlTemplate& control,
                  const std::string& what) {
    // The caption may be null, and a std::string must not be built from a null pointer.
    pendrake::trace::WriteLazily("window", [&] {
        return "dialog \"" + std::string(dialog.caption != nullptr ? dialog.caption : "") +
               "\": control " + std::to_string(control.id) + " " + what;
    });
}

} // namespace

// OK and Cancel arrive as commands. The close box sends IDCANCEL as well, so an override of
// OnCancel also decides what closing the window does.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent) {
}

// A numeric resource id packed into the pointer is kept as it is, since there are no characters to
// read behind it. A real name is copied, and the pointer then refers to the object's own string,
// so the caller's buffer may go away. Changing m_strTemplateName later would leave that pointer
// stale.
CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_pParentWnd(parent) {
    if (templateName == nullptr || IS_INTRESOURCE(templateName)) {
        m_lpszTemplateName = templateName;
    } else {
        m_strTemplateName = templateName;
        m_lpszTemplateName = m_strTemplateName.GetString();
    }
}

CDialog::~CDialog() {
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
}

// Makes the dialog window first and then its controls, all hidden behind a dialog without
// WS_VISIBLE. When a control fails, FALSE comes back with the unfinished window still attached;
// destroying it is left to the caller, and DoModal's scope does that.
BOOL CDialog::CreateFromTemplate(const DialogTemplate& dialogTemplate, HWND owner) {
    using namespace pendrake::window;
    const DialogBaseUnits units =
        BaseUnitsForFont(dialogTemplate.fontName, dialogTemplate.pointSize);
    const CRect client = MapDialogUnits(CRect(0, 0, dialogTemplate.cx, dialogTemplate.cy), units);
    const FrameInsets frame = FrameInsetsFor(dialogTemplate.style, dialogTemplate.exStyle, true);
    // The template's size is that of the client area, so the frame is added around it: a 300 by
    // 200 client with insets of 3 at the left, right and bottom and 22 at the top gives 306 by
    // 225.
    const CSize outer(client.Width() + frame.left + frame.right,
                      client.Height() + frame.top + frame.bottom);
    CPoint position =
        MapDialogUnits(
            CRect(dialogTemplate.x, dialogTemplate.y, dialogTemplate.x, dialogTemplate.y), units)
            .TopLeft();
    // DS_CENTER, and a template that gives no position (0, 0 without DS_ABSALIGN), centre the
    // dialog on its owner, or on the work area without one; it stays on the work area.
    const bool centred =
        (dialogTemplate.style & DS_CENTER) != 0 || ((dialogTemplate.style & DS_ABSALIGN) == 0 &&
                                                    dialogTemplate.x == 0 && dialogTemplate.y == 0);
    if (centred) {
        const CRect work = WorkArea();
        CRect area = work;
        if (owner != nullptr)
            ::GetWindowRect(owner, area);
        // With an owner from x = 100 to 500 and a dialog 200 wide, the left edge is 100 + (400 -
        // 200) / 2 = 200.
        position = CPoint(area.left + (area.Width() - outer.cx) / 2,
                          area.top + (area.Height() - outer.cy) / 2);
        // The lower bound is applied last, so a dialog larger than the work area keeps its top
        // left corner visible. With a work area from 0 to 800 and a width of 1000, the inner
        // minimum is at most -200 and the maximum brings it back to 0.
        position.x = std::max(work.left, std::min(position.x, work.right - outer.cx));
        position.y = std::max(work.top, std::min(position.y, work.bottom - outer.cy));
    } else if (owner != nullptr && (dialogTemplate.style & DS_ABSALIGN) == 0) {
        // Without DS_ABSALIGN the template's position counts from the owner's client area and has
        // to be moved to screen coordinates.
        const CPoint origin = ClientOriginOnScreen(owner);
        position.Offset(origin.x, origin.y);
    }

    const auto& hooks = GetDisplayHooks();
    const HFONT font = hooks.createFont != nullptr && dialogTemplate.fontName != nullptr
                           ? hooks.createFont(dialogTemplate.fontName, dialogTemplate.pointSize)
                           : nullptr;

    WindowCreation dialog;
    dialog.className = WC_DIALOG;
    dialog.text = dialogTemplate.caption;
    dialog.style = dialogTemplate.style & ~WS_VISIBLE; // shown once initialised
    dialog.exStyle = dialogTemplate.exStyle;
    dialog.rect = CRect(position, outer);
    dialog.owner = owner;
    dialog.font = font;
    dialog.dialogTemplate = &dialogTemplate;
    // The default button is the template's first default push button, else IDOK.
    dialog.defaultId = IDOK;
    // The class has to be compared too, because the same low style bits mean other things
    // elsewhere: ES_CENTER on an edit has the value of BS_DEFPUSHBUTTON. The first match wins.
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i)
        if ((ControlStyle(dialogTemplate.controls[i]) & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            strcasecmp(ControlClassName(dialogTemplate.controls[i]), WC_BUTTON) == 0) {
            dialog.defaultId = static_cast<SHORT>(dialogTemplate.controls[i].id);
            break;
        }
    const HWND window = CreateModelWindow(dialog);
    if (window == nullptr)
        return FALSE;
    // Attaching comes before WM_SIZE so that the object's own handler receives it. No control
    // exists at that moment, so a WM_SIZE handler must cope with GetDlgItem finding nothing.
    Attach(window);
    ::SendMessage(
        window, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));

    // Controls are made in template order, on which the naming of an edit or list box by the
    // static before it depends.
    for (std::size_t i = 0; i < dialogTemplate.controlCount; ++i) {
        const DialogControlTemplate& control = dialogTemplate.controls[i];
        WindowCreation child;
        child.className = ControlClassName(control);
        // A class that takes no template text gets null instead. An unregistered class keeps its
        // text, and its control is still made.
        const WindowClass* windowClass = FindWindowClass(child.className);
        child.text =
            windowClass != nullptr && !windowClass->takesTemplateText ? nullptr : control.text;
        child.style = ControlStyle(control);
        child.exStyle = control.exStyle;
        child.rect = MapDialogUnits(
            CRect(control.x, control.y, control.x + control.cx, control.y + control.cy), units);
        // Template ids are 16 bits, sign-extended as Win32 does (IDC_STATIC stays -1).
        child.id = static_cast<SHORT>(control.id);
        child.parent = window;
        child.font = font;
        const HWND created = CreateModelWindow(child);
        if (created == nullptr) {
            TraceControl(dialogTemplate, control, "cannot be created");
            return FALSE;
        }
        // Made, but with no class registered under its name: DefWindowProc's behaviour only.
        if (windowClass == nullptr)
            TraceControl(dialogTemplate, control,
                         "has the class \"" + child.className.str() +
                             "\", which the window layer does not know");
    }
    return TRUE;
}

// Runs the dialog from creation to destruction and returns the value given to EndDialog. The
// answer is -1 when the template or the view is missing, when the object already has a window, or
// when creation fails.
INT_PTR CDialog::DoModal() {
    using namespace pendrake::window;
    const DialogTemplate* dialogTemplate = FindDialogTemplate(m_lpszTemplateName);
    DialogView* view = GetDialogView();
    if (dialogTemplate == nullptr || view == nullptr || m_hWnd != nullptr)
        return -1;
    // A dialog without a parent object is owned by the modal dialog now active, so nested dialogs
    // disable one another in turn.
    const HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : ActiveModalWindow();
    const HWND previousFocus = ::GetFocus();

    // Whatever happens inside, the windows go and the owner is usable again.
    struct ModalScope {
        CDialog& dialog;
        HWND owner;
        HWND previousFocus;
        bool ownerWasEnabled = false;
        bool opened = false;
        // Runs on every way out after this point, exceptions included. The view and the listeners
        // hear of the closing while the window still exists; only then is it taken off the modal
        // stack and destroyed. Focus returns last, once the owner has been enabled again, and only
        // if the window that had it still exists.
        ~ModalScope() {
            const HWND window = dialog.m_hWnd;
            if (opened && !IsModalEnded(window))
                ::EndDialog(window, IDCANCEL);
            if (opened && GetDialogView() != nullptr)
                GetDialogView()->DialogClosing(window);
            if (opened)
                NotifyInputListeners([window](InputListener& l) { l.DialogClosed(window); });
            PopModalWindow(window);
            if (window != nullptr)
                ::DestroyWindow(window);
            // An owner that was already disabled before the dialog opened stays disabled.
            if (ownerWasEnabled)
                ::EnableWindow(owner, TRUE);
            if (::IsWindow(previousFocus))
                ::SetFocus(previousFocus);
        }
    } scope{*this, owner, previousFocus};

    // `opened` is still false here, so the scope destroys a partly built window without sending
    // closing notices for a dialog that was never announced.
    if (!CreateFromTemplate(*dialogTemplate, owner))
        return -1;
    const HWND window = m_hWnd;
    if (owner != nullptr && ::IsWindowEnabled(owner)) {
        scope.ownerWasEnabled = true;
        ::EnableWindow(owner, FALSE);
    }
    PushModalWindow(window);
    scope.opened = true;
    NotifyInputListeners([window](InputListener& l) { l.DialogOpened(window); });
    view->DialogOpening(window);
    // Reaches OnInitDialog through the message map. A nonzero answer leaves the first focus to the
    // code below; zero means the handler has placed it itself.
    const LRESULT focusDefault = ::SendMessage(window, WM_INITDIALOG, 0, 0);
    // OnInitDialog may already have ended the dialog, as the base version does when filling the
    // controls fails. The window is then never shown and the loop never starts.
    if (!IsModalEnded(window)) {
        if (focusDefault != 0) {
            // The dialog manager's first focus: an edit that gets it shows its text selected.
            const HWND first = InitialFocusControl(window);
            if (first != nullptr)
                FocusAsDialogManager(first);
            else
                ::SetFocus(window);
        }
        ::ShowWindow(window, SW_SHOW);
        NotifyInputListeners([window](InputListener& l) { l.DialogShown(window); });
        view->RunModalLoop(window);
        // A view loop that returns while the dialog is still open counts as Cancel.
        if (!IsModalEnded(window))
            ::EndDialog(window, IDCANCEL);
    }
    // The result is read before `scope` is destroyed, so the window and its modal entry are still
    // there to ask.
    return ModalResult(window);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

// Returning TRUE lets DoModal choose the first focus. If the controls can't be filled, the run
// ends with -1 before anything is shown.
BOOL CDialog::OnInitDialog() {
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    // A failed check has already shown its message and moved the focus, so the dialog just stays
    // open for a correction.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// Ends the modal run only; the window itself lives on until DoModal's scope destroys it, so code
// after this call may still use the controls.
void CDialog::EndDialog(int result) {
    ::EndDialog(m_hWnd, result);
}

// A numeric template id comes back as decimal text, so 130 gives "130", and a named template gives
// its name. A window that belongs to no CDialog gives an empty string.
std::string pendrake::window::DialogTemplateName(HWND dialog) {
    const auto* object = dynamic_cast<const CDialog*>(CWnd::FromHandlePermanent(dialog));
    if (object == nullptr || object->m_lpszTemplateName == nullptr)
        return std::string();
    if (IS_INTRESOURCE(object->m_lpszTemplateName))
        return std::to_string(reinterpret_cast<std::uintptr_t>(object->m_lpszTemplateName));
    return object->m_lpszTemplateName;
}
