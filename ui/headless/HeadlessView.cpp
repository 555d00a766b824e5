// The headless view: a scripted user on the window model.

#include "ui/headless/HeadlessView.h"

#include "platform/base/TraceOutput.h"
#include "platform/module/AfxModule.h"
#include "platform/window/Dialog.h"
#include "platform/window/FileDialog.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/Button.h"
#include "platform/window/controls/ListBox.h"

#include <string>

namespace pendrake::headless {

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;
namespace input = pendrake::window::input;

namespace {

// Plays a script against the dialogs a program opens and records what they showed and how they
// were answered. DialogOpening matches a dialog to the next step and pushes that step's own list
// as a frame, RunModalLoop performs the list, and DialogClosing pops it again. Message boxes, file
// dialogs, data browsers and project pickers take their answers from the same innermost frame, so
// pushes and pops must stay paired. Record entries and open dialogs are referred to by index,
// because both lists can grow while one dialog is being handled.
constexpr int kMaxDialogDepth = 32;

// Texts reach the dialogs as C texts, where a NUL would silently cut what the script says.
bool HoldsNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

// Gives the step's kind and, unless it is 0, its control id. The step's text is left out, so a
// typed secret cannot reach an error message through here.
std::string Describe(const Step& step) {
    std::string text = StepKindName(step.kind);
    if (step.id != 0)
        text += " " + std::to_string(step.id);
    return text;
}

} // namespace

// Walks the direct children in sibling order and copies their state by value, so the result
// outlives the windows. DialogClosing depends on that, as it keeps the snapshot after the dialog
// is gone.
std::vector<ControlState> SnapshotControls(HWND dialog) {
    std::vector<ControlState> controls;
    const HWND focus = ::GetFocus();
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const WindowData* data = FindWindowData(child);
        // A child the window model holds no data for is skipped, so the list can be shorter than
        // the number of child windows.
        if (data == nullptr)
            continue;
        ControlState state;
        state.id = data->id;
        state.className = data->className.str();
        state.style = data->style;
        // A password is recorded as eight asterisks whatever its length; only whether the field is
        // empty can be told from the record.
        const bool password = data->Is(WC_EDIT) && (data->style & ES_PASSWORD) != 0;
        state.text = password ? (data->text.IsEmpty() ? "" : "********") : data->text.str();
        state.enabled = (data->style & WS_DISABLED) == 0;
        state.visible = (data->style & WS_VISIBLE) != 0;
        state.focused = child == focus;
        state.check = ButtonStateOf(*data).check;
        for (const auto& item : ListBoxStateOf(*data).items)
            state.items.push_back(
                {item.text.str(), item.check, static_cast<unsigned long long>(item.data)});
        state.selected = ListBoxStateOf(*data).curSel;
        state.left = data->rect.left;
        state.top = data->rect.top;
        state.right = data->rect.right;
        state.bottom = data->rect.bottom;
        controls.push_back(std::move(state));
    }
    return controls;
}

HeadlessView::HeadlessView(Script script) : m_script(std::move(script)) {
    m_frames.push_back({&m_script.Steps(), 0});
}

HeadlessView::~HeadlessView() {
    if (pendrake::window::GetDialogView() == this)
        pendrake::window::SetDialogView(nullptr);
}

// The frame points into m_script, so it is rebuilt after the move. The list of open dialogs is not
// reset, and its indices refer to the old record, so call this only while no dialog is open.
void HeadlessView::SetScript(Script script) {
    m_script = std::move(script);
    m_frames.clear();
    m_frames.push_back({&m_script.Steps(), 0});
    m_record = Record{};
    m_depth = 0;
}

// The bottom frame is the script's own list and is never popped, so front() exists even with an
// empty script. With three steps of which one was taken, the result is 2.
std::size_t HeadlessView::PendingTopLevelSteps() const {
    const Frame& top = m_frames.front();
    return top.steps->size() - top.next;
}

void HeadlessView::Finish() {
    Frame& top = m_frames.front();
    // The cursor moves past each step it reports, so a second call adds no further errors.
    while (top.next < top.steps->size()) {
        const Step& step = (*top.steps)[top.next++];
        Error("the script's step \"" + Describe(step) +
              "\" was never reached: nothing asked for it");
    }
}

