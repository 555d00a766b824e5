// Module states per module and per thread, and the application object.

#include "platform/module/AfxModule.h"

#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using pendrake::test::TestApplication;
using pendrake::test::TestModuleState;

// A module that is not loaded: a state and a handle of our own making.
struct FakeModule {
    // Its address is the point, not its value: live FakeModules occupy different addresses, so
    // their handles differ from one another and from the program's load base.
    char anchor = 0;
    AFX_MODULE_STATE state;
    HINSTANCE Handle() { return reinterpret_cast<HINSTANCE>(&anchor); }
};

// Depends on the test program's application object and module state being set up before any test
// runs. No scope is opened here, so the current state falls back to the main program's.
TEST(ModuleState, TestProgramIsTheMainModuleAndCurrentByDefault) {
    EXPECT_EQ(TestModuleState(), AfxGetAppModuleState());
    EXPECT_EQ(AfxGetModuleState(), TestModuleState());
    EXPECT_EQ(AfxGetApp(), &TestApplication());
    EXPECT_EQ(AfxFindModuleState(AfxGetStaticModuleHandle()), TestModuleState());
    EXPECT_EQ(AfxGetInstanceHandle(), AfxGetStaticModuleHandle());
    EXPECT_EQ(TestApplication().m_hInstance, AfxGetStaticModuleHandle());
    EXPECT_STREQ(TestApplication().m_pszAppName, "PendrakeTests");
}

TEST(ModuleState, HandleIsTheModulesLoadBase) {
    // A static object lies inside the program's loaded image, so its address leads back to the
    // program's load base. The local further down lies on the stack, which belongs to no module,
    // hence the null.
    static const int inThisProgram = 0;
    EXPECT_EQ(AfxModuleHandleOf(&inThisProgram), AfxGetStaticModuleHandle());
    // The framework is another module with another base.
    EXPECT_NE(AfxModuleHandleOf(reinterpret_cast<const void*>(&AfxGetModuleState)),
              AfxGetStaticModuleHandle());
    int onTheStack = 0;
    EXPECT_EQ(AfxModuleHandleOf(&onTheStack), nullptr);
}

TEST(ModuleState, MaintainStateIsTwoPointersAndRestoresNested) {
    // The two pointers are the thread state and the previous module state, both checked further
    // down.
    static_assert(sizeof(AFX_MAINTAIN_STATE2) == 2 * sizeof(void*));
    FakeModule first;
    FakeModule second;
    AFX_MODULE_STATE* const outer = AfxGetModuleState();
    {
        // Declares a scoped object that puts the previous state back at the closing brace. The
        // states nest like a stack: outer, first, second, then first and outer again.
        AFX_MANAGE_STATE(&first.state);
        EXPECT_EQ(AfxGetModuleState(), &first.state);
        {
            AFX_MAINTAIN_STATE2 inner(&second.state);
            EXPECT_EQ(inner.m_pThreadState, AfxGetThreadState());
            EXPECT_EQ(inner.m_pPrevModuleState, &first.state);
            EXPECT_EQ(AfxGetModuleState(), &second.state);
        }
        EXPECT_EQ(AfxGetModuleState(), &first.state);
    }
    EXPECT_EQ(AfxGetModuleState(), outer);
}

// A new thread does not inherit the state of the thread that started it. It begins with the app
// state, so AfxGetApp there answers the main application even while module.state is current here.
TEST(ModuleState, CurrentStateIsPerThread) {
    FakeModule module;
    AFX_MANAGE_STATE(&module.state);
    AFX_MODULE_STATE* seenByOtherThread = nullptr;
    CWinApp* appOfOtherThread = nullptr;
    std::thread([&] {
        seenByOtherThread = AfxGetModuleState();
        // join() finishes this write before the checks below read the locals, so they need no
        // lock.
        appOfOtherThread = AfxGetApp();
    }).join();
    EXPECT_EQ(seenByOtherThread, AfxGetAppModuleState());
    EXPECT_EQ(appOfOtherThread, &TestApplication());
    EXPECT_EQ(AfxGetModuleState(), &module.state);
}

