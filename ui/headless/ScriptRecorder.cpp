// The script recorder: the model's inputs and request answers as the steps of a script.

#include "ui/headless/ScriptRecorder.h"

#include "ui/headless/HeadlessView.h"

#include "platform/base/CodePage.h"
#include "platform/storage/AtomicFile.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/ListBox.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

namespace pendrake::headless {

using pendrake::window::FindWindowData;
using pendrake::window::InputAction;
using pendrake::window::InputEvent;
using pendrake::window::WindowData;

namespace {

// One step as recorded; texts are the dialogs' ANSI bytes until written.
struct RecordedStep {
    std::string action; // the JSON "do"
    std::optional<int> id;
    std::optional<std::string> item; // toggle, check, select: by the item's text
    std::optional<int> index;
    std::optional<bool> checked;            // check: the state chosen
    std::optional<std::string> text;        // type; a password's text stays in memory only
    std::optional<std::string> secretLabel; // type into a password edit: what names the secret
    std::optional<std::string> answer;      // messageBox
    std::optional<std::string> path;        // file, browse, project
    bool cancel = false;
    // dialog
    std::string templateName;
    std::string caption;
    std::vector<RecordedStep> steps;
};

struct Frame {
    HWND dialog = nullptr;              // null for the top level
    RecordedStep* dialogStep = nullptr; // its step, in the frame around it
    std::vector<RecordedStep>* steps = nullptr;
    int inputsRunning = 0; // input operations of this frame that have started, not finished
    bool shown = false;    // its caption is the one shown
};

// An input operation that has started: where its step went, or that it has none.
struct RunningInput {
    std::size_t frame = 0;
    std::optional<std::size_t> step; // none: not recorded (part of another input, or refused)
    std::string problem;             // why it cannot be recorded, should it happen
    std::optional<int> checkBefore;  // the check the input may change, as it stood
};

const char* ActionName(InputAction action) {
    switch (action) {
    case InputAction::Type:
        return "type";
    case InputAction::Click:
        return "click";
    case InputAction::Toggle:
        return "toggle";
    case InputAction::Check:
        return "check";
    case InputAction::Select:
        return "select";
    case InputAction::Focus:
        return "focus";
    case InputAction::Enter:
        return "enter";
    case InputAction::Escape:
        return "escape";
    case InputAction::CloseBox:
        return "close";
    }
    return "unknown";
}

bool TargetsDialog(InputAction action) {
    return action == InputAction::Enter || action == InputAction::Escape ||
           action == InputAction::CloseBox;
}

// The inputs that move the focus to their control first, as a focus step would.
bool FocusesFirst(const std::string& action) {
    return action == "type" || action == "click" || action == "toggle" || action == "check" ||
           action == "select";
}

// Names item `index` of `list` in `step`: by its text when that finds this item, by its place
// otherwise (a text the list holds twice, or no such item).
void NameItem(RecordedStep& step, HWND list, int index) {
    const WindowData* data = FindWindowData(list);
    const bool inRange = data != nullptr && index >= 0 &&
                         static_cast<std::size_t>(index) < ListBoxStateOf(*data).items.size();
    if (inRange) {
        const std::string text =
            ListBoxStateOf(*data).items[static_cast<std::size_t>(index)].text.str();
        if (pendrake::window::input::FindListItem(list, text) == index) {
            step.item = text;
            return;
        }
    }
    step.index = index;
}

// The check a click or a toggle may change (a button's, a list item's); none for another input
// or a control that has gone. A button without a check answers BST_UNCHECKED.
std::optional<int> CheckOf(const InputEvent& event) {
    const WindowData* data = FindWindowData(event.target);
    if (data == nullptr)
        return std::nullopt;
    if (event.action == InputAction::Click)
        return static_cast<int>(::SendMessage(event.target, BM_GETCHECK, 0, 0));
    if (event.action == InputAction::Toggle && event.index >= 0 &&
        static_cast<std::size_t>(event.index) < ListBoxStateOf(*data).items.size())
        return ListBoxStateOf(*data).items[static_cast<std::size_t>(event.index)].check;
    return std::nullopt;
}

// What a finished click or toggle chose: a check it changed to checked or clear, or left
// checked (a radio button chosen again). The step becomes a `check` of that state, which
// replays to the same state however the check stood before. An input that left no check
// checked and changed none (a push button) or left one indeterminate stays the input it was.
void StateWhatWasChosen(RecordedStep& step, std::optional<int> before, std::optional<int> after) {
    if (!before || !after || (*after != BST_CHECKED && *after != BST_UNCHECKED) ||
        (*before == *after && *after != BST_CHECKED))
        return;
    step.action = "check";
    step.checked = *after == BST_CHECKED;
}

// Two steps that set the same check (the same box, or the same item of one list).
bool SameCheck(const RecordedStep& a, const RecordedStep& b) {
    return a.action == "check" && b.action == "check" && a.id == b.id && a.item == b.item &&
           a.index == b.index;
}

const char* AnswerName(int answer) {
    switch (answer) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return nullptr;
    }
}

bool IsPasswordEdit(const WindowData& data) {
    return data.Is(WC_EDIT) && (data.style & ES_PASSWORD) != 0;
}

// The label a password edit has in its dialog: the nearest static text before it, as a
// person reads the form. Only letters and digits are kept, so it names an environment
// variable as it stands; "Password" when there is none.
std::string SecretLabelOf(HWND edit) {
    for (HWND before = ::GetWindow(edit, GW_HWNDPREV); before != nullptr;
         before = ::GetWindow(before, GW_HWNDPREV)) {
        const WindowData* data = FindWindowData(before);
        if (data == nullptr || !data->Is(WC_STATIC))
            continue;
        std::string label;
        for (const char c : std::string(data->text.str()))
            if (std::isalnum(static_cast<unsigned char>(c)) != 0 &&
                static_cast<unsigned char>(c) < 0x80)
                label += c;
        if (!label.empty())
            return label;
    }
    return "Password";
}

// The secrets' names: one per label and text, so two different passwords typed under one
// label ask for two secrets ("Password", "Password2") and the same one typed twice for one.
class SecretNaming {
public:
    const std::string& NameFor(const std::string& label, const std::string& value) {
        const auto key = std::make_pair(label, value);
        if (const auto it = m_names.find(key); it != m_names.end())
            return it->second;
        std::string name = label;
        for (int n = 2; std::find(m_order.begin(), m_order.end(), name) != m_order.end(); ++n)
            name = label + std::to_string(n);
        m_order.push_back(name);
        return m_names[key] = name;
    }
    const std::vector<std::string>& Names() const { return m_order; }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_names;
    std::vector<std::string> m_order;
};

std::string Quoted(const std::string& ansi) {
    return nlohmann::json(pendrake::codepage::AnsiToUtf8(ansi))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteSteps(const std::vector<RecordedStep>& steps, int depth, SecretNaming& secrets,
                std::string& out);

// One step on a line, in the form of docs/automation.md; a dialog's steps below it.
void WriteStep(const RecordedStep& step, int depth, SecretNaming& secrets, std::string& out) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
    out += "{\"do\": " + Quoted(step.action);
    if (step.action == "dialog") {
        const bool number = !step.templateName.empty() &&
                            std::all_of(step.templateName.begin(), step.templateName.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
        out += ", \"template\": " + (number ? step.templateName : Quoted(step.templateName));
        out += ", \"caption\": " + Quoted(step.caption);
        out += ", \"steps\": [";
        if (!step.steps.empty()) {
            out += "\n";
            WriteSteps(step.steps, depth + 1, secrets, out);
        }
        out += "]}";
        return;
    }
    if (step.id)
        out += ", \"id\": " + std::to_string(*step.id);
    if (step.item)
        out += ", \"item\": " + Quoted(*step.item);
    if (step.index)
        out += ", \"index\": " + std::to_string(*step.index);
    if (step.checked)
        out += std::string(", \"checked\": ") + (*step.checked ? "true" : "false");
    if (step.text) {
        if (step.secretLabel && !step.text->empty())
            out += ", \"text\": {\"secret\": " +
                   Quoted(secrets.NameFor(*step.secretLabel, *step.text)) + "}";
        else
            out += ", \"text\": " + Quoted(*step.text);
    }
    if (step.answer)
        out += ", \"answer\": " + Quoted(*step.answer);
    if (step.path)
        out += ", \"path\": " + Quoted(*step.path);
    if (step.cancel)
        out += ", \"cancel\": true";
    out += "}";
}

void WriteSteps(const std::vector<RecordedStep>& steps, int depth, SecretNaming& secrets,
                std::string& out) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        WriteStep(steps[i], depth, secrets, out);
        out += i + 1 < steps.size() ? ",\n" : "";
    }
}

} // namespace

