#pragma once

// The host program's one way of writing JSON: every report is built as an ordered JSON value
// (members in the order they are set) and printed by WriteJson.

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>

namespace pendrake::host {

using Json = nlohmann::ordered_json;

// Adds a member whose name the object does not hold yet, without looking for it: an ordered
// object looks a name up by a pass over its members, so a report of many members built by name
// would take time quadratic in their number.
void AddNewMember(Json& object, std::string name, Json value);

// The value indented by two spaces, then a line break. Text that is not valid UTF-8 is
// printed with replacement characters rather than refused, so a report is always written.
void WriteJson(std::ostream& out, const Json& value);

} // namespace pendrake::host