// Appends an entry at the current depth. The append may reallocate the record's entries, so a
// reference or pointer to an entry must not be used after calling this.
void HeadlessView::Error(std::string message) {
    // The same words as the record, which reports show: a secret is masked in both.
    pendrake::trace::Write("script", message);
    RecordEntry entry;
    entry.kind = EntryKind::Error;
    entry.depth = m_depth;
    entry.message = std::move(message);
    m_record.entries.push_back(std::move(entry));
}

// Looks at the innermost frame only. When a nested dialog has used up its steps the result is
// null; the outer dialog's steps are not borrowed.
const Step* HeadlessView::PeekStep() const {
    const Frame& frame = m_frames.back();
    return frame.next < frame.steps->size() ? &(*frame.steps)[frame.next] : nullptr;
}

// Consumes the step only when its kind matches. Another kind stays where it is, for the modal loop
// to perform or a later request to take. The pointer refers to the script, not to the frame, so it
// stays valid when frames are pushed or popped.
const Step* HeadlessView::TakeAnswer(StepKind kind) {
    const Step* step = PeekStep();
    if (step == nullptr || step->kind != kind)
        return nullptr;
    ++m_frames.back().next;
    return step;
}

bool HeadlessView::Perform(HWND dialog, const Step& step) {
    // The control is looked up when a step runs, not when the dialog opens, so a step finds the
    // controls as the steps before it left them.
    const auto control = [&]() { return ::GetDlgItem(dialog, step.id); };
    input::InputResult result = input::InputResult::Done;
    switch (step.kind) {
    case StepKind::Type:
        if (HoldsNul(step.text)) {
            Error("the script's step \"" + Describe(step) + "\" types a NUL character");
            return false;
        }
        result = input::TypeText(control(), step.text);
        break;
    case StepKind::Click:
        result = input::Click(control());
        break;
    case StepKind::Toggle: {
        const HWND list = control();
        // An item named by text is turned into an index at this moment, so the same step finds its
        // item even when the list's order differs between runs.
        const int index = step.byText ? input::FindListItem(list, step.text) : step.index;
        result = list == nullptr ? input::InputResult::NoSuchControl
                                 : input::ToggleListItem(list, index);
        break;
    }
    case StepKind::Check: {
        // A person looks before clicking: only a box (or item) not yet as wanted is changed.
        const HWND target = control();
        if (step.listItem)
            result = input::SetListItemCheck(
                target, step.byText ? input::FindListItem(target, step.text) : step.index,
                step.checked);
        else
            result = input::SetCheck(target, step.checked);
        break;
    }
    case StepKind::Select: {
        const HWND list = control();
        result = input::SelectListItem(list, step.byText ? input::FindListItem(list, step.text)
                                                         : step.index);
        break;
    }
    case StepKind::Focus:
        result = input::Focus(control());
        break;
    case StepKind::Enter:
        result = input::PressKey(dialog, VK_RETURN); // through the dialog manager
        break;
    case StepKind::Escape:
        result = input::PressKey(dialog, VK_ESCAPE);
        break;
    case StepKind::CloseBox:
        result = input::PressCloseBox(dialog);
        break;
    // The kinds that answer a request land here: when the modal loop reaches one as its next
    // action, the step before it did not cause the request it was meant for.
    default:
        Error("the script answers a request that never came: \"" + Describe(step) + "\"");
        return false;
    }
    if (result != input::InputResult::Done) {
        std::string what = Describe(step);
        // Only list steps add their item, for example item 2 or the quoted item text. The text of
        // a type step is kept out, since it may be a secret.
        if (step.kind == StepKind::Toggle || step.kind == StepKind::Select ||
            (step.kind == StepKind::Check && step.listItem))
            what += step.byText ? " \"" + step.text + "\"" : " item " + std::to_string(step.index);
        Error("the script's step \"" + what + "\" failed: " + input::DescribeInputResult(result));
        return false;
    }
    return true;
}

std::string HeadlessView::NameOf(const OpenDialog& open) const {
    const RecordEntry& entry = m_record.entries[open.entry];
    return "dialog \"" + entry.caption + "\" (" + entry.templateName + ")";
}

