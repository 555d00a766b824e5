/*
 * Checks run-time class information, object dumps and assertions, and the trace output they report
 * through. Three small classes give the class queries a declared class, a derived one without a
 * declaration, and one below CCmdTarget. Tests that expect trace lines, or expect none, keep a
 * capture alive around the calls and then read what it collected. What a dump or an assertion
 * should do is chosen by asking HasDebugDiagnostics, so the same tests hold in debug and release
 * builds. The last test changes an environment variable shared by the whole process and puts it
 * back.
 */
#include "platform/base/Archive.h"
#include "platform/base/CmdTarget.h"
#include "platform/base/DumpContext.h"
#include "platform/base/Object.h"
#include "platform/base/TraceOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A class with a run-time class of its own, one derived from it without one, and one below
// CCmdTarget.
class CSample : public CObject {
    DECLARE_DYNCREATE(CSample)

public:
    // CreateObject builds the object without arguments, so the class needs this constructor; the 7
    // below shows later that it really ran.
    CSample() = default;
    int m_nValue = 7;
};
IMPLEMENT_DYNCREATE(CSample, CObject)

class CPlainDerived : public CSample {};

// Declared with DYNAMIC, not DYNCREATE: the class can be asked about but not created by its
// run-time class, which the creation test relies on.
class CTarget : public CCmdTarget {
    DECLARE_DYNAMIC(CTarget)
};
IMPLEMENT_DYNAMIC(CTarget, CCmdTarget)

using Lines = std::vector<std::pair<std::string, std::string>>;

// Collects the trace lines written while it lives.
struct TraceLines {
    // Must stay above capture: members are destroyed in reverse order, so the list still exists
    // for as long as the callback can be called.
    Lines lines;
    // The callback holds this object's address, so a TraceLines must stay where it was made. The
    // views do not own their characters, hence the copies into strings.
    pendrake::trace::ScopedCapture capture{[this](std::string_view area, std::string_view text) {
        lines.emplace_back(std::string(area), std::string(text));
    }};
};

// Whether `line` is "a <className> at $<address>": every hex digit of the pointer, in capitals.
testing::AssertionResult NamesObject(const std::string& line, const std::string& className,
                                     const void* object) {
    const std::string lead = "a " + className + " at $";
    if (line.rfind(lead, 0) != 0)
        return testing::AssertionFailure() << '"' << line << "\" does not start with " << lead;
    const std::string digits = line.substr(lead.size());
    // The address is padded to full width, 16 digits where a pointer has 8 bytes, so a short one
    // fails, and so does one in small letters.
    if (digits.size() != 2 * sizeof(void*) ||
        digits.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return testing::AssertionFailure() << '"' << digits << "\" is not a full address";
    if (std::strtoull(digits.c_str(), nullptr, 16) != reinterpret_cast<std::uintptr_t>(object))
        return testing::AssertionFailure() << digits << " is not the object's address";
    return testing::AssertionSuccess();
}

TEST(RuntimeClass, IsKindOfFollowsTheDeclaredChain) {
    const CSample sample;
    const CPlainDerived derived;
    const CTarget target;
    // The rows hold references, so each query runs on the real derived object and not on a CObject
    // sliced from it.
    const struct {
        const char* what;
        const CObject& object;
        const char* className;
        bool isSample;
        bool isCmdTarget;
    } cases[] = {
        {"a declared class", sample, "CSample", true, false},
        {"a class without a declaration answers its base's", derived, "CSample", true, false},
        {"a class below CCmdTarget", target, "CTarget", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.object.GetRuntimeClass()->m_lpszClassName, c.className) << c.what;
        EXPECT_TRUE(c.object.IsKindOf(RUNTIME_CLASS(CObject))) << c.what;
        // IsKindOf answers a BOOL, which is an int; the comparison with FALSE makes it a bool that
        // can be matched with the table.
        EXPECT_EQ(c.object.IsKindOf(RUNTIME_CLASS(CSample)) != FALSE, c.isSample) << c.what;
        EXPECT_EQ(c.object.IsKindOf(RUNTIME_CLASS(CCmdTarget)) != FALSE, c.isCmdTarget) << c.what;
        // Fails if an object outside the CCmdTarget branch claims to be a CTarget.
        EXPECT_FALSE(c.object.IsKindOf(RUNTIME_CLASS(CTarget)) && !c.isCmdTarget) << c.what;
        EXPECT_FALSE(c.object.IsKindOf(nullptr)) << c.what;
        EXPECT_FALSE(c.object.IsSerializable()) << c.what;
    }
    EXPECT_EQ(RUNTIME_CLASS(CSample)->m_nObjectSize, static_cast<int>(sizeof(CSample)));
    // The base is reached by calling a function pointer. CObject has a null one, which marks the
    // end of the chain, so code that walks it must test before calling.
    EXPECT_EQ(RUNTIME_CLASS(CSample)->m_pfnGetBaseClass(), RUNTIME_CLASS(CObject));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pfnGetBaseClass, nullptr);
    EXPECT_FALSE(RUNTIME_CLASS(CObject)->IsDerivedFrom(RUNTIME_CLASS(CSample)));
}

