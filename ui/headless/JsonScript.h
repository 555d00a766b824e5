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

#include <string>
#include <string_view>

namespace pendrake::headless {

// Reads a script; false with a message naming the offending step when the text is not one.
// Scripts are bounded: at most 4 MiB of text and 64 levels of nesting.
UI_HEADLESS_API bool ParseScript(std::string_view json, Script& script, std::string& error);

} // namespace pendrake::headless
