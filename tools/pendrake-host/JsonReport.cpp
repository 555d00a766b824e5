// Printing the host program's JSON reports.

#include "tools/pendrake-host/JsonReport.h"

#include <ostream>
#include <utility>

namespace pendrake::host {

void AddNewMember(Json& object, std::string name, Json value) {
    if (!object.is_object())
        object = Json::object();
    // The ordered object is a vector of members; appending to it skips the search by name.
    auto& members = object.get_ref<Json::object_t&>();
    static_cast<Json::object_t::Container&>(members).emplace_back(std::move(name),
                                                                  std::move(value));
}

void WriteJson(std::ostream& out, const Json& value) {
    out << value.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

} // namespace pendrake::host
