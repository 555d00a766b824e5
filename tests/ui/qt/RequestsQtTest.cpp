// The model's requests under the Qt view: message boxes with the model's caption, text, icon
// and buttons; file dialogs with the request's title, folder, filters and labels whose choice
// goes back through the session's rules; the data browser at the record's path.

#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/QtRequests.h"
#include "ui/qt/QtText.h"
#include "ui/qt/QtView.h"

#include "platform/window/DialogView.h"
#include "platform/window/FileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::window::DataBrowserRequest;
using pendrake::window::FileDialogSession;
using pendrake::window::MessageBoxRequest;

// One row of the message box table: the style the model passes, what the box must then show, the
// button to press and the answer expected for it. defaultIndex and press both index into buttons,
// so reordering that list means changing them too.
struct BoxCase {
    UINT style;
    std::vector<QString> buttons; // in order
    QMessageBox::Icon icon;
    // A negative value would make the test expect a box with no default button.
    int defaultIndex;
    int press; // index of the button pressed; -1 for Escape
    int answer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BoxCase.
// Without it a failing row would be printed as raw bytes instead of its style.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "style 0x" << std::hex << c.style;
}

class MessageBoxQtTest : public ::testing::TestWithParam<BoxCase> {};

// ShowMessageBox blocks until the box is closed, so the callback is registered first and checks
// the box while it is open. The answer can be compared once the callback has dismissed it.
TEST_P(MessageBoxQtTest, ShowsTheModelsBoxAndAnswersTheButtonPressed) {
    const BoxCase& c = GetParam();
    OffscreenApplication();
    pendrake::qt::QtView view;
    WhenQtBoxAppears([&](QWidget* shown) {
        auto* box = dynamic_cast<QMessageBox*>(shown);
        // A failed ASSERT returns from the function it stands in, here the callback, which must
        // therefore return void. The test body still goes on to its own check afterwards.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Corvanta");
        // The request carries the Windows-1252 bytes 0x93 and 0x94, which must arrive as U+201C
        // and U+201D. Reading them as Latin-1 or UTF-8 would not give these characters.
        EXPECT_EQ(box->text(), QString::fromUtf8("Delete the sample list \u201C7\u201D?"));
        EXPECT_EQ(box->icon(), c.icon);
        const auto buttons = box->buttons();
        ASSERT_EQ(buttons.size(), static_cast<qsizetype>(c.buttons.size()));
        std::vector<QString> texts;
        for (auto* button : buttons)
            texts.push_back(button->text());
        // Both lists are sorted, so the comparison covers which buttons exist and how often, not
        // the order in which Qt returns them.
        std::sort(texts.begin(), texts.end());
        auto expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(texts, expected);
        // The default button is looked up by its text because an index into the row's list need
        // not match Qt's order. With MB_OKCANCEL and MB_DEFBUTTON2 the index is 1, so the button
        // reading "Cancel" must be the default.
        QAbstractButton* byText = nullptr;
        for (auto* button : buttons)
            if (c.defaultIndex >= 0 &&
                button->text() == c.buttons[static_cast<std::size_t>(c.defaultIndex)])
                byText = button;
        EXPECT_EQ(box->defaultButton(), byText);
        // Escape goes to the box itself. The return keeps -1 from being cast to std::size_t below
        // and used as an index.
        if (c.press < 0) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (auto* button : buttons)
            if (button->text() == c.buttons[static_cast<std::size_t>(c.press)])
                QTest::mouseClick(button, Qt::LeftButton);
    });
    MessageBoxRequest request;
    request.caption = "Corvanta";
    // The literal is split because a hex escape takes in every hex digit that follows it: written
    // together, \x93 and 7 would form the single escape \x937, which does not fit a char.
    request.text = "Delete the sample list \x93"
                   "7\x94?"; // Windows-1252 quotation marks
    request.style = c.style;
    EXPECT_EQ(view.ShowMessageBox(request), c.answer);
}

