// The start-run dialog's settings: the thirteen keys LoadSettings reads with their defaults,
// the eleven OnOK writes, and what Cancel leaves alone.

#include "StartRunTest.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::run;

using StartRunSettings = StartRunTest;

// Drives CSampleExecuteDlg against a settings file in the fixture's own prefix. The tests seed
// that file with WriteSettings or leave it absent, call LoadSettings, run the dialog under a
// script where OK or Cancel matters, then compare fields or read the file back. LoadSettings also
// sets the section that OK later saves to, so a test that expects its save in [Run] calls it
// before Run. This first test sets the two availability flags to 1 beforehand, so their 0
// afterwards shows that loading clears them.
TEST_F(StartRunSettings, WithoutAFileLoadSettingsGivesTheDefaults) {
    CSampleExecuteDlg dialog;
    dialog.m_bUploadAvailable = 1; // the host sets these after LoadSettings, not before
    dialog.m_bPSDAvailable = 1;
    dialog.LoadSettings("Run");
    EXPECT_EQ(dialog.m_bAcquire, 1);
    for (const int flag :
         {dialog.m_bProcess, dialog.m_bQuantify, dialog.m_bProfile, dialog.m_bEnablePreRun,
          dialog.m_bEnablePostRun, dialog.m_bUpload, dialog.m_bPSDMaldi, dialog.m_bRealtimeQC,
          dialog.m_bUploadAvailable, dialog.m_bPSDAvailable})
        EXPECT_EQ(flag, 0);
    EXPECT_STREQ(dialog.m_strPreRunProcess, "");
    EXPECT_STREQ(dialog.m_strPostRunProcess, "");
    EXPECT_STREQ(dialog.m_strPreRunName, "Pre-Run");
    EXPECT_STREQ(dialog.m_strPostRunName, "Post-Run");
    EXPECT_STREQ(dialog.m_strSection, "Run");
}

TEST_F(StartRunSettings, LoadSettingsReadsEachKeyOfItsSection) {
    // Each value under [Run] differs from its default (Acquire 0 against 1, the other flags 1
    // against 0), so a key that was not read would show. PreRunName=Wrong would show a read from
    // the wrong section.
    WriteSettings("[Other]\nAcquire=0\nPreRunName=Wrong\n"
                  "[Run]\nAcquire=0\nProcess=1\nDoQuantify=1\nDoProfile=1\nEnable PreRun=1\n"
                  "Enable PostRun=1\nPreRun=C:\\Tools\\wash.exe\nPreRunName=Wash\n"
                  "PostRun=C:\\Tools\\report.exe\nPostRunName=Report\nDoUpload=1\n"
                  "DoPSDMaldi=1\nDoRealtimeQC=1\n");
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("run"); // section names ignore case
    EXPECT_EQ(dialog.m_bAcquire, 0);
    for (const int flag :
         {dialog.m_bProcess, dialog.m_bQuantify, dialog.m_bProfile, dialog.m_bEnablePreRun,
          dialog.m_bEnablePostRun, dialog.m_bUpload, dialog.m_bPSDMaldi, dialog.m_bRealtimeQC})
        EXPECT_EQ(flag, 1);
    EXPECT_STREQ(dialog.m_strPreRunProcess, "C:\\Tools\\wash.exe");
    EXPECT_STREQ(dialog.m_strPreRunName, "Wash");
    EXPECT_STREQ(dialog.m_strPostRunProcess, "C:\\Tools\\report.exe");
    EXPECT_STREQ(dialog.m_strPostRunName, "Report");
    // Neither the sample range nor the scheduling flags come from the file.
    EXPECT_EQ(dialog.m_nFromSample, 0);
    EXPECT_EQ(dialog.m_nToSample, 0);
    EXPECT_EQ(dialog.m_bPriority, 0);
}

// A null section must leave the fields alone: Acquire stays 0 where a load would default it to 1,
// and m_bUploadAvailable keeps the 1 that a load clears.
TEST_F(StartRunSettings, WithoutASectionLoadSettingsChangesNothing) {
    WriteSettings("[Run]\nAcquire=0\n");
    CSampleExecuteDlg dialog;
    dialog.m_bUploadAvailable = 1;
    dialog.LoadSettings(nullptr);
    EXPECT_EQ(dialog.m_bAcquire, 0); // as constructed
    EXPECT_EQ(dialog.m_bUploadAvailable, 1);
    EXPECT_STREQ(dialog.m_strPreRunName, "");
    EXPECT_STREQ(dialog.m_strSection, "");
}

