// The registry file as a whole: a store that may not be written, lines the store cannot read,
// writers in other processes, and a write that cannot be made.

#include "platform/storage/Registry.h"

#include "RegistryTestPrefix.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pendrake::storage {
namespace {

using namespace std::string_literals;
using registrytest::QueryMachineValue;
using registrytest::ReadText;
using registrytest::RegistryPrefix;
using registrytest::SetMachineValue;
using registrytest::WriteText;

// Path below a root key, without the root's name. The calls pass it together with
// HKEY_LOCAL_MACHINE, and the file texts below spell the same path out after
// "HKEY_LOCAL_MACHINE\\".
constexpr const char* kKey = "Software\\Halvern\\SentrelEmailing";

// SetUp stores one value while the store can still be written and keeps the file's bytes. Each
// test then takes a permission away, runs the shared list of changes and compares the file with
// those bytes.
class RegistryReadOnlyStore : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SetMachineValue(kKey, "Account", REG_SZ, "abc"), ERROR_SUCCESS);
        m_before = ReadText(m_prefix.machineFile());
    }

    // Every kind of change, each of which must be refused.
    void ExpectEveryChangeRefused() {
        HKEY key = nullptr;
        // Opening a key that exists changes nothing, so it must work on a read-only store. The
        // calls below need this handle, hence the ASSERT.
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS)
            << "an existing key still opens";
        const BYTE one[4] = {1, 0, 0, 0};
        EXPECT_EQ(RegSetValueEx(key, "AllowLogin", 0, REG_DWORD, one, 4), ERROR_ACCESS_DENIED);
        // These are the three bytes SetUp stored, without a terminator. Skipping the write because
        // nothing changes and reporting success would hide that the store is read-only.
        EXPECT_EQ(RegSetValueEx(key, "Account", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3),
                  ERROR_ACCESS_DENIED)
            << "even a write of the same bytes";
        // Deleting a value that exists and one that does not must give the same error. So the
        // refusal comes before the lookup, which would otherwise report ERROR_FILE_NOT_FOUND for
        // "Missing".
        EXPECT_EQ(RegDeleteValue(key, "Account"), ERROR_ACCESS_DENIED);
        EXPECT_EQ(RegDeleteValue(key, "Missing"), ERROR_ACCESS_DENIED);
        HKEY created = nullptr;
        EXPECT_EQ(RegCreateKey(key, "NewKey", &created), ERROR_ACCESS_DENIED);
        EXPECT_EQ(created, nullptr);

        DWORD type = 0;
        std::string data;
        // Reads must still work and give the old value: a refused change may not stay behind in
        // the process's memory either.
        EXPECT_EQ(QueryMachineValue(kKey, "Account", type, data), ERROR_SUCCESS);
        EXPECT_EQ(data, "abc");
        RegCloseKey(key);
    }

    // Created with the fixture object, so it is in place before SetUp writes. Each test gets a new
    // fixture and with it a new prefix.
    RegistryPrefix m_prefix;
    std::string m_before;
};

TEST_F(RegistryReadOnlyStore, ReadOnlyFileRefusesEveryChangeAndStaysAsItWas) {
    ::chmod(m_prefix.machineFile().c_str(), 0444);
    ExpectEveryChangeRefused();
    EXPECT_EQ(ReadText(m_prefix.machineFile()), m_before);
}

TEST_F(RegistryReadOnlyStore, ReadOnlyFolderRefusesEveryChangeAndCreatesNothing) {
    // The distance between a directory iterator and the end iterator is the number of entries. An
    // equal count afterwards shows that no lock or temporary file was added.
    const auto entriesBefore = std::distance(std::filesystem::directory_iterator(m_prefix.path()),
                                             std::filesystem::directory_iterator());
    ::chmod(m_prefix.path().c_str(), 0555);
    ExpectEveryChangeRefused();
    EXPECT_EQ(ReadText(m_prefix.machineFile()), m_before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_prefix.path()),
                            std::filesystem::directory_iterator()),
              entriesBefore);
    // The current user's root has a file of its own, which does not exist yet. Creating a key
    // there would have to create that file, so it must be refused, and neither the check nor the
    // attempt may leave it behind.
    EXPECT_FALSE(std::filesystem::exists(RegistryFilePath(HKEY_CURRENT_USER)));
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software", &key), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(std::filesystem::exists(RegistryFilePath(HKEY_CURRENT_USER)));
}

