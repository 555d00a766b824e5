// The "Email Configuration" dialog: the registry values it writes (names, types, byte counts),
// the password's stored form, loading back, the login controls, and a store that may not be
// written.

#include "run/SentrelEmailSetupDlg.h"

#include "run/RealtimeQCDlg.h"

#include "module/PendrakeResource.h"
#include "platform/base/LastError.h"
#include "platform/storage/Registry.h"
#include "tests/support/RecordLookup.h"
#include "tests/support/TempPrefix.h"
#include "ui/headless/HeadlessView.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

namespace {

using pendrake::headless::ControlState;
using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::RecordEntry;
using pendrake::headless::Script;
using pendrake::test::ControlOf;

// The helpers below open this key under HKEY_LOCAL_MACHINE, where the dialog keeps its settings.
constexpr const char* kKey = "Software\\Halvern\\SentrelEmailing";
constexpr int kTemplate = 9025;

// The bytes are kept raw, with their count, so a terminating or embedded zero shows up in a
// comparison instead of ending the text.
struct StoredValue {
    DWORD type = REG_NONE;
    std::string bytes;
};

// The helpers read and write the registry directly, beside the dialog's own load and save. A test
// can therefore check the stored bytes themselves, and not merely that saving and loading agree
// with each other.
class EmailSetupDialogTest : public pendrake::test::PrefixTest {
protected:
    // Asks twice: first without a buffer for type and size, then for the data. A missing key, a
    // missing value and a failed read all give nullopt, while a stored value of zero bytes gives a
    // result with empty bytes.
    std::optional<StoredValue> Stored(const char* name) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return std::nullopt;
        StoredValue value;
        DWORD size = 0;
        std::optional<StoredValue> result;
        if (RegQueryValueEx(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
            value.bytes.assign(size, '\0');
            BYTE none = 0;
            // A null data pointer would mean a size query, so an empty value gets the address of a
            // spare byte. The size passed is 0 then, so there is no room to write into it.
            BYTE* data = size > 0 ? reinterpret_cast<BYTE*>(value.bytes.data()) : &none;
            if (RegQueryValueEx(key, name, nullptr, &value.type, data, &size) == ERROR_SUCCESS)
                result = value;
        }
        RegCloseKey(key);
        return result;
    }
    // Creates the key if needed and stores the bytes as given, without matching the count to the
    // type, so a test can store a REG_DWORD of 2 bytes. A failed ASSERT returns from this helper
    // only; the calling test goes on.
    void Store(const char* name, DWORD type, const std::string& bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // Runs the dialog; the entry is a copy, so it outlives the view.
    std::optional<RecordEntry> RunDialog(CSentrelEmailSetupDlg& dialog, DialogScript steps,
                                         INT_PTR expected = IDOK) {
        Script script;
        script.Dialog(std::move(steps));
        HeadlessView view(std::move(script));
        // The view is a local and is registered by address, so it must be unregistered before this
        // function returns. Otherwise a later dialog would use a dangling pointer.
        pendrake::window::SetDialogView(&view);
        const INT_PTR result = dialog.DoModal();
        pendrake::window::SetDialogView(nullptr);
        EXPECT_EQ(result, expected);
        // Errors the script run put in the record fail the test here, so the callers need not look
        // for them.
        EXPECT_FALSE(view.GetRecord().HasErrors())
            << testing::PrintToString(view.GetRecord().Errors());
        // The view ends with this call, so the JSON is copied to the fixture for tests that search
        // it afterwards.
        recordJson = pendrake::headless::RecordToJson(view.GetRecord());
        const auto dialogs = view.GetRecord().Dialogs();
        // With no recorded dialog there is nothing to copy. Callers that use the entry assert it
        // before they dereference it.
        if (dialogs.empty())
            return std::nullopt;
        return *dialogs.front();
    }

    CPendrakeResource scope;
    // Holds the record of the latest RunDialog call; the next call replaces it.
    std::string recordJson;
};

TEST_F(EmailSetupDialogTest, NewKeyIsCreatedAndTheDialogStartsEmpty) {
    ASSERT_FALSE(Stored("Server"));
    CSentrelEmailSetupDlg dialog;
    dialog.LoadSettings();
    // RegOpenKeyEx does not create keys, so its success shows that LoadSettings did.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key), ERROR_SUCCESS)
        << "loading creates the key";
    RegCloseKey(key);

    const auto entry = RunDialog(
        dialog, DialogScript(kTemplate).ExpectCaption("Email Configuration").Click(IDCANCEL),
        IDCANCEL);
    ASSERT_TRUE(entry);
    const auto& opened = entry->opened;
    // The edit boxes: 9037 server, 9038 domain, 9039 address list, 9040 system name, 9042 account,
    // 9043 password, 9049 sender address. Of the check boxes below, 9041 allows address editing
    // and 9046 switches the login on.
    for (const int id : {9037, 9038, 9039, 9040, 9042, 9043, 9049})
        EXPECT_EQ(ControlOf(opened, id).text, "") << id;
    EXPECT_EQ(ControlOf(opened, 9041).check, 0);
    EXPECT_EQ(ControlOf(opened, 9046).check, 0);
    EXPECT_FALSE(ControlOf(opened, 9042).enabled);
    EXPECT_FALSE(ControlOf(opened, 9043).enabled);
    EXPECT_TRUE(ControlOf(opened, 9038).enabled) << "the domain is not part of the login rule";
    EXPECT_NE(ControlOf(opened, 9043).style & ES_PASSWORD, 0u);
    EXPECT_EQ(ControlOf(opened, 9046).text, "Username and Password Login required?");
    EXPECT_EQ(ControlOf(opened, 9041).text, "Allow editing of addresses");
    EXPECT_FALSE(Stored("Server")) << "cancel writes nothing";
}

// Covers both directions: the first dialog starts with the login off and ticks it, the second
// starts with it on and unticks it. Unticking disables the two boxes but must not clear what they
// hold.
TEST_F(EmailSetupDialogTest, LoginControlsFollowTheCheckBoxAndKeepTheirTexts) {
    CSentrelEmailSetupDlg ticked;
    const auto tick = RunDialog(
        ticked,
        DialogScript(kTemplate).Click(9046).Type(9042, "lab").Type(9043, "s3cret").Click(IDOK));
    ASSERT_TRUE(tick);
    EXPECT_TRUE(ControlOf(tick->closed, 9042).enabled);
    EXPECT_TRUE(ControlOf(tick->closed, 9043).enabled);
    EXPECT_EQ(ticked.m_bAllowLogin, 1);

    CSentrelEmailSetupDlg unticked;
    unticked.m_strAccount = "lab";
    unticked.m_strPassword = "s3cret";
    unticked.m_bAllowLogin = 1;
    const auto untick = RunDialog(unticked, DialogScript(kTemplate).Click(9046).Click(IDOK));
    ASSERT_TRUE(untick);
    // The opened state comes from before the script's steps and the closed state from after them,
    // so one run shows the box on both sides of the click.
    EXPECT_TRUE(ControlOf(untick->opened, 9042).enabled);
    EXPECT_FALSE(ControlOf(untick->closed, 9042).enabled);
    EXPECT_FALSE(ControlOf(untick->closed, 9043).enabled);
    EXPECT_EQ(unticked.m_bAllowLogin, 0);
    EXPECT_EQ(unticked.m_strAccount, "lab");
    EXPECT_EQ(unticked.m_strPassword, "s3cret");
    unticked.SaveSettings();
    EXPECT_EQ(Stored("Account")->bytes, "lab");
    // The scrambling works byte by byte and keeps the length, so the six characters of the
    // password give six bytes.
    EXPECT_EQ(Stored("Password")->bytes.size(), 6u) << "saved with the login off as well";
}

TEST_F(EmailSetupDialogTest, OnlyAStoredOneEnablesTheLogin) {
    // The rule is "equals 1", so any other stored number leaves account and password off.
    Store("AllowLogin", REG_DWORD, std::string("\2\0\0\0", 4));
    CSentrelEmailSetupDlg dialog;
    dialog.LoadSettings();
    // Loading keeps the number as stored and does not turn it into 0 or 1; the comparison with 1
    // matters for enabling the boxes.
    EXPECT_EQ(dialog.m_bAllowLogin, 2);
    const auto entry = RunDialog(dialog, DialogScript(kTemplate).Click(IDCANCEL), IDCANCEL);
    ASSERT_TRUE(entry);
    EXPECT_FALSE(ControlOf(entry->opened, 9042).enabled);
}

TEST_F(EmailSetupDialogTest, EveryValueIsStoredWithItsTypeAndByteCount) {
    CSentrelEmailSetupDlg dialog;
    const char* addresses = "qc@example.com\r\nlab@example.com";
    // The click on 9046 comes before the typing into 9042 and 9043, since those two are disabled
    // until the login is ticked.
    const auto entry = RunDialog(dialog, DialogScript(kTemplate)
                                             .Type(9040, "MS-07")
                                             .Type(9037, "mail.example.com")
                                             .Type(9038, "LAB")
                                             .Click(9046)
                                             .Type(9042, "qcsender")
                                             .Type(9043, "pw")
                                             .Type(9049, "ms07@example.com")
                                             .Type(9039, addresses)
                                             .Click(9041)
                                             .Click(IDOK));
    ASSERT_TRUE(entry);
    dialog.SaveSettings();

    struct Expected {
        const char* name;
        DWORD type;
        std::string bytes;
    };
    // Flags are four bytes, lowest first, so 1 is 01 00 00 00. In the password row the factor 2 is
    // the password's length: 0x70 + 0xE2 = 0x152 is stored as 0x52, and 0x77 + 0xC6 = 0x13D as
    // 0x3D.
    const Expected expected[] = {
        {"AllowAddressEdit", REG_DWORD, std::string("\1\0\0\0", 4)},
        {"Account", REG_SZ, "qcsender"},
        {"Domain", REG_SZ, "LAB"},
        {"EmailAddresses", REG_SZ, addresses},
        {"SMTPFromAddress", REG_SZ, "ms07@example.com"},
        {"Server", REG_SZ, "mail.example.com"},
        {"SystemName", REG_SZ, "MS-07"},
        {"AllowLogin", REG_DWORD, std::string("\1\0\0\0", 4)},
        // 'p' + 2·'q', 'w' + 2·'c' (mod 256): the account's first two bytes, twice each.
        {"Password", REG_SZ,
         std::string{static_cast<char>((0x70 + 2 * 0x71) & 0xFF),
                     static_cast<char>((0x77 + 2 * 0x63) & 0xFF)}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const auto value = Stored(e.name);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, e.type);
        EXPECT_EQ(value->bytes.size(), e.bytes.size()) << "no terminating zero";
        EXPECT_EQ(value->bytes, e.bytes);
    }

    // A fresh dialog object has none of the typed texts, so what it shows after loading must come
    // from the store.
    CSentrelEmailSetupDlg reloaded;
    reloaded.LoadSettings();
    EXPECT_EQ(reloaded.m_bAllowAddressEdit, 1);
    EXPECT_EQ(reloaded.m_bAllowLogin, 1);
    EXPECT_EQ(reloaded.m_strEmailAddresses, addresses);
    EXPECT_EQ(reloaded.m_strFromAddress, "ms07@example.com");
    EXPECT_EQ(reloaded.m_strAccount, "qcsender");
    EXPECT_EQ(reloaded.m_strDomain, "LAB");
    EXPECT_EQ(reloaded.m_strPassword, "pw");
    EXPECT_EQ(reloaded.m_strServer, "mail.example.com");
    EXPECT_EQ(reloaded.m_strSystemName, "MS-07");
}

// The stored byte i is password byte i plus the password's length times account byte i, modulo
// 256, with the account starting over when it is shorter. Loading subtracts the same amount, and
// it can do so because the stored form has the password's length.
struct ScrambleCase {
    const char* what;
    std::string password;
    std::string account;
    std::string stored;
};

TEST_F(EmailSetupDialogTest, PasswordIsStoredScrambledWithTheAccountAndLoadsBack) {
    // For "abcd" with "xy" the length is 4: 0x61 + 4·0x78 = 0x241 gives 'A', 0x62 + 4·0x79 = 0x246
    // gives 'F', then 'x' comes round again for 'C' and 'y' for 'H'. In the zero-byte row 0x9C +
    // 2·0x32 = 0x100 gives 0. That row's password is split into two literals because the 'b' would
    // otherwise be read as part of the hex escape.
    const ScrambleCase cases[] = {
        {"one byte: p + k", "A", "k", "\xAC"},
        {"one byte wraps modulo 256", "\xF0", "\x20", "\x10"},
        {"length multiplies the key byte", "abc", "\x02", "ghi"},
        {"key bytes cycle", "abcd", "xy", "AFCH"},
        {"key longer than the password", "ab", "xyz", "\x51\x54"},
        {"empty key counts as a zero byte", "pw", "", "pw"},
        {"empty password is stored empty", "", "lab", ""},
        // A scrambled byte of zero: the whole stored value is decoded, so it loads back.
        {"scrambled form with a zero byte",
         "\x9C"
         "b",
         "2", std::string("\0\xC6", 2)},
        {"a length of 256 multiplies by 0", std::string(256, 'x'), "key", std::string(256, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSentrelEmailSetupDlg dialog;
        dialog.m_strAccount = CString(c.account);
        dialog.m_strPassword = CString(c.password);
        dialog.SaveSettings();
        const auto value = Stored("Password");
        // An empty password must still leave a value behind, one of zero bytes; a missing value
        // stops the test here.
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(value->bytes, c.stored);

        // This object starts without the account, so LoadSettings has to decode with the account
        // it finds in the store.
        CSentrelEmailSetupDlg reloaded;
        reloaded.LoadSettings();
        EXPECT_EQ(reloaded.m_strAccount, CString(c.account));
        EXPECT_EQ(reloaded.m_strPassword.str(), c.password);
    }
}

// The account is the key, so the forms differ from the first byte on. 'S' is 0x53 and the length
// 13: with 'a' the sum is 0x53 + 13·0x61 = 0x540, stored as 0x40, and with 'b' it is 0x54D, stored
// as 0x4D.
TEST_F(EmailSetupDialogTest, TwoAccountsGiveTwoStoredFormsOfOnePassword) {
    std::string stored[2];
    const char* accounts[] = {"alice", "bob"};
    for (int i = 0; i < 2; ++i) {
        CSentrelEmailSetupDlg dialog;
        dialog.m_strAccount = accounts[i];
        dialog.m_strPassword = "Same-Password";
        dialog.SaveSettings();
        // Both rounds save to the same key, so the second overwrites the first. The copy taken
        // here is what allows the comparison after the loop.
        stored[i] = Stored("Password")->bytes;
        EXPECT_EQ(stored[i].size(), 13u);

        CSentrelEmailSetupDlg reloaded;
        reloaded.LoadSettings();
        EXPECT_EQ(reloaded.m_strAccount, accounts[i]);
        EXPECT_EQ(reloaded.m_strPassword, "Same-Password");
    }
    EXPECT_NE(stored[0], stored[1]);
    EXPECT_NE(stored[0], "Same-Password");
}

// Removing the stored account leaves the password scrambled with "lab", as the bytes 0x48 0x39. An
// empty account counts as zero and would give "H9" back, so reading "pw" proves that the field's
// account was used.
TEST_F(EmailSetupDialogTest, WithoutAStoredAccountThePasswordDecodesWithTheFieldsAccount) {
    CSentrelEmailSetupDlg writer;
    writer.m_strAccount = "lab";
    writer.m_strPassword = "pw";
    writer.SaveSettings();
    HKEY key = nullptr;
    // The key exists by now, so RegCreateKey just opens it, with the access needed to delete a
    // value.
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValue(key, "Account"), ERROR_SUCCESS);
    RegCloseKey(key);

    CSentrelEmailSetupDlg reader;
    reader.m_strAccount = "lab";
    reader.LoadSettings();
    EXPECT_EQ(reader.m_strAccount, "lab") << "an absent value keeps its field";
    EXPECT_EQ(reader.m_strPassword, "pw");
}

// The name decides which of the last two members is compared: the flag for the two Allow values,
// the text for the others. The member not compared is left at 0 or empty.
struct LoadCase {
    const char* what;
    const char* name;
    DWORD type;
    std::string bytes;
    int flag;         // for the flags
    std::string text; // for the texts
};

TEST_F(EmailSetupDialogTest, StoredValuesOfOtherSizesLoadWithoutLoss) {
    // The piece is 21 bytes long, so the loop stops after 29 rounds at 609 bytes, well past the
    // 259 named in the case below.
    std::string longList;
    while (longList.size() < 600)
        longList += "someone@example.com; ";
    // Flags are read lowest byte first from at most four bytes, whatever the stored type: 2A 00 00
    // 00 is 42, 01 01 is 0x101, and the four FF bytes of the eight-byte value are ignored. No
    // bytes at all count as 0.
    const LoadCase cases[] = {
        {"flag of 4 bytes", "AllowAddressEdit", REG_DWORD, std::string("\x2A\0\0\0", 4), 42, ""},
        {"flag of 2 bytes, zero-extended", "AllowAddressEdit", REG_DWORD, "\x01\x01", 0x101, ""},
        {"flag of 8 bytes, first 4 count", "AllowLogin", REG_BINARY,
         std::string("\1\0\0\0\xFF\xFF\xFF\xFF", 8), 1, ""},
        {"flag of 0 bytes", "AllowLogin", REG_DWORD, "", 0, ""},
        {"text with a terminating zero", "Server", REG_SZ, std::string("mail\0", 5), 0, "mail"},
        {"text longer than 259 bytes", "EmailAddresses", REG_SZ, longList, 0, longList},
        {"empty text", "SystemName", REG_SZ, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Values from earlier rows stay in the store, so each row checks just the field of the
        // value it has written itself.
        Store(c.name, c.type, c.bytes);
        CSentrelEmailSetupDlg dialog;
        // None of the rows expects -1 or "before". As an absent value leaves its field alone,
        // these starting values show that an empty stored value was really loaded, as 0 or as an
        // empty text, and not skipped.
        dialog.m_bAllowAddressEdit = -1;
        dialog.m_bAllowLogin = -1;
        dialog.m_strServer = "before";
        dialog.m_strSystemName = "before";
        dialog.LoadSettings();
        // A std::string makes the comparisons below compare characters; two const char pointers
        // would be compared by address.
        const std::string name = c.name;
        if (name == "AllowAddressEdit")
            EXPECT_EQ(dialog.m_bAllowAddressEdit, c.flag);
        else if (name == "AllowLogin")
            EXPECT_EQ(dialog.m_bAllowLogin, c.flag);
        else if (name == "Server")
            EXPECT_EQ(dialog.m_strServer.str(), c.text);
        else if (name == "EmailAddresses")
            EXPECT_EQ(dialog.m_strEmailAddresses.str(), c.text);
        else
            EXPECT_EQ(dialog.m_strSystemName.str(), c.text);
    }
}

TEST_F(EmailSetupDialogTest, AbsentValuesKeepTheFields) {
    CSentrelEmailSetupDlg dialog;
    dialog.m_strServer = "kept.example.com";
    dialog.m_bAllowLogin = 1;
    // Storing one value makes the key exist, so the test is about values missing from a key that
    // can be opened. It also shows that the present value is loaded while the others keep their
    // fields.
    Store("Domain", REG_SZ, "LAB");
    dialog.LoadSettings();
    EXPECT_EQ(dialog.m_strServer, "kept.example.com");
    EXPECT_EQ(dialog.m_bAllowLogin, 1);
    EXPECT_EQ(dialog.m_strDomain, "LAB");
}

TEST_F(EmailSetupDialogTest, AStoreThatMayNotBeWrittenChangesNothingAndNothingBreaks) {
    CSentrelEmailSetupDlg first;
    first.m_strServer = "mail.example.com";
    first.m_strAccount = "lab";
    first.m_strPassword = "pw";
    first.SaveSettings();
    // A save that works leaves success as the last error, the counterpart to the refused save
    // further down.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    const auto file = pendrake::storage::RegistryFilePath(HKEY_LOCAL_MACHINE);
    const std::string before = pendrake::test::ReadTextFile(file);
    // An empty text here would let the later comparison of the file's contents pass without
    // proving anything.
    ASSERT_FALSE(before.empty());
    // From here on the registry file has no write permission; reading stays possible, as the load
    // below needs.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    CSentrelEmailSetupDlg dialog;
    dialog.LoadSettings();
    EXPECT_EQ(dialog.m_strPassword, "pw") << "a read-only store still reads";
    RunDialog(dialog, DialogScript(kTemplate).Type(9037, "other.example.com").Click(IDOK));
    dialog.SaveSettings();
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "the caller is told";
    // The refusal is checked twice: the file still has the same contents, and the value read
    // through the registry functions is still the old one.
    EXPECT_EQ(pendrake::test::ReadTextFile(file), before);
    EXPECT_EQ(Stored("Server")->bytes, "mail.example.com");
}

TEST_F(EmailSetupDialogTest, AStoreWithoutTheKeyThatMayNotBeWrittenReadsNothing) {
    // Here it is the directory that loses its write permission, so no registry file can be created
    // in it. Loading meets this too, because it tries to create the key.
    ASSERT_EQ(::chmod(prefix.Path().c_str(), 0555), 0);
    CSentrelEmailSetupDlg dialog;
    dialog.m_strServer = "kept";
    dialog.LoadSettings();
    dialog.SaveSettings();
    // The last error is read straight after SaveSettings, before other registry calls can change
    // it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(dialog.m_strServer, "kept");
    EXPECT_FALSE(Stored("Server"));
    ::chmod(prefix.Path().c_str(), 0755);
}

TEST_F(EmailSetupDialogTest, ThePasswordNeverReachesTheRecord) {
    CSentrelEmailSetupDlg dialog;
    dialog.m_bAllowLogin = 1;
    // The loaded and the typed password both contain "Secret", so the one search below covers the
    // two of them.
    dialog.m_strPassword = "Loaded-Secret";
    // The login flag set above enables the password box, which the script needs for typing.
    RunDialog(dialog, DialogScript(kTemplate).Type(9043, "Typed-Secret").Click(IDOK));
    EXPECT_EQ(dialog.m_strPassword, "Typed-Secret");
    EXPECT_EQ(recordJson.find("Secret"), std::string::npos) << recordJson;
    EXPECT_NE(recordJson.find("********"), std::string::npos) << "shown masked";
}

// The two dialogs share no object: the list and the switch reach the QC setup through the
// registry, so the configuration must be saved before the setup is created and run.
TEST_F(EmailSetupDialogTest, TheQcSetupShowsTheListAndSwitchAsConfigured) {
    CSentrelEmailSetupDlg configuration;
    configuration.m_strEmailAddresses = "qc@example.com\r\nlab@example.com";
    configuration.m_bAllowAddressEdit = 1;
    configuration.SaveSettings();

    CRealtimeQCDlg setup(0, "", "Run");
    Script script;
    script.Dialog(DialogScript(9024).Click(IDOK));
    // RunDialog takes the email dialog, so the view is set up by hand here, with the same rule:
    // unregister it before it goes out of scope.
    HeadlessView view(std::move(script));
    pendrake::window::SetDialogView(&view);
    EXPECT_EQ(setup.DoModal(), IDOK);
    pendrake::window::SetDialogView(nullptr);
    const auto dialogs = view.GetRecord().Dialogs();
    // Exactly one dialog must have been recorded; the assertion also guards the index 0 used
    // below.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(ControlOf(dialogs[0]->opened, 9045).text, "qc@example.com\r\nlab@example.com");
    // The box is open for editing because the saved switch is 1.
    EXPECT_TRUE(ControlOf(dialogs[0]->opened, 9045).enabled);
    EXPECT_EQ(ControlOf(dialogs[0]->opened, 9044).text, "Default Email Addresses:");
}

} // namespace
