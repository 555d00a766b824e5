// Resource tables and the chain of resource modules.

#include "platform/module/Resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

// A module handle for resources registered by the test alone; unregistered afterwards.
class FakeResourceModule {
public:
    FakeResourceModule() = default;
    // Runs on early exits from a failed ASSERT as well, so no table stays registered under an
    // address that a later object might reuse.
    ~FakeResourceModule() { AfxUnregisterModuleResources(Handle()); }
    // The handle is the address of a member, so a copy would have a different handle with no
    // resources registered under it.
    FakeResourceModule(const FakeResourceModule&) = delete;
    FakeResourceModule& operator=(const FakeResourceModule&) = delete;
    HINSTANCE Handle() { return reinterpret_cast<HINSTANCE>(&m_anchor); }

private:
    char m_anchor = 0;
};

// The tables take sizeof of these arrays, which counts the final NUL: "dialog 106" has 10
// characters and a size of 11. That is why the size check below adds 1 to strlen.
const char kDialog106[] = "dialog 106";
const char kBitmap9003[] = "bitmap 9003";
const char kNamed[] = "named";
const char kLater[] = "later duplicate";

// The first and last entries share type and id on purpose, with different data, so a lookup
// reveals which of the two was chosen.
const std::array<ResourceEntry, 4> kTable{{
    {RT_DIALOG, MAKEINTRESOURCE(106), kDialog106, sizeof kDialog106},
    {RT_BITMAP, MAKEINTRESOURCE(9003), kBitmap9003, sizeof kBitmap9003},
    {"CUSTOM", "BannerText", kNamed, sizeof kNamed},
    {RT_DIALOG, MAKEINTRESOURCE(106), kLater, sizeof kLater},
}};

struct Lookup {
    LPCSTR name;
    LPCSTR type;
    const char* expected; // null: not found
};

TEST(Resources, FindByIdTextAndNumberSign) {
    FakeResourceModule module;
    AfxRegisterModuleResources(module.Handle(), kTable.data(), kTable.size());
    // A name such as "#106" stands for the id 106 and finds the same entry as
    // MAKEINTRESOURCE(106). "#10x6" is not a number after the sign and finds nothing.
    const Lookup cases[] = {
        {MAKEINTRESOURCE(106), RT_DIALOG, kDialog106}, // first of two entries wins
        {"#106", RT_DIALOG, kDialog106},
        {MAKEINTRESOURCE(9003), RT_BITMAP, kBitmap9003},
        {MAKEINTRESOURCE(9003), RT_DIALOG, nullptr}, // right id, wrong type
        {MAKEINTRESOURCE(9004), RT_BITMAP, nullptr},
        {"bannertext", "custom", kNamed}, // texts match case-insensitively
        {"BannerTex", "CUSTOM", nullptr},
        {"#10x6", RT_DIALOG, nullptr},
    };
    for (const Lookup& lookup : cases) {
        // An integer resource name is a small number held in a pointer. Building a std::string
        // from it would read from an invalid address, so it is printed as a number instead.
        SCOPED_TRACE(IS_INTRESOURCE(lookup.name)
                         ? std::to_string(reinterpret_cast<std::uintptr_t>(lookup.name))
                         : std::string(lookup.name));
        HRSRC found = FindResource(module.Handle(), lookup.name, lookup.type);
        if (lookup.expected == nullptr) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        // Compares addresses, not text: the loaded resource is the registered array itself. This
        // is also how kDialog106 is told apart from the later duplicate.
        EXPECT_EQ(LockResource(LoadResource(module.Handle(), found)), lookup.expected);
        EXPECT_EQ(SizeofResource(module.Handle(), found), std::strlen(lookup.expected) + 1);
    }
}

TEST(Resources, TextNamesAreCopiedDataIsNot) {
    FakeResourceModule module;
    // The name sits in a buffer that is overwritten after registration. The lookup still finds the
    // old text, so the table must hold its own copy of the name.
    auto name = std::make_unique<char[]>(16);
    std::strcpy(name.get(), "Transient");
    const ResourceEntry entry{"CUSTOM", name.get(), kNamed, sizeof kNamed};
    AfxRegisterModuleResources(module.Handle(), &entry, 1);
    std::strcpy(name.get(), "Changed");
    HRSRC found = FindResource(module.Handle(), "TRANSIENT", "CUSTOM");
    ASSERT_NE(found, nullptr);
    // The data, unlike the name, is handed back at its original address, so it must outlive the
    // registration. kNamed is static and does.
    EXPECT_EQ(LoadResource(module.Handle(), found), static_cast<const void*>(kNamed));
}

