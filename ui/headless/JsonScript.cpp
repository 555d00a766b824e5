// Reading scripts from JSON and writing the record as JSON.

#include "ui/headless/JsonScript.h"

#include "ui/headless/Record.h"

#include "platform/base/CodePage.h"
#include "platform/base/WinTypes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace pendrake::headless {

namespace {

using nlohmann::json;

// Turns a JSON script into the steps the headless view plays, and the finished record back into
// JSON. ParseScript checks size and nesting before the parser runs, then descends through
// ParseSteps, ParseStep and ParseDialog, which call one another for nested dialogs. Failures below
// it are thrown as ScriptError and become its error text. Texts pass from UTF-8 to the ANSI code
// page on the way in and back again on the way out, once in each direction.
constexpr std::size_t kMaxScriptBytes = 4u << 20;
// A list of steps and the step object inside it take two levels, so a script that is a plain list
// can hold step lists 32 deep.
constexpr int kMaxNesting = 64;

// Thrown by the parsing helpers and caught in ParseScript, so it does not reach callers of the
// public functions.
struct ScriptError {
    std::string message;
};

// Counts brackets in one pass without recursion, so deep input is measured before anything
// recursive sees it. The text need not be valid JSON: unbalanced brackets only give an odd count,
// and the parser rejects them later. [{"a":"["}] gives 2, as the bracket inside the string is
// ignored.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string, while a quote after two backslashes does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            deepest = std::max(deepest, ++depth);
        else if (c == '}' || c == ']')
            --depth;
    }
    return deepest;
}

int IntField(const json& step, const char* name, const std::string& where) {
    const auto it = step.find(name);
    // A number written with a fraction, even 5.0, is not an integer to the parser and is refused.
    // A missing field gives the same message.
    if (it == step.end() || !it->is_number_integer())
        throw ScriptError{where + ": \"" + name + "\" must be an integer"};
    // A number above the signed range is kept unsigned by the parser; read as signed it
    // would wrap (2^64 - 1 to -1) and pass the range check.
    const bool tooLarge = it->is_number_unsigned() && it->get<unsigned long long>() > 2147483647ULL;
    const auto value = tooLarge ? 0LL : it->get<long long>();
    // 2147483647 passes and 2147483648 is caught by the unsigned test; -2147483649 is caught here
    // by the signed one.
    if (tooLarge || value < -2147483648LL || value > 2147483647LL)
        throw ScriptError{where + ": \"" + name + "\" is out of range"};
    return static_cast<int>(value);
}

std::string TextField(const json& step, const char* name, const std::string& where) {
    const auto it = step.find(name);
    if (it == step.end() || !it->is_string())
        throw ScriptError{where + ": \"" + name + "\" must be a text"};
    // The dialogs take C texts: a NUL would cut a path or name where the user never typed.
    if (it->get_ref<const std::string&>().find('\0') != std::string::npos)
        throw ScriptError{where + ": \"" + name + "\" holds a NUL character"};
    // The script is UTF-8; the dialogs speak the ANSI code page.
    return pendrake::codepage::Utf8ToAnsi(it->get<std::string>());
}

// A type step's text: the text itself, or the value of the secret it names.
std::string TypedText(const json& step, const std::string& where, const ScriptSecrets& secrets) {
    const auto it = step.find("text");
    // Anything but an object goes to TextField, which also reports a missing or wrongly typed
    // text.
    if (it == step.end() || !it->is_object())
        return TextField(step, "text", where);
    const auto name = it->find("secret");
    // The object must hold the secret's name and nothing else, so a misspelt or extra key is an
    // error and not silently ignored.
    if (it->size() != 1 || name == it->end() || !name->is_string() ||
        !IsSecretName(name->get<std::string>()))
        throw ScriptError{where + ": \"text\" must be a text or {\"secret\": NAME} with a name "
                                  "of letters, digits and underscores"};
    const std::string secret = name->get<std::string>();
    const std::optional<std::string> value = secrets.Find(secret);
    if (!value)
        throw ScriptError{where + ": the secret \"" + secret + "\" is not given (--secret " +
                          secret + "=VALUE, or the environment variable " + SecretVariable(secret) +
                          ")"};
    // Converting back shows whether the code page lost anything. If so the secret's name, not its
    // value, is noted, and the converted text is used anyway; telling the user is left to the
    // caller.
    std::string ansi = pendrake::codepage::Utf8ToAnsi(*value);
    if (pendrake::codepage::AnsiToUtf8(ansi) != *value)
        secrets.lostCharacters.insert(secret);
    return ansi;
}

