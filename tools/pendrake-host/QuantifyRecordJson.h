#pragma once

// The host's quantify record (CQuantifySamples) as JSON: one object, one member per record
// member under the member's own name. Reading is strict, so a record the host program is given
// is either taken whole or refused with the reason.

#include "host/QuantifySamples.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace pendrake::host {

// Parses a record: numbers as 32-bit integers, flags as 0, 1, false or true, paths as UTF-8
// texts. A missing member keeps the host's default (0 or empty); an unknown member, a value of
// the wrong type, a path holding a NUL or naming no folder ("Meth.mdb"), or text that is not
// a JSON object is refused with `problem` set.
std::optional<CQuantifySamples> ParseQuantifyRecord(std::string_view json, std::string& problem);

// Every member of the record in its declared order, texts in UTF-8.
nlohmann::ordered_json QuantifyRecordToJson(const CQuantifySamples& record);

} // namespace pendrake::host
