#pragma once

// Menu templates and string tables in the binary form of Win32 resources, so that anything
// reading them (a view showing the menu, a prompt look-up) reads the standard layout.

#include <cstdint>
#include <string>
#include <vector>

namespace pendrake::resources {

struct MenuCommand {
    std::string text; // empty for a separator
    std::uint16_t id = 0;
};
struct MenuPopup {
    std::string text;
    std::vector<MenuCommand> commands;
};

// A menu template: header (version 0, offset 0), then each popup with its commands; texts
// in UTF-16, each item flagged MF_POPUP or MF_END as Win32 lays them out.
std::vector<unsigned char> EncodeMenu(const std::vector<MenuPopup>& popups);

// One string-table block: 16 counted UTF-16 strings, for ids (block - 1) × 16 to
// (block - 1) × 16 + 15; `texts` holds the 16 texts, empty where there is none.
std::vector<unsigned char> EncodeStringBlock(const std::vector<std::string>& texts);

} // namespace pendrake::resources