TEST(RegistryFile, LinesTheStoreCannotReadAreKeptInTheirPlace) {
    RegistryPrefix prefix;
    // Readable and unreadable lines are mixed on purpose. "Broken" fails on zz, "Cut" only on yy
    // in its continuation line, while "Domain" is a good value that also runs over two lines.
    const std::string original = "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                                 "\r\n"
                                 "; kept: a comment before any key\r\n"
                                 "[HKEY_LOCAL_MACHINE\\Software\\Halvern\\SentrelEmailing]\r\n"
                                 "\"Server\"=\"mail.example.com\"\r\n"
                                 "this line means nothing\r\n"
                                 "\"Broken\"=hex:01,zz\r\n"
                                 "\"Cut\"=hex:01,02,\\\r\n"
                                 "  03,yy\r\n"
                                 "\"Deleted\"=-\r\n"
                                 "\"Domain\"=hex(1):4c,41,\\\r\n"
                                 "  42\r\n"
                                 "\r\n"
                                 "[HKEY_CURRENT_USER\\Elsewhere]\r\n"
                                 "\"Account\"=\"not this root's\"\r\n"
                                 "\r\n"
                                 "[HKEY_LOCAL_MACHINE\\Software\\Unclosed\r\n"
                                 "\"Account\"=\"under an unreadable header\"\r\n";
    WriteText(prefix.machineFile(), original);

    DWORD type = 0;
    std::string data;
    ASSERT_EQ(QueryMachineValue(kKey, "Server", type, data), ERROR_SUCCESS);
    // A quoted string gets its terminating zero when it is parsed. The hex(1) form gives exactly
    // the bytes listed, so 4c,41,42 is "LAB" with no zero after it.
    EXPECT_EQ(data, "mail.example.com\0"s);
    ASSERT_EQ(QueryMachineValue(kKey, "Domain", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, "LAB");
    EXPECT_EQ(QueryMachineValue(kKey, "Account", type, data), ERROR_FILE_NOT_FOUND)
        << "values under another root or an unreadable header belong to no key here";
    for (const char* name : {"Broken", "Cut", "Deleted"})
        EXPECT_EQ(QueryMachineValue(kKey, name, type, data), ERROR_FILE_NOT_FOUND) << name;

    // Adding an unrelated value makes the store write its file again, which is when lines it could
    // not read might be dropped.
    ASSERT_EQ(SetMachineValue(kKey, "Account", REG_SZ, "lab-user"), ERROR_SUCCESS);
    const std::string written = ReadText(prefix.machineFile());
    // Each piece begins with the line break before it, so it must be found at the start of a line.
    // "Cut" is searched for with both its lines, which must therefore stay next to each other.
    for (const char* kept :
         {"\n; kept: a comment before any key\r\n", "\nthis line means nothing\r\n",
          "\n\"Broken\"=hex:01,zz\r\n", "\n\"Cut\"=hex:01,02,\\\r\n  03,yy\r\n",
          "\n\"Deleted\"=-\r\n",
          "\n[HKEY_CURRENT_USER\\Elsewhere]\r\n\"Account\"=\"not this root's\"\r\n",
          "\n[HKEY_LOCAL_MACHINE\\Software\\Unclosed\r\n\"Account\"=\"under an unreadable "
          "header\"\r\n"})
        EXPECT_NE(written.find(kept), std::string::npos) << "lost: " << kept << "\nin:\n"
                                                         << written;
    EXPECT_LT(written.find("this line means nothing"), written.find("\"Broken\""))
        << "unread lines keep their order";
    ASSERT_EQ(QueryMachineValue(kKey, "Account", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, "lab-user");
    ASSERT_EQ(QueryMachineValue(kKey, "Domain", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, "LAB");
}

TEST(RegistryFile, AnyTextReadsAndWritesBackStably) {
    const std::string header = "Windows Registry Editor Version 5.00\n";
    // The checks after the loop use entries 10 and 11 by index, so new inputs belong at the end.
    // The text with zero bytes is given its length, 37, because it would otherwise stop at the
    // first zero.
    const std::string inputs[] = {
        "",
        header,
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=dword:1\n",
        header + "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=dword:123456789\n\"y\"=dword:\n",
        header + "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=hex(\n\"y\"=hex(123456789):00\n\"z\"=hex(1:00\n",
        header + "[HKEY_LOCAL_MACHINE\\A]\n\"unterminated=\"x\n\"a\\qb\"=\"c\"\n@\n=\n",
        header + "[\n]\n[]\n[HKEY_LOCAL_MACHINE\\]\n[HKEY_LOCAL_MACHINE\\\\A]\n\"x\"=\"y\"\n",
        header + "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=hex:00,\\\n",
        header + "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=hex:00,\\\n\\\n  01\n",
        header + std::string("[HKEY_LOCAL_MACHINE\\A\0B]\n\"n\0m\"=\"v\0w\"\n", 37),
        header + "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"\xC3\xA9t\xC3\xA9\"\n\"bad\"=\"\xFF\xFE\"\n",
        header + "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"1\"\n[hkey_local_machine\\a]\n\"x\"="
                 "\"2\"\n\"y\"=\"3\"\n",
    };
    // The first write may tidy the input, so the output is not compared with it. But parsing and
    // writing that output once more must give the same bytes, or a file would change with every
    // save.
    for (const std::string& input : inputs) {
        const RegistryDocument first = RegistryDocument::Parse("HKEY_LOCAL_MACHINE", input);
        const std::string written = first.Serialize();
        const std::string again =
            RegistryDocument::Parse("HKEY_LOCAL_MACHINE", written).Serialize();
        EXPECT_EQ(again, written) << "input:\n" << input;
    }
    // The two headers differ only in case and make one key. x is first "1" and then "2", so "2" is
    // kept, and y from the second part is found under the first as well.
    const RegistryDocument merged = RegistryDocument::Parse("HKEY_LOCAL_MACHINE", inputs[11]);
    ASSERT_NE(merged.FindValue("A", "x"), nullptr);
    EXPECT_EQ(merged.FindValue("A", "x")->data, "2\0"s) << "the later line wins";
    ASSERT_NE(merged.FindValue("a", "Y"), nullptr);
    const RegistryDocument accented = RegistryDocument::Parse("HKEY_LOCAL_MACHINE", inputs[10]);
    ASSERT_NE(accented.FindValue("A", "x"), nullptr);
    EXPECT_EQ(accented.FindValue("A", "x")->data, "\xE9t\xE9\0"s) << "UTF-8 text into ANSI";
    // The bytes FF FE are not valid UTF-8, so the line gives no value. It is still written back
    // byte for byte, as the next check shows.
    EXPECT_EQ(accented.FindValue("A", "bad"), nullptr);
    EXPECT_NE(accented.Serialize().find("\n\"bad\"=\"\xFF\xFE\"\n"), std::string::npos);
}

struct KeptLineCase {
    const char* name;
    std::string text;
};

// A line the store keeps unread and that asks for a continuation never takes up what is
// written after it: parse, write, parse reads the same values.
TEST(RegistryFile, KeptLinesNeverBecomeValues) {
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\Halvern\\SentrelEmailing]\n";
    // Every "Note" line ends in a backslash and so asks for another line, but none follows that
    // could complete it. In the third case the key's second section joins the first: if "  02"
    // were then written right after "Note", the next parse would read the bytes 01,02.
    const KeptLineCase cases[] = {
        {"cut at the end of a file without a final line break",
         header + key + "\"Server\"=\"mail\"\n\"Note\"=hex:01,02\\"},
        {"cut by a blank line", header + key + "\"Note\"=hex:01,\\\n\n  02\n"},
        {"cut by a section that joins an earlier one",
         header + key + "\"Note\"=hex:01,\\\n[HKEY_LOCAL_MACHINE\\Other]\n" + key + "  02\n"},
        {"cut by a line under a CR line end", header + key + "\"Note\"=hex:01,02\\\r\n\r\n"},
    };
    for (const KeptLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RegistryDocument first = RegistryDocument::Parse("HKEY_LOCAL_MACHINE", c.text);
        EXPECT_EQ(first.FindValue("Software\\Halvern\\SentrelEmailing", "Note"), nullptr);
        const std::string written = first.Serialize();
        const RegistryDocument second = RegistryDocument::Parse("HKEY_LOCAL_MACHINE", written);
        // The summaries show that the second parse found the same content, and the next check that
        // writing it again changes nothing.
        EXPECT_EQ(second.Summary(), first.Summary()) << written;
        EXPECT_EQ(second.Serialize(), written);

        // The same through the registry functions: an unrelated save invents nothing.
        RegistryPrefix prefix;
        // A new prefix in each round keeps the value saved for one case out of the next.
        WriteText(prefix.machineFile(), c.text);
        // In the case without a final line break, the new value could end up on the line after the
        // backslash, or on the same line, unless the store keeps them apart.
        ASSERT_EQ(SetMachineValue(kKey, "Account", REG_SZ, "lab"), ERROR_SUCCESS);
        DWORD type = 0;
        std::string data;
        EXPECT_EQ(QueryMachineValue(kKey, "Note", type, data), ERROR_FILE_NOT_FOUND)
            << ReadText(prefix.machineFile());
    }

    // A value deleted from between a kept line and the next leaves them apart.
    RegistryDocument document = RegistryDocument::Parse(
        "HKEY_LOCAL_MACHINE", header + "[HKEY_LOCAL_MACHINE\\A]\n\"Note\"=hex:01,\\\n"
                                       "\"B\"=dword:00000001\n  02\n");
    // The B line is all that stands between the open "Note" line and "  02". Once it is deleted
    // the two would be neighbours and would read as hex:01,02 if the writer did not separate them.
    ASSERT_TRUE(document.DeleteValue("A", "B"));
    const RegistryDocument reread =
        RegistryDocument::Parse("HKEY_LOCAL_MACHINE", document.Serialize());
    EXPECT_EQ(reread.FindValue("A", "Note"), nullptr) << document.Serialize();
    EXPECT_EQ(reread.Summary(), document.Summary());
}

TEST(RegistryFile, WritersInOtherProcessesLoseNothing) {
    RegistryPrefix prefix;
    ASSERT_EQ(SetMachineValue(kKey, "Before", REG_SZ, "parent"), ERROR_SUCCESS);
    DWORD type = 0;
    std::string data;
    // The children inherit this cached copy through fork. A child that saved from it without
    // reading the file again would drop what the others had written, and a parent that trusted it
    // would miss all 100 new values.
    ASSERT_EQ(QueryMachineValue(kKey, "Before", type, data), ERROR_SUCCESS); // cached here

    constexpr int kWriters = 4;
    constexpr int kValuesEach = 25;
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child counts its failures and goes on, so one failed write does not hide the rest.
        // It ends with _exit, so the parent's copy of the prefix is the only one whose destructor
        // runs.
        if (pid == 0) {
            int failures = 0;
            for (int i = 0; i < kValuesEach; ++i) {
                const std::string name = "W" + std::to_string(writer) + "_" + std::to_string(i);
                if (SetMachineValue(kKey, name.c_str(), REG_SZ, name) != ERROR_SUCCESS)
                    ++failures;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    // The parent waits for all writers first, since a value still to be written would otherwise
    // count as lost.
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kValuesEach; ++i) {
            const std::string name = "W" + std::to_string(writer) + "_" + std::to_string(i);
            ASSERT_EQ(QueryMachineValue(kKey, name.c_str(), type, data), ERROR_SUCCESS) << name;
            EXPECT_EQ(data, name);
        }
    }
    // The value from before the fork must survive too: no writer may have started from an empty
    // store.
    ASSERT_EQ(QueryMachineValue(kKey, "Before", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, "parent");
}

TEST(RegistryFile, ChangeByAnotherProcessIsSeenAtOnce) {
    RegistryPrefix prefix;
    ASSERT_EQ(SetMachineValue(kKey, "Server", REG_SZ, "one"), ERROR_SUCCESS);
    DWORD type = 0;
    std::string data;
    // Loads the store into this process, so that the later query has an old copy it must not use.
    ASSERT_EQ(QueryMachineValue(kKey, "Server", type, data), ERROR_SUCCESS);
    // Same size, written within the same clock tick as far as the file system can tell.
    const std::string text = ReadText(prefix.machineFile());
    std::string changed = text;
    // The value is stored as hex bytes: 6f,6e,65 is "one" and 74,77,6f is "two". Both texts have 8
    // characters, so the file size stays the same. If the store wrote the value in another form,
    // find would give npos and replace would throw.
    changed.replace(changed.find("6f,6e,65"), 8, "74,77,6f");
    WriteText(prefix.machineFile(), changed);
    ASSERT_EQ(QueryMachineValue(kKey, "Server", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, "two");
}

TEST(RegistryFile, FailedWriteReportsItAndChangesNothing) {
    RegistryPrefix prefix;
    // The store's name taken by a folder: it can be neither read nor replaced.
    std::filesystem::create_directory(prefix.machineFile());
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(std::filesystem::is_directory(prefix.machineFile()));
    // The folder must stay empty as well: nothing may have been written inside it on the way to
    // the error.
    EXPECT_TRUE(std::filesystem::is_empty(prefix.machineFile()));

    // A store file that cannot be read is never replaced by what little the process knows.
    std::filesystem::remove(prefix.machineFile());
    ASSERT_EQ(SetMachineValue(kKey, "Account", REG_SZ, "abc"), ERROR_SUCCESS);
    const std::string before = ReadText(prefix.machineFile());
    // 65 MiB of ';' after valid content, so it is the size that makes the store refuse to read the
    // file.
    std::string tooLarge(65 * 1024 * 1024, ';');
    WriteText(prefix.machineFile(), before + tooLarge);
    // Had the failed read been taken for an empty store, this save would replace the file with a
    // few lines and lose "Account". Comparing the size is enough to show that the file was left
    // alone.
    EXPECT_NE(SetMachineValue(kKey, "Server", REG_SZ, "x"), ERROR_SUCCESS);
    EXPECT_EQ(std::filesystem::file_size(prefix.machineFile()), before.size() + tooLarge.size());
}

} // namespace
} // namespace pendrake::storage
