// The scripted user against every dialog of the library with step lists from a seeded
// generator: whatever a script says, the view and the dialogs must neither crash nor leave a
// dialog open, and each dialog ends with OK or Cancel. The sanitizer build runs the same
// seeds, so a read of freed or uninitialised memory fails here too. A failing seed is printed;
// PENDRAKE_SCRIPT_SEED=N and PENDRAKE_SCRIPT_COUNT=M run other seeds.

#include "module/PendrakeResource.h"
#include "run/SampleExecuteDlg.h"
#include "platform/window/DialogTemplate.h"
#include "tests/support/TempPrefix.h"
#include "tools/dialogs/ExportedDialogs.h"
#include "ui/headless/HeadlessView.h"
#include "ui/headless/JsonScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::Script;
using pendrake::headless::StepList;

// The library's templates a script may meet, the nested user-process dialog included.
const std::vector<int> kTemplates = [] {
    std::vector<int> ids;
    for (const auto& dialog : pendrake::dialogs::ExportedDialogs())
        if (std::find(ids.begin(), ids.end(), dialog.templateId) == ids.end())
            ids.push_back(dialog.templateId);
    return ids;
}();

// A user on a bad day: steps of every kind, on the dialog's own controls and on ids that do
// not exist, with answers that come too early, too late or not at all.
class ScriptGenerator {
public:
    // The engine is seeded here and nowhere else, so under one compiler and standard library a
    // seed number stands for one script per starting template. std::uniform_int_distribution may
    // turn the same engine output into other numbers in another library.
    explicit ScriptGenerator(std::uint32_t seed) : m_random(seed) {}

