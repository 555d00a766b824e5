// The document's look-up of a key's section by path: it follows keys added in the middle of
// the file and repeated headers in another case, as a walk of the sections would.

#include "platform/storage/RegistryDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace pendrake::storage {
namespace {

using namespace std::string_literals;

RegistryValue Text(const char* name, const char* text) {
    return RegistryValue{name, REG_SZ, std::string(text) + '\0'};
}

TEST(RegistrySectionIndex, FollowsKeysAddedBetweenOthers) {
    RegistryDocument document = RegistryDocument::Parse(
        "HKEY_LOCAL_MACHINE",
        "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"1\"\n\n"
        "[HKEY_LOCAL_MACHINE\\B]\n\"y\"=\"2\"\n\n[hkey_local_machine\\a]\n"
        "\"z\"=\"3\"\n");
    // A subkey of A goes after A's sections, before B; B's section moves along.
    EXPECT_TRUE(document.SetValue("A\\Sub", Text("s", "4")));
    EXPECT_TRUE(document.SetValue("b", Text("y", "5")));
    EXPECT_TRUE(document.SetValue("C", Text("c", "6")));

    const struct {
        const char* path;
        const char* name;
        std::string data;
    } expected[] = {{"a", "X", "1\0"s},
                    {"A", "z", "3\0"s},
                    {"a\\sub", "s", "4\0"s},
                    {"B", "y", "5\0"s},
                    {"c", "c", "6\0"s}};
    for (const auto& e : expected) {
        const RegistryValue* value = document.FindValue(e.path, e.name);
        ASSERT_NE(value, nullptr) << e.path << " " << e.name;
        EXPECT_EQ(value->data, e.data) << e.path << " " << e.name;
    }
    EXPECT_EQ(document.Serialize(), "Windows Registry Editor Version "
                                    "5.00\n\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"1\"\n\"z\"=\"3\"\n\n"
                                    "[HKEY_LOCAL_MACHINE\\A\\Sub]\n\"s\"=\"4\"\n\n"
                                    "[HKEY_LOCAL_MACHINE\\B]\n\"y\"=\"5\"\n\n"
                                    "[HKEY_LOCAL_MACHINE\\C]\n\"c\"=\"6\"\n\n");
}

} // namespace
} // namespace pendrake::storage