TEST(RuntimeClass, CreatesOnlyDynCreateClasses) {
    // The created object belongs to the caller, and unique_ptr deletes it through CObject.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CSample)->CreateObject());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSample)));
    EXPECT_EQ(static_cast<CSample*>(made.get())->m_nValue, 7);

    // Capturing starts after the successful creation, so the single line expected comes from the
    // refused one.
    TraceLines trace;
    EXPECT_EQ(RUNTIME_CLASS(CTarget)->CreateObject(), nullptr);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0].first, "object");
    EXPECT_NE(trace.lines[0].second.find("CTarget"), std::string::npos);
}

TEST(ObjectDiagnostics, DumpWritesClassAndAddressInADebugBuild) {
    const CSample sample;
    std::string text;
    {
        // The inner scope destroys the dump context before text is read, so nothing it may still
        // hold is missed.
        CDumpContext dc(text);
        sample.Dump(dc);
    }
    if (pendrake::HasDebugDiagnostics()) {
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_TRUE(NamesObject(text.substr(0, text.size() - 1), "CSample", &sample));
    } else {
        EXPECT_EQ(text, "");
    }

    // afxDump is the trace output, one line per line written.
    TraceLines trace;
    sample.Dump(afxDump);
    // Three insertions make one trace line, which Flush completes. A debug build has the object's
    // own line before it, so two lines are expected there and one in a release build.
    afxDump << "partial " << 42 << " line";
    afxDump.Flush();
    const bool debug = pendrake::HasDebugDiagnostics();
    ASSERT_EQ(trace.lines.size(), debug ? 2u : 1u);
    if (debug) {
        EXPECT_EQ(trace.lines[0].first, "object");
        EXPECT_TRUE(NamesObject(trace.lines[0].second, "CSample", &sample));
    }
    EXPECT_EQ(trace.lines.back(),
              (std::pair<std::string, std::string>("object", "partial 42 line")));
}

TEST(ObjectDiagnostics, AssertValidPassesALiveObjectAndSerializeStoresNothing) {
    CSample sample;
    TraceLines trace;
    sample.AssertValid();
    ASSERT_VALID(&sample);
    // The archive has no file behind it, which is enough because CObject's Serialize writes
    // nothing.
    CArchive archive(nullptr, CArchive::store);
    EXPECT_TRUE(archive.IsStoring());
    EXPECT_FALSE(archive.IsLoading());
    sample.Serialize(archive);
    EXPECT_EQ(sample.m_nValue, 7);
    EXPECT_TRUE(trace.lines.empty());
}

TEST(ObjectDiagnosticsDeathTest, AssertValidOfANullObjectEndsADebugProcess) {
    // In this style the child process runs the test program anew instead of continuing from a bare
    // fork, which matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const CObject* none = nullptr;
    if (pendrake::HasDebugDiagnostics()) {
        EXPECT_DEATH(ASSERT_VALID(none), "ASSERT_VALID of a null object");
    } else {
        ASSERT_VALID(none); // a release build checks nothing
        SUCCEED();
    }
}

TEST(TraceOutput, WritesTheAreasPendrakeDebugNames) {
    const char* saved = std::getenv("PENDRAKE_DEBUG");
    // Copied because setenv may invalidate the pointer getenv gave. From here on saved just tells
    // an unset variable from an empty one.
    const std::string restore = saved ? saved : "";
    // Blanks around a name are ignored, and a name must match whole: "modules" does not switch on
    // module.
    const struct {
        const char* setting;
        bool module;
        bool fs;
    } cases[] = {
        {"", false, false},        {"module", true, false}, {" fs , module ", true, true},
        {"modules", false, false}, {"all", true, true},
    };
    for (const auto& c : cases) {
        setenv("PENDRAKE_DEBUG", c.setting, 1);
        // Makes the trace layer take up the value just set; the same call after the restore does
        // so for later tests.
        pendrake::trace::ReloadSettings();
        EXPECT_EQ(pendrake::trace::Enabled("module"), c.module) << c.setting;
        EXPECT_EQ(pendrake::trace::Enabled("fs"), c.fs) << c.setting;
        testing::internal::CaptureStderr();
        pendrake::trace::Write("module", "a line");
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(written, c.module ? "pendrake[module]: a line\n" : "") << c.setting;
    }
    if (saved)
        setenv("PENDRAKE_DEBUG", restore.c_str(), 1);
    else
        unsetenv("PENDRAKE_DEBUG");
    pendrake::trace::ReloadSettings();
}

} // namespace
