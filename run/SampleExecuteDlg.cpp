// The start-run dialog: the process check list, the sample range, the scheduling flags and QC
// monitoring, with the settings of one section of CORVANTA.INI.

#include "run/SampleExecuteDlg.h"

#include "run/StartRunIds.h"
#include "run/UserProcessesDlg.h"

#include "host/Security.h"
#include "platform/base/LastError.h"
#include "platform/module/AfxModule.h"
#include "platform/storage/ProfileBatch.h"
#include "platform/window/DataExchange.h"

using namespace pendrake::run;

namespace {

// Process codes, carried as the check list's item data. Codes 5 to 9 are not used.
enum ProcessCode : DWORD {
    // The code, not the row, identifies a process: which rows exist depends on rights and
    // security, so the same process can stand at different indexes.
    kPreRun = 1,
    kAcquire = 2,
    kProcess = 3,
    kPostRun = 4,
    kQuantify = 10,
    kProfile = 11,
    kUpload = 12,
    kPSDMaldi = 13,
};

// ProcListItemUpdate's direction (its bool parameter): the item's check into its field, or the
// field into the item.
constexpr bool kReadTheItem = true;
constexpr bool kWriteTheItem = false;

// Access rights the dialog asks of the security services.
constexpr UINT kRightAcquire = 2002;
constexpr UINT kRightScheduling = 2011;
constexpr UINT kRightMoveSamples = 3402;

// The constructor leaves both sample numbers at 0, below this range, so OK is refused until the
// host or the user supplies valid ones.
constexpr int kFirstSample = 1;
constexpr int kLastSample = 10000;

constexpr const char* kDefaultPreRunName = "Pre-Run";
constexpr const char* kDefaultPostRunName = "Post-Run";

bool HoldsRight(UINT right) {
    return CFileAccess::SecurityEnquireNoAudit(nullptr, right) != 0;
}

bool SecurityEnabled() {
    return CFileAccess::IsSecurityEnabled() != 0;
}

// Does nothing when the dialog has no control with this id.
void EnableItem(CWnd& dialog, int id, BOOL enable) {
    if (CWnd* item = dialog.GetDlgItem(id))
        item->EnableWindow(enable);
}

} // namespace

BEGIN_MESSAGE_MAP(CSampleExecuteDlg, CBannerDialog)
ON_BN_CLICKED(kIdUserProcesses, OnCustomProc)
ON_CLBN_CHKCHANGE(kIdProcessList, OnProcListCheckChange)
END_MESSAGE_MAP()

CSampleExecuteDlg::CSampleExecuteDlg(CWnd* pParent)
    : CBannerDialog(static_cast<UINT>(kSampleExecuteTemplate), pParent), m_nToSample(0),
      m_nFromSample(0), m_bAcquire(0), m_bProcess(0), m_bPriority(0), m_bNightTime(0),
      m_bRealtimeQC(0), m_bEnablePostRun(0), m_bEnablePreRun(0), m_bQuantify(0), m_bProfile(0),
      m_bUpload(0), m_bPSDMaldi(0), m_bUploadAvailable(0), m_bPSDAvailable(0) {}

CSampleExecuteDlg::~CSampleExecuteDlg() = default;

INT_PTR CSampleExecuteDlg::DoModal() {
    return CDialog::DoModal();
}

