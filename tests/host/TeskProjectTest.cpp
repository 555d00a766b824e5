// The project stand-in: a folder with a project file a person can edit; its current files by
// kind; hostile project files harmless; and the project picker through the view.

#include "host/HostUtility.h"
#include "host/TeskProject.h"
#include "host/standins/ProjectFile.h"
#include "platform/storage/PrivateProfile.h"
#include "tests/support/TempPrefix.h"
#include "ui/headless/HeadlessView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pendrake::test {
namespace {

using pendrake::headless::HeadlessView;
using pendrake::headless::Script;

class TeskProjectTest : public PrefixTest {
protected:
    // Binary mode keeps the bytes as given, which matters for the tests with line ends and zero
    // bytes. The path is relative to drive C of the test's own prefix.
    void Write(const std::string& relative, const std::string& bytes) {
        const auto path = prefix.OnDriveC(relative);
        // An output stream creates a file but not its folders, so they have to exist first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(TeskProjectTest, CurrentFilesByKindRelativeToTheFolder) {
    // A key is either a known name in any case or the number of a kind: SampleList is 3, psdmethod
    // is 32, and 12 stands for itself. Blanks around keys and values are dropped. The lines for
    // 99999 and Colour must do no harm to the rest.
    Write("Projects/Demo/Project.tpj",
          "; edited by hand\n[Project]\nName = Plate 7 \nOperator=Ana\n"
          "[Current Files]\nSampleList=Samples\\Plate 7.spl\npsdmethod = D:\\Methods\\Psd.ppm\n"
          "12=..\\Shared\\thing.dat\n99999=C:\\never\nColour=blue\n");
    // The closing backslash is given on purpose: the paths below must not contain it twice.
    CTeskProject project("C:\\Projects\\Demo\\");
    ASSERT_EQ(project.LoadSettings(), 1) << project.LoadProblem();
    CString file;
    EXPECT_EQ(project.GetProjectFile(file), 1);
    EXPECT_STREQ(file, "C:\\Projects\\Demo\\Project.tpj");
    EXPECT_EQ(project.GetCurrentFile(3, file), 1);
    EXPECT_STREQ(file, "C:\\Projects\\Demo\\Samples\\Plate 7.spl");
    EXPECT_EQ(project.GetCurrentFile(32, file), 1);
    EXPECT_STREQ(file, "D:\\Methods\\Psd.ppm");
    EXPECT_EQ(project.GetCurrentFile(12, file), 1);
    // The path is resolved against "C:\Projects\Demo", so "..\Shared\thing.dat" climbs one folder
    // and lands in "C:\Projects\Shared".
    EXPECT_STREQ(file, "C:\\Projects\\Shared\\thing.dat");
    file = "untouched";
    // A kind the project does not name answers 0 and leaves the caller's string alone, so the
    // result has to be checked before the string is used.
    EXPECT_EQ(project.GetCurrentFile(7, file), 0);
    EXPECT_STREQ(file, "untouched");
    EXPECT_EQ(project.Settings().at("Name"), "Plate 7");
    EXPECT_EQ(project.Settings().at("Operator"), "Ana");
}

TEST_F(TeskProjectTest, FormattedProjectFilesReadBack) {
    pendrake::project::ProjectFile written;
    written.settings["Name"] = "Demo";
    written.currentFiles[3] = "Samples\\a.spl";
    written.currentFiles[32] = "Methdb\\b.ppm";
    written.currentFiles[7] = "C:\\c.dat";
    // Kinds 3 and 32 must be written under their names, which keeps the file readable for a
    // person. Kind 7 is checked only by reading the text back.
    const std::string text = pendrake::project::FormatProjectFile(written);
    EXPECT_NE(text.find("SampleList=Samples\\a.spl"), std::string::npos);
    EXPECT_NE(text.find("PsdMethod=Methdb\\b.ppm"), std::string::npos);
    pendrake::project::ProjectFile read;
    std::string problem;
    ASSERT_TRUE(pendrake::project::ParseProjectFile(text, read, problem));
    EXPECT_EQ(read.settings, written.settings);
    EXPECT_EQ(read.currentFiles, written.currentFiles);
    // An empty list means that the writer produced no line that the reader has to pass over.
    EXPECT_TRUE(read.problems.empty());
}

TEST_F(TeskProjectTest, HostileProjectFilesLoadAsFailuresOrPassLinesOver) {
    // The length is given because the text contains a zero byte: 9 characters of "[Project]" and 3
    // more bytes make 12. Without it the string would end at the zero.
    Write("Binary/Project.tpj", std::string("[Project]\0\x01\x02", 12));
    // A folder stands where the file should be, so the name exists but cannot be read as a file.
    std::filesystem::create_directories(prefix.OnDriveC("Folder/Project.tpj"));
    {
        std::ofstream huge(prefix.OnDriveC("Huge/Project.tpj"), std::ios::binary);
        huge.seekp(static_cast<std::streamoff>(pendrake::project::kMaxProjectFileBytes) + 1);
        huge << "\n";
    }
    for (const char* folder : {"C:\\Binary", "C:\\Folder", "C:\\Huge", "C:\\Missing", ""}) {
        CTeskProject project(folder);
        EXPECT_EQ(project.LoadSettings(), 0) << folder;
        // The reason for a failed load is kept in LoadProblem, and the project can still be asked
        // for files afterwards; it answers 0.
        EXPECT_FALSE(project.LoadProblem().empty()) << folder;
        CString file = "untouched";
        EXPECT_EQ(project.GetCurrentFile(3, file), 0) << folder;
    }
    // Lines that cannot be used are passed over; a path the host's buffers cannot hold is one.
    Write("Odd/Project.tpj", "SampleList=outside\n[Current Files\n[Current Files]\nno equals\n"
                             "SampleList=" +
                                 std::string(300, 'a') + "\nPsdMethod=m.ppm\n");
    // The first SampleList stands before any section, "[Current Files" lacks its bracket, and the
    // second SampleList is 300 characters long. None of them counts, yet the load succeeds and the
    // PsdMethod line after them is still used.
    CTeskProject odd("C:\\Odd");
    ASSERT_EQ(odd.LoadSettings(), 1);
    CString file;
    EXPECT_EQ(odd.GetCurrentFile(3, file), 0);
    EXPECT_EQ(odd.GetCurrentFile(32, file), 1);
    EXPECT_STREQ(file, "C:\\Odd\\m.ppm");
}

// The same project in every line end a person's editor may save, keys in any case; each line
// that cannot be used is listed with its number.
TEST_F(TeskProjectTest, LineEndsAndTheCaseOfKeysDoNotChangeTheProject) {
    const struct {
        const char* name;
        const char* end;
    } cases[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
    for (const auto& c : cases) {
        std::string text;
        // "no equals" is the eighth line, and the problem below must say so for each line end. If
        // CR LF were counted as two ends, the number would be higher.
        for (const char* line : {"[Project]", "NAME=Plate 7", "name=Plate 8", "Operator=Ana",
                                 "[current files]", "samplelist=s.spl", "7=x.dat", "no equals"})
            text += std::string(line) + c.end;
        pendrake::project::ProjectFile project;
        std::string problem;
        ASSERT_TRUE(pendrake::project::ParseProjectFile(text, project, problem)) << c.name;
        // One key, spelt as first written, holding the value written last.
        EXPECT_EQ(project.settings.size(), 2u) << c.name;
        // The settings compare keys without regard to case, so "name" finds the entry that "NAME"
        // created and replaces only its value. That is why the lookup of "Name" below succeeds
        // too.
        EXPECT_EQ(project.settings.begin()->first, "NAME") << c.name;
        EXPECT_EQ(project.settings.at("Name"), "Plate 8") << c.name;
        EXPECT_EQ(project.currentFiles, (std::map<int, std::string>{{3, "s.spl"}, {7, "x.dat"}}))
            << c.name;
        EXPECT_EQ(project.problems,
                  (std::vector<std::string>{"line 8: not a key=value line, passed over"}))
            << c.name;
    }
}

TEST_F(TeskProjectTest, AnUnnamedProjectHasNoProjectFile) {
    CTeskProject project("");
    CString file = "x";
    // Unlike GetCurrentFile, which leaves its argument alone when it has no answer, GetProjectFile
    // empties it.
    EXPECT_EQ(project.GetProjectFile(file), 0);
    EXPECT_STREQ(file, "");
}

class SelectProjectTest : public TeskProjectTest {
protected:
    // SelectProject under a script; answers its result, `chosen` and the record.
    int Select(Script script, CString& chosen, const char* current,
               pendrake::headless::Record& record) {
        // The view is local while SetDialogView installs it for the whole process, so the previous
        // view has to go back before this function returns.
        HeadlessView view(std::move(script));
        auto* previous = pendrake::window::SetDialogView(&view);
        const int result = CTeskProject::SelectProject(nullptr, chosen, current);
        view.Finish();
        pendrake::window::SetDialogView(previous);
        record = view.GetRecord();
        return result;
    }
};

TEST_F(SelectProjectTest, ListsTheProjectsOfTheProjectsFolderByName) {
    // This project is listed by its Name, "Plate 9", while the one without a name falls back to
    // its folder's, "a-unnamed". A folder without a project file is left out.
    Write("Corvanta/Projects/b-plate/Project.tpj", "[Project]\nName=Plate 9\n");
    Write("Corvanta/Projects/a-unnamed/Project.tpj", "[Project]\n");
    Write("Corvanta/Projects/not-a-project/readme.txt", "x");
    CString chosen;
    pendrake::headless::Record record;
    // The answer is relative, so it is taken from the projects folder and loses its closing
    // backslash: "b-plate\" becomes "C:\Corvanta\Projects\b-plate".
    EXPECT_EQ(Select(Script().AnswerProject("b-plate\\"), chosen, "C:\\Old\\", record), 1);
    EXPECT_STREQ(chosen, "C:\\Corvanta\\Projects\\b-plate");
    ASSERT_EQ(record.ProjectPickers().size(), 1u);
    const auto& picker = *record.ProjectPickers()[0];
    // The current project also loses its closing backslash before the picker gets it.
    EXPECT_EQ(picker.currentProject, "C:\\Old");
    EXPECT_EQ(picker.projectsFolder, "C:\\Corvanta\\Projects");
    ASSERT_EQ(picker.projects.size(), 2u);
    EXPECT_EQ(picker.projects[0].first, "a-unnamed");
    EXPECT_EQ(picker.projects[1].first, "Plate 9");
    EXPECT_EQ(picker.projects[1].second, "C:\\Corvanta\\Projects\\b-plate");
    // The record keeps the answer as it was typed; only the result given to the caller is tidied.
    EXPECT_EQ(*picker.chosen, "b-plate\\");
}

TEST_F(SelectProjectTest, TheProjectsFolderIsASettingOfTheHost) {
    Write("Lab/Studies/S1/Project.tpj", "[Project]\nName=Study 1\n");
    char directory[MAX_PATH] = {};
    GetCorvantaWorkingDir(directory);
    // The setting has to be in the file before SelectProject runs. If it cannot be written, the
    // default folder would be listed and the checks below would mislead, so the test stops.
    ASSERT_TRUE(WritePrivateProfileString("Projects", "ProjectsFolder", "C:\\Lab\\Studies\\",
                                          (std::string(directory) + "\\CORVANTA.INI").c_str()));
    CString chosen;
    pendrake::headless::Record record;
    // An absolute answer is taken as it is, even when it lies outside the projects folder.
    EXPECT_EQ(Select(Script().AnswerProject("D:\\Elsewhere\\P"), chosen, "", record), 1);
    EXPECT_STREQ(chosen, "D:\\Elsewhere\\P");
    const auto& picker = *record.ProjectPickers()[0];
    EXPECT_EQ(picker.projectsFolder, "C:\\Lab\\Studies");
    ASSERT_EQ(picker.projects.size(), 1u);
    EXPECT_EQ(picker.projects[0].first, "Study 1");
}

TEST_F(SelectProjectTest, ListsOnlyFoldersWithAWindowsNameAndTheirNameInAnyCase) {
    Write("Corvanta/Projects/upper/Project.tpj", "[Project]\nNAME=Upper\n");
    Write("Corvanta/Projects/lower/Project.tpj", "[project]\nname=lower case\n");
    // Each would, picked, be another folder: "..\" climbs out, "CON" is a device, "x." is "x".
    Write("Elsewhere/Project.tpj", "[Project]\nName=Outside\n");
    // Each of these folders gets a project file, so it is the folder's name alone that keeps it
    // off the list.
    for (const char* name : {"x\\..\\..\\..\\Elsewhere", "CON", "x.", "a?b"})
        Write(std::string("Corvanta/Projects/") + name + "/Project.tpj", "[Project]\n");
    CString chosen;
    pendrake::headless::Record record;
    // The picker's list is recorded before the answer is given, so cancelling is enough to inspect
    // it.
    EXPECT_EQ(Select(Script().CancelProject(), chosen, "", record), 0);
    // The order ignores case: by byte values "Upper" would come first, because capital letters
    // sort before small ones.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"lower case", "C:\\Corvanta\\Projects\\lower"},
        {"Upper", "C:\\Corvanta\\Projects\\upper"}};
    EXPECT_EQ(record.ProjectPickers().at(0)->projects, expected);
}

TEST_F(SelectProjectTest, AnAnswerThatNamesNoFolderIsRefusedSayingWhy) {
    // A path of separators alone names nothing, a server without a share is not a folder, CON is a
    // device name even inside a folder, and an asterisk cannot be part of a name.
    const struct {
        const char* answer;
        const char* reason;
    } cases[] = {
        {"////", "The file name is not valid."},
        {"\\\\server", "The file name is not valid."},
        {"C:\\P\\CON", "This file name is reserved for use by the system."},
        {"C:\\P\\a*", "The file name is not valid."},
    };
    for (const auto& c : cases) {
        // The string starts with a value so that a refusal that emptied or overwrote it would be
        // seen.
        CString chosen = "kept";
        pendrake::headless::Record record;
        EXPECT_EQ(
            Select(Script().AnswerProject(c.answer).AnswerMessageBox(IDOK), chosen, "", record), 0)
            << c.answer;
        EXPECT_STREQ(chosen, "kept");
        EXPECT_FALSE(record.HasErrors()) << c.answer;
        const auto boxes = record.MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.answer;
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // text begins and leaves whatever follows the reason open.
        EXPECT_EQ(boxes[0]->text.rfind(std::string(c.answer) + "\n" + c.reason, 0), 0u)
            << boxes[0]->text;
        EXPECT_EQ(boxes[0]->caption, "Select Project");
    }
    // A server and a share make a folder, even one no drive maps.
    CString chosen;
    pendrake::headless::Record record;
    EXPECT_EQ(Select(Script().AnswerProject("\\\\server\\share\\P"), chosen, "", record), 1);
    EXPECT_STREQ(chosen, "\\\\server\\share\\P");
}

TEST_F(SelectProjectTest, CancelAnEmptyAnswerOrNoViewPicksNothing) {
    CString chosen = "kept";
    pendrake::headless::Record record;
    EXPECT_EQ(Select(Script().CancelProject(), chosen, "", record), 0);
    // An answer of blanks counts as empty and is dropped without a message; the script provides no
    // answer for a box.
    EXPECT_EQ(Select(Script().AnswerProject("  "), chosen, "", record), 0);
    EXPECT_STREQ(chosen, "kept");
    // This call does not go through Select, so no scripted view is installed and there is nobody
    // to ask.
    EXPECT_EQ(CTeskProject::SelectProject(nullptr, chosen, ""), 0);
    // An unanswered picker is the script's error and a cancel.
    EXPECT_EQ(Select(Script(), chosen, "", record), 0);
    EXPECT_TRUE(record.HasErrors());
}

} // namespace
} // namespace pendrake::test