// The caller builds the reason before the call, so it names the dialog as it stood. The entry is
// indexed only after Error has run, because Error may move the entries.
void HeadlessView::EndWithCancel(std::size_t openIndex, std::string why) {
    const OpenDialog open = m_open[openIndex];
    Error(std::move(why));
    m_record.entries[open.entry].cancelledByScript = true;
    // A dialog that has already ended keeps the result it has; a second EndDialog could replace it
    // with IDCANCEL.
    if (!pendrake::window::IsModalEnded(open.window))
        ::EndDialog(open.window, IDCANCEL);
}

void HeadlessView::DialogOpening(HWND dialog) {
    RecordEntry entry;
    entry.kind = EntryKind::Dialog;
    entry.depth = m_depth;
    entry.templateName = pendrake::window::DialogTemplateName(dialog);
    if (const WindowData* data = FindWindowData(dialog))
        entry.caption = data->text.str();
    // The entry goes in before the script is consulted, so a refused dialog is recorded too, and
    // its errors follow it in the list.
    m_record.entries.push_back(std::move(entry));
    OpenDialog open;
    open.window = dialog;
    open.entry = m_record.entries.size() - 1;
    m_open.push_back(std::move(open));
    // Copies, not references: recording an error grows the record, and a nested dialog grows
    // the list of open dialogs, either of which may move what a reference would point at.
    const std::size_t openIndex = m_open.size() - 1;
    const std::string templateName = m_record.entries.back().templateName;
    const std::string templateCaption = m_record.entries.back().caption;

    // A dialog the script does not take is cancelled now, before its initialisation runs any
    // handler of the script's; why is said once the dialog has the caption a person sees.
    const auto refuse = [&](std::string why) {
        // Only the reason is stored here; DialogClosing adds the dialog's name in front and
        // records it. Since scripted stays false, no frame is pushed and the depth is unchanged.
        m_open[openIndex].refusal = std::move(why);
        m_record.entries[m_open[openIndex].entry].cancelledByScript = true;
        ::EndDialog(dialog, IDCANCEL);
    };
    const Step* step = TakeAnswer(StepKind::Dialog);
    if (step == nullptr) {
        // The step that did not match is not consumed. If the script waits for a message box and a
        // dialog opens instead, the dialog is refused and the message box step can still be used.
        // A wrong template below, in contrast, does use up its step.
        const Step* next = PeekStep();
        refuse(std::string(" opened, but the script's next step is ") +
               (next != nullptr ? "\"" + Describe(*next) + "\"" : "none") + "; cancelled");
        return;
    }
    // The depth counts the scripted dialogs already open, so 32 may be nested and the next one,
    // arriving at depth 32, is refused.
    if (m_depth >= kMaxDialogDepth) {
        refuse(" is nested deeper than the script allows; cancelled");
        return;
    }
    const DialogScript& script = *step->dialog;
    std::string mismatch;
    // Template names are compared as text, so id 102 matches the name "102". A script that gives
    // neither id nor name accepts any template.
    if (script.templateId && templateName != std::to_string(*script.templateId))
        mismatch = "template " + std::to_string(*script.templateId) + " expected";
    if (script.templateName && templateName != *script.templateName)
        mismatch = "template \"" + *script.templateName + "\" expected";
    if (!mismatch.empty()) {
        refuse(" opened, " + mismatch + "; cancelled");
        return;
    }
    // The caption may be the template's, or the one the dialog shows once initialised (the
    // quantify dialog's variants show their own): the latter is known only then.
    if (script.caption && templateCaption != *script.caption)
        m_open[openIndex].shownCaption = *script.caption;
    // The frame is in place before the dialog initialises, so a message box or dialog raised
    // during initialisation is answered from this dialog's own steps. The flag, the depth and the
    // frame change together, and DialogClosing undoes them together.
    m_frames.push_back({&script.Steps(), 0});
    m_open[openIndex].scripted = true;
    ++m_depth;
}

// Call this only once the record holds the caption as shown. When no different caption was noted
// at opening there is nothing to check; otherwise the texts must be equal, or the dialog is ended
// with Cancel.
bool HeadlessView::CheckShownCaption(std::size_t openIndex) {
    const OpenDialog open = m_open[openIndex];
    if (!open.shownCaption || m_record.entries[open.entry].caption == *open.shownCaption)
        return true;
    EndWithCancel(openIndex, NameOf(open) + " opened, caption \"" + *open.shownCaption +
                                 "\" expected; cancelled");
    return false;
}

