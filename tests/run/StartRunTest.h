#pragma once

// What the start-run and user-process tests share: a prefix of their own (settings file and
// security file), a resource scope opened as the host opens one, the scripted user, and a look
// at the start-run dialog's private list operations.

#include "run/SampleExecuteDlg.h"
#include "run/StartRunIds.h"

#include "host/standins/SecuritySettings.h"
#include "module/PendrakeResource.h"
#include "tests/support/RecordLookup.h"
#include "tests/support/TempPrefix.h"
#include "ui/headless/HeadlessView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Reaches the list operations of CSampleExecuteDlg, which is a friend of it.
class CSampleExecuteDlgProbe {
public:
    static int ItemUpdate(CSampleExecuteDlg& dialog, int index, DWORD code, bool read) {
        return dialog.ProcListItemUpdate(index, code, read);
    }
};

namespace pendrake::test {

// The security stand-in's answers for one test.
struct StartRunSecurity {
    bool enabled = false;
    bool acquire = true;     // right 2002
    bool moveSamples = true; // right 3402
    bool scheduling = true;  // right 2011
};

// The headless view, with one step of the test run inside the first dialog's modal loop
// before the script's steps.
class StartRunView : public pendrake::headless::HeadlessView {
public:
    StartRunView(pendrake::headless::Script script, std::function<void(HWND)> hook)
        : HeadlessView(std::move(script)), m_hook(std::move(hook)) {}
    void RunModalLoop(HWND dialog) override {
        if (m_hook) {
            const auto hook = std::move(m_hook);
            m_hook = nullptr;
            hook(dialog);
        }
        HeadlessView::RunModalLoop(dialog);
    }

private:
    std::function<void(HWND)> m_hook;
};

class StartRunTest : public ::testing::Test {
protected:
    StartRunTest();
    ~StartRunTest() override;

    void SetSecurity(const StartRunSecurity& security);
    // CORVANTA.INI in the working folder, as a whole text.
    void WriteSettings(const std::string& text);
    std::string SettingsText() const;
    bool SettingsFileExists() const;
    // The value of `key` in `section` of CORVANTA.INI; "<none>" when it is not there.
    std::string SettingsValue(const std::string& section, const std::string& key) const;
    // The keys of `section` in the order the file holds them.
    std::vector<std::string> SettingsKeys(const std::string& section) const;

    // Runs the dialog modally under the script and answers the record; `inside` runs in the
    // first dialog's modal loop before the script's steps.
    pendrake::headless::Record Run(CDialog& dialog, pendrake::headless::DialogScript script,
                                   INT_PTR& result, std::function<void(HWND)> inside = {});

    TempPrefix prefix;
    CPendrakeResource scope; // opened after the prefix, so it points at its CORVANTA.INI
};

// The texts of the process list's items, and their process codes.
std::vector<std::string>
ProcessItemTexts(const std::vector<pendrake::headless::ControlState>& controls);
std::vector<unsigned long long>
ProcessItemCodes(const std::vector<pendrake::headless::ControlState>& controls);

} // namespace pendrake::test
