// The scripted user's JSON: any script either is refused with a message or runs against a
// dialog of the library (chosen by the input's size) without crashing, and every dialog it
// meets ends with OK or Cancel.

#include "fuzz/FuzzSupport.h"

#include "tools/dialogs/ExportedDialogs.h"
#include "ui/headless/HeadlessView.h"
#include "ui/headless/JsonScript.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using pendrake::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        pendrake::fuzz::Prefix();
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pendrake::headless::Script script;
    std::string error;
    if (!pendrake::headless::ParseScript(text, script, error)) {
        Check(!error.empty(), "a script refused without a message");
        return 0;
    }
    const auto dialogs = pendrake::dialogs::ExportedDialogs();
    pendrake::headless::HeadlessView view(std::move(script));
    pendrake::window::SetDialogView(&view);
    const INT_PTR result = dialogs[size % dialogs.size()].open();
    view.Finish();
    pendrake::window::SetDialogView(nullptr);
    Check(result == IDOK || result == IDCANCEL, "DoModal gave " + std::to_string(result));
    for (const auto* entry : view.GetRecord().Dialogs())
        Check(entry->result == IDOK || entry->result == IDCANCEL,
              "dialog " + entry->templateName + " ended with " + std::to_string(entry->result));
    Check(!pendrake::headless::RecordToJson(view.GetRecord()).empty(), "no record");
    return 0;
}
