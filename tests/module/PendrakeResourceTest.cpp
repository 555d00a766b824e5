/*
 * Opens and closes CPendrakeResource scopes and checks which module state, application object,
 * resource handle and settings file are current at each step. OpenAndLook uses a brief scope to
 * fetch the library's state and application object; tests compare against these inside a scope and
 * against the test program's own afterwards. Both objects outlast the scopes, so a test that
 * alters the library's resource handle sets it again before it ends. Files are written below the
 * fixture's prefix, where the C: paths are mapped.
 */
#include "module/PendrakeResource.h"

#include "tests/support/TempPrefix.h"
#include "tests/support/TestApplication.h"
#include "platform/base/TraceOutput.h"
#include "platform/fs/WinPath.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using pendrake::test::PrefixTest;
using pendrake::test::ReadTextFile;
using pendrake::test::TestApplication;
using pendrake::test::TestModuleState;

// This is the name as the library reports it. To read the file itself, tests go through the
// prefix.
constexpr const char* kSettingsFile = "C:\\Corvanta\\CORVANTA.INI";

// The library's module state and application object, as a scope makes them current.
struct LibraryView {
    AFX_MODULE_STATE* state;
    CWinApp* app;
};

// The returned values are evaluated before the scope's destructor runs, so they describe the
// library and not the caller. The pointers stay usable afterwards because the objects they name do
// not belong to the scope.
LibraryView OpenAndLook() {
    CPendrakeResource scope;
    return {AfxGetModuleState(), AfxGetApp()};
}

using ResourceScope = PrefixTest;

TEST_F(ResourceScope, MakesTheLibraryCurrentAndRestoresTheCaller) {
    // Taken before any scope is opened, so that the last check compares with the handle the caller
    // really had.
    const HINSTANCE callerResource = AfxGetResourceHandle();
    const LibraryView library = OpenAndLook();
    ASSERT_NE(library.state, TestModuleState());
    ASSERT_NE(library.app, nullptr);
    EXPECT_STREQ(library.app->m_pszAppName, "Pendrake");
    // The library's instance handle is the load base of libpendrake.
    Dl_info info{};
    // dladdr finds the loaded module that contains an address. The application object's own
    // address is used, so this also shows that the object lies inside the library's image.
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
    // The address of a static character serves as a handle that differs from the real ones. It is
    // only stored and compared, and no resource is loaded through it.
    const HINSTANCE elsewhere = reinterpret_cast<HINSTANCE>(&elsewhereAnchor);
    library.state->m_hCurrentResourceHandle = elsewhere;
    {
        CPendrakeResource scope;
        // The constructor must record the old handle before it sets its own; otherwise the
        // destructor would have nothing to put back.
        EXPECT_EQ(scope.m_hPrevResource, elsewhere);
        EXPECT_EQ(AfxGetResourceHandle(), library.app->m_hInstance);
    }
    // The library's state, not the caller's, gets the recorded handle back.
    EXPECT_EQ(library.state->m_hCurrentResourceHandle, elsewhere);
    EXPECT_EQ(TestModuleState()->m_hCurrentResourceHandle, AfxGetStaticModuleHandle());
    // The library's state is shared by all tests in the process, so the made-up handle must not
    // stay in it.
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
            // The outer scope has already made the library's handle current, so the inner one
            // records that same value. Closing the inner scope therefore changes nothing for the
            // outer, as the checks after the block confirm.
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
    // The pointer is fetched through a brief scope first, because after the block AfxGetApp would
    // answer the test program's object instead.
    CWinApp* app = OpenAndLook().app;
    {
        CPendrakeResource scope;
        EXPECT_STREQ(app->m_pszProfileName, kSettingsFile);
        // The working directory exists once a scope has asked for it.
        EXPECT_TRUE(std::filesystem::is_directory(prefix.OnDriveC("Corvanta")));
    }
    // Closing a scope restores the module state but not the settings name, which stays on the
    // library's application object.
    EXPECT_STREQ(app->m_pszProfileName, kSettingsFile);
    // The test program's own application object keeps its own settings file.
    EXPECT_STREQ(TestApplication().m_pszProfileName, "PendrakeTests.INI");
}

