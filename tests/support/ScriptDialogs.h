#pragma once

// The dialogs a JSON script plays, as its dialog steps name them: for tests that check which
// of the exported dialogs a bundled or recorded script shows.

#include <string>
#include <vector>

namespace pendrake::test {

struct ScriptDialog {
    int templateId;
    int openedFrom; // the template of the dialog step it lies in; 0 for a top-level one
    bool operator==(const ScriptDialog&) const = default;
};

// Every dialog step of the script, in the order they stand; a template given by name is left
// out.
// Text that is not a script gives none.
std::vector<ScriptDialog> DialogsOfScript(const std::string& json);

} // namespace pendrake::test
