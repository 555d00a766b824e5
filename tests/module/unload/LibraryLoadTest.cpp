// Loading and unloading the library in a program that does not link it: the start-up creates
// the library's module state and application object and joins the resource chain, the
// shut-down undoes all of it.

#include "host/HostUtility.h"
#include "platform/fs/WinPath.h"
#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The scope's exported constructor and destructor, called as a host that loaded the library
// at run time would call them.
constexpr const char* kScopeConstructor = "_ZN17CPendrakeResourceC1Ev";
constexpr const char* kScopeDestructor = "_ZN17CPendrakeResourceD1Ev";
using ScopeFunction = void (*)(void*);

bool InChain(HINSTANCE module) {
    const auto chain = AfxGetResourceChain();
    return std::find(chain.begin(), chain.end(), module) != chain.end();
}

class LibraryLoad : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("PENDRAKE_TEST_TMP");
        const std::filesystem::path base =
            root != nullptr && *root != '\0' ? root : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        std::string pattern = (base / "unload-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefix = pattern;
        pendrake::fs::SetPrefixDir(prefix);
    }
    void TearDown() override {
        pendrake::fs::ResetPrefixDir();
        std::error_code ignored;
        std::filesystem::remove_all(prefix, ignored);
    }
    std::filesystem::path prefix;
};

TEST_F(LibraryLoad, StartUpAndShutDown) {
    ASSERT_EQ(dlopen(PENDRAKE_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "this program must not link the library";
    // The host's own utility library is there before the library is loaded, as in the host.
    char workingDir[MAX_PATH];
    ASSERT_TRUE(GetCorvantaWorkingDir(workingDir));
    EXPECT_STREQ(workingDir, "C:\\Corvanta");
    void* library = dlopen(PENDRAKE_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto construct = reinterpret_cast<ScopeFunction>(dlsym(library, kScopeConstructor));
    auto destroy = reinterpret_cast<ScopeFunction>(dlsym(library, kScopeDestructor));
    ASSERT_NE(construct, nullptr);
    ASSERT_NE(destroy, nullptr);
    const HINSTANCE handle = AfxModuleHandleOf(reinterpret_cast<const void*>(construct));
    ASSERT_NE(handle, nullptr);

    // Loaded: module state and application object exist, default settings-file name.
    AFX_MODULE_STATE* state = AfxFindModuleState(handle);
    ASSERT_NE(state, nullptr);
    CWinApp* app = state->m_pCurrentWinApp;
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->m_hInstance, handle);
    EXPECT_STREQ(app->m_pszAppName, "Pendrake");
    EXPECT_STREQ(app->m_pszProfileName, "Pendrake.INI");
    EXPECT_EQ(state->m_hCurrentResourceHandle, handle);
    EXPECT_TRUE(InChain(handle));
    // This program has no application object of its own.
    EXPECT_EQ(AfxGetApp(), nullptr);

    {
        alignas(void*) unsigned char scope[3 * sizeof(void*)];
        construct(scope);
        EXPECT_EQ(AfxGetApp(), app);
        EXPECT_EQ(AfxGetResourceHandle(), handle);
        EXPECT_STREQ(app->m_pszProfileName, "C:\\Corvanta\\CORVANTA.INI");
        destroy(scope);
        EXPECT_EQ(AfxGetApp(), nullptr);
    }

    // A resource the library carries under its handle goes with it.
    static const char data[] = "template";
    const ResourceEntry entry{RT_DIALOG, MAKEINTRESOURCE(6000), data, sizeof data};
    AfxRegisterModuleResources(handle, &entry, 1);
    ASSERT_NE(FindResource(handle, MAKEINTRESOURCE(6000), RT_DIALOG), nullptr);

    ASSERT_EQ(dlclose(library), 0);
    EXPECT_EQ(dlopen(PENDRAKE_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "the library stayed loaded";
    EXPECT_EQ(AfxFindModuleState(handle), nullptr);
    EXPECT_FALSE(InChain(handle));
    EXPECT_EQ(FindResource(handle, MAKEINTRESOURCE(6000), RT_DIALOG), nullptr);
}

TEST_F(LibraryLoad, LoadingAgainStartsFresh) {
    for (int round = 0; round < 2; ++round) {
        void* library = dlopen(PENDRAKE_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto construct = reinterpret_cast<ScopeFunction>(dlsym(library, kScopeConstructor));
        ASSERT_NE(construct, nullptr);
        const HINSTANCE handle = AfxModuleHandleOf(reinterpret_cast<const void*>(construct));
        AFX_MODULE_STATE* state = AfxFindModuleState(handle);
        ASSERT_NE(state, nullptr);
        ASSERT_NE(state->m_pCurrentWinApp, nullptr);
        EXPECT_STREQ(state->m_pCurrentWinApp->m_pszProfileName, "Pendrake.INI") << round;
        auto destroy = reinterpret_cast<ScopeFunction>(dlsym(library, kScopeDestructor));
        alignas(void*) unsigned char scope[3 * sizeof(void*)];
        construct(scope);
        destroy(scope);
        ASSERT_EQ(dlclose(library), 0);
        EXPECT_EQ(AfxFindModuleState(handle), nullptr);
    }
}

} // namespace