TEST_F(StartRunSettings, OkWritesTheElevenKeysInOrder) {
    // Process and PreRun are seeded too, out of the saved order, to show that a key already in the
    // file is rewritten in its place and only missing ones are appended: they stay third and
    // fourth, ahead of Acquire.
    WriteSettings("[Run]\nPreRunName=Wash\nPostRunName=Report\nProcess=1\nPreRun=C:\\w.exe\n");
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Run");
    // From and To start at 0, which OK refuses, so a save needs a range within 1 to 10000.
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 12;
    // Priority has no key in the file; the exact key list below would show one.
    dialog.m_bPriority = 1;
    dialog.m_bRealtimeQC = 1;
    INT_PTR result = 0;
    // The list item carries the PostRunName loaded from the file; ticking it is what turns Enable
    // PostRun to 1.
    const Record record = Run(
        dialog, DialogScript(kSampleExecuteTemplate).Toggle(kIdProcessList, "Report").Click(IDOK),
        result);
    ASSERT_EQ(result, IDOK);
    EXPECT_FALSE(record.HasErrors());
    // The names were there before and stay as they were; the rest follows in the saved order.
    const std::vector<std::string> expected = {
        "PreRunName", "PostRunName", "Process",       "PreRun",         "Acquire",
        "DoQuantify", "DoProfile",   "Enable PreRun", "Enable PostRun", "PostRun",
        "DoUpload",   "DoPSDMaldi",  "DoRealtimeQC"};
    EXPECT_EQ(SettingsKeys("Run"), expected);
    const std::pair<const char*, const char*> values[] = {
        {"Acquire", "1"},         {"Process", "1"},       {"DoQuantify", "0"},
        {"DoProfile", "0"},       {"Enable PreRun", "0"}, {"Enable PostRun", "1"},
        {"PreRun", "C:\\w.exe"},  {"PostRun", ""},        {"DoUpload", "0"},
        {"DoPSDMaldi", "0"},      {"DoRealtimeQC", "1"},  {"PreRunName", "Wash"},
        {"PostRunName", "Report"}};
    for (const auto& [key, value] : values)
        EXPECT_EQ(SettingsValue("Run", key), value) << key;
}

TEST_F(StartRunSettings, OkWithoutLoadSettingsSavesUnderTheEmptySection) {
    // m_strSection is empty, not null, so OK saves: into a section named "" ("[]"), which is
    // not the lines above the first section header.
    WriteSettings("Acquire=7\n[Run]\nAcquire=0\n");
    CSampleExecuteDlg dialog;
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 1;
    dialog.m_bAcquire = 1;
    INT_PTR result = 0;
    const Record record = Run(dialog, DialogScript(kSampleExecuteTemplate).Click(IDOK), result);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(record.HasErrors());
    // rfind from position 0 can match only at the start, so this asserts a prefix: the old text is
    // unchanged and the new section comes after it.
    EXPECT_EQ(SettingsText().rfind("Acquire=7\n[Run]\nAcquire=0\n[]\n", 0), 0u) << SettingsText();
    EXPECT_EQ(SettingsValue("", "Acquire"), "1");
    EXPECT_EQ(SettingsValue("Run", "Acquire"), "0");
    EXPECT_EQ(SettingsKeys("").size(), 11u);
}

TEST_F(StartRunSettings, CancelSavesNothing) {
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Run");
    // A valid range leaves Cancel as the only reason that nothing is saved.
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 1;
    INT_PTR result = 0;
    const Record record = Run(dialog,
                              DialogScript(kSampleExecuteTemplate)
                                  .Toggle(kIdProcessList, "Auto Process Samples")
                                  .Click(IDCANCEL),
                              result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(record.HasErrors());
    // No file may exist at all, so LoadSettings must not create one to hold its defaults either.
    EXPECT_FALSE(SettingsFileExists()) << SettingsText();
}

} // namespace
} // namespace pendrake::test