TEST(Resources, UnregisterForgetsAndStaleHandlesFindNothing) {
    FakeResourceModule module;
    FakeResourceModule other;
    AfxRegisterModuleResources(module.Handle(), kTable.data(), kTable.size());
    // This handle is kept past the unregistering below, where loading it must give null and its
    // size 0 instead of reaching the forgotten entry.
    HRSRC found = FindResource(module.Handle(), MAKEINTRESOURCE(106), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    // A handle of one module is not a resource of another.
    EXPECT_EQ(LoadResource(other.Handle(), found), nullptr);
    EXPECT_EQ(SizeofResource(other.Handle(), found), 0u);
    AfxUnregisterModuleResources(module.Handle());
    EXPECT_EQ(FindResource(module.Handle(), MAKEINTRESOURCE(106), RT_DIALOG), nullptr);
    EXPECT_EQ(LoadResource(module.Handle(), found), nullptr);
    EXPECT_EQ(SizeofResource(module.Handle(), found), 0u);
    EXPECT_EQ(FindResource(module.Handle(), nullptr, RT_DIALOG), nullptr);
}

// The two entries are spread so that the search order shows: the dialog is in current and first,
// the bitmap in first and second. Wherever two modules could answer, the earlier one in the order
// must win.
TEST(ResourceChain, CurrentHandleFirstThenChainInJoiningOrder) {
    FakeResourceModule current;
    FakeResourceModule first;
    FakeResourceModule second;
    const ResourceEntry onlyInChain{"TESTBITMAP", MAKEINTRESOURCE(61022), kBitmap9003,
                                    sizeof kBitmap9003};
    const ResourceEntry everywhere{"TESTDIALOG", MAKEINTRESOURCE(61206), kDialog106,
                                   sizeof kDialog106};
    AfxRegisterModuleResources(current.Handle(), &everywhere, 1);
    AfxRegisterModuleResources(first.Handle(), &onlyInChain, 1);
    // A second registration under the same handle adds to the first one. The bitmap registered the
    // line before is still found in this module below.
    AfxRegisterModuleResources(first.Handle(), &everywhere, 1);
    AfxRegisterModuleResources(second.Handle(), &onlyInChain, 1);

    // Types of the test's own, which no loaded module carries.
    AFX_MODULE_STATE state;
    // Gives the test a state of its own, so the resource handle set next does not touch the main
    // program's.
    AFX_MANAGE_STATE(&state);
    AfxSetResourceHandle(current.Handle());
    AFX_EXTENSION_MODULE firstExtension;
    AFX_EXTENSION_MODULE secondExtension;
    // The extension records have to be initialised with their handles before the libraries are
    // built on them, because the chain reports those handles.
    ASSERT_TRUE(AfxInitExtensionModule(firstExtension, first.Handle()));
    ASSERT_TRUE(AfxInitExtensionModule(secondExtension, second.Handle()));
    {
        // Construction joins the chain and destruction leaves it, so the inner block decides how
        // long both modules are searched.
        CDynLinkLibrary firstLibrary(firstExtension);
        CDynLinkLibrary secondLibrary(secondExtension);
        const auto chain = AfxGetResourceChain();
        // Other modules may already be in the chain, so the checks look at the last two places and
        // not at the whole length. The size check keeps the index from wrapping below zero.
        ASSERT_GE(chain.size(), 2u);
        EXPECT_EQ(chain[chain.size() - 2], first.Handle());
        EXPECT_EQ(chain.back(), second.Handle());

        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(61206), "TESTDIALOG"), current.Handle());
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(61022), "TESTBITMAP"), first.Handle());
        // The type exists in the chain but this id does not, so the search runs through to the end
        // and gives null.
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(61999), "TESTBITMAP"), nullptr);
    }
    // Once the libraries have left the chain only the current handle is searched.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(61022), "TESTBITMAP"), nullptr);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(61206), "TESTDIALOG"), current.Handle());
    // The tables of first and second are still registered here. They are out of reach because
    // their libraries left the chain, not because their resources are gone.
    for (HINSTANCE module : AfxGetResourceChain()) {
        EXPECT_NE(module, first.Handle());
        EXPECT_NE(module, second.Handle());
    }
    AfxTermExtensionModule(firstExtension, TRUE);
    EXPECT_FALSE(firstExtension.bInitialized);
}

} // namespace