// Only the boolean true cancels. With false, 1 or "true" the step counts as an answer and needs a
// path.
bool Cancels(const json& step) {
    return step.contains("cancel") && step["cancel"] == true;
}

// Names are matched with exact case. A number is accepted if it fits an int; whether the box
// really has that button is decided when the message box is shown.
int ButtonOf(const json& step, const std::string& where) {
    const auto it = step.find("answer");
    if (it == step.end())
        throw ScriptError{where + ": a message box step needs \"answer\""};
    if (it->is_number_integer())
        return IntField(step, "answer", where);
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        static const std::pair<const char*, int> names[] = {
            {"OK", IDOK},         {"Cancel", IDCANCEL}, {"Abort", IDABORT}, {"Retry", IDRETRY},
            {"Ignore", IDIGNORE}, {"Yes", IDYES},       {"No", IDNO}};
        for (const auto& [text, id] : names)
            if (name == text)
                return id;
    }
    throw ScriptError{where +
                      ": \"answer\" must be OK, Cancel, Yes, No, Abort, Retry, Ignore or a number"};
}

// Declared ahead because a dialog step contains a list of steps, which may again contain dialog
// steps.
void ParseSteps(const json& steps, StepList& list, const std::string& where,
                const ScriptSecrets& secrets);

// Each field is optional. Without a template or caption the step accepts whichever dialog opens
// next, and without steps the dialog is cancelled as left open unless it ends by itself.
DialogScript ParseDialog(const json& step, const std::string& where, const ScriptSecrets& secrets) {
    DialogScript dialog;
    if (step.contains("template")) {
        if (step["template"].is_number_integer())
            dialog.templateId = IntField(step, "template", where);
        else
            dialog.templateName = TextField(step, "template", where);
    }
    if (step.contains("caption"))
        dialog.caption = TextField(step, "caption", where);
    if (step.contains("steps"))
        ParseSteps(step["steps"], dialog, where, secrets);
    return dialog;
}

void ParseStep(const json& step, StepList& list, const std::string& where,
               const ScriptSecrets& secrets) {
    if (!step.is_object())
        throw ScriptError{where + ": a step must be an object"};
    const std::string action = TextField(step, "do", where);
    // Error places grow with the nesting, for example "script step 2 (dialog) step 1 (type)".
    const std::string at = where + " (" + action + ")";
    if (action == "type") {
        // The order in which the two arguments are evaluated is not fixed by the language, so with
        // both fields wrong either one may be the one reported.
        list.Type(IntField(step, "id", at), TypedText(step, at, secrets));
    } else if (action == "click") {
        list.Click(IntField(step, "id", at));
    } else if (action == "toggle") {
        // When a step has both an item and an index, the item wins and the index is not even
        // checked.
        if (step.contains("item"))
            list.Toggle(IntField(step, "id", at), TextField(step, "item", at));
        else
            list.Toggle(IntField(step, "id", at), IntField(step, "index", at));
    } else if (action == "check") {
        // Leaving the field out means checked. A value that is not a boolean compares unequal to
        // true here and is then refused by the next test, so it cannot pass as unchecked.
        const bool checked = !step.contains("checked") || step["checked"] == true;
        if (step.contains("checked") && !step["checked"].is_boolean())
            throw ScriptError{at + ": \"checked\" must be true or false"};
        // An item or index makes this a step on a list entry; with neither, the control itself is
        // the box.
        if (step.contains("item"))
            list.CheckItem(IntField(step, "id", at), TextField(step, "item", at), checked);
        else if (step.contains("index"))
            list.CheckItem(IntField(step, "id", at), IntField(step, "index", at), checked);
        else
            list.Check(IntField(step, "id", at), checked);
    } else if (action == "select") {
        if (step.contains("item"))
            list.Select(IntField(step, "id", at), TextField(step, "item", at));
        else
            list.Select(IntField(step, "id", at), IntField(step, "index", at));
    } else if (action == "focus") {
        list.Focus(IntField(step, "id", at));
    } else if (action == "enter") {
        list.Enter();
    } else if (action == "escape") {
        list.Escape();
    } else if (action == "close") {
        list.CloseBox();
    } else if (action == "dialog") {
        list.Dialog(ParseDialog(step, at, secrets));
    } else if (action == "messageBox") {
        list.AnswerMessageBox(ButtonOf(step, at));
    } else if (action == "file") {
        // A cancel takes precedence, and a path given beside it is ignored. The browse and project
        // steps follow the same rule.
        if (Cancels(step))
            list.CancelFile();
        else
            list.AnswerFile(TextField(step, "path", at));
    } else if (action == "browse") {
        if (Cancels(step))
            list.CancelBrowse();
        else
            list.AnswerBrowse(TextField(step, "path", at));
    } else if (action == "project") {
        if (Cancels(step))
            list.CancelProject();
        else
            list.AnswerProject(TextField(step, "path", at));
    } else {
        throw ScriptError{at + ": unknown step"};
    }
}

