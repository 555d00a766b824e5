// Script files and record files for the host program.

#include "ui/headless/HostScript.h"

#include "ui/headless/JsonScript.h"

#include "platform/storage/AtomicFile.h"

#include <system_error>

namespace pendrake::headless {

// Connects a script file to the headless view the session holds and writes that view's record back
// to disk. Loading parses the text with the session's secrets and passes the script to the view;
// installing makes the view the process's current one. Finishing has to come before writing,
// because it adds an error to the record for each top-level step left over.
HostScriptSession::HostScriptSession() = default;

// The registered pointer refers to a member of this object, so it must not outlive it. A view
// installed later by someone else stays.
HostScriptSession::~HostScriptSession() {
    if (pendrake::window::GetDialogView() == &m_view)
        pendrake::window::SetDialogView(nullptr);
}

bool HostScriptSession::LoadScriptFile(const std::string& path, std::string& error) {
    constexpr std::uintmax_t kMaxScriptFile = 4u << 20;
    std::error_code code;
    std::string text;
    // Only a regular file is read, without blocking, so a FIFO or /dev/zero given as the
    // script is refused at once.
    if (!pendrake::storage::ReadFileContents(path, text, code, kMaxScriptFile)) {
        if (code == std::errc::file_too_large)
            error = "the script " + path + " is larger than 4 MiB";
        else if (code == std::errc::invalid_argument)
            error = "cannot read the script " + path + ": it " +
                    pendrake::storage::DescribeUnusableFile(path);
        else
            error = "cannot read the script " + path + ": " + code.message();
        return false;
    }
    Script script;
    if (!ParseScript(text, script, error, m_secrets)) {
        error = path + ": " + error;
        return false;
    }
    // Setting a script clears the record, so a failed load leaves both untouched.
    m_view.SetScript(std::move(script));
    return true;
}

void HostScriptSession::Install() {
    pendrake::window::SetDialogView(&m_view);
}

void HostScriptSession::Finish() {
    m_view.Finish();
}

bool HostScriptSession::WriteRecordFile(const std::string& path, std::string& error) const {
    std::error_code code;
    if (!pendrake::storage::ReplaceFileContents(path, RecordToJson(m_view.GetRecord()), code)) {
        error = "cannot write the record " + path + ": " + code.message();
        return false;
    }
    return true;
}

} // namespace pendrake::headless