// The rows cover four icons and none, first and second default buttons, and leaving by Escape. In
// the third row MB_DEFBUTTON2 makes Cancel (index 1) the default, and press -1 sends Escape, which
// must answer IDCANCEL. The ampersands belong in the expected texts, since Qt's text() returns the
// mnemonic marks too.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxQtTest,
    ::testing::Values(
        BoxCase{MB_OK | MB_ICONEXCLAMATION, {"OK"}, QMessageBox::Warning, 0, 0, IDOK},
        BoxCase{MB_YESNO | MB_ICONQUESTION, {"&Yes", "&No"}, QMessageBox::Question, 0, 1, IDNO},
        BoxCase{MB_OKCANCEL | MB_ICONHAND | MB_DEFBUTTON2,
                {"OK", "Cancel"},
                QMessageBox::Critical,
                1,
                -1,
                IDCANCEL},
        BoxCase{MB_YESNOCANCEL | MB_ICONASTERISK,
                {"&Yes", "&No", "Cancel"},
                QMessageBox::Information,
                0,
                0,
                IDYES},
        BoxCase{MB_ABORTRETRYIGNORE,
                {"&Abort", "&Retry", "&Ignore"},
                QMessageBox::NoIcon,
                0,
                2,
                IDIGNORE},
        BoxCase{MB_RETRYCANCEL | MB_DEFBUTTON2,
                {"&Retry", "Cancel"},
                QMessageBox::NoIcon,
                1,
                0,
                IDRETRY}));

// Gives each test two folders on the prefix's drive C. A test names them to the model as Windows
// paths and to Qt through Native, so both sides speak of the same files.
class FileRequestQtTest : public PrefixTest {
protected:
    void SetUp() override {
        OffscreenApplication();
        std::filesystem::create_directories(prefix.OnDriveC("Corvanta/Methods"));
        std::filesystem::create_directories(prefix.OnDriveC("Corvanta/Data"));
        // Each stream is a temporary that closes at the end of its statement, so the file is on
        // disk before a test starts. Batch.mth has to exist for the open test and for the question
        // about replacing it.
        std::ofstream(prefix.OnDriveC("Corvanta/Methods/Batch.mth")) << "method";
        std::ofstream(prefix.OnDriveC("Corvanta/Data/run1.dat")) << "data";
        // The model's own questions (replace a file?) go to the current view.
        m_previous = pendrake::window::SetDialogView(&view);
    }
    // The view is a member and dies with the fixture, so the earlier one is put back before the
    // pointer to it would dangle.
    void TearDown() override { pendrake::window::SetDialogView(m_previous); }
    QString Native(const std::string& relative) const {
        return QString::fromStdString(prefix.OnDriveC(relative).string());
    }
    pendrake::qt::QtView view;
    pendrake::window::DialogView* m_previous = nullptr;
};

TEST_F(FileRequestQtTest, TheFileDialogShowsTheRequestAndItsChoiceIsAWindowsPath) {
    OPENFILENAME ofn;
    ofn.lpstrTitle = "Select Method";
    // The filter is a run of label and pattern pairs, each string ended by a null, and an empty
    // string closes it. The last written \0 ends the final pattern and the literal's own
    // terminator closes the list. Just the labels are expected as Qt's name filters.
    ofn.lpstrFilter = "Methods (*.mth)\0*.mth\0All Files (*.*)\0*.*\0";
    ofn.lpstrInitialDir = "C:\\Corvanta\\Methods";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // The first argument chooses between opening and saving: true here goes with AcceptOpen below,
    // false in the save tests with AcceptSave.
    FileDialogSession session(true, ofn, "");
    // stc3 identifies the label beside the file name and IDOK the accepting button, so they must
    // show up as Qt's FileName and Accept labels.
    session.SetLabel(stc3, "Method &file:");
    session.SetLabel(IDOK, "&Select");
    WhenQtBoxAppears([&](QWidget* shown) {
        auto* dialog = dynamic_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Select Method");
        // canonicalPath resolves symbolic links, so the folders compare equal even when the
        // temporary directory is reached through one.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
                  QDir(Native("Corvanta/Methods")).canonicalPath());
        EXPECT_EQ(dialog->nameFilters(), QStringList({"Methods (*.mth)", "All Files (*.*)"}));
        // Any name goes to the session, whose rules say whether the file must exist.
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->labelText(QFileDialog::FileName), "Method &file:");
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "&Select");
        ChooseFile(dialog, Native("Corvanta/Methods/Batch.mth"));
    });
    ASSERT_TRUE(view.RunFileDialog(session));
    EXPECT_STREQ(session.AcceptedPath(), "C:\\Corvanta\\Methods\\Batch.mth");
}

