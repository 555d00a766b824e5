// The window classes' places in the framework's class hierarchy.

#include "platform/module/AfxModule.h"
#include "platform/window/controls/CheckListBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/FileDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every framework class a host may ask about, and what each object of the layer answers.
const std::vector<std::pair<const char*, CRuntimeClass*>>& Universe() {
    // Built on the first call and kept for the program's life, so the reference handed out stays
    // valid. A class added here is checked against each case, and its name must be spelled exactly
    // as in the cases' lists of kinds.
    static const std::vector<std::pair<const char*, CRuntimeClass*>> classes = {
        {"CObject", RUNTIME_CLASS(CObject)},
        {"CCmdTarget", RUNTIME_CLASS(CCmdTarget)},
        {"CWinThread", RUNTIME_CLASS(CWinThread)},
        {"CWinApp", RUNTIME_CLASS(CWinApp)},
        {"CDynLinkLibrary", RUNTIME_CLASS(CDynLinkLibrary)},
        {"CWnd", RUNTIME_CLASS(CWnd)},
        {"CDialog", RUNTIME_CLASS(CDialog)},
        {"CCommonDialog", RUNTIME_CLASS(CCommonDialog)},
        {"CFileDialog", RUNTIME_CLASS(CFileDialog)},
        {"CButton", RUNTIME_CLASS(CButton)},
        {"CEdit", RUNTIME_CLASS(CEdit)},
        {"CStatic", RUNTIME_CLASS(CStatic)},
        {"CListBox", RUNTIME_CLASS(CListBox)},
        {"CCheckListBox", RUNTIME_CLASS(CCheckListBox)},
    };
    return classes;
}

struct Expectation {
    const char* what;
    const CObject* object;
    const char* className;
    // The object's own class belongs in the list too, since IsKindOf answers true for it.
    std::vector<std::string> kinds; // every class of the universe it is a kind of
};

// Checks the refusals as well as the matches: for a CButton, four of the fourteen classes must
// answer true and the other ten false.
void ExpectAnswers(const Expectation& e) {
    // A fatal failure leaves only this function, so the caller's loop still goes on to the next
    // case.
    ASSERT_NE(e.object, nullptr) << e.what;
    EXPECT_STREQ(e.object->GetRuntimeClass()->m_lpszClassName, e.className) << e.what;
    for (const auto& [name, cls] : Universe()) {
        const bool expected =
            std::find(e.kinds.begin(), e.kinds.end(), std::string(name)) != e.kinds.end();
        // IsKindOf returns a BOOL; comparing it with FALSE first makes any nonzero answer count as
        // true.
        EXPECT_EQ(e.object->IsKindOf(cls) != FALSE, expected) << e.what << " IsKindOf " << name;
    }
}

TEST(FrameworkClasses, AnswerIsKindOfAsTheFrameworksHierarchy) {
    // The objects are only constructed and no window is made for them. They must outlive the table
    // below, which holds their addresses.
    const CWnd wnd;
    const CDialog dialog(static_cast<UINT>(100));
    const CFileDialog fileDialog(TRUE);
    const CButton button;
    const CEdit edit;
    const CStatic label;
    const CListBox list;
    const CCheckListBox checks;
    const std::vector<Expectation> cases = {
        {"CWnd", &wnd, "CWnd", {"CObject", "CCmdTarget", "CWnd"}},
        {"CDialog", &dialog, "CDialog", {"CObject", "CCmdTarget", "CWnd", "CDialog"}},
        {"CFileDialog",
         &fileDialog,
         "CFileDialog",
         {"CObject", "CCmdTarget", "CWnd", "CDialog", "CCommonDialog", "CFileDialog"}},
        {"CButton", &button, "CButton", {"CObject", "CCmdTarget", "CWnd", "CButton"}},
        {"CEdit", &edit, "CEdit", {"CObject", "CCmdTarget", "CWnd", "CEdit"}},
        {"CStatic", &label, "CStatic", {"CObject", "CCmdTarget", "CWnd", "CStatic"}},
        {"CListBox", &list, "CListBox", {"CObject", "CCmdTarget", "CWnd", "CListBox"}},
        {"CCheckListBox",
         &checks,
         "CCheckListBox",
         {"CObject", "CCmdTarget", "CWnd", "CListBox", "CCheckListBox"}},
        {"the application object",
         AfxGetApp(),
         "CWinApp",
         {"CObject", "CCmdTarget", "CWinThread", "CWinApp"}},
    };
    for (const Expectation& e : cases)
        ExpectAnswers(e);
}

TEST(FrameworkClasses, OnlyCWndIsCreatedFromItsClass) {
    // CreateObject hands over a heap object, which the unique_ptr deletes through CObject's
    // virtual destructor.
    std::unique_ptr<CObject> wnd(RUNTIME_CLASS(CWnd)->CreateObject());
    ASSERT_TRUE(wnd);
    EXPECT_STREQ(wnd->GetRuntimeClass()->m_lpszClassName, "CWnd");
    // Creation from the class makes the C++ object alone, so its handle is still null.
    EXPECT_EQ(static_cast<CWnd*>(wnd.get())->m_hWnd, nullptr);
    // A class without dynamic creation answers null, so there is nothing to free here.
    EXPECT_EQ(RUNTIME_CLASS(CDialog)->CreateObject(), nullptr);
}

} // namespace
