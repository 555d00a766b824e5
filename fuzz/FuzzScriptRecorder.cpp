// The script recorder: any script played against a dialog of the library (the input's size
// chooses a row of the exported dialogs' list) on an empty prefix, with the recorder listening,
// writes a recording that reads back as a script; replayed on an empty prefix again, the
// recording ends the dialog the same way, leaves the same files byte for byte, and recorded
// once more it is written the same. A recording that asks for a secret is not replayed: the
// secret's value is never written.

#include "fuzz/FuzzSupport.h"

#include "platform/fs/WinPath.h"
#include "tools/dialogs/ExportedDialogs.h"
#include "ui/headless/HeadlessView.h"
#include "ui/headless/JsonScript.h"
#include "ui/headless/ScriptRecorder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace {

using pendrake::fuzz::Check;
namespace stdfs = std::filesystem;

// What one run left: how the dialog ended, every file of the prefix, the script recorded.
struct Run {
    INT_PTR result = 0;
    std::map<std::string, std::string> files;
    std::string recording;
    bool asksForSecrets = false;
};

// The prefix made empty again, as a fresh one is.
void EmptyPrefix() {
    const stdfs::path& prefix = pendrake::fuzz::Prefix();
    std::error_code error;
    for (const auto& entry : stdfs::directory_iterator(prefix, error))
        stdfs::remove_all(entry.path(), error);
    pendrake::fs::EnsurePrefix();
}

std::map<std::string, std::string> FilesOfThePrefix() {
    const stdfs::path& prefix = pendrake::fuzz::Prefix();
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto it = stdfs::recursive_directory_iterator(prefix, error);
         !error && it != stdfs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            files[stdfs::relative(it->path(), prefix).string()] =
                pendrake::fuzz::ReadFile(it->path());
    }
    return files;
}

Run Play(pendrake::headless::Script script, std::size_t which) {
    EmptyPrefix();
    Run run;
    pendrake::headless::HeadlessView view(std::move(script));
    pendrake::window::SetDialogView(&view);
    {
        const pendrake::headless::ScriptRecorder recorder;
        const auto dialogs = pendrake::dialogs::ExportedDialogs();
        run.result = dialogs[which % dialogs.size()].open();
        run.recording = recorder.ToJson();
        run.asksForSecrets = !recorder.SecretNames().empty();
    }
    view.Finish();
    pendrake::window::SetDialogView(nullptr);
    run.files = FilesOfThePrefix();
    return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pendrake::headless::Script script;
    std::string error;
    if (!pendrake::headless::ParseScript(
            std::string_view(reinterpret_cast<const char*>(data), size), script, error))
        return 0; // refusals are fuzz_script_json's
    const Run played = Play(std::move(script), size);
    if (played.asksForSecrets)
        return 0;

    pendrake::headless::Script recording;
    Check(pendrake::headless::ParseScript(played.recording, recording, error) ||
              error.find("no steps") != std::string::npos,
          "the recording does not read as a script: " + error + "\n" + played.recording);
    if (recording.Steps().empty())
        return 0; // nothing opened: the recorder writes no script for that
    const Run replayed = Play(std::move(recording), size);
    Check(replayed.result == played.result, "the replay ended " + std::to_string(replayed.result) +
                                                ", the session " + std::to_string(played.result) +
                                                "\n" + played.recording);
    for (const auto& [name, bytes] : played.files) {
        const auto found = replayed.files.find(name);
        Check(found != replayed.files.end(),
              "the replay did not write " + name + "\n" + played.recording);
        Check(found->second == bytes, "the replay wrote " + name + " otherwise:\n" + found->second +
                                          "\nnot\n" + bytes + "\n" + played.recording);
    }
    Check(replayed.files.size() == played.files.size(),
          "the replay wrote files the session did not\n" + played.recording);
    Check(replayed.recording == played.recording, "recorded again, the script changed:\n" +
                                                      replayed.recording + "\nnot\n" +
                                                      played.recording);
    return 0;
}