void HeadlessView::RunModalLoop(HWND dialog) {
    // Only the most recently opened dialog may run its loop, because the innermost frame belongs
    // to that one.
    if (m_open.empty() || m_open.back().window != dialog) {
        Error("a dialog ran that the view did not see open; cancelled");
        ::EndDialog(dialog, IDCANCEL);
        return;
    }
    // A step may open a nested dialog, which is pushed onto m_open and may move its
    // elements: this dialog is found by its index again after every step.
    const std::size_t openIndex = m_open.size() - 1;
    const std::size_t entryIndex = m_open[openIndex].entry;
    m_open[openIndex].looped = true;
    // The caption as shown: OnInitDialog may have replaced the template's.
    if (const WindowData* data = FindWindowData(dialog))
        m_record.entries[entryIndex].caption = data->text.str();
    // This snapshot is taken after initialisation and before the first step, so it shows the
    // values the user would start from.
    m_record.entries[entryIndex].opened = SnapshotControls(dialog);
    if (!m_open[openIndex].scripted || !CheckShownCaption(openIndex))
        return;
    while (!pendrake::window::IsModalEnded(dialog)) {
        const Step* action = PeekStep();
        if (action == nullptr)
            break;
        // The cursor moves on first, because performing the step may raise a request that reads
        // the same frame. With the steps click and message box answer, the click is step 0, the
        // cursor goes to 1, and the box opened by the click finds its answer there.
        ++m_frames.back().next;
        if (!Perform(dialog, *action)) {
            // The failure is recorded; the dialog ends as if cancelled.
            m_record.entries[entryIndex].cancelledByScript = true;
            if (!pendrake::window::IsModalEnded(dialog))
                ::EndDialog(dialog, IDCANCEL);
            return;
        }
    }
    // Reached when the steps ran out or the dialog ended by itself. Only in the first case is it
    // still open, and it is cancelled so that the loop cannot wait forever.
    if (!pendrake::window::IsModalEnded(dialog))
        EndWithCancel(openIndex, "the script left dialog \"" +
                                     m_record.entries[entryIndex].caption + "\" open; cancelled");
}

void HeadlessView::DialogClosing(HWND dialog) {
    if (m_open.empty() || m_open.back().window != dialog)
        return;
    if (!m_open.back().looped) {
        // It ended during its initialisation, or the script did not take it: the caption is
        // the one its initialisation gave it.
        if (const WindowData* data = FindWindowData(dialog))
            m_record.entries[m_open.back().entry].caption = data->text.str();
        // The refusal is recorded only now, after the caption has been refreshed, so the message
        // names the dialog as a person would have seen it.
        if (!m_open.back().refusal.empty())
            Error(NameOf(m_open.back()) + m_open.back().refusal);
        else if (m_open.back().scripted)
            CheckShownCaption(m_open.size() - 1);
    }
    const OpenDialog open = m_open.back();
    m_open.pop_back();
    // This reference is taken after the checks above, which may add error entries and move the
    // others. It must not be used once Error is called below, so what the message needs is copied
    // first.
    RecordEntry& entry = m_record.entries[open.entry];
    entry.closed = SnapshotControls(dialog);
    // A dialog whose loop never ran has no opening snapshot, so its closing state stands for both.
    if (!open.looped)
        entry.opened = entry.closed;
    entry.result = pendrake::window::ModalResult(dialog);
    if (!open.scripted)
        return;
    // This is read before the frame is popped; afterwards PeekStep would look at the outer
    // dialog's steps. A dialog cancelled by the script is left out, since its error is already
    // recorded.
    const bool stepsLeft = PeekStep() != nullptr && !entry.cancelledByScript;
    const std::string caption = entry.caption;
    // The depth drops before the error is recorded, so the message about leftover steps stands at
    // the level of the dialog's own entry.
    --m_depth;
    m_frames.pop_back();
    if (stepsLeft)
        Error("dialog \"" + caption + "\" closed before the script's remaining steps");
}