// The sample range, Priority and Night Time are not part of the section; they keep the
// constructor's zeros or what the host wrote.
void CSampleExecuteDlg::LoadSettings(const char* section) {
    CWinApp* app = AfxGetApp();
    if (section == nullptr || app == nullptr)
        return;
    // A value the host set before this call is lost.
    m_bUploadAvailable = 0;
    m_bPSDAvailable = 0;
    const auto readInt = [&](const char* key, int defaultValue) {
        return static_cast<int>(app->GetProfileInt(section, key, defaultValue));
    };
    // Acquisition is the one process that defaults to on, so a section without saved settings
    // starts with it alone ticked.
    m_bAcquire = readInt("Acquire", 1);
    m_bProcess = readInt("Process", 0);
    m_bQuantify = readInt("DoQuantify", 0);
    m_bProfile = readInt("DoProfile", 0);
    m_bEnablePreRun = readInt("Enable PreRun", 0);
    m_bEnablePostRun = readInt("Enable PostRun", 0);
    m_strPreRunProcess = app->GetProfileString(section, "PreRun", "");
    // The default stands in for an absent key; a name that is stored but empty is replaced later,
    // in ProcListItemUpdate.
    m_strPreRunName = app->GetProfileString(section, "PreRunName", kDefaultPreRunName);
    m_strPostRunProcess = app->GetProfileString(section, "PostRun", "");
    m_strPostRunName = app->GetProfileString(section, "PostRunName", kDefaultPostRunName);
    m_bUpload = readInt("DoUpload", 0);
    m_bPSDMaldi = readInt("DoPSDMaldi", 0);
    m_bRealtimeQC = readInt("DoRealtimeQC", 0);
    m_strSection = section;
}

void CSampleExecuteDlg::SaveSettings(const char* section) {
    CWinApp* app = AfxGetApp();
    if (section == nullptr || app == nullptr)
        return;
    // The display names are the host's to configure: read, never written. The eleven keys
    // are one save: one replacement of the settings file.
    pendrake::storage::ProfileBatch batch;
    batch.WriteInt(section, "Acquire", m_bAcquire);
    batch.WriteInt(section, "Process", m_bProcess);
    batch.WriteInt(section, "DoQuantify", m_bQuantify);
    batch.WriteInt(section, "DoProfile", m_bProfile);
    batch.WriteInt(section, "Enable PreRun", m_bEnablePreRun);
    batch.WriteInt(section, "Enable PostRun", m_bEnablePostRun);
    batch.WriteString(section, "PreRun", m_strPreRunProcess);
    batch.WriteString(section, "PostRun", m_strPostRunProcess);
    batch.WriteInt(section, "DoUpload", m_bUpload);
    batch.WriteInt(section, "DoPSDMaldi", m_bPSDMaldi);
    batch.WriteInt(section, "DoRealtimeQC", m_bRealtimeQC);
    // The caller learns whether it was stored the Win32 way: from the thread's last error.
    ::SetLastError(app->WriteProfileBatch(batch) ? ERROR_SUCCESS : ::GetLastError());
}

BOOL CSampleExecuteDlg::OnInitDialog() {
    // The first exchange fills the controls and builds the check list.
    CDialog::OnInitDialog();
    Initialise(AfxGetResourceHandle(), m_strBannerText, kStartRunBannerBitmap, 1);
    RepositionControls();
    UpdateData(FALSE);
    return TRUE;
}

void CSampleExecuteDlg::DoDataExchange(CDataExchange* pDX) {
    CBannerDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        // Rights are applied to the fields before the exchange below, so a refused flag also shows
        // as unticked. Applied after it, the disabled box would still show the host's tick.
        if (!HoldsRight(kRightScheduling)) {
            m_bPriority = 0;
            m_bNightTime = 0;
            EnableItem(*this, kIdPriority, FALSE);
            EnableItem(*this, kIdNightTime, FALSE);
        }
        if (SecurityEnabled()) {
            EnableItem(*this, kIdSentrelGroup, FALSE);
            EnableItem(*this, kIdRealtimeQC, FALSE);
            // With security on the tick is dropped before the box is filled, so OnOK stores 0.
            // Unticking acquisition, in the other branch, only disables the box and keeps the
            // tick.
            m_bRealtimeQC = 0;
        } else {
            // QC monitoring watches the acquisition, so it follows "Acquire Sample Data".
            EnableItem(*this, kIdRealtimeQC, m_bAcquire != 0 ? TRUE : FALSE);
        }
    }

    DDX_Text(pDX, kIdFromSample, m_nFromSample);
    // A number out of range ends a reading exchange here: MFC throws, and UpdateData answers
    // FALSE. The check boxes and the list are then not read.
    DDV_MinMaxInt(pDX, m_nFromSample, kFirstSample, kLastSample);
    DDX_Text(pDX, kIdToSample, m_nToSample);
    // The first number must already be read, since it is the lower limit of the second: 5 to 5 is
    // accepted, 5 to 3 is not.
    DDV_MinMaxInt(pDX, m_nToSample, m_nFromSample, kLastSample);
    DDX_Check(pDX, kIdRealtimeQC, m_bRealtimeQC);
    DDX_Check(pDX, kIdPriority, m_bPriority);
    DDX_Check(pDX, kIdNightTime, m_bNightTime);
    // Attaches the list on the first exchange, which has to happen before the list is counted,
    // read or built below.
    DDX_Control(pDX, kIdProcessList, m_procList);

    if (pDX->m_bSaveAndValidate) {
        SetBannerText(m_strBannerText);
        ProcListRead();
    } else if (m_procList.GetCount() == 0) {
        // The list is built once; later fills leave the user's ticks alone.
        ProcListInit();
    }
}

