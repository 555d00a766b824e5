// Walks a script's steps and their nested steps.

#include "tests/support/ScriptDialogs.h"

#include <nlohmann/json.hpp>

namespace pendrake::test {
namespace {

// Gathers dialog steps depth first, each one before those nested in it, with the parent's template
// id passed down. For dialog 100 holding dialog 200 the result is {100, 0}, {200, 100}. Steps
// nested in anything but a dialog step are not searched.
void Collect(const nlohmann::json& steps, int openedFrom, std::vector<ScriptDialog>& found) {
    if (!steps.is_array())
        return;
    for (const nlohmann::json& step : steps) {
        if (!step.is_object() || step.value("do", "") != "dialog")
            continue;
        const auto templateId = step.find("template");
        const int id = templateId != step.end() && templateId->is_number_integer()
                           ? templateId->get<int>()
                           : 0;
        // A dialog without an integer template is left out, but dialogs directly inside it are
        // still listed, as opened from 0.
        if (id != 0)
            found.push_back({id, openedFrom});
        if (const auto inner = step.find("steps"); inner != step.end())
            Collect(*inner, id, found);
    }
}

} // namespace

std::vector<ScriptDialog> DialogsOfScript(const std::string& json) {
    // With exceptions off, bad text parses to a discarded value, which is neither array nor
    // object, so the list stays empty.
    const nlohmann::json script = nlohmann::json::parse(json, nullptr, false);
    std::vector<ScriptDialog> found;
    if (script.is_array())
        Collect(script, 0, found);
    else if (script.is_object() && script.contains("steps"))
        Collect(script["steps"], 0, found);
    return found;
}

} // namespace pendrake::test