int HeadlessView::ShowMessageBox(const pendrake::window::MessageBoxRequest& request) {
    RecordEntry entry;
    entry.kind = EntryKind::MessageBox;
    entry.depth = m_depth;
    entry.text = request.text.str();
    entry.caption = request.caption.str();
    entry.style = request.style;
    const Step* step = TakeAnswer(StepKind::MessageBox);
    // The result of pressing Escape is the fallback, both when no step answers and when the step
    // names a button the style does not allow. In the second case the step is used up all the
    // same.
    int answer = pendrake::window::MessageBoxEscapeResult(request.style);
    const bool answered =
        step != nullptr && pendrake::window::MessageBoxAllows(request.style, step->button);
    if (answered)
        answer = step->button;
    entry.answer = answer;
    // The box is recorded before any error about it, so a reader of the record meets the request
    // first and the complaint after it.
    m_record.entries.push_back(std::move(entry));
    if (step == nullptr)
        Error("message box \"" + request.text.str() + "\" not answered by the script");
    else if (!answered)
        Error("message box \"" + request.text.str() + "\" has no button " +
              std::to_string(step->button));
    return answer;
}

bool HeadlessView::RunFileDialog(pendrake::window::FileDialogSession& session) {
    RecordEntry entry;
    entry.kind = EntryKind::FileDialog;
    entry.depth = m_depth;
    entry.title = session.Title().str();
    for (const auto& filter : session.Filters()) {
        std::string patterns;
        // The patterns are joined with semicolons after the description: "Text" with *.txt and
        // *.log becomes "Text|*.txt;*.log".
        for (const auto& pattern : filter.patterns)
            patterns += (patterns.empty() ? "" : ";") + pattern.str();
        entry.filters.push_back(filter.description.str() + "|" + patterns);
    }
    entry.initialDirectory = session.InitialDirectory().str();
    entry.initialName = session.InitialName().str();
    entry.folder = session.Folder().str();
    entry.nameBox = session.NameBoxText().str();
    for (const auto& name : session.ListFolder(200))
        entry.listing.push_back(name.str());
    entry.defaultExtension = session.DefaultExtension().str();
    entry.flags = session.Flags();
    for (const auto& [id, text] : session.Labels())
        entry.labels[id] = text.str();
    // Later changes go through this index, because a reference to the entry could be left dangling
    // by an error entry.
    const std::size_t index = m_record.entries.size();
    m_record.entries.push_back(std::move(entry));

    bool accepted = false;
    bool anyAnswer = false;
    // File answers that follow one another are successive attempts in the same dialog. The loop
    // ends at an accepted one, a cancel, or a step of another kind, which stays unconsumed.
    while (const Step* step = TakeAnswer(StepKind::FileDialog)) {
        anyAnswer = true;
        if (step->cancel)
            break;
        if (HoldsNul(step->text)) {
            Error("the script's file answer holds a NUL character; cancelled");
            return false;
        }
        m_record.entries[index].attempts.push_back(step->text);
        const auto submission = session.Submit(CString(step->text));
        if (submission.accepted) {
            m_record.entries[index].chosen = submission.path.str();
            accepted = true;
            break;
        }
        if (!submission.message.IsEmpty())
            m_record.entries[index].refusals.push_back(submission.message.str());
        // A submission that is not accepted may still have changed the folder, so it is read again
        // for the record.
        m_record.entries[index].folder = session.Folder().str();
    }
    if (!accepted) {
        // The last answer is the step just before the cursor; at least one was consumed, so the
        // subtraction cannot go below zero. A cancel is a proper ending and gives no error, while
        // running out of answers after refusals does.
        const Step* last =
            anyAnswer ? &(*m_frames.back().steps)[m_frames.back().next - 1] : nullptr;
        if (!anyAnswer)
            Error("file dialog \"" + m_record.entries[index].title +
                  "\" not answered by the script; cancelled");
        else if (!last->cancel)
            Error("the script left file dialog \"" + m_record.entries[index].title +
                  "\" open; cancelled");
    }
    return accepted;
}

