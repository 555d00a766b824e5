// A host asks the library's exported classes what they are (IsKindOf, GetRuntimeClass) and
// checks and dumps them, as it does on Windows. None declares a run-time class of its own, so
// each answers its nearest framework class: the dialogs "CDialog", the documents "CObject".
// The dialogs are the exported dialogs' list's classes, with the banner dialog they derive from.

#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
#include "banner/BannerDialog.h"
#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"
#include "platform/base/DumpContext.h"
#include "platform/module/AfxModule.h"
#include "platform/window/FileDialog.h"
#include "run/RealtimeQCDlg.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"
#include "xml/CalibrationXMLInterface.h"
#include "tools/dialogs/ExportedDialogs.h"
#include "xml/PSDXMLInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The automation dialogs' constructors are protected: only their ShowDialog makes them.
class CCalibrationInterfaceProbe : public CCalibrationInterfaceDialog {};
// A derived class may call the protected constructor, and its own implicit one is public. The
// probe adds no run-time class, so what it answers is what the dialog beneath it answers.
class CPSDInterfaceProbe : public CPSDInterfaceDialog {};

namespace {

// These are the classes to which IsKindOf must say yes, from the root down to the nearest
// framework class. A class in the table below that is missing from the list must get a no.
const std::vector<std::string> kDialogKinds = {"CObject", "CCmdTarget", "CWnd", "CDialog"};
const std::vector<std::string> kDocumentKinds = {"CObject"};

using MakeObject = std::function<std::unique_ptr<CObject>()>;

template <class Class, class... Arguments> MakeObject Make(Arguments... arguments) {
    return [=] { return std::unique_ptr<CObject>(new Class(arguments...)); };
}

// One object of each class of the exported dialogs' list that the host makes, by the class's
// name there. A dialog opened from another is made by that one: the library does not export
// its class.
const std::map<std::string, MakeObject> kDialogObjects = {
    {"CSampleExecuteDlg", Make<CSampleExecuteDlg>()},
    {"CRealtimeQCDlg", Make<CRealtimeQCDlg>(0, "", "")},
    {"CSentrelEmailSetupDlg", Make<CSentrelEmailSetupDlg>()},
    {"CCreateDatasetDlg", Make<CCreateDatasetDlg>()},
    {"CCreateCalibDatasetDlg", Make<CCreateCalibDatasetDlg>()},
    {"CCreateKestruneDatasetDialog", Make<CCreateKestruneDatasetDialog>()},
    {"CCalibrationInterfaceDialog", Make<CCalibrationInterfaceProbe>()},
    {"CPSDInterfaceDialog", Make<CPSDInterfaceProbe>()},
};

// Every class of the list that the host makes has its object above; a class no such dialog
// has any more leaves the table.
TEST(ExportedClasses, EveryDialogOfTheListHasItsObject) {
    const auto hostMade = [](const pendrake::dialogs::ExportedDialog& dialog) {
        return dialog.openedFromTemplate == 0;
    };
    for (const auto& dialog : pendrake::dialogs::ExportedDialogs()) {
        if (hostMade(dialog)) {
            EXPECT_TRUE(kDialogObjects.contains(dialog.className))
                << dialog.name << ": no object of " << dialog.className;
        }
    }
    for (const auto& [className, make] : kDialogObjects) {
        bool listed = false;
        for (const auto& dialog : pendrake::dialogs::ExportedDialogs())
            listed = listed || (hostMade(dialog) && className == dialog.className);
        EXPECT_TRUE(listed) << className << " is the class of no exported dialog";
    }
}

TEST(ExportedClasses, AnswerIsKindOfAsOnWindows) {
    const std::pair<const char*, CRuntimeClass*> universe[] = {
        {"CObject", RUNTIME_CLASS(CObject)},
        {"CCmdTarget", RUNTIME_CLASS(CCmdTarget)},
        {"CWnd", RUNTIME_CLASS(CWnd)},
        {"CDialog", RUNTIME_CLASS(CDialog)},
        {"CWinApp", RUNTIME_CLASS(CWinApp)},
        {"CWinThread", RUNTIME_CLASS(CWinThread)},
        {"CFileDialog", RUNTIME_CLASS(CFileDialog)},
        {"CCommonDialog", RUNTIME_CLASS(CCommonDialog)},
    };
    struct Case {
        std::string what;
        std::unique_ptr<CObject> object;
        const char* className;
        const std::vector<std::string>& kinds;
    };
    std::vector<Case> cases;
    for (const auto& [className, make] : kDialogObjects)
        cases.push_back({className, make(), "CDialog", kDialogKinds});
    cases.push_back({"CBannerDialog", std::make_unique<CBannerDialog>(static_cast<UINT>(9000)),
                     "CDialog", kDialogKinds});
    cases.push_back({"CCalibrationXMLInterface",
                     std::unique_ptr<CObject>(CCalibrationXMLInterface::Create()), "CObject",
                     kDocumentKinds});
    cases.push_back({"CPSDXMLInterface", std::unique_ptr<CObject>(CPSDXMLInterface::Create()),
                     "CObject", kDocumentKinds});
    for (const auto& c : cases) {
        ASSERT_NE(c.object, nullptr) << c.what;
        EXPECT_STREQ(c.object->GetRuntimeClass()->m_lpszClassName, c.className) << c.what;
        for (const auto& [name, cls] : universe) {
            const bool expected = std::find(c.kinds.begin(), c.kinds.end(), name) != c.kinds.end();
            EXPECT_EQ(c.object->IsKindOf(cls) != FALSE, expected) << c.what << " IsKindOf " << name;
        }
    }
}

TEST(ExportedClasses, DocumentsAreCheckedAndDumpedAsTheRootClass) {
    const std::unique_ptr<CCalibrationXMLInterface> calibration(CCalibrationXMLInterface::Create());
    const std::unique_ptr<CPSDXMLInterface> psd(CPSDXMLInterface::Create());
    // The two pointers have different types, and a braced list in a range loop needs one common
    // type, so both are cast to the root class.
    for (const CObject* document :
         {static_cast<const CObject*>(calibration.get()), static_cast<const CObject*>(psd.get())}) {
        ASSERT_VALID(document);
        std::string text;
        {
            // The inner block ends the dump context before the text is examined.
            CDumpContext dc(text);
            document->Dump(dc);
        }
        // The address after the dollar sign differs from run to run, so just the beginning is
        // compared; rfind from position 0 is a starts-with test. Without debug diagnostics a dump
        // must write nothing at all.
        if (pendrake::HasDebugDiagnostics())
            EXPECT_EQ(text.rfind("a CObject at $", 0), 0u) << text;
        else
            EXPECT_EQ(text, "");
    }
}

} // namespace
