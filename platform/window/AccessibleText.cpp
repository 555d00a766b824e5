// Accessible names and descriptions of a dialog's controls.

#include "platform/window/AccessibleText.h"

#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"

namespace pendrake::window {

namespace {

// A class that sets no `labels` hook never labels anything, so the null test has to come before
// the call. Groups() treats its hook the same way.
bool Labels(const WindowData& data) {
    const WindowClass& windowClass = ClassOf(data);
    return windowClass.labels != nullptr && windowClass.labels(data);
}

bool Groups(const WindowData& data) {
    const WindowClass& windowClass = ClassOf(data);
    return windowClass.groups != nullptr && windowClass.groups(data);
}

// Controls named by a label rather than by their own text.
bool NamedByLabel(const WindowData& data) {
    return ClassOf(data).naming == AccessibleNaming::ByLabel;
}

// Each caption in this file that becomes a name or description passes through here. A class whose
// `literalText` hook answers true keeps its ampersands: "R&D" stays "R&D" there and becomes "RD"
// elsewhere.
CString Shown(const WindowData& data) {
    const WindowClass& windowClass = ClassOf(data);
    if (windowClass.literalText != nullptr && windowClass.literalText(data))
        return data.text;
    return WithoutMnemonicMarks(data.text);
}

// Shared edges count as inside, so a rectangle holds itself. That is why EnclosingGroup has to
// skip the control by its address.
bool Holds(const CRect& outer, const CRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Group boxes are siblings of the controls they surround, not their parents, so the search runs
// over the parent's children and compares rectangles.
const WindowData* EnclosingGroup(const WindowData& control) {
    const WindowData* best = nullptr;
    for (HWND sibling = ::GetWindow(control.parent, GW_CHILD); sibling != nullptr;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        const WindowData* group = FindWindowData(sibling);
        if (group == nullptr || group == &control || !Groups(*group) ||
            !Holds(group->rect, control.rect))
            continue;
        // A candidate wins only if the best so far holds it, which leads to the innermost of
        // nested groups in whatever order they come. Of two equal rectangles the later sibling
        // wins.
        if (best == nullptr || Holds(best->rect, group->rect))
            best = group;
    }
    return best;
}

} // namespace

// In "&Save && E&xit" the first mark is skipped, the pair moves `i` to its second '&', which is
// copied, and the result is "Save & Exit". A lone '&' at the end is dropped too.
CString WithoutMnemonicMarks(const CString& text) {
    CString shown;
    const char* s = text.GetString();
    for (int i = 0; i < text.GetLength(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < text.GetLength() && s[i + 1] == '&')
                ++i;
            else
                continue;
        }
        shown += s[i];
    }
    return shown;
}

CString AccessibleName(HWND control) {
    const WindowData* data = FindWindowData(control);
    if (data == nullptr)
        return CString();
    CString name;
    if (NamedByLabel(*data)) {
        // Only the sibling directly before counts. Inserting a control between a label and its
        // edit box therefore takes the edit's name away.
        const WindowData* before = FindWindowData(::GetWindow(control, GW_HWNDPREV));
        if (before != nullptr && Labels(*before))
            name = Shown(*before);
    } else {
        name = Shown(*data);
    }
    // Trimming comes before the test for empty, so a text of blanks alone also falls back to the
    // group or dialog caption.
    name.TrimLeft();
    name.TrimRight();
    if (!name.IsEmpty())
        return name;
    if (const WindowData* group = EnclosingGroup(*data))
        name = Shown(*group);
    else if (const WindowData* dialog = FindWindowData(data->parent))
        name = Shown(*dialog);
    name.TrimLeft();
    name.TrimRight();
    return name;
}

CString AccessibleDescription(HWND control) {
    const WindowData* data = FindWindowData(control);
    if (data == nullptr || data->parent == nullptr)
        return CString();
    const WindowData* group = EnclosingGroup(*data);
    return group != nullptr ? Shown(*group) : CString();
}

} // namespace pendrake::window