// Three windows appear in turn: the save dialog, the question, and the save dialog again. Each
// callback registers the next one before the action that brings up the next window.
TEST_F(FileRequestQtTest, TheModelAsksBeforeReplacingAFileAndTheDialogComesBackOnNo) {
    OPENFILENAME ofn;
    ofn.lpstrTitle = "Save Method";
    ofn.lpstrFilter = "Methods (*.mth)\0*.mth\0";
    ofn.lpstrInitialDir = "C:\\Corvanta\\Methods";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    FileDialogSession session(false, ofn, "");
    // Both are checked after the dialogs are over, so a step that never ran also fails the test:
    // question would still be empty and cameBack false.
    QString question;
    bool cameBack = false;
    WhenQtBoxAppears([&](QWidget* shown) {
        auto* dialog = dynamic_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Qt must not ask on its own: the question is the model's.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // Must be registered before ChooseFile below, because choosing the existing Batch.mth is
        // what raises the question.
        WhenQtBoxAppears([&](QWidget* second) {
            auto* box = dynamic_cast<QMessageBox*>(second);
            ASSERT_NE(box, nullptr);
            question = box->text();
            EXPECT_EQ(box->windowTitle(), "Save Method");
            WhenQtBoxAppears([&](QWidget* third) {
                auto* again = dynamic_cast<QFileDialog*>(third);
                cameBack = again != nullptr;
                // Cancelling the second dialog is what ends RunFileDialog, with false and an empty
                // accepted path.
                if (again != nullptr)
                    again->reject();
            });
            for (auto* button : box->buttons())
                if (button->text() == "&No")
                    button->click();
        });
        ChooseFile(dialog, Native("Corvanta/Methods/Batch.mth"));
    });
    EXPECT_FALSE(view.RunFileDialog(session));
    EXPECT_EQ(question,
              "C:\\Corvanta\\Methods\\Batch.mth already exists.\nDo you want to replace it?");
    EXPECT_TRUE(cameBack);
    EXPECT_TRUE(session.AcceptedPath().IsEmpty());
}

// The chosen name "Plate 7" has no extension, so lpstrDefExt turns it into "Plate 7.mth". No title
// is set either, and the dialog must then show "Save As".
TEST_F(FileRequestQtTest, TheModelsDefaultExtensionAppliesToTheNameChosenInQt) {
    OPENFILENAME ofn;
    ofn.lpstrFilter = "Methods (*.mth)\0*.mth\0";
    ofn.lpstrInitialDir = "C:\\Corvanta\\Methods";
    ofn.lpstrDefExt = "mth";
    ofn.Flags = OFN_PATHMUSTEXIST;
    FileDialogSession session(false, ofn, "");
    WhenQtBoxAppears([&](QWidget* shown) {
        auto* dialog = dynamic_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Save As");
        ChooseFile(dialog, Native("Corvanta/Methods/Plate 7"));
    });
    ASSERT_TRUE(view.RunFileDialog(session));
    EXPECT_STREQ(session.AcceptedPath(), "C:\\Corvanta\\Methods\\Plate 7.mth");
}

