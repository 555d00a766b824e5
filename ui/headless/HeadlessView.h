#pragma once

// The headless view: runs every dialog without a display, doing what a script says, and
// records what was shown. A script that leaves a dialog open, answers a request that never
// comes or does something the dialog does not allow ends that dialog with Cancel and says so
// in the record, so a broken script fails loudly instead of hanging.

#include "ui/headless/Export.h"
#include "ui/headless/Record.h"
#include "ui/headless/Script.h"

#include "platform/window/DialogView.h"

#include <optional>
#include <string>
#include <vector>

namespace pendrake::headless {

class UI_HEADLESS_API HeadlessView : public pendrake::window::DialogView {
public:
    explicit HeadlessView(Script script = {});
    ~HeadlessView() override;
    HeadlessView(const HeadlessView&) = delete;
    HeadlessView& operator=(const HeadlessView&) = delete;

    // Replaces the script and clears the record.
    void SetScript(Script script);
    const Record& GetRecord() const { return m_record; }
    // Steps of the top level that nothing asked for so far.
    std::size_t PendingTopLevelSteps() const;
    // Records an error for every top-level step nothing asked for; call when the program is
    // done with its dialogs.
    void Finish();

    void DialogOpening(HWND dialog) override;
    void DialogClosing(HWND dialog) override;
    void RunModalLoop(HWND dialog) override;
    int ShowMessageBox(const pendrake::window::MessageBoxRequest& request) override;
    bool RunFileDialog(pendrake::window::FileDialogSession& session) override;
    std::optional<CString>
    BrowseDataFile(const pendrake::window::DataBrowserRequest& request) override;
    std::optional<CString>
    PickProject(const pendrake::window::ProjectPickerRequest& request) override;

private:
    struct Frame {
        const std::vector<Step>* steps;
        std::size_t next = 0;
    };

    // The next step of the innermost frame when it is an answer of that kind; it is consumed.
    const Step* TakeAnswer(StepKind kind);
    const Step* PeekStep() const;
    // A data browser's or project picker's answer: the path the script gave, recorded in
    // `entry` with an error when the script gave none.
    std::optional<CString> TakePathAnswer(StepKind kind, RecordEntry entry,
                                          const std::string& what);
    void Error(std::string message);
    // Runs one action; false (with an error recorded) when the dialog refused it.
    bool Perform(HWND dialog, const Step& step);

    // A dialog between DialogOpening and DialogClosing.
    struct OpenDialog {
        HWND window = nullptr;
        std::size_t entry = 0; // its record entry
        bool scripted = false; // its steps are the innermost frame
        bool looped = false;   // its modal loop ran
        // The caption the script names when it is not the template's: checked against the
        // caption shown once the dialog is initialised.
        std::optional<std::string> shownCaption;
        // Why the dialog was cancelled as it opened, said once its caption is the one shown.
        std::string refusal;
    };
    // `dialog "Caption" (template)`, with the caption as it stands now.
    std::string NameOf(const OpenDialog& open) const;
    // Ends the open dialog at `openIndex` of m_open with Cancel, recording why.
    void EndWithCancel(std::size_t openIndex, std::string why);
    // Checks a caption the script names against the one shown; false (cancelled) when neither
    // it nor the template's is.
    bool CheckShownCaption(std::size_t openIndex);

    Script m_script;
    std::vector<Frame> m_frames;
    std::vector<OpenDialog> m_open;
    Record m_record;
    int m_depth = 0;
};

// The state of a dialog's controls as the record keeps it.
UI_HEADLESS_API std::vector<ControlState> SnapshotControls(HWND dialog);

} // namespace pendrake::headless
