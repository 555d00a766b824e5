#pragma once

// The record of everything the headless view showed: each dialog with the state of its
// controls when it opened and when it closed, each message box, file dialog and data-browser
// request with its answer, and every point where the script and the program disagreed.

#include "ui/headless/Export.h"

#include "platform/base/WinTypes.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pendrake::headless {

struct ListItemState {
    std::string text;
    int check = 0;
    unsigned long long data = 0;
    bool operator==(const ListItemState&) const = default;
};

struct ControlState {
    int id = 0;
    std::string className;
    unsigned style = 0;
    std::string text; // a password edit's text is never recorded
    bool enabled = true;
    bool visible = true;
    bool focused = false;
    int check = 0;
    std::vector<ListItemState> items;
    int selected = -1;
    int left = 0, top = 0, right = 0, bottom = 0; // in the dialog's client coordinates
};

enum class EntryKind { Dialog, MessageBox, FileDialog, DataBrowser, ProjectPicker, Error };

struct RecordEntry {
    EntryKind kind = EntryKind::Error;
    int depth = 0; // number of dialogs open around it

    // Dialog.
    std::string templateName; // "6000" for an id, the name otherwise
    std::string caption;
    std::vector<ControlState> opened;
    std::vector<ControlState> closed;
    int result = 0;
    bool cancelledByScript = false;

    // Message box: text, caption, style, answer. File dialog: title, filters, folder ...
    std::string text;
    unsigned style = 0;
    int answer = 0;

    std::string title;
    std::vector<std::string> filters; // "description|pattern;pattern"
    std::string initialDirectory;
    std::string initialName;
    std::string folder;
    std::string nameBox;
    std::vector<std::string> listing;
    std::string defaultExtension;
    unsigned flags = 0;
    std::map<int, std::string> labels;
    std::vector<std::string> attempts; // what the user entered, in order
    std::vector<std::string> refusals; // the messages that refused an attempt
    std::optional<std::string> chosen; // the accepted path; none when cancelled

    std::string startPath; // data browser

    // Project picker: the title above, the current project, where the listed projects are,
    // and each listed project's name and folder; `chosen` is the answer.
    std::string currentProject;
    std::string projectsFolder;
    std::vector<std::pair<std::string, std::string>> projects;

    std::string message; // Error
};

struct UI_HEADLESS_API Record {
    std::vector<RecordEntry> entries;
    bool HasErrors() const;
    std::vector<std::string> Errors() const;
    // The dialog entries, in the order they opened.
    std::vector<const RecordEntry*> Dialogs() const;
    std::vector<const RecordEntry*> MessageBoxes() const;
    std::vector<const RecordEntry*> FileDialogs() const;
    std::vector<const RecordEntry*> DataBrowsers() const;
    std::vector<const RecordEntry*> ProjectPickers() const;
};

// The record as JSON text (see docs/automation.md).
UI_HEADLESS_API std::string RecordToJson(const Record& record);

} // namespace pendrake::headless
