// The library's resources other than dialog templates: banner bitmaps, icons, the File menu
// and the prompts of its commands. Registered with the library's module when it loads.

#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"
#include "resources/EmbeddedFiles.h"
#include "resources/ResourceEncoding.h"

#include <array>
#include <string>
#include <vector>

namespace pendrake::resources {

const EmbeddedFile* FindEmbeddedFile(std::string_view name) {
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i)
        if (name == kEmbeddedFiles[i].name)
            return &kEmbeddedFiles[i];
    return nullptr;
}

namespace {

// A .bmp file starts with a 14-byte file header; a bitmap resource is what follows it.
constexpr std::size_t kBmpFileHeader = 14;

constexpr std::array<unsigned, 6> kBannerBitmaps = {9003, 9004, 9005, 9022, 9023, 9024};
constexpr std::array<unsigned, 10> kIcons = {2005, 143, 160, 161, 162, 163, 164, 165, 166, 9002};
constexpr unsigned kFileMenu = 9020;

std::vector<MenuPopup> FileMenu() {
    return {{"&File",
             {{"&New\tCtrl+N", 57600},
              {"&Open...\tCtrl+O", 57601},
              {"&Save\tCtrl+S", 57603},
              {"Save &As...", 57604},
              {"", 0},
              {"E&xit", 57665}}}};
}

// Prompts of the menu's commands: status-bar text, then the tooltip after a line break.
std::vector<std::string> PromptsFrom57600() {
    return {"Create a new document\nNew", "Open an existing document\nOpen",
            "Close the active document\nClose", "Save the active document\nSave",
            "Save the active document with a new name\nSave As"};
}

std::vector<std::string> PromptsFrom57664() {
    return {"", "Quit the application; prompts to save documents\nExit"};
}

void AddFile(std::vector<ResourceEntry>& entries, LPCSTR type, unsigned id,
             const std::string& fileName, std::size_t skip) {
    const EmbeddedFile* file = FindEmbeddedFile(fileName);
    if (!file || file->size <= skip)
        return;
    entries.push_back(
        {type, MAKEINTRESOURCE(id), file->data + skip, static_cast<DWORD>(file->size - skip)});
}

bool RegisterLibraryResources() {
    // The tables keep the encoded menu and strings alive as long as the library.
    static const std::vector<unsigned char> menu = EncodeMenu(FileMenu());
    static const std::vector<unsigned char> strings3601 = EncodeStringBlock(PromptsFrom57600());
    static const std::vector<unsigned char> strings3605 = EncodeStringBlock(PromptsFrom57664());
    static std::vector<ResourceEntry> entries;

    for (unsigned id : kBannerBitmaps)
        AddFile(entries, RT_BITMAP, id, "bitmap" + std::to_string(id) + ".bmp", kBmpFileHeader);
    for (unsigned id : kIcons)
        AddFile(entries, RT_GROUP_ICON, id, "icon" + std::to_string(id) + ".ico", 0);
    entries.push_back(
        {RT_MENU, MAKEINTRESOURCE(kFileMenu), menu.data(), static_cast<DWORD>(menu.size())});
    // String ids n live in block n / 16 + 1.
    entries.push_back({RT_STRING, MAKEINTRESOURCE(57600 / 16 + 1), strings3601.data(),
                       static_cast<DWORD>(strings3601.size())});
    entries.push_back({RT_STRING, MAKEINTRESOURCE(57664 / 16 + 1), strings3605.data(),
                       static_cast<DWORD>(strings3605.size())});
    AfxRegisterModuleResources(AfxGetStaticModuleHandle(), entries.data(), entries.size());
    return true;
}

const bool g_registered = RegisterLibraryResources();

} // namespace

} // namespace pendrake::resources