TEST_F(ResourceScope, SettingsInsideGoToCorvantaIniOutsideToTheProgramsOwnStore) {
    // The test program's own settings file lies in the Windows folder of the prefix, so that
    // folder is made first.
    std::filesystem::create_directories(prefix.OnDriveC("Windows"));
    {
        CPendrakeResource scope;
        // Section and key are the same inside and outside, and just the values differ, 3 and 9. A
        // write that reached the wrong store would show up as the wrong number.
        ASSERT_TRUE(AfxGetApp()->WriteProfileInt("SampleExecute", "FromSample", 3));
    }
    // No scope alive: the current application object is the test program's.
    ASSERT_TRUE(AfxGetApp()->WriteProfileInt("SampleExecute", "FromSample", 9));

    // The files are read directly first, which proves where the values landed; the profile calls
    // below then prove that each side reads its own.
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

// A working directory of exactly `length` characters, in folders of at most 60.
std::string WorkingDirOfLength(std::size_t length) {
    // The start is 11 characters long, and a shorter length cannot be met. For 246 the folders
    // take the size to 72, 133 and 194, and a last name of 51 letters completes it.
    std::string dir = "C:\\Corvanta";
    while (dir.size() < length) {
        const std::size_t room = length - dir.size() - 1; // after the separator
        // With room for 61, a name of 60 would leave one character, enough for a separator but no
        // letter. The name drops to 59, and the next round adds a separator and one letter.
        std::size_t name = std::min<std::size_t>(room, 60);
        if (room - name == 1)
            --name; // leave room for one more separator and a letter
        dir += '\\' + std::string(name, 'd');
    }
    return dir;
}

TEST_F(ResourceScope, SettingsAreNeverReadOrWrittenUnderACutName) {
    // The limit is MAX_PATH, 260 characters with the ending zero, so 259 are usable. The file name
    // with its separator takes 13, which makes 246 the longest directory that fits.
    const struct {
        std::size_t workingDir;
        bool whole;
    } cases[] = {
        {246, true},  // "\CORVANTA.INI" makes 259 characters: the name fits
        {247, false}, // cut to "...\CORVANTA.IN"
        {253, false}, // cut to "...\CORVA"
    };
    for (const auto& c : cases) {
        const std::string dir = WorkingDirOfLength(c.workingDir);
        ASSERT_EQ(dir.size(), c.workingDir);
        ASSERT_TRUE(pendrake::fs::SetHostWorkingDir(dir));
        std::vector<std::string> trace;
        // The capture starts before the scope opens, because the constructor itself writes the
        // first line. Other areas are filtered out so that the count below is exact.
        pendrake::trace::ScopedCapture capture([&](std::string_view area, std::string_view text) {
            if (area == "module")
                trace.emplace_back(text);
        });
        {
            CPendrakeResource scope;
            CWinApp* app = AfxGetApp();
            if (c.whole) {
                ASSERT_NE(app->m_pszProfileName, nullptr);
                EXPECT_EQ(std::string(app->m_pszProfileName), dir + "\\CORVANTA.INI");
                EXPECT_TRUE(app->WriteProfileInt("Run", "Answer", 42));
                EXPECT_EQ(app->GetProfileInt("Run", "Answer", 0), 42u);
                EXPECT_TRUE(trace.empty());
            } else {
                // A name that does not fit is left null instead of cut, so settings cannot land in
                // a file with a similar name.
                EXPECT_EQ(app->m_pszProfileName, nullptr) << c.workingDir;
                // The two writes and two reads each add a trace line, and with the scope's own
                // line that makes five. Writes report failure, while reads hand back the caller's
                // default.
                EXPECT_FALSE(app->WriteProfileInt("Run", "Answer", 42));
                EXPECT_FALSE(app->WriteProfileString("Run", "Name", "x"));
                EXPECT_EQ(app->GetProfileInt("Run", "Answer", 5), 5u);
                EXPECT_EQ(app->GetProfileString("Run", "Name", "default"), "default");
                // One line says why at the scope, and each call says it failed.
                ASSERT_EQ(trace.size(), 5u);
                EXPECT_NE(trace[0].find("does not fit"), std::string::npos) << trace[0];
                EXPECT_NE(trace[1].find("WriteProfile"), std::string::npos) << trace[1];
            }
        }
        // Nothing but a whole CORVANTA.INI was written in the working directory.
        const auto native = pendrake::fs::ToNativePath(dir);
        ASSERT_TRUE(native);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(*native)) {
            const std::string name = entry.path().filename().string();
            if (name != ".CORVANTA.INI.lock") // the settings store's lock beside its file
                files.push_back(name);
        }
        // The last folder names are 51, 52 and 58 letters long, so each case has a directory of
        // its own below the same parent. The file from the first case cannot appear in the later
        // listings.
        const std::vector<std::string> expected =
            c.whole ? std::vector<std::string>{"CORVANTA.INI"} : std::vector<std::string>{};
        EXPECT_EQ(files, expected) << c.workingDir;
        // Nor beside it, under a cut name.
        for (const auto& entry : std::filesystem::directory_iterator(native->parent_path()))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
}

TEST_F(ResourceScope, AssignmentCopiesTheThreeWords) {
    const LibraryView library = OpenAndLook();
    {
        CPendrakeResource outer;
        CPendrakeResource inner;
        // The inner scope's own record, which named the library's state as the previous one, is
        // overwritten here. Both destructors then work from the outer scope's words, so closing
        // the inner one already leads back to the caller's state.
        inner = outer;
        EXPECT_EQ(std::memcmp(&inner, &outer, sizeof outer), 0);
        EXPECT_EQ(inner.m_hPrevResource, outer.m_hPrevResource);
        EXPECT_EQ(inner.m_moduleState.m_pPrevModuleState, outer.m_moduleState.m_pPrevModuleState);
        EXPECT_EQ(inner.m_moduleState.m_pThreadState, AfxGetThreadState());
    }
    // Both closed with the outer scope's words: the caller's state is back.
    EXPECT_EQ(AfxGetModuleState(), TestModuleState());
    // The handle is set explicitly, so later tests start from a known value whatever the two
    // closings left.
    library.state->m_hCurrentResourceHandle = library.app->m_hInstance;
}

TEST_F(ResourceScope, ScopeOnOneThreadLeavesAnotherAlone) {
    CPendrakeResource scope;
    AFX_MODULE_STATE* other = nullptr;
    // The current module state belongs to a thread, so a new thread starts with the program's own.
    // The join comes before the result is read, which keeps the shared pointer free of a race.
    std::thread([&] { other = AfxGetModuleState(); }).join();
    EXPECT_EQ(other, TestModuleState());
    EXPECT_NE(AfxGetModuleState(), TestModuleState());
}

TEST_F(ResourceScope, ScopeOpenedOnAnotherThreadBuildsTheSameName) {
    std::string built;
    std::thread([&] {
        CPendrakeResource scope;
        // The text is copied while the scope is open on that thread, so the comparison rests on
        // the name seen there.
        built = AfxGetApp()->m_pszProfileName;
    }).join();
    EXPECT_EQ(built, kSettingsFile);
}

} // namespace
