// The "KestruneProcess" section of the settings file, as "Create Kestrune Dataset" keeps it:
// whatever the file holds, LoadSettings, SaveSettings, LoadSettings gives the same six fields
// and a second save writes the very same bytes; the one save refused is that of a value holding
// a line break, refused whole, the file left as it was.
//
// Input: the whole settings file.

#include "fuzz/FuzzSupport.h"

#include "datasets/CreateKestruneDatasetDialog.h"
#include "module/PendrakeResource.h"
#include "platform/base/LastError.h"
#include "platform/fs/WinPath.h"
#include "platform/module/AfxModule.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using pendrake::fuzz::Check;

std::string Fields(const CCreateKestruneDatasetDialog& dialog) {
    return std::to_string(dialog.m_nFromSample) + "|" + std::to_string(dialog.m_nToSample) + "|" +
           dialog.m_strProject.str() + "|" + dialog.m_strSampleList.str() + "|" +
           dialog.m_strMethod.str() + "|" + dialog.m_strCalibration.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pendrake::fuzz::Prefix();
    // The host's scope: the library's settings file, CORVANTA.INI in the working folder.
    CPendrakeResource scope;
    const CWinApp* app = AfxGetApp();
    Check(app != nullptr && app->m_pszProfileName != nullptr, "the scope names no settings file");
    const auto file = pendrake::fs::ToNativePath(app->m_pszProfileName);
    Check(file.has_value(), "the settings file has no native path");
    std::error_code ignored;
    std::filesystem::create_directories(file->parent_path(), ignored);
    pendrake::fuzz::WriteFile(*file, std::string_view(reinterpret_cast<const char*>(data), size));

    CCreateKestruneDatasetDialog loaded;
    loaded.LoadSettings();
    ::SetLastError(ERROR_SUCCESS);
    loaded.SaveSettings();
    if (::GetLastError() != ERROR_SUCCESS) {
        // A bare CR inside a line is part of a value when read, but no value written may hold
        // a line break (it would add lines for other readers): the save is refused as a whole.
        Check(::GetLastError() == ERROR_INVALID_PARAMETER &&
                  Fields(loaded).find_first_of("\r\n") != std::string::npos,
              "the save of what was loaded was refused: error " + std::to_string(::GetLastError()));
        Check(pendrake::fuzz::ReadFile(*file) ==
                  std::string_view(reinterpret_cast<const char*>(data), size),
              "a refused save changed the file");
        return 0;
    }
    const std::string saved = pendrake::fuzz::ReadFile(*file);

    CCreateKestruneDatasetDialog again;
    again.LoadSettings();
    Check(Fields(again) == Fields(loaded),
          "load, save, load changed the fields: " + Fields(loaded) + " became " + Fields(again));
    again.SaveSettings();
    Check(pendrake::fuzz::ReadFile(*file) == saved,
          "a second save of the same fields changed the file");
    return 0;
}
