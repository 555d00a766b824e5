// A host asks the library's exported classes what they are (IsKindOf, GetRuntimeClass) and
// checks and dumps them, as it does on Windows. None declares a run-time class of its own, so
// each answers its nearest framework class: the dialogs "CDialog", the documents "CObject".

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
#include "xml/PSDXMLInterface.h"

#include <gtest/gtest.h>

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

TEST(ExportedClasses, AnswerIsKindOfAsOnWindows) {
    // Every object is asked about every class here, so a wrong yes fails as surely as a wrong no.
    // CFileDialog and CCommonDialog derive from CDialog, and a plain dialog must not claim to be
    // either.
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
    // The objects are only constructed and no window is opened. Being const, they also require the
    // queries to work on const objects.
    const CBannerDialog banner(static_cast<UINT>(9000));
    const CSampleExecuteDlg startRun;
    const CRealtimeQCDlg realtimeQC(0, "", "");
    const CSentrelEmailSetupDlg emailSetup;
    const CCreateDatasetDlg quantify;
    const CCreateCalibDatasetDlg calibDataset;
    const CCreateKestruneDatasetDialog kestrune;
    const CCalibrationInterfaceProbe calibrationInterface;
    const CPSDInterfaceProbe psdInterface;
    const std::unique_ptr<CCalibrationXMLInterface> calibration(CCalibrationXMLInterface::Create());
    const std::unique_ptr<CPSDXMLInterface> psd(CPSDXMLInterface::Create());
    // The rows borrow: the object pointers belong to the locals above, which outlive the table,
    // and the kinds refer to the vectors at namespace scope.
    const struct {
        const char* what;
        const CObject* object;
        const char* className;
        const std::vector<std::string>& kinds;
    } cases[] = {
        {"CBannerDialog", &banner, "CDialog", kDialogKinds},
        {"CSampleExecuteDlg", &startRun, "CDialog", kDialogKinds},
        {"CRealtimeQCDlg", &realtimeQC, "CDialog", kDialogKinds},
        {"CSentrelEmailSetupDlg", &emailSetup, "CDialog", kDialogKinds},
        {"CCreateDatasetDlg", &quantify, "CDialog", kDialogKinds},
        {"CCreateCalibDatasetDlg", &calibDataset, "CDialog", kDialogKinds},
        {"CCreateKestruneDatasetDialog", &kestrune, "CDialog", kDialogKinds},
        {"CCalibrationInterfaceDialog", &calibrationInterface, "CDialog", kDialogKinds},
        {"CPSDInterfaceDialog", &psdInterface, "CDialog", kDialogKinds},
        {"CCalibrationXMLInterface", calibration.get(), "CObject", kDocumentKinds},
        {"CPSDXMLInterface", psd.get(), "CObject", kDocumentKinds},
    };
    for (const auto& c : cases) {
        // A null would be dereferenced on the next line, so this check ends the test and names the
        // class.
        ASSERT_NE(c.object, nullptr) << c.what;
        EXPECT_STREQ(c.object->GetRuntimeClass()->m_lpszClassName, c.className) << c.what;
        for (const auto& [name, cls] : universe) {
            // For CWnd, the banner's list has the name and a yes is expected, while a document's
            // list holds just CObject and a no is expected. IsKindOf returns a BOOL, hence the
            // comparison with FALSE before the two are matched.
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