    // Builds the script for one dialog. templateId is the template the script says it expects; the
    // controls its steps aim at come from m_current instead, so the caller sets m_current first.
    // depth is 0 for the outermost dialog and goes unchanged to AddStep, which raises it for a
    // nested one.
    DialogScript DialogSteps(int templateId, int depth) {
        DialogScript script;
        // One script in eight draws its template from the nine in kTemplates. The draw can also
        // hit the right one, so about one script in nine (1/8 times 8/9) names a wrong template,
        // while its steps still aim at the controls of m_current.
        if (Chance(8))
            script.templateId = Pick(kTemplates); // often the wrong one
        else
            script.templateId = templateId;
        // Zero is a wanted outcome: a dialog that opens with no step for it must still end. The
        // number is an upper limit, since AddStep can add nothing once the nesting is deep enough.
        const int count = Between(0, 14);
        for (int i = 0; i < count; ++i)
            AddStep(script, depth);
        return script;
    }

private:
    // Both bounds are included, and low must not be greater than high, which the distribution
    // requires.
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    // Chance(8) draws 1 to 8 and is true for 1 alone, so one time in eight.
    bool Chance(int oneIn) { return Between(1, oneIn) == 1; }
    // Needs at least one item, since an empty vector would ask for a number between 0 and -1. The
    // result refers into the vector: where the argument is a temporary, as with the toggle texts
    // and the message box answers, it is good only until the end of that statement.
    template <class T> const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }

    // The fixed ids come first and are there whatever the template holds, so the list is never
    // empty and Pick can rely on it. A template with its own OK button puts IDOK in twice, which
    // makes it a likelier target than a plain control.
    std::vector<int> ControlIds(int templateId) const {
        std::vector<int> ids = {IDOK, IDCANCEL, 0, -1, 99999};
        // A template that is not found adds nothing, and the steps then aim at the five fixed ids.
        if (const DialogTemplate* found = FindDialogTemplate(MAKEINTRESOURCE(templateId)))
            for (std::size_t i = 0; i < found->controlCount; ++i)
                ids.push_back(static_cast<int>(found->controls[i].id));
        return ids;
    }

    // Texts from the edges of number parsing and text handling: empty, negative, 2147483648 as one
    // more than a signed 32-bit int holds, a lone byte above 127, a line break inside the text,
    // and "%s%n", which would act as directives if it ever served as a format string.
    std::string Text() {
        static const std::vector<std::string> texts = {
            "",    "1",         "0",    "10000",  "10001", "-5",    "2147483648",
            "abc", "C:\\a.exe", "\xB5", "a\r\nb", "%s%n",  "\x81\\"};
        // One text in ten is a run of 260 to 5000 characters. Even the shortest does not fit a
        // Windows MAX_PATH buffer of 260 once its terminating null is counted.
        if (Chance(10))
            return std::string(static_cast<std::size_t>(Between(260, 5000)), 'x');
        return Pick(texts);
    }

    // Answers for the file and browse requests: plain names and full paths, wildcards, the parent
    // folder, a bare drive root, a network share, the reserved device name CON, characters Windows
    // forbids in a file name, and an empty path.
    std::string Path() {
        static const std::vector<std::string> paths = {"warmup",
                                                       "C:\\Corvanta\\run.exe",
                                                       "*.exe",
                                                       "..",
                                                       "C:\\",
                                                       "Z:\\etc",
                                                       "\\\\server\\share\\x",
                                                       "CON",
                                                       "a<b>.exe",
                                                       "",
                                                       "C:\\missing\\x.exe",
                                                       "C:\\Data\\run1.dat",
                                                       "C:\\Corvanta\\*.*"};
        return Pick(paths);
    }

    // Adds one step, or none when a nested dialog is drawn at the depth limit. The step is chosen
    // without regard to the steps before it, so answers turn up where nothing asked and requests
    // go without one.
    void AddStep(StepList& list, int depth) {
        const std::vector<int> ids = ControlIds(m_current);
        // The sixteen values are weights: typing gets two, a click on some control three, and each
        // other kind one. The value 15 reaches the default branch, an extra click on OK that gives
        // scripts a better chance of getting through a dialog's OK handling.
        switch (Between(0, 15)) {
        case 0:
        case 1:
            list.Type(Pick(ids), Text());
            break;
        case 2:
        case 3:
        case 4:
            list.Click(Pick(ids));
            break;
        case 5:
            // Half of the toggles name their item by index, from -1 to 9, and the other half by
            // its text.
            if (Chance(2))
                list.Toggle(Pick(ids), Between(-1, 9));
            else
                list.Toggle(Pick(ids), Pick(std::vector<std::string>{"PSD", "Auto Process Samples",
                                                                     "nothing"}));
            break;
        case 6:
            // The range starts below zero so that negative indexes are tried as well.
            list.Select(Pick(ids), Between(-2, 9));
            break;
        case 7:
            list.Focus(Pick(ids));
            break;
        case 8:
            list.Enter();
            break;
        case 9:
            list.Escape();
            break;
        case 10:
            list.CloseBox();
            break;
        case 11:
            // The outermost dialog has depth 0, so nested ones are made at depths 1, 2 and 3 and
            // no deeper. A script is at most four dialogs deep, and the recursion between AddStep
            // and DialogSteps is bounded.
            if (depth < 3) {
                // ControlIds reads m_current, so it has to hold the nested template while the
                // nested steps are made and the outer one again afterwards. Without the restore,
                // the rest of the outer script would aim at the nested dialog's controls. Each
                // level of recursion keeps its own saved value.
                const int saved = m_current;
                m_current = Pick(kTemplates);
                list.Dialog(DialogSteps(m_current, depth + 1));
                m_current = saved;
            }
            break;
        case 12:
            // 42 is none of the standard button ids, so it answers with a button no message box
            // has.
            list.AnswerMessageBox(Pick(std::vector<int>{IDOK, IDCANCEL, IDYES, IDNO, 42}));
            break;
        case 13:
            if (Chance(3))
                list.CancelFile();
            else
                list.AnswerFile(Path());
            break;
        case 14:
            if (Chance(3))
                list.CancelBrowse();
            else
                list.AnswerBrowse(Path());
            break;
        default:
            list.Click(IDOK);
            break;
        }
    }

public:
    // The template whose controls the steps aim at.
    int m_current = 0;

private:
    // Every choice draws from this one engine in turn. Adding, removing or reordering a draw
    // anywhere above shifts the ones after it, and a seed number noted earlier then stands for
    // another script.
    std::mt19937 m_random;
};

