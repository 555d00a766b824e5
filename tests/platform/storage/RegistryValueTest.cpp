// The registry functions' rules: every value's type and bytes come back exactly as stored,
// in the file notation that keeps them; the size query; names without case; keys created
// with the keys above them; opened-key handles.

#include "platform/storage/Registry.h"

#include "RegistryTestPrefix.h"
#include "RegistryValueRows.h"

#include <ostream>
#include <gtest/gtest.h>

#include <cctype>
#include <sys/stat.h>

// Test output names each row.
namespace pendrake::rows::registry {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// ValueCase; without it a failing row would be printed as raw bytes.
static void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.what;
}
} // namespace pendrake::rows::registry

namespace pendrake::storage {
namespace {

using namespace std::string_literals;
using registrytest::QueryMachineValue;
using registrytest::ReadText;
using registrytest::RegistryPrefix;
using registrytest::SetMachineValue;
using rows::registry::kQueryCases;
using rows::registry::kValueCases;
using rows::registry::ValueCase;

// Three levels below a root, so creating it also has to create the two keys above.
constexpr const char* kKey = "Software\\Halvern\\SentrelEmailing";

class RegistryValueRoundTrip : public testing::TestWithParam<ValueCase> {};

// Each row is stored once and then checked three ways: through the query function, in the text of
// the store file, and through a separate parse of that text.
TEST_P(RegistryValueRoundTrip, ComesBackExactlyAndIsWrittenInItsNotation) {
    const ValueCase& c = GetParam();
    RegistryPrefix prefix;
    ASSERT_EQ(SetMachineValue(kKey, "v", c.type, c.data), ERROR_SUCCESS);

    DWORD type = 0;
    std::string data;
    ASSERT_EQ(QueryMachineValue(kKey, "v", type, data), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(data, c.data);

    const std::string file = ReadText(prefix.machineFile());
    // The leading line break ties the match to the start of a line. What follows the match is not
    // compared, so a row may give only the beginning of a long line.
    EXPECT_NE(file.find("\n" + c.fileLine), std::string::npos) << file;
    // Above 100 bytes the list has to be broken at least once: a comma, a backslash, the line
    // break, then two spaces of indent.
    if (c.data.size() > 100) {
        EXPECT_NE(file.find(",\\\n  "), std::string::npos) << "long lists continue on lines";
    }

    // A fresh read of the file, as another process makes it, gives the same value.
    const RegistryDocument reread = RegistryDocument::Parse("HKEY_LOCAL_MACHINE", file);
    const RegistryValue* value = reread.FindValue(kKey, "v");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->data, c.data);
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique, so
// two rows may not differ in punctuation alone: "a b" and "a-b" would both become "a_b".
std::string CaseName(const testing::TestParamInfo<ValueCase>& param) {
    std::string name;
    // The cast matters because isalnum is undefined for a negative char.
    for (const char* p = param.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Values, RegistryValueRoundTrip, testing::ValuesIn(kValueCases), CaseName);

// The prefix is a member, so it exists before SetUp creates the key and is destroyed only after
// TearDown has closed it.
class RegistryKeyTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &m_key), ERROR_SUCCESS);
        const std::string text = "abcdef";
        // The length 6 covers just the letters of "abcdef": the value is stored without a
        // terminating zero.
        ASSERT_EQ(RegSetValueEx(m_key, "Account", 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(text.data()), 6),
                  ERROR_SUCCESS);
    }
    void TearDown() override { RegCloseKey(m_key); }

    RegistryPrefix m_prefix;
    HKEY m_key = nullptr;
};

TEST_F(RegistryKeyTest, SizeQueryTooSmallBufferAndAbsentValue) {
    // Each row overwrites "v" under the same key but queries its own name, which lets a row ask
    // for a value that is not there.
    for (const auto& c : rows::registry::kQueryCases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(RegSetValueEx(m_key, "v", 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                                static_cast<DWORD>(c.data.size())),
                  ERROR_SUCCESS);
        // The filler makes untouched bytes visible: the whole buffer is compared, including the
        // part behind a short value.
        std::string buffer(c.bufferSize, 'z');
        DWORD type = 0;
        // Goes in as the room in the buffer and comes back as the size of the value, also when the
        // buffer was too small, so a caller can allocate and ask again.
        DWORD size = c.bufferSize;
        const LONG result =
            RegQueryValueEx(m_key, c.name, nullptr, &type,
                            c.withBuffer ? reinterpret_cast<BYTE*>(buffer.data()) : nullptr, &size);
        EXPECT_EQ(result, static_cast<LONG>(c.result));
        if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
            EXPECT_EQ(size, c.size);
        }
        if (result == ERROR_SUCCESS && c.withBuffer) {
            EXPECT_EQ(buffer, c.buffer);
        }
        if (result == ERROR_MORE_DATA) {
            EXPECT_EQ(buffer, std::string(c.bufferSize, 'z')) << "nothing written when cut";
        }
    }
    DWORD type = 0;
    DWORD size = 0;
    char buffer[8] = "zzzzzzz";
    DWORD reserved = 0;
    // The reserved argument has to be null; a pointer to a zero is refused too.
    EXPECT_EQ(RegQueryValueEx(m_key, "Account", &reserved, &type, nullptr, &size),
              ERROR_INVALID_PARAMETER);
    // A buffer without a size pointer is refused, since its room is unknown.
    EXPECT_EQ(
        RegQueryValueEx(m_key, "Account", nullptr, &type, reinterpret_cast<BYTE*>(buffer), nullptr),
        ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryKeyTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
    HKEY other = nullptr;
    // Opening never creates a key, so success here shows that the other spelling reached the key
    // from SetUp.
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\halvern\\SentrelEMAILING", 0,
                           KEY_ALL_ACCESS, &other),
              ERROR_SUCCESS);
    const std::string text = "xyz";
    // Overwrites the six bytes of "Account" with three; the query below uses yet another spelling
    // and has to see the new ones.
    ASSERT_EQ(
        RegSetValueEx(other, "ACCOUNT", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()), 3),
        ERROR_SUCCESS);
    RegCloseKey(other);

    DWORD type = 0;
    std::string data;
    ASSERT_EQ(QueryMachineValue(kKey, "account", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, "xyz");
    const std::string file = ReadText(m_prefix.machineFile());
    EXPECT_NE(file.find("[HKEY_LOCAL_MACHINE\\Software\\Halvern\\SentrelEmailing]\n\"Account\"="),
              std::string::npos)
        << file;
    // If the second spelling had made an entry of its own, or renamed the first, it would show in
    // the file.
    EXPECT_EQ(file.find("ACCOUNT"), std::string::npos) << file;
    EXPECT_EQ(file.find("SOFTWARE"), std::string::npos) << file;
}

