#include "module/PendrakeResource.h"

#include "tests/support/TempPrefix.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

using pendrake::test::PrefixTest;
using pendrake::test::ReadTextFile;
using pendrake::test::TestApplication;
using pendrake::test::TestModuleState;

constexpr const char* kSettingsFile = "C:\\Corvanta\\CORVANTA.INI";

// The library's module state and application object, as a scope makes them current.
struct LibraryView {
    AFX_MODULE_STATE* state;
    CWinApp* app;
};

LibraryView OpenAndLook() {
    CPendrakeResource scope;
    return {AfxGetModuleState(), AfxGetApp()};
}

using ResourceScope = PrefixTest;

TEST_F(ResourceScope, MakesTheLibraryCurrentAndRestoresTheCaller) {
    const HINSTANCE callerResource = AfxGetResourceHandle();
    const LibraryView library = OpenAndLook();
    ASSERT_NE(library.state, TestModuleState());
    ASSERT_NE(library.app, nullptr);
    EXPECT_STREQ(library.app->m_pszAppName, "Pendrake");
    // The library's instance handle is the load base of libpendrake.
    Dl_info info{};
    ASSERT_NE(dladdr(library.app, &info), 0);
    EXPECT_EQ(static_cast<HINSTANCE>(info.dli_fbase), library.app->m_hInstance);
    EXPECT_NE(std::string(info.dli_fname).find("libpendrake.so"), std::string::npos);
    EXPECT_EQ(AfxFindModuleState(library.app->m_hInstance), library.state);

    {
        CPendrakeResource scope;
        EXPECT_EQ(AfxGetModuleState(), library.state);
        EXPECT_EQ(AfxGetApp(), library.app);
        EXPECT_EQ(AfxGetResourceHandle(), library.app->m_hInstance);
        EXPECT_EQ(AfxGetInstanceHandle(), library.app->m_hInstance);
        // The library is in the chain of resource modules.
        bool inChain = false;
        for (HINSTANCE module : AfxGetResourceChain())
            inChain = inChain || module == library.app->m_hInstance;
        EXPECT_TRUE(inChain);
    }
    EXPECT_EQ(AfxGetModuleState(), TestModuleState());
    EXPECT_EQ(AfxGetApp(), &TestApplication());
    EXPECT_EQ(AfxGetResourceHandle(), callerResource);
}

TEST_F(ResourceScope, RecordsAndPutsBackTheLibrarysResourceHandle) {
    const LibraryView library = OpenAndLook();
    // Someone left another handle current in the library's state.
    static char elsewhereAnchor = 0;
    const HINSTANCE elsewhere = reinterpret_cast<HINSTANCE>(&elsewhereAnchor);
    library.state->m_hCurrentResourceHandle = elsewhere;
    {
        CPendrakeResource scope;
        EXPECT_EQ(scope.m_hPrevResource, elsewhere);
        EXPECT_EQ(AfxGetResourceHandle(), library.app->m_hInstance);
    }
    // The library's state, not the caller's, gets the recorded handle back.
    EXPECT_EQ(library.state->m_hCurrentResourceHandle, elsewhere);
    EXPECT_EQ(TestModuleState()->m_hCurrentResourceHandle, AfxGetStaticModuleHandle());
    library.state->m_hCurrentResourceHandle = library.app->m_hInstance;
}

TEST_F(ResourceScope, NestedScopesLeaveTheOuterOneUnchanged) {
    const LibraryView library = OpenAndLook();
    const HINSTANCE libraryHandle = library.app->m_hInstance;
    {
        CPendrakeResource outer;
        EXPECT_EQ(outer.m_moduleState.m_pPrevModuleState, nullptr); // the default state
        {
            CPendrakeResource inner;
            EXPECT_EQ(inner.m_hPrevResource, libraryHandle);
            EXPECT_EQ(inner.m_moduleState.m_pPrevModuleState, library.state);
            EXPECT_STREQ(AfxGetApp()->m_pszProfileName, kSettingsFile);
        }
        EXPECT_EQ(AfxGetModuleState(), library.state);
        EXPECT_EQ(AfxGetResourceHandle(), libraryHandle);
        EXPECT_STREQ(AfxGetApp()->m_pszProfileName, kSettingsFile);
    }
    EXPECT_EQ(AfxGetModuleState(), TestModuleState());
}

