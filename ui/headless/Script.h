#pragma once

// What the scripted user does, dialog after dialog. A script is a list of steps. A dialog
// step holds the steps done in that dialog; answers to requests (message box, file dialog,
// data browser) and nested dialogs stand right after the step that causes them:
//
//   Script script;
//   script.Dialog(DialogScript(6000)
//                     .Type(125, "5")
//                     .Click(9016)
//                     .Dialog(DialogScript(9004).Click(9031).AnswerFile("C:\\Corvanta\\a.exe").Click(IDOK))
//                     .Click(IDOK)
//                     .AnswerMessageBox(IDOK));

#include "ui/headless/Export.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pendrake::headless {

struct DialogScript;

enum class StepKind {
    Type,   // replace the text of edit `id` with `text`
    Click,  // click button `id`
    Toggle, // toggle the check of item `index` (or the item with text `text`) of list `id`
    Check,  // make check box `id` (or a list item, as Toggle names it) checked or not, as
            // `checked` says: a click (or toggle) only when it is not so already
    Select, // select item `index` (or the item with text `text`) of list `id`
    Focus,  // put the focus on control `id`
    Enter,
    Escape,
    CloseBox,
    Dialog,        // a dialog opens: `dialog` runs in it
    MessageBox,    // answer the message box with `button`
    FileDialog,    // answer the file dialog with `text` (a name or path) or cancel
    DataBrowser,   // answer the data browser with `text` (a path) or cancel
    ProjectPicker, // answer the project picker with `text` (a folder or a project's name) or cancel
};

UI_HEADLESS_API const char* StepKindName(StepKind kind);
// Requests and dialogs are answers: they are taken when something asks for them.
UI_HEADLESS_API bool IsAnswer(StepKind kind);

struct Step {
    StepKind kind = StepKind::Click;
    int id = 0;
    int index = -1;
    std::string text;
    bool byText = false;   // Toggle, Select, Check of an item: by the item's text
    bool checked = true;   // Check: the state wanted
    bool listItem = false; // Check: an item of list `id`, not a check box
    int button = 0;
    bool cancel = false;
    std::shared_ptr<const DialogScript> dialog;
};

class UI_HEADLESS_API StepList {
public:
    StepList& Type(int id, std::string text);
    StepList& Click(int id);
    StepList& Toggle(int id, int index);
    StepList& Toggle(int id, std::string itemText);
    StepList& Check(int id, bool checked);
    StepList& CheckItem(int id, std::string itemText, bool checked);
    StepList& CheckItem(int id, int index, bool checked);
    StepList& Select(int id, int index);
    StepList& Select(int id, std::string itemText);
    StepList& Focus(int id);
    StepList& Enter();
    StepList& Escape();
    StepList& CloseBox();
    StepList& Dialog(DialogScript dialog);
    StepList& AnswerMessageBox(int button);
    StepList& AnswerFile(std::string nameOrPath);
    StepList& CancelFile();
    StepList& AnswerBrowse(std::string path);
    StepList& CancelBrowse();
    StepList& AnswerProject(std::string folder);
    StepList& CancelProject();

    const std::vector<Step>& Steps() const { return m_steps; }
    void Add(Step step) { m_steps.push_back(std::move(step)); }

private:
    std::vector<Step> m_steps;
};

// The steps of one dialog, with what the dialog is expected to be; an expectation left out is
// not checked.
struct UI_HEADLESS_API DialogScript : StepList {
    DialogScript() = default;
    explicit DialogScript(int expectedTemplate) : templateId(expectedTemplate) {}

    std::optional<int> templateId;
    std::optional<std::string> templateName;
    std::optional<std::string> caption;

    // The builder's calls keep the type, so a script reads as one expression.
    DialogScript& Type(int id, std::string text) {
        return Self(StepList::Type(id, std::move(text)));
    }
    DialogScript& Click(int id) { return Self(StepList::Click(id)); }
    DialogScript& Toggle(int id, int index) { return Self(StepList::Toggle(id, index)); }
    DialogScript& Toggle(int id, std::string itemText) {
        return Self(StepList::Toggle(id, std::move(itemText)));
    }
    DialogScript& Check(int id, bool checked) { return Self(StepList::Check(id, checked)); }
    DialogScript& CheckItem(int id, std::string itemText, bool checked) {
        return Self(StepList::CheckItem(id, std::move(itemText), checked));
    }
    DialogScript& CheckItem(int id, int index, bool checked) {
        return Self(StepList::CheckItem(id, index, checked));
    }
    DialogScript& Select(int id, int index) { return Self(StepList::Select(id, index)); }
    DialogScript& Select(int id, std::string itemText) {
        return Self(StepList::Select(id, std::move(itemText)));
    }
    DialogScript& Focus(int id) { return Self(StepList::Focus(id)); }
    DialogScript& Enter() { return Self(StepList::Enter()); }
    DialogScript& Escape() { return Self(StepList::Escape()); }
    DialogScript& CloseBox() { return Self(StepList::CloseBox()); }
    DialogScript& Dialog(DialogScript dialog) { return Self(StepList::Dialog(std::move(dialog))); }
    DialogScript& AnswerMessageBox(int button) { return Self(StepList::AnswerMessageBox(button)); }
    DialogScript& AnswerFile(std::string path) {
        return Self(StepList::AnswerFile(std::move(path)));
    }
    DialogScript& CancelFile() { return Self(StepList::CancelFile()); }
    DialogScript& AnswerBrowse(std::string path) {
        return Self(StepList::AnswerBrowse(std::move(path)));
    }
    DialogScript& CancelBrowse() { return Self(StepList::CancelBrowse()); }
    DialogScript& AnswerProject(std::string folder) {
        return Self(StepList::AnswerProject(std::move(folder)));
    }
    DialogScript& CancelProject() { return Self(StepList::CancelProject()); }
    DialogScript& ExpectCaption(std::string text) {
        caption = std::move(text);
        return *this;
    }

private:
    DialogScript& Self(StepList&) { return *this; }
};

// The whole script: what happens at the top level, outside any dialog.
using Script = StepList;

} // namespace pendrake::headless