// The resource handle is stored in the module state, not in the thread. It therefore stays in
// module.state after the scope ends, while the outer state keeps its own handle.
TEST(ModuleState, ResourceHandleBelongsToTheCurrentState) {
    FakeModule module;
    const HINSTANCE ownHandle = AfxGetResourceHandle();
    {
        AFX_MANAGE_STATE(&module.state);
        AfxSetResourceHandle(module.Handle());
        EXPECT_EQ(AfxGetResourceHandle(), module.Handle());
    }
    EXPECT_EQ(module.state.m_hCurrentResourceHandle, module.Handle());
    EXPECT_EQ(AfxGetResourceHandle(), ownHandle);
}

TEST(ModuleState, SetModuleStateAnswersThePreviousOne) {
    FakeModule module;
    AFX_MODULE_STATE* const before = AfxGetModuleState();
    EXPECT_EQ(AfxSetModuleState(&module.state), before);
    EXPECT_EQ(AfxGetModuleState(), &module.state);
    // Null clears the thread's own choice and lets the app state show through again. It also has
    // to happen before module is destroyed, because no scope object restores the state here.
    EXPECT_EQ(AfxSetModuleState(nullptr), &module.state);
    EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
}

TEST(ModuleRegistry, RegisterFindUnregister) {
    FakeModule module;
    EXPECT_EQ(AfxFindModuleState(module.Handle()), nullptr);
    // Registering stores the handle in the state too, as both instance and resource handle. The
    // registry refers to the state by pointer, so the entry must be removed before module goes out
    // of scope.
    AfxRegisterModuleState(module.Handle(), &module.state);
    EXPECT_EQ(AfxFindModuleState(module.Handle()), &module.state);
    EXPECT_EQ(module.state.m_hCurrentInstanceHandle, module.Handle());
    EXPECT_EQ(module.state.m_hCurrentResourceHandle, module.Handle());
    // A module that goes away while current on this thread does not stay current.
    AfxSetModuleState(&module.state);
    AfxUnregisterModuleState(module.Handle());
    EXPECT_EQ(AfxFindModuleState(module.Handle()), nullptr);
    EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
    // The main program's state stays the app state.
    EXPECT_EQ(AfxGetAppModuleState(), TestModuleState());
}

TEST(WinApp, ObjectOutsideStaticDataJoinsTheCurrentState) {
    FakeModule module;
    // Declared after module, so it is destroyed first and the thread leaves this state before the
    // state itself dies.
    AFX_MANAGE_STATE(&module.state);
    // This state was never registered, so its instance handle is filled in by hand. It must be set
    // before the CWinApp is built, which takes m_hInstance from it.
    module.state.m_hCurrentInstanceHandle = module.Handle();
    {
        CWinApp app("Scratch");
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(app.m_hInstance, module.Handle());
        EXPECT_STREQ(app.m_pszAppName, "Scratch");
        EXPECT_STREQ(module.state.m_lpszCurrentAppName, "Scratch");
        // The framework's default settings file: the app name with ".INI", no folder.
        EXPECT_STREQ(app.m_pszProfileName, "Scratch.INI");
    }
    // module.state is still current here, so the null shows that the destructor took the object
    // out of that state. The main program's application is not involved.
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(module.state.m_lpszCurrentAppName, nullptr);
}

TEST(WinApp, NamesAreOnTheCHeap) {
    FakeModule module;
    AFX_MANAGE_STATE(&module.state);
    CWinApp app("Heap");
    // Replaced the way the library's scope replaces it; the destructor frees the new one.
    std::free(const_cast<char*>(app.m_pszProfileName));
    // The name has to come from malloc or strdup, since the destructor releases it with free. A
    // literal or a new[] buffer here would break that pairing.
    app.m_pszProfileName = strdup("C:\\Elsewhere\\OTHER.INI");
    EXPECT_STREQ(app.m_pszProfileName, "C:\\Elsewhere\\OTHER.INI");
    EXPECT_EQ(app.m_pszRegistryKey, nullptr);
}

} // namespace
