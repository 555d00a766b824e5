// Printing the host program's JSON reports.

#include "tools/pendrake-host/JsonReport.h"

#include <ostream>

namespace pendrake::host {

void WriteJson(std::ostream& out, const Json& value) {
    out << value.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

} // namespace pendrake::host
