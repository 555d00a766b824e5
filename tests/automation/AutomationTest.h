#pragma once

// What the automation dialog tests share: a prefix of their own, the scripted user with an
// optional step of the test inside the first dialog's modal loop, documents written out field
// by field, and files made on drive C:.

#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
#include "tests/support/RecordLookup.h"
#include "tests/support/TempPrefix.h"
#include "ui/headless/HeadlessView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pendrake::test {

// The headless view with a hook run once in the first dialog's modal loop, before the steps.
class HookedView : public pendrake::headless::HeadlessView {
public:
    HookedView(pendrake::headless::Script script, std::function<void(HWND)> hook)
        : HeadlessView(std::move(script)), m_hook(std::move(hook)) {}
    void RunModalLoop(HWND dialog) override;
    // Keeps the owner window of each data-browser request.
    std::optional<CString>
    BrowseDataFile(const pendrake::window::DataBrowserRequest& request) override;

    std::vector<HWND> browseOwners;
    HWND firstDialog = nullptr;

private:
    std::function<void(HWND)> m_hook;
};

class AutomationTest : public ::testing::Test {
protected:
    // Runs `body` under the script; `inside` runs in the first dialog's modal loop.
    pendrake::headless::Record Run(pendrake::headless::Script script,
                                   const std::function<void()>& body,
                                   std::function<void(HWND)> inside = {});
    // The owners of the data-browser requests of the last Run, and its first dialog.
    std::vector<HWND> browseOwners;
    HWND firstDialog = nullptr;
    // A file on drive C: ("Projects/Demo/Data/run.raw"), with its folders.
    void MakeFile(const std::string& relative, const std::string& content = "x");

    TempPrefix prefix;
};

// Test names for tables of cases: the case's own name (letters and digits only).
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param) const {
        return param.param.name;
    }
};

// Every field of a document as "Name=value" lines, in declared order.
std::string Fields(const CCalibrationXMLInterface& document);
std::string Fields(const CPSDXMLInterface& document);

std::unique_ptr<CCalibrationXMLInterface> NewCalibrationDocument();
std::unique_ptr<CPSDXMLInterface> NewPsdDocument();

// A sample list of `count` samples in the host's format, written at `relative` on drive C:.
void WriteSampleList(const TempPrefix& prefix, const std::string& relative, int count);

} // namespace pendrake::test
