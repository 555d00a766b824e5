/*
 * Gives button, edit, static and list box windows typed member calls in place of raw messages. The
 * classes add no data members to CWnd, and most calls pass straight through to the control and
 * return its answer. Failures therefore arrive as values such as LB_ERR, which callers must test.
 */
#pragma once

// The framework's objects for the standard controls. Each works on its window through the
// control's messages, so an object attached later sees the same state.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/window/Wnd.h"

class PLATFORM_API CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
};

class PLATFORM_API CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void LimitText(int maxChars = 0);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
};

// Adds no calls of its own, just a distinct run-time class.
class PLATFORM_API CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
};

class PLATFORM_API CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    int GetCount() const;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    // Items after the deleted one move down by one, so delete several from the highest index to
    // the lowest.
    int DeleteString(UINT index);
    void ResetContent();
    int GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int GetCurSel() const;
    int SetCurSel(int index);
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
};
