// Script files and record files for the host program.

#include "ui/headless/HostScript.h"

#include "ui/headless/JsonScript.h"

#include "platform/storage/AtomicFile.h"

#include <filesystem>
#include <system_error>

namespace pendrake::headless {

HostScriptSession::HostScriptSession() = default;

HostScriptSession::~HostScriptSession() {
    if (pendrake::window::GetDialogView() == &m_view)
        pendrake::window::SetDialogView(nullptr);
}

bool HostScriptSession::LoadScriptFile(const std::string& path, std::string& error) {
    std::error_code code;
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = "cannot read the script " + path + ": " + code.message();
        return false;
    }
    if (size > (4u << 20)) {
        error = "the script " + path + " is larger than 4 MiB";
        return false;
    }
    std::string text;
    if (!pendrake::storage::ReadFileContents(path, text, code)) {
        error = "cannot read the script " + path + ": " + code.message();
        return false;
    }
    Script script;
    if (!ParseScript(text, script, error, m_secrets)) {
        error = path + ": " + error;
        return false;
    }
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