struct ScriptRecorder::State {
    std::vector<RecordedStep> top;
    std::vector<Frame> frames{Frame{nullptr, nullptr, &top, 0, false}};
    std::vector<RunningInput> running;
    std::vector<std::string> problems;

    Frame& Innermost() { return frames.back(); }
    void Add(RecordedStep step) { Innermost().steps->push_back(std::move(step)); }

    // Folds a finished input into the steps before it: a focus step that the input's own move
    // of the focus repeats goes, and typing joins the typing of the same visit to the edit.
    static void Fold(std::vector<RecordedStep>& steps, std::size_t index) {
        RecordedStep& step = steps[index];
        if (index > 0 && FocusesFirst(step.action) && steps[index - 1].action == "focus" &&
            steps[index - 1].id == step.id) {
            steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(index - 1));
            --index;
        }
        const bool last = index + 1 == steps.size();
        if (index > 0 && last && steps[index].action == "type" &&
            steps[index - 1].action == "type" && steps[index - 1].id == steps[index].id) {
            steps[index - 1].text = std::move(steps[index].text);
            steps.pop_back();
        }
        // A check set again right after: what counts is the state it was left in.
        if (index > 0 && last && SameCheck(steps[index - 1], steps[index])) {
            steps[index - 1].checked = steps[index].checked;
            steps.pop_back();
        }
    }
};

