#pragma once

// The JSON form of a script and of the record (docs/automation.md):
//
//   {"steps": [
//     {"do": "dialog", "template": 6000, "steps": [
//       {"do": "type", "id": 125, "text": "5"},
//       {"do": "toggle", "id": 9013, "item": "Acquire Sample Data"},
//       {"do": "click", "id": 1}]}]}

#include "ui/headless/Export.h"
#include "ui/headless/Script.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pendrake::headless {

// Where the secrets a script asks for come from. A type step may hold a placeholder in place
// of its text, `"text": {"secret": "Password"}`, so that no password stands in the file: it
// takes the value given here for that name, else the environment variable
// PENDRAKE_SECRET_Password. Values are UTF-8, like the script.
struct UI_HEADLESS_API ScriptSecrets {
    std::map<std::string, std::string> given;
    bool fromEnvironment = true;
    std::optional<std::string> Find(const std::string& name) const;
    // The names of the secrets a parsed script took whose values have characters the ANSI
    // code page lacks (the dialogs get '?' for each), for a warning that names the secret and
    // never shows its value. Filled by ParseScript.
    mutable std::set<std::string> lostCharacters;
};

// A secret's name: letters, digits and underscores, at most 64 of them.
UI_HEADLESS_API bool IsSecretName(std::string_view name);
// The environment variable that answers a secret.
UI_HEADLESS_API std::string SecretVariable(std::string_view name);

// Reads a script; false with a message naming the offending step when the text is not one, or
// when a secret it asks for is given nowhere. Scripts are bounded: at most 4 MiB of text and
// 64 levels of nesting.
UI_HEADLESS_API bool ParseScript(std::string_view json, Script& script, std::string& error,
                                 const ScriptSecrets& secrets = {});

} // namespace pendrake::headless
