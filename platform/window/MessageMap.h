/*
 * Builds the static tables that tie window messages to member functions of CWnd classes.
 * DECLARE_MESSAGE_MAP goes into the class; BEGIN_MESSAGE_MAP opens a function holding the entry
 * array, the ON_ macros each add one row, and END_MESSAGE_MAP closes the array and returns the
 * map. A search starts at the virtual GetMessageMap, which yields the map of the object's own
 * class, and goes on through pfnGetBaseMap to the base classes. Each row stores its handler in a
 * union, with a signature code that tells which member to call through.
 */
#pragma once

// Message maps, written as the framework writes them:
//
//   BEGIN_MESSAGE_MAP(CSampleExecuteDlg, CBannerDialog)
//       ON_BN_CLICKED(9016, OnCustomProc)
//       ON_CLBN_CHKCHANGE(9013, OnProcListCheckChange)
//   END_MESSAGE_MAP()
//
// A class's map chains to its base's; a message no map of the chain handles gets the
// window's default processing.

#include "platform/base/WinTypes.h"
#include "platform/window/WinUser.h"

class CWnd;
class CDC;

// The handler signatures a map entry can name.
enum AfxSig : int {
    // Zero marks the row that ends a table, so no real handler signature may use it.
    AfxSig_end = 0,
    AfxSig_vv,   // void f()                 commands and control notifications
    AfxSig_vwii, // void f(UINT, int, int)   WM_SIZE
    AfxSig_bD,   // BOOL f(CDC*)             WM_ERASEBKGND
    AfxSig_lwl,  // LRESULT f(WPARAM, LPARAM) any message (ON_MESSAGE)
};

// Only the member that fits the row's nSig may be read, since each has a different signature. A
// new signature needs a value in AfxSig, a member here and a macro that sets both together.
union AfxMessageHandler {
    void (CWnd::*pfn_vv)();
    void (CWnd::*pfn_vwii)(UINT, int, int);
    BOOL (CWnd::*pfn_bD)(CDC*);
    LRESULT (CWnd::*pfn_lwl)(WPARAM, LPARAM);
};

// The order of the fields matters, because the ON_ macros fill them by position. Rows for messages
// other than WM_COMMAND leave the code and both ids at 0.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;   // notification code for WM_COMMAND
    UINT nID;     // first control id
    UINT nLastID; // last control id
    int nSig;
    AfxMessageHandler pfn;
};

struct AFX_MSGMAP {
    // A function and not a pointer to the map: the base's map is a static inside its own function,
    // built when that function is first called, so the order in which source files are initialized
    // does not matter.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Leaves the class in its protected section, so members declared after the macro need their own
// access label.
#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// The aliases let the row macros and END_MESSAGE_MAP name the class and its base without being
// given them again. The sizeof test uses both aliases and demands that both types are complete.
// The array stays open here, so only row macros may stand before END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static_assert(sizeof(ThisClass) > 0 && sizeof(TheBaseClass) > 0);                          \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The table has no stored count, so the last row, with AfxSig_end, is what stops a walk through
// it. After that row come the end of the array, the map that joins it to the base's function, and
// the end of GetThisMessageMap.
#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, 0, AfxSig_end, {                                                                  \
            nullptr                                                                                \
        }                                                                                          \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// Cuts an id to 16 bits, the width at which WM_COMMAND carries it in the low word of wParam: an id
// of -1 is stored as 65535.
#define PENDRAKE_MSG_ID(id) static_cast<UINT>(static_cast<WORD>(id))

// The code is 0, which is also the value of BN_CLICKED, so this row and an ON_BN_CLICKED row with
// the same id are equal.
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND,          0,                                                                       \
     PENDRAKE_MSG_ID(id), PENDRAKE_MSG_ID(id),                                                     \
     AfxSig_vv,           {.pfn_vv = static_cast<void (CWnd::*)()>(&ThisClass::memberFxn)}},

// The static_cast makes the compiler reject a handler that does not return void or that takes
// arguments. The comma that ends each row lets the macros follow one another without punctuation.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    {WM_COMMAND,          static_cast<UINT>(wNotifyCode),                                          \
     PENDRAKE_MSG_ID(id), PENDRAKE_MSG_ID(id),                                                     \
     AfxSig_vv,           {.pfn_vv = static_cast<void (CWnd::*)()>(&ThisClass::memberFxn)}},

// One handler serves all ids from `id` to `idLast`; with AfxSig_vv it is not passed the id of the
// control that sent the message.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                       \
    {WM_COMMAND,          static_cast<UINT>(wNotifyCode),                                          \
     PENDRAKE_MSG_ID(id), PENDRAKE_MSG_ID(idLast),                                                 \
     AfxSig_vv,           {.pfn_vv = static_cast<void (CWnd::*)()>(&ThisClass::memberFxn)}},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_CLBN_CHKCHANGE(id, memberFxn) ON_CONTROL(CLBN_CHKCHANGE, id, memberFxn)

// The handler's name is fixed: the class must have an OnSize with exactly this signature, or the
// cast fails to compile.
#define ON_WM_SIZE()                                                                               \
    {WM_SIZE,     0,                                                                               \
     0,           0,                                                                               \
     AfxSig_vwii, {.pfn_vwii = static_cast<void (CWnd::*)(UINT, int, int)>(&ThisClass::OnSize)}},

#define ON_WM_ERASEBKGND()                                                                         \
    {WM_ERASEBKGND,                                                                                \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_bD,                                                                                    \
     {.pfn_bD = static_cast<BOOL (CWnd::*)(CDC*)>(&ThisClass::OnEraseBkgnd)}},

#define ON_WM_DESTROY()                                                                            \
    {WM_DESTROY, 0,         0,                                                                     \
     0,          AfxSig_vv, {.pfn_vv = static_cast<void (CWnd::*)()>(&ThisClass::OnDestroy)}},

#define ON_WM_CLOSE()                                                                              \
    {WM_CLOSE, 0, 0, 0, AfxSig_vv, {.pfn_vv = static_cast<void (CWnd::*)()>(&ThisClass::OnClose)}},

// The handler gets wParam and lParam undecoded and its return value is an LRESULT, so this suits
// messages that have no macro of their own.
#define ON_MESSAGE(message, memberFxn)                                                             \
    {message,                                                                                      \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     AfxSig_lwl,                                                                                   \
     {.pfn_lwl = static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)}},
