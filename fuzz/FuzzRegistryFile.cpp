// The registry file (machine.reg): whatever it holds, reading it, writing it back and reading
// that gives the same values and the same kept lines, and writing again gives the same bytes;
// a change of one value leaves every other value as it was.

#include "fuzz/FuzzSupport.h"

#include "platform/storage/RegistryDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using pendrake::fuzz::Check;
using pendrake::storage::RegistryDocument;
using pendrake::storage::RegistryEntry;
using pendrake::storage::RegistrySection;
using pendrake::storage::RegistryValue;

constexpr const char* kRoot = "HKEY_LOCAL_MACHINE";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RegistryDocument first = RegistryDocument::Parse(kRoot, bytes);
    const std::string written = first.Serialize();
    const RegistryDocument second = RegistryDocument::Parse(kRoot, written);
    Check(second.Summary() == first.Summary(),
          "parse, write, parse changed the values or kept lines:\n" + written);
    Check(second.Serialize() == written, "writing the file read back changed it");

    // One value set: found afterwards, and nothing else changed.
    RegistryDocument changed = first;
    RegistryValue added{"Fuzz", REG_SZ, std::string("v\0", 2)};
    changed.SetValue("Software\\Halvern\\SentrelEmailing", added);
    const RegistryDocument reread = RegistryDocument::Parse(kRoot, changed.Serialize());
    const RegistryValue* found = reread.FindValue("Software\\Halvern\\SentrelEmailing", "Fuzz");
    Check(found != nullptr && found->data == added.data, "the value set is not read back");
    for (const RegistrySection& section : first.sections()) {
        if (!section.parsed)
            continue;
        for (const RegistryEntry& entry : section.entries) {
            if (!entry.isValue || (pendrake::storage::RegistryNamesEqual(
                                       section.path, "Software\\Halvern\\SentrelEmailing") &&
                                   pendrake::storage::RegistryNamesEqual(entry.value.name, "Fuzz")))
                continue;
            const RegistryValue* kept = reread.FindValue(section.path, entry.value.name);
            Check(kept != nullptr && kept->type == entry.value.type &&
                      kept->data == entry.value.data,
                  "setting one value changed \"" + entry.value.name + "\" in " + section.path);
        }
    }
    return 0;
}
