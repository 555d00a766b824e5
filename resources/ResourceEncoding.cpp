// Menu templates and string tables in the binary form of Win32 resources.

#include "resources/ResourceEncoding.h"

#include "platform/base/CodePage.h"

namespace pendrake::resources {

namespace {

// Turns menu descriptions and string lists into the byte layouts Win32 uses for RT_MENU and
// RT_STRING resources. Both encoders build their vector front to back through PutWord, so the
// output is a run of little-endian 16-bit words. Menu texts end in a zero word, while table
// strings carry their length in front and have no terminator.
constexpr std::uint16_t kPopup = 0x0010;
constexpr std::uint16_t kEnd = 0x0080;

// Low byte first whatever the host's byte order: 57600 (0xE100) goes out as 00 E1.
void PutWord(std::vector<unsigned char>& out, std::uint16_t word) {
    out.push_back(static_cast<unsigned char>(word & 0xFF));
    out.push_back(static_cast<unsigned char>(word >> 8));
}

void PutText(std::vector<unsigned char>& out, const std::string& text, bool terminate) {
    for (char16_t unit : pendrake::codepage::AnsiToUtf16(text))
        PutWord(out, static_cast<std::uint16_t>(unit));
    if (terminate)
        PutWord(out, 0);
}

} // namespace

std::vector<unsigned char> EncodeMenu(const std::vector<MenuPopup>& popups) {
    std::vector<unsigned char> out;
    PutWord(out, 0); // version
    PutWord(out, 0); // offset to the items
    for (std::size_t p = 0; p < popups.size(); ++p) {
        const MenuPopup& popup = popups[p];
        PutWord(out, static_cast<std::uint16_t>(kPopup | (p + 1 == popups.size() ? kEnd : 0)));
        PutText(out, popup.text, true);
        for (std::size_t c = 0; c < popup.commands.size(); ++c) {
            const MenuCommand& command = popup.commands[c];
            // kEnd on the last command is what closes the popup, so a popup needs at least one
            // command.
            PutWord(out, c + 1 == popup.commands.size() ? kEnd : 0);
            PutWord(out, command.id);
            PutText(out, command.text, true);
        }
    }
    return out;
}

std::vector<unsigned char> EncodeStringBlock(const std::vector<std::string>& texts) {
    std::vector<unsigned char> out;
    // A block has 16 slots whatever the input: five texts give five counted strings and then
    // eleven zero words, and texts past the sixteenth are dropped.
    for (std::size_t i = 0; i < 16; ++i) {
        const std::u16string text =
            i < texts.size() ? pendrake::codepage::AnsiToUtf16(texts[i]) : std::u16string();
        PutWord(out, static_cast<std::uint16_t>(text.size()));
        for (char16_t unit : text)
            PutWord(out, static_cast<std::uint16_t>(unit));
    }
    return out;
}

} // namespace pendrake::resources
