// What both command documents do alike: a new one's defaults and file, a file that cannot be
// read changing no field, and a failed save leaving the earlier file whole.

#include "tests/xml/BothWays.h"
#include "tests/xml/CalibrationDocumentFields.h"
#include "tests/xml/PsdDocumentFields.h"
#include "tests/xml/XmlFileTest.h"

#include <filesystem>
#include <string>

namespace pendrake::test {
namespace {

namespace stdfs = std::filesystem;

// Gives the typed tests one set of names for the calibration document's helpers. PsdKind must
// offer the same members, since the tests reach both only through TypeParam.
struct CalibrationKind {
    using Fields = calibration::Fields;
    static calibration::Document New() { return calibration::NewDocument(); }
    static Fields FieldsOf(const CCalibrationXMLInterface& d) { return calibration::FieldsOf(d); }
    static void Fill(CCalibrationXMLInterface& d) { calibration::FillEveryField(d); }
    static constexpr const char* kEmpty = calibration::kEmptyDocument;
    static constexpr const char* kRoot = "calibrationinterface";
};

struct PsdKind {
    using Fields = psd::Fields;
    static psd::Document New() { return psd::NewDocument(); }
    static Fields FieldsOf(const CPSDXMLInterface& d) { return psd::FieldsOf(d); }
    static void Fill(CPSDXMLInterface& d) { psd::FillEveryField(d); }
    static constexpr const char* kEmpty = psd::kEmptyDocument;
    static constexpr const char* kRoot = "psdinterface";
};

// The base depends on Kind, which is why the tests below call the fixture's helpers through
// this->.
template <class Kind> class CommandDocument : public XmlFileTest {};
using Kinds = ::testing::Types<CalibrationKind, PsdKind>;
TYPED_TEST_SUITE(CommandDocument, Kinds);

TYPED_TEST(CommandDocument, NewDocumentHasDefaultsAndWritesEveryElement) {
    auto document = TypeParam::New();
    EXPECT_EQ(TypeParam::FieldsOf(*document), typename TypeParam::Fields{});
    ASSERT_TRUE(document->Save(this->Windows("new.xml").c_str()));
    EXPECT_EQ(this->Read("new.xml"), TypeParam::kEmpty);
}

// The malformed file has a complete window element before its error, so a load that reads a stream
// has already met a value when it fails and must not have stored it in the document.
TYPED_TEST(CommandDocument, FilesThatCannotBeReadChangeNoField) {
    const std::string root = TypeParam::kRoot;
    stdfs::create_directories(this->Native("folder.xml"));
    this->Write("malformed.xml", "<" + root + "><window show=\"1\"></" + root + ">");
    this->Write("empty.xml", "");
    // The length is given because the first byte is a NUL, which would end a C string and leave
    // the file empty.
    this->Write("binary.xml", std::string("\x00\xFF\x10", 3));
    this->Write("deep.xml", Repeat("<window show=\"1\">", 1000000));
    for (const char* name :
         {"missing.xml", "folder.xml", "malformed.xml", "empty.xml", "binary.xml", "deep.xml"}) {
        auto document = TypeParam::New();
        TypeParam::Fill(*document);
        // The files that contain a window say show="1", so the flag has to start false for a
        // leaked value to be visible.
        document->SetShowWindow(false);
        const auto before = TypeParam::FieldsOf(*document);
        EXPECT_FALSE(LoadBothWays(*document, this->Windows(name))) << name;
        EXPECT_EQ(TypeParam::FieldsOf(*document), before) << name;
    }
}

TYPED_TEST(CommandDocument, FailedSaveLeavesTheEarlierFileWhole) {
    auto document = TypeParam::New();
    ASSERT_TRUE(document->Save(this->Windows("kept.xml").c_str()));
    // Filled with values that differ from the saved file, so that even a partial overwrite would
    // change what is read back.
    TypeParam::Fill(*document);
    // A read-only file, a read-only folder, a folder that is not there.
    stdfs::permissions(this->Native("kept.xml"), stdfs::perms::owner_read);
    EXPECT_FALSE(document->Save(this->Windows("kept.xml").c_str()));
    EXPECT_EQ(this->Read("kept.xml"), TypeParam::kEmpty);
    stdfs::permissions(this->Native("kept.xml"), stdfs::perms::owner_all);
    // The file is writable again but its folder is not, so overwriting it in place would succeed.
    // The save is still expected to fail, which means it needs to write to the folder itself.
    stdfs::permissions(this->Native(""), stdfs::perms::owner_read | stdfs::perms::owner_exec);
    EXPECT_FALSE(document->Save(this->Windows("kept.xml").c_str()));
    stdfs::permissions(this->Native(""), stdfs::perms::owner_all);
    EXPECT_EQ(this->Read("kept.xml"), TypeParam::kEmpty);
    EXPECT_FALSE(document->Save("C:\\missing folder\\x.xml"));
    // A text XML cannot carry is refused as a whole rather than written unreadably.
    document->SetProject("bell\x07");
    // XML 1.0 has no way to carry this control character, not even as a character reference.
    // Permissions are restored by now, so the text is the only cause of failure.
    EXPECT_FALSE(document->Save(this->Windows("kept.xml").c_str()));
    EXPECT_EQ(this->Read("kept.xml"), TypeParam::kEmpty);
}

} // namespace
} // namespace pendrake::test