ScriptRecorder::ScriptRecorder() : m_state(std::make_unique<State>()) {
    pendrake::window::AddInputListener(this);
}

ScriptRecorder::~ScriptRecorder() {
    pendrake::window::RemoveInputListener(this);
}

void ScriptRecorder::InputStarting(const InputEvent& event) {
    State& state = *m_state;
    const std::size_t frameIndex = state.frames.size() - 1;
    Frame& frame = state.Innermost();
    RunningInput running;
    running.frame = frameIndex;
    const WindowData* target = FindWindowData(event.target);
    const HWND dialog =
        TargetsDialog(event.action) ? event.target : (target ? target->parent : nullptr);
    if (frame.inputsRunning > 0) {
        // Made while another input of this dialog is still running: it comes of that one,
        // and the replay of that one makes it again.
    } else if (target == nullptr || frame.dialog == nullptr || dialog != frame.dialog) {
        running.problem = std::string("a ") + ActionName(event.action) +
                          " reached a window that is not the dialog in use; not recorded";
    } else if (pendrake::window::IsModalEnded(dialog)) {
        running.problem = std::string("a ") + ActionName(event.action) +
                          " reached a dialog that had ended; not recorded";
    } else {
        RecordedStep step;
        step.action = ActionName(event.action);
        if (!TargetsDialog(event.action))
            step.id = target->id;
        if (event.action == InputAction::Type) {
            step.text = std::string(event.text);
            if (IsPasswordEdit(*target))
                step.secretLabel = SecretLabelOf(event.target);
        } else if (event.action == InputAction::Toggle || event.action == InputAction::Select) {
            NameItem(step, event.target, event.index);
        } else if (event.action == InputAction::Check) {
            if (event.index >= 0)
                NameItem(step, event.target, event.index);
            step.checked = event.checked;
        }
        frame.steps->push_back(std::move(step));
        running.step = frame.steps->size() - 1;
        running.checkBefore = CheckOf(event);
    }
    ++frame.inputsRunning;
    state.running.push_back(running);
}

void ScriptRecorder::InputFinished(const InputEvent& event, bool done) {
    State& state = *m_state;
    if (state.running.empty())
        return;
    const RunningInput running = state.running.back();
    state.running.pop_back();
    if (done && !running.problem.empty())
        state.problems.push_back(running.problem);
    if (running.frame >= state.frames.size())
        return; // its dialog has gone
    Frame& frame = state.frames[running.frame];
    --frame.inputsRunning;
    if (!running.step || *running.step >= frame.steps->size())
        return;
    if (!done) {
        // It did not happen: it leaves no step, and nothing came of it.
        frame.steps->resize(*running.step);
        return;
    }
    // An input whose click asked something (a message box, a dialog) stays that input: a
    // `check` that finds the box already so clicks nothing, and the answers after it would
    // answer nothing.
    if (*running.step + 1 == frame.steps->size())
        StateWhatWasChosen((*frame.steps)[*running.step], running.checkBefore, CheckOf(event));
    State::Fold(*frame.steps, *running.step);
}

