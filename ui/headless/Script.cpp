// Building scripts step by step.

#include "ui/headless/Script.h"

namespace pendrake::headless {

// Builds a script as a list of steps through chained calls, and names and sorts the kinds of step.
// Each builder call starts from a step made by Make, sets the fields its kind needs, appends it
// through Add and returns the same list, so the order of the calls is the order of the steps.
// Nothing is run or checked here: ids, indexes and texts are stored as given. The names match the
// words the recorder writes as "do", and a value outside the enumeration gives "unknown".
const char* StepKindName(StepKind kind) {
    switch (kind) {
    case StepKind::Type:
        return "type";
    case StepKind::Click:
        return "click";
    case StepKind::Toggle:
        return "toggle";
    case StepKind::Check:
        return "check";
    case StepKind::Select:
        return "select";
    case StepKind::Focus:
        return "focus";
    case StepKind::Enter:
        return "enter";
    case StepKind::Escape:
        return "escape";
    case StepKind::CloseBox:
        return "close";
    case StepKind::Dialog:
        return "dialog";
    case StepKind::MessageBox:
        return "messageBox";
    case StepKind::FileDialog:
        return "file";
    case StepKind::DataBrowser:
        return "browse";
    case StepKind::ProjectPicker:
        return "project";
    }
    return "unknown";
}

// A kind not listed here counts as an input, so a new kind of request has to be added to this test
// as well.
bool IsAnswer(StepKind kind) {
    return kind == StepKind::Dialog || kind == StepKind::MessageBox ||
           kind == StepKind::FileDialog || kind == StepKind::DataBrowser ||
           kind == StepKind::ProjectPicker;
}

namespace {
// Fields not set here keep the defaults of Step: index -1, checked true, cancel false. Steps that
// name no control keep id 0.
Step Make(StepKind kind, int id = 0) {
    Step step;
    step.kind = kind;
    step.id = id;
    return step;
}
} // namespace

StepList& StepList::Type(int id, std::string text) {
    Step step = Make(StepKind::Type, id);
    step.text = std::move(text);
    Add(std::move(step));
    return *this;
}

StepList& StepList::Click(int id) {
    Add(Make(StepKind::Click, id));
    return *this;
}

StepList& StepList::Toggle(int id, int index) {
    Step step = Make(StepKind::Toggle, id);
    step.index = index;
    Add(std::move(step));
    return *this;
}

// byText tells this form from the one by index; index stays -1, and text holds the item's text,
// not something to type.
StepList& StepList::Toggle(int id, std::string itemText) {
    Step step = Make(StepKind::Toggle, id);
    step.text = std::move(itemText);
    step.byText = true;
    Add(std::move(step));
    return *this;
}

// listItem stays false, which marks id as the check box itself.
StepList& StepList::Check(int id, bool checked) {
    Step step = Make(StepKind::Check, id);
    step.checked = checked;
    Add(std::move(step));
    return *this;
}

StepList& StepList::CheckItem(int id, std::string itemText, bool checked) {
    Step step = Make(StepKind::Check, id);
    step.text = std::move(itemText);
    step.byText = true;
    step.listItem = true;
    step.checked = checked;
    Add(std::move(step));
    return *this;
}

// byText stays false, so index picks the item, while listItem keeps the step from being read as
// one for a check box.
StepList& StepList::CheckItem(int id, int index, bool checked) {
    Step step = Make(StepKind::Check, id);
    step.index = index;
    step.listItem = true;
    step.checked = checked;
    Add(std::move(step));
    return *this;
}

StepList& StepList::Select(int id, int index) {
    Step step = Make(StepKind::Select, id);
    step.index = index;
    Add(std::move(step));
    return *this;
}

StepList& StepList::Select(int id, std::string itemText) {
    Step step = Make(StepKind::Select, id);
    step.text = std::move(itemText);
    step.byText = true;
    Add(std::move(step));
    return *this;
}

StepList& StepList::Focus(int id) {
    Add(Make(StepKind::Focus, id));
    return *this;
}

StepList& StepList::Enter() {
    Add(Make(StepKind::Enter));
    return *this;
}

StepList& StepList::Escape() {
    Add(Make(StepKind::Escape));
    return *this;
}

StepList& StepList::CloseBox() {
    Add(Make(StepKind::CloseBox));
    return *this;
}

// The nested script moves into a shared constant object, so copies of the step share it and its
// steps can't change afterwards. Dialog(DialogScript(9004).Click(9031)) adds one step to this
// list; the click stays in the nested one.
StepList& StepList::Dialog(DialogScript dialog) {
    Step step = Make(StepKind::Dialog);
    step.dialog = std::make_shared<const DialogScript>(std::move(dialog));
    Add(std::move(step));
    return *this;
}

StepList& StepList::AnswerMessageBox(int button) {
    Step step = Make(StepKind::MessageBox);
    step.button = button;
    Add(std::move(step));
    return *this;
}

// An empty name is still stored as an answer, since only cancel marks a cancelled request.
StepList& StepList::AnswerFile(std::string nameOrPath) {
    Step step = Make(StepKind::FileDialog);
    step.text = std::move(nameOrPath);
    Add(std::move(step));
    return *this;
}

StepList& StepList::CancelFile() {
    Step step = Make(StepKind::FileDialog);
    step.cancel = true;
    Add(std::move(step));
    return *this;
}

StepList& StepList::AnswerBrowse(std::string path) {
    Step step = Make(StepKind::DataBrowser);
    step.text = std::move(path);
    Add(std::move(step));
    return *this;
}

StepList& StepList::CancelBrowse() {
    Step step = Make(StepKind::DataBrowser);
    step.cancel = true;
    Add(std::move(step));
    return *this;
}

StepList& StepList::AnswerProject(std::string folder) {
    Step step = Make(StepKind::ProjectPicker);
    step.text = std::move(folder);
    Add(std::move(step));
    return *this;
}

// The text stays empty here, so cancel has to be tested before text is used as a folder.
StepList& StepList::CancelProject() {
    Step step = Make(StepKind::ProjectPicker);
    step.cancel = true;
    Add(std::move(step));
    return *this;
}

} // namespace pendrake::headless
