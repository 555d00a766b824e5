// The sample-data stand-in: sample lists written by the host program read back whole, and
// every file that is not a whole sample list opens as a failure, never a crash or a hang.

#include "host/SampleFile.h"
#include "host/standins/SampleListFormat.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace pendrake::test {
namespace {

using namespace pendrake::samples;

std::string Header() {
    return std::string(kSignature) + "\n" + kColumns + "\n";
}

class SampleFileTest : public PrefixTest {
protected:
    void Write(const std::string& relative, const std::string& bytes) {
        const auto path = prefix.OnDriveC(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(SampleFileTest, AListWrittenInTheHostFormatReadsBackWhole) {
    auto samples = NumberedSamples(12, "C:\\Data\\Plate 7");
    samples[3].comment = "re-run, M\xFCller"; // ANSI text survives the UTF-8 file
    std::string text;
    std::string problem;
    ASSERT_TRUE(FormatSampleList(samples, text, problem)) << problem;
    Write("Lists/plate.spl", text);

    CSampleFile file;
    ASSERT_EQ(file.Open("C:\\Lists\\plate.spl", CSampleFile::modeRead), 1) << file.OpenProblem();
    EXPECT_EQ(file.GetLength(), 12);
    const SampleRecord& fourth = file.Samples()[3];
    EXPECT_EQ(fourth.number, 4);
    EXPECT_STREQ(fourth.name, "Sample 4");
    EXPECT_STREQ(fourth.vial, "4");
    EXPECT_STREQ(fourth.type, "Unknown");
    EXPECT_STREQ(fourth.dataFile, "C:\\Data\\Plate 7\\Sample 004.raw");
    EXPECT_STREQ(fourth.comment, "re-run, M\xFCller");
    file.Close();
    EXPECT_EQ(file.GetLength(), 0);
}

TEST_F(SampleFileTest, APersonsEditIsReadCommentsBlankLinesAndLineEndsAlike) {
    Write("a.spl", std::string(kSignature) + "\r\n# plate 7, morning\r\n\r\n" + kColumns +
                       "\r\n1\tBlank\tA1\tBlank\r\n# a pause\n2\tStd\tA2\tStandard\t\t\t\n");
    CSampleFile file;
    ASSERT_EQ(file.Open("C:\\a.spl", 0), 1) << file.OpenProblem();
    EXPECT_EQ(file.GetLength(), 2);
    EXPECT_STREQ(file.Samples()[1].type, "Standard");
    EXPECT_STREQ(file.Samples()[0].method, "");
}

TEST_F(SampleFileTest, AListWithNoSamplesOpens) {
    Write("empty.spl", Header());
    CSampleFile file;
    EXPECT_EQ(file.Open("C:\\empty.spl", 0), 1);
    EXPECT_EQ(file.GetLength(), 0);
}

struct HostileCase {
    const char* name;
    std::string bytes;
    const char* problem; // a word the reason holds
};

class SampleFileHostile : public SampleFileTest,
                          public ::testing::WithParamInterface<HostileCase> {};

TEST_P(SampleFileHostile, OpensAsAFailure) {
    Write("bad.spl", GetParam().bytes);
    CSampleFile file;
    EXPECT_EQ(file.Open("C:\\bad.spl", 0), 0);
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_NE(file.OpenProblem().find(GetParam().problem), std::string::npos) << file.OpenProblem();
}

std::string Rows(int count) {
    std::string rows;
    for (int i = 1; i <= count; ++i)
        rows += std::to_string(i) + "\tS\n";
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SampleFileHostile,
    ::testing::Values(
        HostileCase{"Binary", Header() + std::string("1\tS\0\0\n", 6), "binary"},
        HostileCase{"Truncated", Header() + "1\tSample 1\n2\tSamp", "cut short"},
        HostileCase{"NoSignature", "Number\tName\n1\tS\n", "does not start"},
        HostileCase{"OtherVersion", "Corvanta Sample List 2\n" + std::string(kColumns) + "\n",
                    "does not start"},
        HostileCase{"NoColumns", std::string(kSignature) + "\n", "column names"},
        HostileCase{"WrongColumns", std::string(kSignature) + "\nName\tNumber\n", "column"},
        HostileCase{"Renumbered", Header() + "1\tA\n3\tB\n", "2 is due"},
        HostileCase{"NotANumber", Header() + "one\tA\n", "numbered"},
        HostileCase{"TooManyFields", Header() + "1\ta\tb\tc\td\te\tf\tg\n", "more than 7"},
        HostileCase{"LongField", Header() + "1\t" + std::string(300, 'x') + "\n", "259"},
        HostileCase{"CarriageReturnInsideAField", Header() + "1\tA\rB\t1\n", "line break"},
        HostileCase{"TooManySamples", Header() + Rows(10001), "more than 10000"},
        HostileCase{"Empty", "", "does not start"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SampleFileTest, FoldersMissingFilesPipesAndHugeFilesFailWithoutBlocking) {
    std::filesystem::create_directories(prefix.OnDriveC("Folder.spl"));
    ASSERT_EQ(::mkfifo(prefix.OnDriveC("pipe.spl").c_str(), 0600), 0);
    {
        // A sparse file larger than any sample list.
        std::ofstream huge(prefix.OnDriveC("huge.spl"), std::ios::binary);
        huge << Header();
        huge.seekp(static_cast<std::streamoff>(kMaxSampleListBytes) + 10);
        huge << "\n";
    }
    const struct {
        const char* path;
        const char* problem;
    } cases[] = {{"C:\\Folder.spl", "folder"},
                 {"C:\\missing.spl", "does not exist"},
                 {"C:\\pipe.spl", "no regular file"},
                 {"C:\\huge.spl", "larger than"},
                 {"Q:\\nodrive.spl", "no file"}};
    for (const auto& c : cases) {
        CSampleFile file;
        EXPECT_EQ(file.Open(c.path, 0), 0) << c.path;
        EXPECT_NE(file.OpenProblem().find(c.problem), std::string::npos)
            << c.path << ": " << file.OpenProblem();
    }
}

TEST_F(SampleFileTest, OnlyReadingIsAModeAndANullPathOpensNothing) {
    Write("ok.spl", Header() + "1\tS\n");
    CSampleFile file;
    EXPECT_EQ(file.Open("C:\\ok.spl", 1), 0);
    EXPECT_EQ(file.Open(nullptr, 0), 0);
    EXPECT_EQ(file.Open("C:\\ok.spl", 0), 1);
    // A failed second Open leaves nothing open.
    EXPECT_EQ(file.Open("C:\\missing.spl", 0), 0);
    EXPECT_EQ(file.GetLength(), 0);
}

TEST(SampleListFormat, RefusesFieldsThatWouldBreakTheRows) {
    auto samples = NumberedSamples(2, "");
    std::string text;
    std::string problem;
    samples[1].name = "two\tcolumns";
    EXPECT_FALSE(FormatSampleList(samples, text, problem));
    samples[1].name = "two\nlines";
    EXPECT_FALSE(FormatSampleList(samples, text, problem));
    samples[1].name = "fine";
    samples[1].number = 5;
    EXPECT_FALSE(FormatSampleList(samples, text, problem));
    EXPECT_FALSE(FormatSampleList(NumberedSamples(kMaxSamples + 1, ""), text, problem));
}

// What reads writes back: a field of 259 bytes in the code page is one the host's buffers
// hold, however many bytes its UTF-8 form takes in the file.
TEST(SampleListFormat, AListThatReadsWritesBackTheSame) {
    auto samples = NumberedSamples(1, "");
    samples[0].name = CString(std::string(259, '\xE9'));
    std::string text;
    std::string problem;
    ASSERT_TRUE(FormatSampleList(samples, text, problem)) << problem;
    std::vector<SampleRecord> read;
    ASSERT_TRUE(ParseSampleList(text, read, problem)) << problem;
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, samples[0].name);
}

} // namespace
} // namespace pendrake::test