TEST_F(FileRequestQtTest, TheDataBrowserStartsAtTheRecordsPath) {
    DataBrowserRequest request;
    request.title = "Select Data File";
    request.startPath = "C:\\Corvanta\\Data\\run1.dat";
    WhenQtBoxAppears([&](QWidget* shown) {
        auto* dialog = dynamic_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Select Data File");
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
                  QDir(Native("Corvanta/Data")).canonicalPath());
        ASSERT_FALSE(dialog->selectedFiles().isEmpty());
        EXPECT_TRUE(dialog->selectedFiles().front().endsWith("run1.dat"));
        // QFileDialog declares accept() as protected, so it is called by name through the
        // meta-object system.
        QMetaObject::invokeMethod(dialog, "accept"); // the Open button
    });
    const auto chosen = view.BrowseDataFile(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_STREQ(*chosen, "C:\\Corvanta\\Data\\run1.dat");

    // Cancelling the same request on the same view must give an empty optional, not the start
    // path.
    WhenQtBoxAppears([](QWidget* shown) { static_cast<QDialog*>(shown)->reject(); });
    EXPECT_FALSE(view.BrowseDataFile(request).has_value());
}

// Qt lists the native folder itself, so the model's rules judge what a person picks in it: a
// file whose native name has no Windows form, and a device name, are refused with the model's
// message, and the browser comes back for another choice.
TEST_F(FileRequestQtTest, TheDataBrowserRefusesANameWithNoWindowsFormOrADeviceAndComesBack) {
    // On a file system where the backslash is an ordinary character this is one file inside Data.
    // Read as a Windows path, the same text would climb out of "x" and name run1.dat, a different
    // file.
    std::ofstream(prefix.OnDriveC("Corvanta/Data") / "x\\..\\run1.dat") << "elsewhere";
    // Windows reserves CON whatever extension follows, although natively this is an ordinary file.
    std::ofstream(prefix.OnDriveC("Corvanta/Data/CON.dat")) << "device";
    DataBrowserRequest request;
    request.title = "Select Data File";
    request.startPath = "C:\\Corvanta\\Data\\";
    // The two names to be refused come first and the good one last, since pick expects a message
    // box for every entry but the last.
    const QString picks[] = {Native("Corvanta/Data") + "/x\\..\\run1.dat",
                             Native("Corvanta/Data/CON.dat"), Native("Corvanta/Data/run1.dat")};
    std::vector<QString> messages;
    // A std::function lets the lambda call itself. pick(i) just registers a callback and returns,
    // so i is captured by value. Callback 0 chooses the first name, its box stores the message and
    // calls pick(1) for the returning browser, and so on; for i = 2, 3 < 3 is false and no box is
    // awaited.
    std::function<void(std::size_t)> pick = [&](std::size_t i) {
        WhenQtBoxAppears([&, i](QWidget* shown) {
            auto* dialog = dynamic_cast<QFileDialog*>(shown);
            ASSERT_NE(dialog, nullptr) << i;
            if (i + 1 < std::size(picks)) {
                WhenQtBoxAppears([&, i](QWidget* second) {
                    auto* box = dynamic_cast<QMessageBox*>(second);
                    ASSERT_NE(box, nullptr) << i;
                    messages.push_back(box->text());
                    // The next pick is registered before the box is accepted, because the browser
                    // comes back once the box closes.
                    pick(i + 1);
                    box->accept();
                });
            }
            ChooseFile(dialog, picks[i]);
        });
    };
    pick(0);
    const auto chosen = view.BrowseDataFile(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_STREQ(*chosen, "C:\\Corvanta\\Data\\run1.dat");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].endsWith("\nThe file name is not valid.")) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].startsWith(
        "C:\\Corvanta\\Data\\CON.dat\nThis file name is reserved for use by the system."))
        << messages[1].toStdString();
}

} // namespace
} // namespace pendrake::test
