/*
 * Prepares the files the dialogs depend on, runs a dialog under the scripted user and reads the
 * outcome back. Settings are written as one text below the test's prefix and parsed again on each
 * query, so a query after a run sees what the dialog saved. Security answers take the same route,
 * through a small file in the prefix. Tests therefore write their files first, load or run the
 * dialog next, and query last. The functions at the end pull the process list out of a recorded
 * snapshot.
 */
#include "StartRunTest.h"

#include <fstream>
#include <sstream>

namespace pendrake::test {

namespace {

constexpr const char* kSettingsPath = "Corvanta/CORVANTA.INI";

// Text of blanks alone gives an empty string. Carriage returns count as blanks, so files with
// either line ending parse alike.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Lines "key=value" of one section, in file order.
std::vector<std::pair<std::string, std::string>> SectionEntries(const std::string& text,
                                                                const std::string& section) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::istringstream lines(text);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (!line.empty() && line.front() == '[') {
            // A header opens or ends the section by exact, case-sensitive match; if the section
            // occurs twice, the entries of both parts are joined.
            inSection = line == "[" + section + "]";
            continue;
        }
        // The first equals sign splits the line, so "A=b=c" gives key "A" and value "b=c". Lines
        // without one are skipped.
        const auto equals = line.find('=');
        if (inSection && equals != std::string::npos)
            entries.emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
    return entries;
}

} // namespace

StartRunTest::StartRunTest() {
    pendrake::security::SetSecurityFile({});
}

// Runs before the prefix and the scope are destroyed, so the security setting is reset while the
// test's folder still exists.
StartRunTest::~StartRunTest() {
    pendrake::security::SetSecurityFile({});
}

// Rights are granted as a whole and then taken away by number: with acquire and scheduling false
// the file gets "Denied=2002,2011", and with nothing refused it has no Denied line.
void StartRunTest::SetSecurity(const StartRunSecurity& security) {
    std::string denied;
    for (const auto& [held, right] :
         {std::pair{security.acquire, "2002"}, std::pair{security.moveSamples, "3402"},
          std::pair{security.scheduling, "2011"}})
        if (!held)
            denied += std::string(denied.empty() ? "" : ",") + right;
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // return.
    std::ofstream(prefix.Path() / "security.ini", std::ios::binary | std::ios::trunc)
        << "[Security]\nEnabled=" << (security.enabled ? 1 : 0) << "\n[Rights]\nHeld=all\n"
        << (denied.empty() ? "" : "Denied=" + denied + "\n");
}

void StartRunTest::WriteSettings(const std::string& text) {
    std::filesystem::create_directories(prefix.OnDriveC("Corvanta"));
    std::ofstream(prefix.OnDriveC(kSettingsPath), std::ios::binary | std::ios::trunc) << text;
}

std::string StartRunTest::SettingsText() const {
    return ReadTextFile(prefix.OnDriveC(kSettingsPath));
}

bool StartRunTest::SettingsFileExists() const {
    return std::filesystem::exists(prefix.OnDriveC(kSettingsPath));
}

// The first of several equal keys wins. A key with an empty value gives "", which stays distinct
// from an absent one.
std::string StartRunTest::SettingsValue(const std::string& section, const std::string& key) const {
    for (const auto& [name, value] : SectionEntries(SettingsText(), section))
        if (name == key)
            return value;
    return "<none>";
}

std::vector<std::string> StartRunTest::SettingsKeys(const std::string& section) const {
    std::vector<std::string> keys;
    for (const auto& entry : SectionEntries(SettingsText(), section))
        keys.push_back(entry.first);
    return keys;
}

pendrake::headless::Record StartRunTest::Run(CDialog& dialog,
                                             pendrake::headless::DialogScript script,
                                             INT_PTR& result, std::function<void(HWND)> inside) {
    StartRunView view(pendrake::headless::Script().Dialog(std::move(script)), std::move(inside));
    // The dialog finds its view through this shared setting, so the local view must be installed
    // before DoModal and the earlier one put back before it goes out of scope.
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    result = dialog.DoModal();
    view.Finish();
    pendrake::window::SetDialogView(previous);
    return view.GetRecord();
}

std::vector<std::string>
ProcessItemTexts(const std::vector<pendrake::headless::ControlState>& controls) {
    std::vector<std::string> texts;
    for (const auto& item : ControlOf(controls, pendrake::run::kIdProcessList).items)
        texts.push_back(item.text);
    return texts;
}

std::vector<unsigned long long>
ProcessItemCodes(const std::vector<pendrake::headless::ControlState>& controls) {
    std::vector<unsigned long long> codes;
    for (const auto& item : ControlOf(controls, pendrake::run::kIdProcessList).items)
        codes.push_back(item.data);
    return codes;
}

} // namespace pendrake::test