// An unset or empty variable gives the fallback. Other text is read by strtoul: "12abc" gives 12,
// and text that starts with no number gives 0, not the fallback.
std::uint32_t EnvironmentNumber(const char* name, std::uint32_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0'
               ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
               : fallback;
}

class RandomScriptTest : public PrefixTest {
protected:
    // Built after the PrefixTest base and destroyed before it, so it is there for the whole test
    // body.
    CPendrakeResource scope;
};

TEST_F(RandomScriptTest, NoScriptCrashesOrLeavesADialogOpen) {
    const std::uint32_t first = EnvironmentNumber("PENDRAKE_SCRIPT_SEED", 1);
    const std::uint32_t count = EnvironmentNumber("PENDRAKE_SCRIPT_COUNT", 400);
    for (const auto& dialogCase : pendrake::dialogs::ExportedDialogs()) {
        if (dialogCase.openedFromTemplate != 0)
            continue; // reached from its parent, whose scripts click their way to it
        for (std::uint32_t seed = first; seed < first + count; ++seed) {
            SCOPED_TRACE(std::string(dialogCase.name) + ", seed " + std::to_string(seed));
            ScriptGenerator generator(seed);
            generator.m_current = dialogCase.templateId;
            Script script;
            script.Dialog(generator.DialogSteps(dialogCase.templateId, 0));
            if (seed % 4 == 0)
                script.Click(IDOK); // a top-level step that nothing asks for

            HeadlessView view(std::move(script));
            pendrake::window::SetDialogView(&view);
            const INT_PTR result = dialogCase.open();
            view.Finish();
            pendrake::window::SetDialogView(nullptr);

            EXPECT_TRUE(result == IDOK || result == IDCANCEL) << result;
            const auto dialogs = view.GetRecord().Dialogs();
            ASSERT_FALSE(dialogs.empty());
            for (const auto* entry : dialogs)
                EXPECT_TRUE(entry->result == IDOK || entry->result == IDCANCEL)
                    << "template " << entry->templateName << " ended with " << entry->result;
            EXPECT_EQ(view.PendingTopLevelSteps(), 0u);
            EXPECT_FALSE(pendrake::headless::RecordToJson(view.GetRecord()).empty());
            if (::testing::Test::HasFailure())
                return; // one seed to look at is enough
        }
    }
}

// A nested dialog opened and closed by a click, then a step that fails: the view still knows
// which dialog it was running.
TEST_F(RandomScriptTest, AFailingStepAfterANestedDialog) {
    // Control 9016 opens the dialog of template 9004, the escape ends it, and 99999 is a control
    // the outer dialog does not have.
    const char* text = R"({"steps": [{"do": "dialog", "template": 6000, "steps": [
        {"do": "click", "id": 9016},
        {"do": "dialog", "template": 9004, "steps": [{"do": "escape"}]},
        {"do": "click", "id": 99999}]}]})";
    Script script;
    std::string error;
    ASSERT_TRUE(pendrake::headless::ParseScript(text, script, error)) << error;
    HeadlessView view(std::move(script));
    pendrake::window::SetDialogView(&view);
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Nested");
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 2;
    // The failing click does not leave the dialog hanging: the run still comes back, with Cancel.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    view.Finish();
    pendrake::window::SetDialogView(nullptr);

    // The record lists the dialogs in the order they opened, the outer one first.
    const auto dialogs = view.GetRecord().Dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0]->templateName, "6000");
    // Both dialogs end with Cancel, and this flag tells why: the outer one was given up after the
    // failed step, while the nested one was closed by its own escape step.
    EXPECT_TRUE(dialogs[0]->cancelledByScript);
    EXPECT_EQ(dialogs[1]->templateName, "9004");
    EXPECT_EQ(dialogs[1]->result, IDCANCEL);
    EXPECT_FALSE(dialogs[1]->cancelledByScript);
    const auto errors = view.GetRecord().Errors();
    // The one error names the failing step and its id, so the escape in the nested dialog was not
    // counted as a failure.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("click 99999"), std::string::npos) << errors[0];
}

} // namespace
} // namespace pendrake::test