void ParseSteps(const json& steps, StepList& list, const std::string& where,
                const ScriptSecrets& secrets) {
    if (!steps.is_array())
        throw ScriptError{where + ": \"steps\" must be a list"};
    // Steps are numbered from 1 in messages, so the first element of the list is "step 1".
    for (std::size_t i = 0; i < steps.size(); ++i)
        ParseStep(steps[i], list, where + " step " + std::to_string(i + 1), secrets);
}

// The record's texts are the dialogs' ANSI bytes; the file is UTF-8.
void AnsiToUtf8Strings(json& value) {
    if (value.is_string())
        value = pendrake::codepage::AnsiToUtf8(value.get<std::string>());
    else if (value.is_array() || value.is_object())
        for (auto& element : value)
            AnsiToUtf8Strings(element);
}

json ControlJson(const ControlState& control) {
    json out = {{"id", control.id},
                {"class", control.className},
                {"style", control.style},
                {"text", control.text},
                {"enabled", control.enabled},
                {"visible", control.visible},
                {"rect", {control.left, control.top, control.right, control.bottom}}};
    // Written only when true, so a reader must take a missing key as not focused.
    if (control.focused)
        out["focused"] = true;
    if (control.className == "Button")
        out["check"] = control.check;
    // The class name must match exactly; other controls get no items or selected key, whatever
    // their state holds.
    if (control.className == "ListBox") {
        json items = json::array();
        for (const auto& item : control.items)
            items.push_back({{"text", item.text}, {"check", item.check}, {"data", item.data}});
        out["items"] = std::move(items);
        out["selected"] = control.selected;
    }
    return out;
}

json ControlsJson(const std::vector<ControlState>& controls) {
    // Starts as an explicit array, so a dialog without controls gives [] and not null.
    json out = json::array();
    for (const auto& control : controls)
        out.push_back(ControlJson(control));
    return out;
}

} // namespace

// A value given directly wins over the environment, which is consulted only when allowed. A
// variable that is set but empty counts as a value; only an unset one gives no result.
std::optional<std::string> ScriptSecrets::Find(const std::string& name) const {
    if (const auto it = given.find(name); it != given.end())
        return it->second;
    if (fromEnvironment)
        if (const char* value = std::getenv(SecretVariable(name).c_str()))
            return std::string(value);
    return std::nullopt;
}

// Allows 1 to 64 characters: "DB_1" passes, "a-b" and the empty name do not. The ranges are spelt
// out so that the locale cannot change the outcome.
bool IsSecretName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

std::string SecretVariable(std::string_view name) {
    // The name is appended with its case kept, so the secret "login" is read from
    // PENDRAKE_SECRET_login.
    return "PENDRAKE_SECRET_" + std::string(name);
}

