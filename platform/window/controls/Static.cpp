// The static class: its WM_GETDLGCODE answer and how its text reads.

#include "platform/window/controls/Static.h"

#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"

// Registers the static class on the default window procedure, so what sets it apart is the
// record's answers about dialog keys, literal text, mnemonics and labelling.
IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace pendrake::window {

namespace {

constexpr DWORD kStaticNoPrefix = 0x0080; // SS_NOPREFIX
constexpr DWORD kStaticTypeMask = 0x1F;
constexpr DWORD kStaticBitmap = 0x0E; // SS_BITMAP

LRESULT StaticDialogCode(const WindowData&) {
    return DLGC_STATIC;
}

bool LiteralText(const WindowData& data) {
    return (data.style & kStaticNoPrefix) != 0;
}

// Icons and pictures label nothing.
bool IsTextLabel(const WindowData& data) {
    // The type is a number in the low five bits, not a set of flags, so it is masked and compared
    // whole: a bitmap with SS_NOPREFIX, 0x8E, gives 0x0E and labels nothing.
    const DWORD type = data.style & kStaticTypeMask;
    return type != SS_ICON && type != kStaticBitmap;
}

const ClassRegistration kStaticClass([] {
    WindowClass record;
    record.name = WC_STATIC;
    record.procedure = ::DefWindowProc;
    record.makeObject = []() -> std::unique_ptr<CWnd> { return std::make_unique<CStatic>(); };
    record.dialogCode = StaticDialogCode;
    record.literalText = LiteralText;
    record.takesMnemonic = true;
    record.labels = IsTextLabel;
    return record;
}());

} // namespace

} // namespace pendrake::window