void ScriptRecorder::DialogOpened(HWND dialog) {
    State& state = *m_state;
    RecordedStep step;
    step.action = "dialog";
    step.templateName = pendrake::window::DialogTemplateName(dialog);
    if (const WindowData* data = FindWindowData(dialog))
        step.caption = data->text.str(); // the template's, until the dialog is shown
    state.Add(std::move(step));
    RecordedStep& added = state.Innermost().steps->back();
    state.frames.push_back({dialog, &added, &added.steps, 0, false});
}

void ScriptRecorder::DialogShown(HWND dialog) {
    // The caption a person sees, which its initialisation may have set: what the replay
    // checks once the dialog is shown, and what an error names.
    for (Frame& frame : m_state->frames) {
        if (frame.dialog == dialog && frame.dialogStep != nullptr) {
            if (const WindowData* data = FindWindowData(dialog))
                frame.dialogStep->caption = data->text.str();
            frame.shown = true;
        }
    }
}

void ScriptRecorder::DialogClosed(HWND dialog) {
    State& state = *m_state;
    for (std::size_t i = state.frames.size(); i-- > 1;) {
        if (state.frames[i].dialog == dialog) {
            // Never shown (it ended as it opened): the caption its initialisation left, as the
            // replay checks it then.
            const WindowData* data = FindWindowData(dialog);
            if (!state.frames[i].shown && data != nullptr)
                state.frames[i].dialogStep->caption = data->text.str();
            state.frames.resize(i);
            return;
        }
    }
}

void ScriptRecorder::MessageBoxAnswered(const pendrake::window::MessageBoxRequest&, int answer) {
    RecordedStep step;
    step.action = "messageBox";
    const char* name = AnswerName(answer);
    step.answer = name != nullptr ? name : std::to_string(answer);
    m_state->Add(std::move(step));
}

void ScriptRecorder::FileSubmitted(const pendrake::window::FileDialogSession&,
                                   const CString& name) {
    // The name as the model got it: the Qt view hands a chosen native file on by its Windows
    // path, so the script holds no path of this machine's prefix.
    RecordedStep step;
    step.action = "file";
    step.path = name.str();
    m_state->Add(std::move(step));
}

void ScriptRecorder::FileDialogCancelled(const pendrake::window::FileDialogSession&) {
    RecordedStep step;
    step.action = "file";
    step.cancel = true;
    m_state->Add(std::move(step));
}

namespace {

// A request answered with a path, or cancelled.
RecordedStep PathAnswer(const char* action, const std::optional<CString>& chosen) {
    RecordedStep step;
    step.action = action;
    if (chosen)
        step.path = chosen->str();
    else
        step.cancel = true;
    return step;
}

} // namespace

void ScriptRecorder::DataFileBrowsed(const pendrake::window::DataBrowserRequest&,
                                     const std::optional<CString>& chosen) {
    m_state->Add(PathAnswer("browse", chosen));
}

void ScriptRecorder::ProjectPicked(const pendrake::window::ProjectPickerRequest&,
                                   const std::optional<CString>& chosen) {
    m_state->Add(PathAnswer("project", chosen));
}

bool ScriptRecorder::Empty() const {
    return m_state->top.empty();
}

std::string ScriptRecorder::ToJson() const {
    SecretNaming secrets;
    std::string out = "{\"steps\": [";
    if (!m_state->top.empty()) {
        out += "\n";
        WriteSteps(m_state->top, 1, secrets, out);
    }
    out += "]}\n";
    return out;
}

std::vector<std::string> ScriptRecorder::SecretNames() const {
    SecretNaming secrets;
    std::string ignored;
    WriteSteps(m_state->top, 0, secrets, ignored);
    return secrets.Names();
}

const std::vector<std::string>& ScriptRecorder::Problems() const {
    return m_state->problems;
}

bool ScriptRecorder::WriteFile(const std::string& path, std::string& error) const {
    std::error_code code;
    if (!pendrake::storage::ReplaceFileContents(path, ToJson(), code)) {
        error = "cannot write the recorded script " + path + ": " + code.message();
        return false;
    }
    return true;
}

} // namespace pendrake::headless