bool ParseScript(std::string_view text, Script& script, std::string& error,
                 const ScriptSecrets& secrets) {
    // The limit is 4 * 2^20 = 4194304 bytes, and a script of exactly that size is still accepted.
    if (text.size() > kMaxScriptBytes) {
        error = "the script is larger than 4 MiB";
        return false;
    }
    if (NestingDepth(text) > kMaxNesting) {
        error = "the script nests deeper than 64 levels";
        return false;
    }
    // With exceptions turned off the parser returns a discarded value on a syntax error, which the
    // next test turns into a message.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "the script is not valid JSON";
        return false;
    }
    try {
        // Steps are collected in a local script and moved out only at the end, so on failure the
        // caller's script is unchanged.
        Script parsed;
        if (document.is_array())
            ParseSteps(document, parsed, "script", secrets);
        else if (document.is_object() && document.contains("steps"))
            ParseSteps(document["steps"], parsed, "script", secrets);
        else
            throw ScriptError{"script: expected a list of steps or an object with \"steps\""};
        // A script with no step answers nothing: every dialog would be cancelled at once.
        if (parsed.Steps().empty())
            throw ScriptError{"script: it has no steps; give at least the dialog it plays"};
        script = std::move(parsed);
        return true;
    } catch (const ScriptError& e) {
        error = e.message;
    } catch (const json::exception& e) {
        error = std::string("script: ") + e.what();
    }
    return false;
}

// Writes the entries in the order they were recorded, with a depth that tells how many scripted
// dialogs were open around each one.
std::string RecordToJson(const Record& record) {
    json entries = json::array();
    for (const auto& entry : record.entries) {
        json out;
        out["depth"] = entry.depth;
        switch (entry.kind) {
        case EntryKind::Dialog:
            out["type"] = "dialog";
            out["template"] = entry.templateName;
            out["caption"] = entry.caption;
            out["opened"] = ControlsJson(entry.opened);
            out["closed"] = ControlsJson(entry.closed);
            out["result"] = entry.result;
            if (entry.cancelledByScript)
                out["cancelledByScript"] = true;
            break;
        case EntryKind::MessageBox:
            out["type"] = "messageBox";
            out["text"] = entry.text;
            out["caption"] = entry.caption;
            out["style"] = entry.style;
            out["answer"] = entry.answer;
            break;
        case EntryKind::FileDialog:
            out["type"] = "fileDialog";
            out["title"] = entry.title;
            out["filters"] = entry.filters;
            out["initialDirectory"] = entry.initialDirectory;
            out["initialName"] = entry.initialName;
            out["folder"] = entry.folder;
            out["nameBox"] = entry.nameBox;
            out["listing"] = entry.listing;
            out["defaultExtension"] = entry.defaultExtension;
            out["flags"] = entry.flags;
            {
                // JSON keys must be texts, so label ids are written in decimal; a dialog without
                // labels gives an empty object.
                json labels = json::object();
                for (const auto& [id, text] : entry.labels)
                    labels[std::to_string(id)] = text;
                out["labels"] = std::move(labels);
            }
            out["attempts"] = entry.attempts;
            out["refusals"] = entry.refusals;
            // The key is written even when nothing was chosen, as null, which keeps a cancelled
            // dialog apart from an empty path.
            out["chosen"] = entry.chosen ? json(*entry.chosen) : json(nullptr);
            break;
        case EntryKind::DataBrowser:
            out["type"] = "dataBrowser";
            out["title"] = entry.title;
            out["startPath"] = entry.startPath;
            out["refusals"] = entry.refusals;
            out["chosen"] = entry.chosen ? json(*entry.chosen) : json(nullptr);
            break;
        case EntryKind::ProjectPicker: {
            out["type"] = "projectPicker";
            out["title"] = entry.title;
            out["currentProject"] = entry.currentProject;
            out["projectsFolder"] = entry.projectsFolder;
            json projects = json::array();
            for (const auto& [name, folder] : entry.projects)
                projects.push_back({{"name", name}, {"folder", folder}});
            out["projects"] = std::move(projects);
            out["chosen"] = entry.chosen ? json(*entry.chosen) : json(nullptr);
            break;
        }
        case EntryKind::Error:
            out["type"] = "error";
            out["message"] = entry.message;
            break;
        }
        entries.push_back(std::move(out));
    }
    // All texts are converted together here, so the code above can copy the record's ANSI bytes
    // unchanged.
    AnsiToUtf8Strings(entries);
    json document = {{"errors", record.Errors().size()}, {"entries", std::move(entries)}};
    // Non-ASCII characters are written as they are, and bytes that are still not valid UTF-8 are
    // replaced; the library's default would throw and lose the whole record.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

} // namespace pendrake::headless
