// The document's look-up of a value by name inside its key: after reading, setting and
// deleting values in any case, every name is found where a walk of the key's lines would find
// it, and the file written back keeps the values in their order.

#include "platform/storage/RegistryDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pendrake::storage {
namespace {

using namespace std::string_literals;

RegistryValue Text(std::string name, const std::string& text) {
    return RegistryValue{std::move(name), REG_SZ, text + '\0'};
}

// What the key holds, as a plain list walked from the start: the model the index must match.
struct ModelValue {
    std::string name;
    std::string data;
};

const ModelValue* Walk(const std::vector<ModelValue>& values, std::string_view name) {
    const auto it = std::find_if(values.begin(), values.end(), [&](const ModelValue& v) {
        return RegistryNamesEqual(v.name, name);
    });
    return it == values.end() ? nullptr : &*it;
}

TEST(RegistryValueIndex, ReadingKeepsTheFirstSpellingAndTheLastData) {
    const RegistryDocument document = RegistryDocument::Parse(
        "HKEY_LOCAL_MACHINE", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n"
                              "\"Server\"=\"a\"\n"
                              "; a comment between values\n"
                              "@=\"default\"\n"
                              "\"SERVER\"=\"b\"\n"
                              "not a value line\n"
                              "\"Port\"=dword:00000019\n");
    const struct {
        const char* name;
        std::string data;
    } cases[] = {{"server", "b\0"s}, {"", "default\0"s}, {"PORT", "\x19\0\0\0"s}};
    for (const auto& c : cases) {
        const RegistryValue* value = document.FindValue("k", c.name);
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_EQ(value->data, c.data) << c.name;
    }
    EXPECT_EQ(document.FindValue("K", "Serve"), nullptr);
    EXPECT_EQ(document.FindValue("K", "not a value line"), nullptr);
    EXPECT_EQ(document.FindValue("K", "Server")->name, "Server") << "first spelling kept";
}

TEST(RegistryValueIndex, FollowsSetsAndDeletesAsAWalkWould) {
    RegistryDocument document = RegistryDocument::Parse(
        "HKEY_LOCAL_MACHINE", "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n"
                              "\"a\"=\"1\"\n; kept\n\"b\"=\"2\"\n\"c\"=\"3\"\n\"d\"=\"4\"\n");
    std::vector<ModelValue> model = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};

    enum class Op { Set, Delete };
    const struct {
        Op op;
        const char* name;
        const char* data;
        bool changes;
    } steps[] = {
        {Op::Delete, "B", "", true},  // a value in the middle: the ones after it move up
        {Op::Set, "C", "30", true},   // found after the move, in another case
        {Op::Set, "c", "30", false},  // the same data again changes nothing
        {Op::Set, "e", "5", true},    // a new one at the end
        {Op::Delete, "a", "", true},  // the first
        {Op::Delete, "a", "", false}, // gone already
        {Op::Set, "B", "20", true},   // back again, now at the end
        {Op::Delete, "E", "", true},  // the one before the last
        {Op::Set, "d", "40", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.op == Op::Set ? "set " : "delete ") + step.name);
        if (step.op == Op::Set) {
            EXPECT_EQ(document.SetValue("K", Text(step.name, step.data)), step.changes);
            auto it = std::find_if(model.begin(), model.end(), [&](const ModelValue& v) {
                return RegistryNamesEqual(v.name, step.name);
            });
            if (it != model.end())
                it->data = step.data;
            else
                model.push_back({step.name, step.data});
        } else {
            EXPECT_EQ(document.DeleteValue("k", step.name), step.changes);
            std::erase_if(
                model, [&](const ModelValue& v) { return RegistryNamesEqual(v.name, step.name); });
        }
        for (const char* name : {"a", "B", "c", "D", "e", "f"}) {
            const ModelValue* expected = Walk(model, name);
            const RegistryValue* found = document.FindValue("K", name);
            ASSERT_EQ(found != nullptr, expected != nullptr) << name;
            if (expected) {
                EXPECT_EQ(found->data, expected->data + '\0') << name;
            }
        }
    }
    EXPECT_EQ(document.Serialize(), "Windows Registry Editor Version 5.00\n\n"
                                    "[HKEY_LOCAL_MACHINE\\K]\n; kept\n\"c\"=\"30\"\n\"d\"=\"40\"\n"
                                    "\"B\"=\"20\"\n\n");
}

} // namespace
} // namespace pendrake::storage