TEST_F(RegistryKeyTest, CreateMakesTheKeysAboveAndOpenFindsOnlyExistingKeys) {
    const std::string file = ReadText(m_prefix.machineFile());
    // With start position 0, rfind can match only at the very beginning, which makes this a prefix
    // test.
    EXPECT_EQ(file.rfind("Windows Registry Editor Version 5.00\n", 0), 0u) << file;
    for (const char* header :
         {"[HKEY_LOCAL_MACHINE\\Software]\n", "[HKEY_LOCAL_MACHINE\\Software\\Halvern]\n",
          "[HKEY_LOCAL_MACHINE\\Software\\Halvern\\SentrelEmailing]\n"})
        EXPECT_NE(file.find(header), std::string::npos) << header;

    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Halvern", 0, KEY_READ, &opened),
              ERROR_SUCCESS);
    RegCloseKey(opened);
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Nobody", 0, KEY_READ, &opened),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND)
        << "each root is a store of its own";

    DWORD disposition = 0;
    // Created relative to an open key here and reached from the root in another case below, so the
    // second call has to report an existing key.
    ASSERT_EQ(RegCreateKeyEx(m_key, "Sub", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &opened, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(opened);
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "software\\halvern\\sentrelemailing\\SUB", 0,
                             nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(opened);

    // An empty part at the front, an empty part in the middle, and a line break, which could not
    // stand in a key's one-line header in the file.
    for (const char* bad : {"\\Leading", "Two\\\\Separators", "Line\nBreak"})
        EXPECT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, bad, &opened), ERROR_BAD_PATHNAME) << bad;
}

TEST_F(RegistryKeyTest, HandlesAreOpenedKeysWithTheirAccess) {
    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    const BYTE one[4] = {1, 0, 0, 0};
    // The key exists and the value is there, so only the handle's KEY_READ access can be the
    // reason for refusing the write and the delete.
    EXPECT_EQ(RegSetValueEx(readOnly, "AllowLogin", 0, REG_DWORD, one, 4), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(readOnly, "Account"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(readOnly), ERROR_SUCCESS);
    // The variable still holds the old handle value, so a closed handle has to be recognised, not
    // merely a null one.
    EXPECT_EQ(RegCloseKey(readOnly), ERROR_INVALID_HANDLE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(readOnly, "Account", nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_HANDLE);

    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    HKEY other = nullptr;
    // Only the handle is at fault here: this root has no store behind it.
    EXPECT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "Anything", &other), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kKey, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryKeyTest, DeleteValueAndDefaultValue) {
    EXPECT_EQ(RegDeleteValue(m_key, "account"), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(m_key, "Account", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(m_key, "Account"), ERROR_FILE_NOT_FOUND);

    const BYTE text[] = "default";
    // A null name and the empty name below both mean the key's default value, which the file
    // writes as @.
    ASSERT_EQ(RegSetValueEx(m_key, nullptr, 0, REG_SZ, text, sizeof text), ERROR_SUCCESS);
    EXPECT_NE(ReadText(m_prefix.machineFile()).find("\n@=\"default\"\n"), std::string::npos);
    EXPECT_EQ(RegQueryValueEx(m_key, "", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    // Eight bytes: seven letters and the terminating zero, which the file's quoted text does not
    // show.
    EXPECT_EQ(size, sizeof text);
}

TEST_F(RegistryKeyTest, StoreFileIsPrivateToItsOwner) {
    struct stat st {};
    ASSERT_EQ(::stat(m_prefix.machineFile().c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky,
    // so none of those may be set either.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

} // namespace
} // namespace pendrake::storage