TEST_F(ResourceScope, SettingsFileNameIsBuiltAndStaysAfterTheScope) {
    CWinApp* app = OpenAndLook().app;
    {
        CPendrakeResource scope;
        EXPECT_STREQ(app->m_pszProfileName, kSettingsFile);
        // The working directory exists once a scope has asked for it.
        EXPECT_TRUE(std::filesystem::is_directory(prefix.OnDriveC("Corvanta")));
    }
    EXPECT_STREQ(app->m_pszProfileName, kSettingsFile);
    // The test program's own application object keeps its own settings file.
    EXPECT_STREQ(TestApplication().m_pszProfileName, "PendrakeTests.INI");
}

TEST_F(ResourceScope, SettingsInsideGoToCorvantaIniOutsideToTheProgramsOwnStore) {
    std::filesystem::create_directories(prefix.OnDriveC("Windows"));
    {
        CPendrakeResource scope;
        ASSERT_TRUE(AfxGetApp()->WriteProfileInt("SampleExecute", "FromSample", 3));
    }
    // No scope alive: the current application object is the test program's.
    ASSERT_TRUE(AfxGetApp()->WriteProfileInt("SampleExecute", "FromSample", 9));

    const std::string corvanta = ReadTextFile(prefix.OnDriveC("Corvanta/CORVANTA.INI"));
    const std::string own = ReadTextFile(prefix.OnDriveC("Windows/PendrakeTests.INI"));
    EXPECT_NE(corvanta.find("FromSample=3"), std::string::npos) << corvanta;
    EXPECT_NE(own.find("FromSample=9"), std::string::npos) << own;
    {
        CPendrakeResource scope;
        EXPECT_EQ(AfxGetApp()->GetProfileInt("SampleExecute", "FromSample", 0), 3u);
    }
    EXPECT_EQ(AfxGetApp()->GetProfileInt("SampleExecute", "FromSample", 0), 9u);
}

TEST_F(ResourceScope, AssignmentCopiesTheThreeWords) {
    const LibraryView library = OpenAndLook();
    {
        CPendrakeResource outer;
        CPendrakeResource inner;
        inner = outer;
        EXPECT_EQ(std::memcmp(&inner, &outer, sizeof outer), 0);
        EXPECT_EQ(inner.m_hPrevResource, outer.m_hPrevResource);
        EXPECT_EQ(inner.m_moduleState.m_pPrevModuleState, outer.m_moduleState.m_pPrevModuleState);
        EXPECT_EQ(inner.m_moduleState.m_pThreadState, AfxGetThreadState());
    }
    // Both closed with the outer scope's words: the caller's state is back.
    EXPECT_EQ(AfxGetModuleState(), TestModuleState());
    library.state->m_hCurrentResourceHandle = library.app->m_hInstance;
}

TEST_F(ResourceScope, ScopeOnOneThreadLeavesAnotherAlone) {
    CPendrakeResource scope;
    AFX_MODULE_STATE* other = nullptr;
    std::thread([&] { other = AfxGetModuleState(); }).join();
    EXPECT_EQ(other, TestModuleState());
    EXPECT_NE(AfxGetModuleState(), TestModuleState());
}

TEST_F(ResourceScope, ScopeOpenedOnAnotherThreadBuildsTheSameName) {
    std::string built;
    std::thread([&] {
        CPendrakeResource scope;
        built = AfxGetApp()->m_pszProfileName;
    }).join();
    EXPECT_EQ(built, kSettingsFile);
}

} // namespace
