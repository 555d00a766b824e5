// The quantify dataset dialog: operations guarded by access rights, the sample range, four
// files each held as folder and base name, and the LIMS output location the security
// services may fix.

#include "datasets/CreateDatasetDlg.h"

#include "datasets/DatasetIds.h"
#include "datasets/TrimToBasename.h"
#include "module/TrimToDirectory.h"

#include "host/HostUtility.h"
#include "host/SecureFileDialog.h"
#include "host/Security.h"
#include "platform/fs/FileApi.h"
#include "platform/module/AfxModule.h"
#include "platform/window/DataExchange.h"
#include "platform/window/MessageBox.h"

using namespace pendrake::datasets;

namespace {

// Bounds of the From edit. The To edit shares the upper bound but starts at the From value.
constexpr int kFirstSample = 1;
constexpr int kLastSample = 10000;

// Access rights of the operations.
constexpr UINT kRightImport = 3206;
constexpr UINT kRightUpdateMethod = 3009;
constexpr UINT kRightIntegrate = 4003;
constexpr UINT kRightCalibrate = 4201;
constexpr UINT kRightQuantify = 4006;
constexpr UINT kRightPrint = 4210;
constexpr UINT kRightExportLims = 4205;
// Unlike the rights above, lacking this one clears no operation; it locks the report layout
// controls through m_bPrintLocked.
constexpr UINT kRightReportLayout = 8001;

// File-dialog flags of the browses. Bit 24 asks the secured dialog to check the location.
constexpr DWORD kMustExistFlags = 16781324; // FILEMUSTEXIST | NOCHANGEDIR | HIDEREADONLY | 24
// OFN_OVERWRITEPROMPT has a second use here: OnBrowse takes it as the sign to ask before an
// existing file is chosen.
constexpr DWORD kMayCreateFlags = 16779270; // PATHMUSTEXIST | HIDEREADONLY | OVERWRITEPROMPT | 24
constexpr DWORD kExistingCurveFlags = 16781316; // FILEMUSTEXIST | HIDEREADONLY | 24
// Ties the decimal values to the named flags, for example 16777216 + 4096 + 8 + 4 = 16781324, so
// that neither can be changed alone.
static_assert(kMustExistFlags ==
              (OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_SECURE_LOCATION));
static_assert(kMayCreateFlags ==
              (OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_SECURE_LOCATION));
static_assert(kExistingCurveFlags == (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_SECURE_LOCATION));

// Read, write and delete: the tests for existence must not be refused for another's handle.
constexpr DWORD kShareAll = 7;

constexpr const char* kSecurityCaption = "Corvanta Security";
constexpr const char* kMethodRefused =
    "The selected method file is in a location that is not currently allowed\n"
    "Please see your Corvanta administrator";
constexpr const char* kCalibrationRefused =
    "The selected calibration file is in a location that is not currently allowed\n"
    "Please see your Corvanta administrator";
constexpr const char* kLimsMissing = "The configured LIMS location either does not exist,\n"
                                     "or is not writable as this user.";
constexpr const char* kLimsMissingConfigured =
    "The configured LIMS location either does not exist,\n"
    "or is not writable as this user.\n\nPlease contact your local administrator.";

// Starts with a backslash because the constructor appends it straight to the working folder.
constexpr const char* kIdentifyProgram = "\\Identify.exe";

// Titles and file-dialog labels of the three variants.
struct Variant {
    // The title goes to the window caption; the other three are labels from which OnBrowse builds
    // its filter and its caption.
    const char* title;
    const char* method;
    const char* calibration;
    const char* report;
};
constexpr Variant kPlain = {"Quantify Samples", "Quantify Method", "Quantify Calibration", ""};
constexpr Variant kBrantel = {"Create Brantel Dataset", "Brantel Method", "Brantel Calibration",
                              "Brantel Layout"};
constexpr Variant kMorvane = {"Create Morvane Dataset", "Morvane Method", "Morvane Calibration",
                              "Morvane Layout"};
// Without Calibrate Standards the curve is an existing quantify calibration in every variant.
constexpr const char* kExistingCurveLabel = "Quantify Calibration";
constexpr const char* kLimsLabel = "LIMS Output";

const Variant& VariantOf(int brantel, int morvane) {
    // Morvane is tested first and wins when both flags are set; with neither set the plain variant
    // applies.
    if (morvane != 0)
        return kMorvane;
    return brantel != 0 ? kBrantel : kPlain;
}

bool HoldsRight(UINT right) {
    return SecurityEnquireNoAudit(nullptr, right) != 0;
}

void EnableIfPresent(CWnd& dialog, int id, bool enable) {
    // A control that the template lacks is passed over, so callers need not know which ones exist.
    if (CWnd* control = dialog.GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

// A refused right: its check boxes disabled and their flags cleared.
void Refuse(CWnd& dialog, std::initializer_list<std::pair<int, int*>> boxes) {
    // Clearing the flag matters as much as disabling the box: GetParameters copies the flags, so a
    // value preset by the host would otherwise still request the refused operation.
    for (const auto& [id, flag] : boxes) {
        EnableIfPresent(dialog, id, false);
        *flag = 0;
    }
}

// Folder + "\" + name + extension; empty text when there is no name.
CString FullPath(const CString& directory, const CString& name, const char* extension) {
    // The name alone decides: folder "C:\Data" with an empty name gives empty text, while the name
    // "Run01" and ".mdb" give "C:\Data\Run01.mdb".
    if (name.IsEmpty())
        return CString();
    return directory + "\\" + name + extension;
}

} // namespace

// Both flags are shared by all dialogs of the process: the first says that the search was made,
// the second that it found the program.
int CCreateDatasetDlg::m_sbCheckedDuvessa = 0;
int CCreateDatasetDlg::m_sbHasDuvessa = 0;

// All nine check boxes share one handler, which need not know the box clicked: DoDataExchange
// compares old and new flags to see what changed.
BEGIN_MESSAGE_MAP(CCreateDatasetDlg, CBannerDialog)
ON_BN_CLICKED(kIdImport, CheckClicked)
ON_BN_CLICKED(kIdUpdateMethodTimes, CheckClicked)
ON_BN_CLICKED(kIdUpdateIonRatios, CheckClicked)
ON_BN_CLICKED(kIdIntegrate, CheckClicked)
ON_BN_CLICKED(kIdCalibrate, CheckClicked)
ON_BN_CLICKED(kIdQuantify, CheckClicked)
ON_BN_CLICKED(kIdBlankSubtract, CheckClicked)
ON_BN_CLICKED(kIdPrint, CheckClicked)
ON_BN_CLICKED(kIdExportLims, CheckClicked)
ON_BN_CLICKED(kIdMethodBrowse, OnMethodBrowse)
ON_BN_CLICKED(kIdCurveBrowse, OnCurveBrowse)
ON_BN_CLICKED(kIdReportBrowse, OnReportBrowse)
ON_BN_CLICKED(kIdReportClear, OnReportClear)
ON_BN_CLICKED(kIdDumpBrowse, OnDumpBrowse)
END_MESSAGE_MAP()

CCreateDatasetDlg::CCreateDatasetDlg(int bBrantel, CWnd* pParent, int bMorvane)
    : CBannerDialog(static_cast<UINT>(kCreateDatasetTemplate), pParent), m_bBrantel(bBrantel),
      m_bMorvane(bMorvane), m_bImport(0), m_bUpdateMethodTimes(0), m_bUpdateIonRatios(0),
      m_bIntegrate(0), m_bCalibrate(0), m_bQuantify(0), m_bBlankSubtract(0), m_bPrint(0),
      m_bExportLims(0), m_nFromSample(0), m_nToSample(0), m_bLimsLocationSet(0),
      m_nLimsNameType(-1), m_bPrintLocked(0) {
    // Whether the identification program is installed is asked once per process.
    if (m_sbCheckedDuvessa != 0)
        return;
    // Set before the search, so that a program that was not found is not searched for again by the
    // next dialog.
    m_sbCheckedDuvessa = 1;
    char workingDir[MAX_PATH] = {};
    GetCorvantaWorkingDir(workingDir);
    // Appended as text, not into the 260-byte buffer: a long working folder cannot overrun it.
    CString program(workingDir);
    program += kIdentifyProgram;
    WIN32_FIND_DATA found{};
    const HANDLE search = FindFirstFile(program, &found);
    // A valid handle means at least one match; it belongs to the search and has to be released
    // with FindClose.
    if (search != INVALID_HANDLE_VALUE) {
        m_sbHasDuvessa = 1;
        FindClose(search);
    }
}

CCreateDatasetDlg::~CCreateDatasetDlg() = default;

INT_PTR CCreateDatasetDlg::DoModal() {
    // Names CDialog explicitly, so an override in CBannerDialog would not be run.
    return CDialog::DoModal();
}

// Meant to run before DoModal: OnInitDialog then clears flags whose right is missing and may
// replace the LIMS folder and name. The banner text and m_strLimsSource are not filled here.
void CCreateDatasetDlg::SetParameters(const CQuantifySamples& parameters) {
    m_nFromSample = parameters.m_nFromSample;
    m_nToSample = parameters.m_nToSample;
    m_bImport = parameters.m_bImport;
    m_bUpdateMethodTimes = parameters.m_bUpdateMethodTimes;
    m_bUpdateIonRatios = parameters.m_bUpdateIonRatios;
    m_bIntegrate = parameters.m_bIntegrate;
    m_bCalibrate = parameters.m_bCalibrate;
    m_bQuantify = parameters.m_bQuantify;
    m_bBlankSubtract = parameters.m_bBlankSubtract;
    m_bPrint = parameters.m_bPrint;
    m_bExportLims = parameters.m_bExportLims;
    const auto split = [this](const CString& path, CString& directory, CString& name) {
        // Both parts start as the full path, because each trim cuts its own text in place.
        // FullPath later puts the backslash and the extension back.
        directory = path;
        name = path;
        TrimToDirectory(directory);
        TrimToBasename(name);
    };
    split(parameters.m_strMethodFile, m_strMethodDir, m_strMethodName);
    split(parameters.m_strCalFile, m_strCalDir, m_strCalName);
    split(parameters.m_strReportFile, m_strReportDir, m_strReportName);
    split(parameters.m_strLimsFile, m_strLimsDir, m_strLimsName);
}

// The counterpart of SetParameters. Paths are rebuilt from folder and name with fixed extensions,
// and a file without a name comes back as empty text even if its folder is still held.
void CCreateDatasetDlg::GetParameters(CQuantifySamples& parameters) const {
    parameters.m_nFromSample = m_nFromSample;
    parameters.m_nToSample = m_nToSample;
    parameters.m_bImport = m_bImport;
    parameters.m_bUpdateMethodTimes = m_bUpdateMethodTimes;
    parameters.m_bUpdateIonRatios = m_bUpdateIonRatios;
    parameters.m_bIntegrate = m_bIntegrate;
    parameters.m_bCalibrate = m_bCalibrate;
    parameters.m_bQuantify = m_bQuantify;
    parameters.m_bBlankSubtract = m_bBlankSubtract;
    parameters.m_bPrint = m_bPrint;
    parameters.m_bExportLims = m_bExportLims;
    parameters.m_strMethodFile = MethodFile();
    parameters.m_strCalFile = CalFile();
    parameters.m_strReportFile = ReportFile();
    parameters.m_strLimsFile = DumpFile();
}

BOOL CCreateDatasetDlg::OnInitDialog() {
    // The base call already fills the controls from the fields. The rules below change those
    // fields, which is why the method ends with another UpdateData(FALSE).
    CDialog::OnInitDialog();
    Initialise(AfxGetResourceHandle(), m_strBannerText, kCreateDatasetBitmap, 1);
    RepositionControls();

    // The access rules, in this order. Veltrix Import needs the identification program and
    // the Morvane variant before its right is asked at all.
    if (m_sbHasDuvessa == 0 || m_bMorvane == 0 || !HoldsRight(kRightImport))
        Refuse(*this, {{kIdImport, &m_bImport}});
    // One right covers two boxes here, as it does for Quantify and Blank Subtract below.
    if (!HoldsRight(kRightUpdateMethod))
        Refuse(*this, {{kIdUpdateMethodTimes, &m_bUpdateMethodTimes},
                       {kIdUpdateIonRatios, &m_bUpdateIonRatios}});
    if (!HoldsRight(kRightIntegrate))
        Refuse(*this, {{kIdIntegrate, &m_bIntegrate}});
    if (!HoldsRight(kRightCalibrate))
        Refuse(*this, {{kIdCalibrate, &m_bCalibrate}});
    if (!HoldsRight(kRightQuantify))
        Refuse(*this, {{kIdQuantify, &m_bQuantify}, {kIdBlankSubtract, &m_bBlankSubtract}});
    if (!HoldsRight(kRightPrint))
        Refuse(*this, {{kIdPrint, &m_bPrint}});
    if (!HoldsRight(kRightExportLims))
        Refuse(*this, {{kIdExportLims, &m_bExportLims}});

    char limsLocation[MAX_PATH] = {};
    // A nonzero result means that a location is configured. It replaces the folder and name taken
    // from SetParameters, closes the browse button in EnableDumpOptions and selects the longer
    // message in OnOK.
    if (CFileAccess::GetLimsLocation(limsLocation, &m_nLimsNameType) != 0) {
        m_bLimsLocationSet = 1;
        m_strLimsDir = limsLocation;
        switch (m_nLimsNameType) {
        case 0:
            m_strLimsName = "LIMS";
            break;
        case 1: {
            // Trimmed in a copy, so that m_strLimsSource keeps its full text.
            CString name = m_strLimsSource;
            TrimToBasename(name);
            m_strLimsName = name;
            break;
        }
        case 2:
            m_strLimsName = "lims";
            break;
        // Catches naming types other than 0, 1 and 2, including the -1 set by the constructor if
        // the call leaves it untouched.
        default:
            m_strLimsName = "error";
            break;
        }
    }
    if (!HoldsRight(kRightReportLayout))
        m_bPrintLocked = 1;

    SetWindowText(VariantOf(m_bBrantel, m_bMorvane).title);
    // Blank Subtract follows Quantify Samples only from the first tick on.
    EnableCalibrateOptions();
    // These calls are needed because DoDataExchange applies the enabling rules only when saving,
    // and only to flags that differ from before; the opening state would otherwise not be set.
    EnablePrintOptions();
    EnableDumpOptions();
    UpdateData(FALSE);
    return TRUE;
}

void CCreateDatasetDlg::DoDataExchange(CDataExchange* pDX) {
    // The old flags are kept because DDX_Check overwrites the fields. Ticking Calibrate, for
    // example, leaves calibrate at 0 and m_bCalibrate at 1, and the difference triggers
    // EnableCalibrateOptions.
    const int calibrate = m_bCalibrate;
    const int print = m_bPrint;
    const int quantify = m_bQuantify;
    const int exportLims = m_bExportLims;

    CBannerDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdImport, m_bImport);
    DDX_Check(pDX, kIdUpdateMethodTimes, m_bUpdateMethodTimes);
    DDX_Check(pDX, kIdUpdateIonRatios, m_bUpdateIonRatios);
    DDX_Check(pDX, kIdIntegrate, m_bIntegrate);
    DDX_Check(pDX, kIdCalibrate, m_bCalibrate);
    DDX_Check(pDX, kIdQuantify, m_bQuantify);
    DDX_Check(pDX, kIdBlankSubtract, m_bBlankSubtract);
    DDX_Check(pDX, kIdPrint, m_bPrint);
    DDX_Check(pDX, kIdExportLims, m_bExportLims);
    DDX_Text(pDX, kIdFromSample, m_nFromSample);
    DDV_MinMaxInt(pDX, m_nFromSample, kFirstSample, kLastSample);
    DDX_Text(pDX, kIdToSample, m_nToSample);
    // The lower bound is the From value read just above, so From has to be exchanged and checked
    // first. From 20 accepts a To of 20 to 10000; a single sample is therefore a valid range.
    DDV_MinMaxInt(pDX, m_nToSample, m_nFromSample, kLastSample);
    DDX_Text(pDX, kIdMethodName, m_strMethodName);
    DDX_Text(pDX, kIdCalName, m_strCalName);
    DDX_Text(pDX, kIdReportName, m_strReportName);
    DDX_Text(pDX, kIdLimsName, m_strLimsName);
    // Filling the controls ends here: the enabling rules and the location checks, with their
    // message boxes, belong to saving.
    if (!pDX->m_bSaveAndValidate)
        return;

    if (m_bCalibrate != calibrate)
        EnableCalibrateOptions();
    if (m_bPrint != print)
        EnablePrintOptions();
    if (m_bQuantify != quantify)
        EnableQuantifyOptions();
    if (m_bExportLims != exportLims)
        EnableDumpOptions();

    // Runs on every saving exchange that gets this far, so a click on a check box can bring up the
    // refusal as well as OK.
    if (CFileAccess::CheckFilename(MethodFile()) == 0) {
        MessageBox(kMethodRefused, kSecurityCaption, MB_ICONSTOP);
        // Fail puts the focus on the control prepared last and leaves by an exception, so this
        // must come first. The calibration check is then not reached, and UpdateData returns
        // FALSE.
        pDX->PrepareCtrl(kIdMethodName);
        pDX->Fail();
    }
    if (CFileAccess::CheckFilename(CalFile()) == 0) {
        MessageBox(kCalibrationRefused, kSecurityCaption, MB_ICONSTOP);
        pDX->PrepareCtrl(kIdCalName);
        pDX->Fail();
    }
}

void CCreateDatasetDlg::OnOK() {
    // Tested before the base class reads the controls. The flag is current all the same, since
    // each click on its box runs CheckClicked, and the folder has no control of its own.
    if (m_bExportLims != 0) {
        // An existence test by opening: FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a
        // folder, and OPEN_EXISTING keeps it from creating anything.
        const HANDLE folder =
            CFileAccess::CreateFileS(m_strLimsDir, READ_CONTROL, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr, 1);
        if (folder == INVALID_HANDLE_VALUE) {
            AfxMessageBox(m_bLimsLocationSet == 1 ? kLimsMissingConfigured : kLimsMissing,
                          MB_ICONSTOP);
            // Returning without the base call keeps the dialog open, so the user can untick the
            // export or, where allowed, choose another folder.
            return;
        }
        CFileAccess::CloseHandleS(folder);
    }
    // The base call runs UpdateData(TRUE) and closes the dialog only if the sample range and both
    // location checks pass.
    CDialog::OnOK();
}

void CCreateDatasetDlg::CheckClicked() {
    // The exchange applies the dependency rules of whatever changed.
    UpdateData(TRUE);
}

// Shared by the four browses. The directory and name parameters refer to the dialog's own fields,
// which change only once a file has been chosen and any question answered with Yes.
void CCreateDatasetDlg::OnBrowse(const CString& label, const CString& extension, CString& directory,
                                 CString& name, DWORD flags) {
    // Takes over what the user has typed so far; the UpdateData(FALSE) at the end would otherwise
    // put older values back into the controls.
    UpdateData(TRUE);
    CString filter;
    // Label "Brantel Method" with extension "mdb" gives "Brantel Method Files (*.mdb) | *.mdb||";
    // the double bar ends the filter list.
    filter.Format("%s Files (*.%s) | *.%s||", label.GetString(), extension.GetString(),
                  extension.GetString());
    CString title;
    title.Format("Select %s File", label.GetString());

    CFileDialogS dialog(TRUE, extension, name, flags, filter, this);
    // m_ofn holds bare pointers, so title and directory must stay alive and unchanged until
    // DoModal returns. That is why the chosen path goes into a separate string first.
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = directory;
    if (dialog.DoModal() != IDOK)
        return;
    const CString chosen = dialog.GetPathName();

    // The first argument TRUE makes this an open dialog, and Windows applies its overwrite prompt
    // to save dialogs, so the question is asked here.
    if ((flags & OFN_OVERWRITEPROMPT) != 0) {
        const HANDLE existing =
            CFileAccess::CreateFileS(chosen, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr, 1);
        if (existing != INVALID_HANDLE_VALUE) {
            CString question;
            question.Format("%s already exists.\nDo you want to replace it?", chosen.GetString());
            const int answer = MessageBox(question, title, MB_YESNO);
            // Closed before the answer is looked at, so that both Yes and No release the handle.
            CFileAccess::CloseHandleS(existing);
            if (answer != IDYES)
                return;
        }
    }
    // The full path goes into both fields and each is then cut to its part, as in SetParameters.
    directory = chosen;
    name = chosen;
    TrimToDirectory(directory);
    TrimToBasename(name);
    UpdateData(FALSE);
}

void CCreateDatasetDlg::OnMethodBrowse() {
    OnBrowse(VariantOf(m_bBrantel, m_bMorvane).method, "mdb", m_strMethodDir, m_strMethodName,
             kMustExistFlags);
}

void CCreateDatasetDlg::OnCurveBrowse() {
    // The choice below depends on m_bCalibrate, so the controls are read before it is tested.
    UpdateData(TRUE);
    if (m_bCalibrate != 0)
        OnBrowse(VariantOf(m_bBrantel, m_bMorvane).calibration, "cdb", m_strCalDir, m_strCalName,
                 kMayCreateFlags);
    else
        OnBrowse(kExistingCurveLabel, "cdb", m_strCalDir, m_strCalName, kExistingCurveFlags);
}

void CCreateDatasetDlg::OnReportBrowse() {
    OnBrowse(VariantOf(m_bBrantel, m_bMorvane).report, "brt", m_strReportDir, m_strReportName,
             kMustExistFlags);
}

void CCreateDatasetDlg::OnReportClear() {
    // Reads the controls first, so that typed sample numbers survive the refill below.
    UpdateData(TRUE);
    // The empty name alone makes ReportFile return empty text; emptying the folder too keeps the
    // next browse from starting in the old one.
    m_strReportDir.Empty();
    m_strReportName.Empty();
    UpdateData(FALSE);
}

void CCreateDatasetDlg::OnDumpBrowse() {
    OnBrowse(kLimsLabel, "txt", m_strLimsDir, m_strLimsName, kMayCreateFlags);
}

void CCreateDatasetDlg::EnableCalibrateOptions() {
    // Inverse to the other rules: ticking Calibrate disables the curve name and its browse button,
    // unticking enables them.
    const bool enable = m_bCalibrate == 0;
    EnableIfPresent(*this, kIdCalName, enable);
    EnableIfPresent(*this, kIdCurveBrowse, enable);
}

void CCreateDatasetDlg::EnablePrintOptions() {
    // Needs both the ticked box and the layout right. Without the right, printing can still be
    // chosen, but the layout given by the host stays as it is.
    const bool enable = m_bPrint != 0 && m_bPrintLocked == 0;
    EnableIfPresent(*this, kIdReportName, enable);
    EnableIfPresent(*this, kIdReportBrowse, enable);
    EnableIfPresent(*this, kIdReportClear, enable);
}

void CCreateDatasetDlg::EnableQuantifyOptions() {
    EnableIfPresent(*this, kIdBlankSubtract, m_bQuantify != 0);
}

void CCreateDatasetDlg::EnableDumpOptions() {
    bool name = false;
    bool browse = false;
    if (m_bExportLims != 0) {
        // With export on: no configured location enables name and browse; a configured one enables
        // the name for type 2 and nothing for types 0 and 1. With export off both stay disabled.
        if (m_bLimsLocationSet == 0) {
            name = true;
            browse = true;
        } else {
            // A fixed location: only naming type 2 lets the user see the name as editable.
            name = m_nLimsNameType == 2;
        }
    }
    EnableIfPresent(*this, kIdLimsName, name);
    EnableIfPresent(*this, kIdDumpBrowse, browse);
}

// Serves both the location check in DoDataExchange and GetParameters, so the path that is checked
// is built the same way as the one handed to the host.
CString CCreateDatasetDlg::MethodFile() const {
    return FullPath(m_strMethodDir, m_strMethodName, ".mdb");
}

CString CCreateDatasetDlg::CalFile() const {
    return FullPath(m_strCalDir, m_strCalName, ".cdb");
}

CString CCreateDatasetDlg::ReportFile() const {
    return FullPath(m_strReportDir, m_strReportName, ".brt");
}

// Builds the LIMS path from the configured folder and name if OnInitDialog set them, otherwise
// from the host's or the user's choice.
CString CCreateDatasetDlg::DumpFile() const {
    return FullPath(m_strLimsDir, m_strLimsName, ".txt");
}

// Changes the caller's text in place, so callers that still need the full path pass a copy.
void CCreateDatasetDlg::TrimToBasename(CString& text) {
    TrimPathToBasename(text);
}

void CCreateDatasetDlg::TrimToDirectory(CString& text) {
    pendrake::TrimPathToDirectory(text);
}
