// The quantify record of `pendrake-host quantify --params`: a JSON text that reads as a record
// goes through the dialog's SetParameters and GetParameters as the host hands it over; the
// numbers and flags come back as given, each path empty or in its folder with its kind's
// extension, the host's own member untouched, and a second trip gives the same record.

#include "fuzz/FuzzSupport.h"

#include "datasets/CreateDatasetDlg.h"
#include "tools/pendrake-host/QuantifyRecordJson.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using pendrake::fuzz::Check;

constexpr std::uint32_t kHostMark = 0xC0FFEE42u;

CQuantifySamples Trip(const CQuantifySamples& given) {
    CCreateDatasetDlg dialog(0, nullptr, 0);
    dialog.SetParameters(given);
    CQuantifySamples back;
    back.m_dwHostData = kHostMark;
    dialog.GetParameters(back);
    return back;
}

std::array<std::int32_t, 11> Numbers(const CQuantifySamples& r) {
    return {r.m_nFromSample,      r.m_nToSample,  r.m_bImport,    r.m_bUpdateMethodTimes,
            r.m_bUpdateIonRatios, r.m_bIntegrate, r.m_bCalibrate, r.m_bQuantify,
            r.m_bBlankSubtract,   r.m_bPrint,     r.m_bExportLims};
}

std::array<std::string, 4> Paths(const CQuantifySamples& r) {
    return {r.m_strMethodFile.str(), r.m_strCalFile.str(), r.m_strReportFile.str(),
            r.m_strLimsFile.str()};
}

// The folder the dialog keeps of a path: white space around it dropped, up to its last
// separator, '/' made '\'.
std::string FolderOf(const std::string& given) {
    CString trimmed(given.c_str());
    trimmed.Trim();
    std::string path = trimmed.str();
    const std::size_t slash = path.find_last_of("\\/");
    path.resize(slash == std::string::npos ? 0 : slash);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(
               end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
               [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024)
        return 0; // the host program reads no larger record
    pendrake::fuzz::Prefix();
    std::string problem;
    const auto record = pendrake::host::ParseQuantifyRecord(
        std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (!record) {
        Check(!problem.empty(), "a record refused without a reason");
        return 0;
    }
    const CQuantifySamples first = Trip(*record);
    Check(first.m_dwHostData == kHostMark, "GetParameters wrote the host's own member");
    Check(Numbers(first) == Numbers(*record), "the range or a flag changed on the way");
    static constexpr std::array<std::string_view, 4> kExtensions = {".mdb", ".cdb", ".brt", ".txt"};
    const auto given = Paths(*record);
    const auto back = Paths(first);
    for (std::size_t i = 0; i < back.size(); ++i) {
        if (back[i].empty())
            continue;
        Check(given[i].find_first_of("\\/") != std::string::npos,
              "a path without a folder was accepted: " + given[i]);
        Check(EndsWithNoCase(back[i], kExtensions[i]),
              "a path came back without its kind's extension: " + back[i]);
        Check(back[i].rfind(FolderOf(given[i]), 0) == 0,
              "a path came back in another folder: " + given[i] + " as " + back[i]);
    }
    const CQuantifySamples second = Trip(first);
    Check(Numbers(second) == Numbers(first) && Paths(second) == Paths(first),
          "a record taken back and given again changed");
    return 0;
}