// The user-process dialog edits copies of the four texts, which come back only on IDOK, so Cancel
// changes nothing. The settings file is not written until OnOK.
void CSampleExecuteDlg::OnCustomProc() {
    CUserProcessesDlg dialog(nullptr);
    dialog.m_strPostRunName = m_strPostRunName;
    dialog.m_strPostRunProcess = m_strPostRunProcess;
    dialog.m_strPreRunName = m_strPreRunName;
    dialog.m_strPreRunProcess = m_strPreRunProcess;
    if (dialog.DoModal() != IDOK)
        return;
    m_strPostRunName = dialog.m_strPostRunName;
    m_strPostRunProcess = dialog.m_strPostRunProcess;
    m_strPreRunName = dialog.m_strPreRunName;
    m_strPreRunProcess = dialog.m_strPreRunProcess;

    // Take each item's tick first, so that rewriting it with the new name keeps the tick.
    const int preRun = ProcListItemUpdate(-1, kPreRun, kReadTheItem);
    // If the read found no item, its negative answer makes this call search by code again and
    // again do nothing.
    ProcListItemUpdate(preRun, kPreRun, kWriteTheItem);
    const int postRun = ProcListItemUpdate(-1, kPostRun, kReadTheItem);
    ProcListItemUpdate(postRun, kPostRun, kWriteTheItem);
}

// Reading stores the new ticks; filling then lets DoDataExchange enable or disable the QC box to
// match acquisition. The list is not rebuilt, because it is no longer empty.
void CSampleExecuteDlg::OnProcListCheckChange() {
    UpdateData(TRUE);
    UpdateData(FALSE);
}

bool CSampleExecuteDlg::IsRealtimeQCEnabled() {
    return m_bAcquire != 0 && !SecurityEnabled();
}

void CSampleExecuteDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    SaveSettings(m_strSection);
    // The settings keep the user's tick; the host is told that monitoring cannot run.
    if (!IsRealtimeQCEnabled())
        m_bRealtimeQC = 0;
    // Ends the dialog directly: CDialog::OnOK would call UpdateData(TRUE) again and read the box's
    // tick back into the field just cleared.
    EndDialog(IDOK);
}

