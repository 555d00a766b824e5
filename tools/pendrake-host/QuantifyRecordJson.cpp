// The host's quantify record (CQuantifySamples) as JSON, one member per record member.

#include "tools/pendrake-host/QuantifyRecordJson.h"

#include "tools/pendrake-host/CommandLine.h"

#include <array>
#include <limits>

namespace pendrake::host {
namespace {

using nlohmann::json;

// Converts the quantify record to and from JSON through one table that ties each member name to a
// pointer to member, so reading and writing share names and order. The kind in a row chooses the
// check on reading and which of the two pointers is used. The host's own member stands outside the
// table because it is unsigned and needs a different range check. Reading fills a local record and
// hands it over only when every entry has passed, so a caller never sees a half-read one.
enum class Kind { Number, Flag, Path };

// Number and Flag rows set the number pointer, Path rows the text pointer, and the other stays
// null. A row whose kind and pointer disagree would make the code below go through a null member
// pointer.
struct Member {
    const char* name;
    Kind kind;
    std::int32_t CQuantifySamples::*number = nullptr;
    CString CQuantifySamples::*text = nullptr;
};

// The record's members in declared order; the first belongs to the host, which may store any
// 32-bit value there.
const std::array<Member, 15> kMembers = {{
    {"m_nFromSample", Kind::Number, &CQuantifySamples::m_nFromSample},
    {"m_nToSample", Kind::Number, &CQuantifySamples::m_nToSample},
    {"m_bImport", Kind::Flag, &CQuantifySamples::m_bImport},
    {"m_bUpdateMethodTimes", Kind::Flag, &CQuantifySamples::m_bUpdateMethodTimes},
    {"m_bUpdateIonRatios", Kind::Flag, &CQuantifySamples::m_bUpdateIonRatios},
    {"m_bIntegrate", Kind::Flag, &CQuantifySamples::m_bIntegrate},
    {"m_bCalibrate", Kind::Flag, &CQuantifySamples::m_bCalibrate},
    {"m_bQuantify", Kind::Flag, &CQuantifySamples::m_bQuantify},
    {"m_bBlankSubtract", Kind::Flag, &CQuantifySamples::m_bBlankSubtract},
    {"m_bPrint", Kind::Flag, &CQuantifySamples::m_bPrint},
    {"m_bExportLims", Kind::Flag, &CQuantifySamples::m_bExportLims},
    {"m_strMethodFile", Kind::Path, nullptr, &CQuantifySamples::m_strMethodFile},
    {"m_strCalFile", Kind::Path, nullptr, &CQuantifySamples::m_strCalFile},
    {"m_strReportFile", Kind::Path, nullptr, &CQuantifySamples::m_strReportFile},
    {"m_strLimsFile", Kind::Path, nullptr, &CQuantifySamples::m_strLimsFile},
}};
constexpr const char* kHostMember = "m_dwHostData";

// Compares names exactly, case included; null means the name is not in the table, which also holds
// for the host's member.
const Member* FindMember(const std::string& name) {
    for (const Member& member : kMembers)
        if (name == member.name)
            return &member;
    return nullptr;
}

// Accepts only JSON integers that fit; 5.0 is a floating-point value to the library and is
// refused, not rounded.
std::optional<std::int32_t> Int32(const json& value) {
    if (!value.is_number_integer())
        return std::nullopt;
    // Non-negative numbers are parsed as unsigned and must be checked as such:
    // 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass the range
    // check below. Here 2147483647 passes and 2147483648 does not.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// Brings both spellings to the stored form: true becomes 1, and 0 or 1 stay as they are. A 2
// passes Int32 but is refused here.
std::optional<std::int32_t> Flag(const json& value) {
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    const std::optional<std::int32_t> number = Int32(value);
    if (number && (*number == 0 || *number == 1))
        return number;
    return std::nullopt;
}

// Why a record's path cannot be given to the dialog; empty when it can. The dialog takes C
// texts, so a NUL would cut the path where the host never did; and it keeps a folder and a
// base name, so a path without a folder would come back as another file ("Meth.mdb" as
// "Meth.mdb\Meth.mdb").
std::string PathProblem(const std::string& path) {
    if (path.find('\0') != std::string::npos)
        return "holds a NUL character";
    // An empty path is allowed, as it is the default of a missing member. Either slash counts as
    // naming a folder.
    if (!path.empty() && path.find_first_of("\\/") == std::string::npos)
        return "names no folder ('" + path +
               "'): give the full path, such as C:\\Corvanta\\Methods\\" + path;
    return {};
}

} // namespace

std::optional<CQuantifySamples> ParseQuantifyRecord(std::string_view text, std::string& problem) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value and is
    // reported through problem.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        problem = "the record is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = "the record must be a JSON object of CQuantifySamples members";
        return std::nullopt;
    }
    CQuantifySamples record;
    // The library's object is sorted by name and keeps one value per name, so with several faulty
    // members the alphabetically first is reported, not the first in the file.
    for (const auto& [name, value] : document.items()) {
        if (name == kHostMember) {
            // 4294967295 is accepted, while 4294967296, -1 and 1.0 are refused. This runs before
            // FindMember, which would call the name unknown.
            if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 0xFFFFFFFFu) {
                problem = "\"" + name + "\" must be an unsigned 32-bit integer";
                return std::nullopt;
            }
            record.m_dwHostData = static_cast<std::uint32_t>(value.get<std::uint64_t>());
            continue;
        }
        const Member* member = FindMember(name);
        if (member == nullptr) {
            // dump puts the name in quotes and escapes control characters, so a line break in it
            // cannot split the message. The replace handler keeps invalid UTF-8 from throwing.
            problem = json(name).dump(-1, ' ', false, json::error_handler_t::replace) +
                      " is not a member of CQuantifySamples";
            return std::nullopt;
        }
        switch (member->kind) {
        case Kind::Number:
        case Kind::Flag: {
            const std::optional<std::int32_t> number =
                member->kind == Kind::Flag ? Flag(value) : Int32(value);
            if (!number) {
                problem = "\"" + name + "\" must be " +
                          (member->kind == Kind::Flag ? "0, 1, false or true" : "a 32-bit integer");
                return std::nullopt;
            }
            record.*member->number = *number;
            break;
        }
        case Kind::Path:
            if (!value.is_string()) {
                problem = "\"" + name + "\" must be a text";
                return std::nullopt;
            }
            // Checked on the JSON string before the conversion, while a NUL inside it can still be
            // seen.
            if (const std::string why = PathProblem(value.get_ref<const std::string&>());
                !why.empty()) {
                problem = "\"" + name + "\" " + why;
                return std::nullopt;
            }
            record.*member->text = ToLibraryText(value.get<std::string>());
            break;
        }
    }
    return record;
}

// Flags go out as their stored numbers, not as true or false. The host's member is written first
// because it precedes the table's members in the record.
nlohmann::ordered_json QuantifyRecordToJson(const CQuantifySamples& record) {
    nlohmann::ordered_json out;
    out[kHostMember] = record.m_dwHostData;
    for (const Member& member : kMembers) {
        if (member.kind == Kind::Path)
            out[member.name] = ToTerminalText((record.*member.text).str());
        else
            out[member.name] = record.*member.number;
    }
    return out;
}

} // namespace pendrake::host