std::optional<CString>
HeadlessView::BrowseDataFile(const pendrake::window::DataBrowserRequest& request) {
    RecordEntry entry;
    entry.kind = EntryKind::DataBrowser;
    entry.depth = m_depth;
    entry.title = request.title.str();
    entry.startPath = request.startPath.str();
    const std::string what = "data browser \"" + request.title.str() + "\"";
    // Several browse steps in a row are several attempts: a refused one leaves the browser
    // open with its message, as the model's rules say.
    std::optional<CString> chosen;
    bool cancelled = false;
    bool answered = false;
    while (const Step* step = TakeAnswer(StepKind::DataBrowser)) {
        answered = true;
        if (step->cancel) {
            cancelled = true;
            break;
        }
        if (HoldsNul(step->text)) {
            Error("the script's answer to " + what + " holds a NUL character; cancelled");
            cancelled = true;
            break;
        }
        const CString typed(step->text);
        // The choice can be empty. Then no refusal is asked for, the typed text is still returned,
        // and the record's chosen path stays unset.
        const std::optional<CString> choice = pendrake::window::DataBrowserChoice(request, typed);
        const CString refusal =
            choice ? pendrake::window::DataBrowserRefusal(*choice, typed) : CString();
        if (!refusal.IsEmpty()) {
            entry.refusals.push_back(refusal.str());
            continue;
        }
        // The caller gets the text as typed, while the record gets the resolved choice.
        chosen = typed;
        // The path the host gets (a name is taken in the start path's folder): the one a
        // recording of this session holds.
        entry.chosen = choice ? std::optional<std::string>(choice->str()) : std::nullopt;
        break;
    }
    m_record.entries.push_back(std::move(entry));
    if (!answered)
        Error(what + " not answered by the script; cancelled");
    else if (!chosen && !cancelled)
        Error("the script left " + what + " open; cancelled");
    return chosen;
}

// Takes a single step, with no second attempt. A cancel returns nothing and records no error; a
// missing answer or one with a NUL returns nothing with an error, placed after the request's
// entry.
std::optional<CString> HeadlessView::TakePathAnswer(StepKind kind, RecordEntry entry,
                                                    const std::string& what) {
    const Step* step = TakeAnswer(kind);
    std::optional<CString> chosen;
    const bool nul = step != nullptr && !step->cancel && HoldsNul(step->text);
    if (step != nullptr && !step->cancel && !nul) {
        chosen = CString(step->text);
        entry.chosen = step->text;
    }
    m_record.entries.push_back(std::move(entry));
    if (step == nullptr)
        Error(what + " not answered by the script; cancelled");
    else if (nul)
        Error("the script's answer to " + what + " holds a NUL character; cancelled");
    return chosen;
}

std::optional<CString>
HeadlessView::PickProject(const pendrake::window::ProjectPickerRequest& request) {
    RecordEntry entry;
    entry.kind = EntryKind::ProjectPicker;
    entry.depth = m_depth;
    entry.title = request.title.str();
    entry.currentProject = request.current.str();
    entry.projectsFolder = request.projectsFolder.str();
    for (const auto& project : request.projects)
        entry.projects.emplace_back(project.name.str(), project.folder.str());
    return TakePathAnswer(StepKind::ProjectPicker, std::move(entry),
                          "project picker \"" + request.title.str() + "\"");
}

bool Record::HasErrors() const {
    return !Errors().empty();
}

// Returns copies in the order of recording, so they stay usable after the record changes.
std::vector<std::string> Record::Errors() const {
    std::vector<std::string> errors;
    for (const auto& entry : entries)
        if (entry.kind == EntryKind::Error)
            errors.push_back(entry.message);
    return errors;
}

namespace {
// The pointers lead into the record itself and are valid only until an entry is added or the
// script is replaced.
std::vector<const RecordEntry*> OfKind(const std::vector<RecordEntry>& entries, EntryKind kind) {
    std::vector<const RecordEntry*> out;
    for (const auto& entry : entries)
        if (entry.kind == kind)
            out.push_back(&entry);
    return out;
}
} // namespace

std::vector<const RecordEntry*> Record::Dialogs() const {
    return OfKind(entries, EntryKind::Dialog);
}
std::vector<const RecordEntry*> Record::MessageBoxes() const {
    return OfKind(entries, EntryKind::MessageBox);
}
std::vector<const RecordEntry*> Record::FileDialogs() const {
    return OfKind(entries, EntryKind::FileDialog);
}
std::vector<const RecordEntry*> Record::DataBrowsers() const {
    return OfKind(entries, EntryKind::DataBrowser);
}
std::vector<const RecordEntry*> Record::ProjectPickers() const {
    return OfKind(entries, EntryKind::ProjectPicker);
}

} // namespace pendrake::headless