void CSampleExecuteDlg::ProcListInit() {
    // The code goes to the index AddString returned, not to a running count, and a row that could
    // not be added is passed over.
    const auto add = [this](const char* text, DWORD code) {
        const int index = m_procList.AddString(text);
        if (index >= 0)
            m_procList.SetItemData(index, code);
    };
    // The default names only hold the places of the pre-run and post-run rows; the loop at the end
    // puts in the configured names.
    add(kDefaultPreRunName, kPreRun);
    if (HoldsRight(kRightAcquire))
        add("Acquire Sample Data", kAcquire);
    add("Auto Process Samples", kProcess);
    // With security switched on, the automatic quantify, profile and PSD processes are not
    // offered.
    const bool secured = SecurityEnabled();
    if (!secured) {
        add("Auto Quantify Samples", kQuantify);
        add("Auto Profile Samples", kProfile);
        if (m_bPSDAvailable != 0)
            add("PSD", kPSDMaldi);
    }
    // Takes both the user's right and the host's flag; either one missing leaves the row out.
    if (HoldsRight(kRightMoveSamples) && m_bUploadAvailable != 0)
        add("Auto Move Samples", kUpload);
    add(kDefaultPostRunName, kPostRun);

    // Code 0 is ignored here because the index is not negative. The loop can replace rows as it
    // goes, since a replaced row keeps its index and the count ends up unchanged.
    for (int index = 0; index < m_procList.GetCount(); ++index)
        ProcListItemUpdate(index, 0, kWriteTheItem);
}

// A process that was not offered has no row, so its field keeps its earlier value and SaveSettings
// writes that back.
void CSampleExecuteDlg::ProcListRead() {
    for (int index = 0; index < m_procList.GetCount(); ++index)
        ProcListItemUpdate(index, 0, kReadTheItem);
}

// Returning the address lets ProcListItemUpdate use one lookup for both reading and writing.
int* CSampleExecuteDlg::ProcessField(DWORD code) {
    switch (code) {
    case kPreRun:
        return &m_bEnablePreRun;
    case kAcquire:
        return &m_bAcquire;
    case kProcess:
        return &m_bProcess;
    case kPostRun:
        return &m_bEnablePostRun;
    case kQuantify:
        return &m_bQuantify;
    case kProfile:
        return &m_bProfile;
    case kUpload:
        return &m_bUpload;
    case kPSDMaldi:
        return &m_bPSDMaldi;
    default:
        return nullptr;
    }
}

int CSampleExecuteDlg::ProcListItemUpdate(int nIndex, DWORD dwCode, bool bRead) {
    const int count = m_procList.GetCount();
    if (nIndex < 0) {
        int found = -1;
        for (int index = 0; index < count && found < 0; ++index)
            if (m_procList.GetItemData(index) == dwCode)
                found = index;
        if (found < 0)
            return nIndex;
        nIndex = found;
    }
    // Only an index passed in by the caller can be too large; one found by the search is always
    // below the count.
    if (nIndex >= count)
        return -1; // no item there: nothing to read or write

    const auto code = static_cast<DWORD>(m_procList.GetItemData(nIndex));
    int* field = ProcessField(code);
    // Drawing is off so that the moment with both old and new row is not shown. No return may be
    // added before it is switched on again.
    m_procList.SetRedraw(FALSE);
    if (field != nullptr && bRead) {
        *field = m_procList.GetCheck(nIndex) == 1 ? 1 : 0;
    } else if (field != nullptr && (code == kPreRun || code == kPostRun)) {
        // The name may have changed: a new item with the current name replaces the old one.
        const CString& name = code == kPreRun ? m_strPreRunName : m_strPostRunName;
        // An empty name would give a blank row, so the default name is shown instead.
        const char* text = !name.IsEmpty()   ? name.GetString()
                           : code == kPreRun ? kDefaultPreRunName
                                             : kDefaultPostRunName;
        // Inserting at the old index pushes the old row down by one: at index 0 the new row is 0
        // and the old one, now 1, is deleted. If the insertion fails, the old row stays as it was.
        const int inserted = m_procList.InsertString(nIndex, text);
        if (inserted >= 0) {
            m_procList.SetCheck(inserted, *field != 0 ? 1 : 0);
            // The new row needs the code as well as the tick, or later searches and reads could
            // not match it to its process.
            m_procList.SetItemData(inserted, code);
            m_procList.DeleteString(static_cast<UINT>(inserted + 1));
        }
    } else if (field != nullptr) {
        // The other rows have fixed texts, so only the tick is set.
        m_procList.SetCheck(nIndex, *field != 0 ? 1 : 0);
    }
    m_procList.SetRedraw(TRUE);
    return nIndex;
}
