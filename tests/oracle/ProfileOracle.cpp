// The settings-file rows through GetPrivateProfileString, GetPrivateProfileInt and
// WritePrivateProfileString. Each row gets a file of its own, so that no cached copy of an
// earlier row's file can answer.

#include "tests/oracle/Report.h"
#include "tests/platform/storage/ProfileCallRows.h"
#include "tests/platform/storage/ProfileEditRows.h"
#include "tests/platform/storage/ProfileReadRows.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace oracle {
namespace {

namespace rows = pendrake::rows::profile;

// Gives, for example, read-0.ini in the scratch folder for the first read row. The table name
// keeps the groups of rows apart, as each counts from 0.
std::string RowFile(const char* table, int index) {
    return std::string(kScratch) + "\\" + table + "-" + std::to_string(index) + ".ini";
}

void ReadRows(Report& report) {
    int index = 0;
    for (const rows::ReadCase& c : rows::kReadCases) {
        const std::string file = RowFile("read", index++);
        if (!WriteBytes(file, c.file)) {
            report.Broken("profile read", c.name, "cannot write the row's file");
            continue;
        }
        char buffer[256];
        // The count leaves out the closing null, so it serves as the length of the text. A value
        // too long for the buffer is cut to 255 characters.
        const DWORD n = GetPrivateProfileStringA(c.section, c.key, c.defaultValue, buffer,
                                                 sizeof buffer, file.c_str());
        report.Row("profile read", c.name, c.source, Shown(c.expected),
                   Shown(std::string_view(buffer, n)));
    }
}

// Asks for the same key with a different buffer size each time. The file never changes, so one
// serves all the rows.
void BufferRows(Report& report) {
    const std::string file = RowFile("buffer", 0);
    if (!WriteBytes(file, rows::kBufferFile)) {
        report.Broken("profile buffer", "file", "cannot write the file");
        return;
    }
    for (const rows::BufferCase& c : rows::kBufferCases) {
        char buffer[128];
        // Fills the whole array with # and no null, so that any byte the call writes can be told
        // from one it left alone, unless it writes a # itself.
        std::string(sizeof buffer, '#').copy(buffer, sizeof buffer);
        const DWORD n = GetPrivateProfileStringA("A", "k", "d", buffer, c.size, file.c_str());
        bool overrun = false;
        // The call may use the first c.size bytes, its null included. With a size of 4, bytes 4 to
        // 127 must still be #. The size is passed on as it is, so a row must not give more than
        // the 128 bytes of the array.
        for (std::size_t i = c.size; i < sizeof buffer; ++i)
            overrun = overrun || buffer[i] != '#';
        const auto describe = [](DWORD count, std::string_view text, bool beyond) {
            return std::to_string(count) + " " + Shown(text) + (beyond ? " overrun" : "");
        };
        // The answered text ends at the first null or at c.size, whichever comes first. With a
        // size of 0 nothing is read from the buffer, which then need not hold a null.
        report.Row("profile buffer", "size " + std::to_string(c.size), c.source,
                   describe(c.expectedCount, c.expectedText, false),
                   describe(n, std::string_view(buffer, strnlen(buffer, c.size)), overrun));
    }
}

void IntRows(Report& report) {
    int index = 0;
    for (const rows::IntCase& c : rows::kIntCases) {
        const std::string file = RowFile("int", index++);
        // A value of 12 makes a file with the line [A] and then k=12, so the row's text is the
        // only thing that varies.
        if (!WriteBytes(file, std::string("[A]\r\nk=") + c.value + "\r\n")) {
            report.Broken("profile int", c.value, "cannot write the row's file");
            continue;
        }
        // The default of 77 shows up when the key is not found. The answer is unsigned, so -1
        // comes back as 4294967295.
        const UINT n = GetPrivateProfileIntA("A", "k", 77, file.c_str());
        report.Row("profile int", Shown(c.value), c.source, std::to_string(c.expected),
                   std::to_string(n));
    }
}

// A null key asks for the names of all the keys in a section, and a null section for the names of
// all the sections. Each name ends in a null and one more null closes the list: keys a and b give
// a, null, b, null, null.
void ListRows(Report& report) {
    const std::string file = RowFile("list", 0);
    if (!WriteBytes(file, rows::kListFile)) {
        report.Broken("profile list", "file", "cannot write the file");
        return;
    }
    for (const rows::ListCase& c : rows::kListCases) {
        char buffer[80];
        std::string(sizeof buffer, '#').copy(buffer, sizeof buffer);
        const DWORD n =
            GetPrivateProfileStringA(c.section, nullptr, "ignored", buffer, c.size, file.c_str());
        // The count, the bytes the row looks at, and whether anything beyond the size changed.
        const auto describe = [](DWORD count, std::string_view bytes, bool overrun) {
            return std::to_string(count) + " " + Shown(bytes) + (overrun ? " overrun" : "");
        };
        bool overrun = false;
        for (std::size_t i = c.size; i < sizeof buffer; ++i)
            overrun = overrun || buffer[i] != '#';
        // The names are divided by nulls, so the text cannot be measured by looking for one. As
        // many bytes are shown as the row lists, which must not be more than the 80 of the array,
        // and which may reach past the count to the closing nulls.
        report.Row("profile list", c.name, c.source,
                   describe(c.expectedCount, c.expectedBytes, false),
                   describe(n, std::string_view(buffer, c.expectedBytes.size()), overrun));
    }
}

void EditRows(Report& report) {
    int index = 0;
    for (const rows::EditCase& c : rows::kEditCases) {
        const std::string file = RowFile("edit", index++);
        if (!WriteBytes(file, c.before)) {
            report.Broken("profile write", c.name, "cannot write the row's file");
            continue;
        }
        // WritePrivateProfileString tells the edits apart by its nulls: a null key deletes the
        // whole section, a null value deletes the one key, and with both given the value is set.
        const char* key = c.op == rows::Op::DeleteSection ? nullptr : c.key;
        const char* value = c.op == rows::Op::Set ? c.value : nullptr;
        if (!WritePrivateProfileStringA(c.section, key, value, file.c_str())) {
            // A row without an after text expects the file to stay as it was before the call.
            report.Row("profile write", c.name, c.source, Shown(c.after.value_or(c.before)),
                       "the write failed, error " + std::to_string(GetLastError()));
            continue;
        }
        // Has to come before the file is read back, as the profile functions may still hold the
        // change in their cache.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str()); // flush
        std::string after;
        ReadBytes(file, after);
        report.Row("profile write", c.name, c.source, Shown(c.after.value_or(c.before)),
                   Shown(after));
    }
}

void CallRows(Report& report) {
    int index = 0;
    for (const rows::CallCase& c : rows::kCallCases) {
        const std::string file = RowFile("call", index++);
        // A file left by an earlier run would spoil the rows that start without one. Only rows
        // marked Existing get a file written again.
        DeleteFileA(file.c_str());
        if (c.file == rows::FileGiven::Existing && !WriteBytes(file, rows::kCallFile)) {
            report.Broken("profile call", c.name, "cannot write the row's file");
            continue;
        }
        SetLastError(0);
        const BOOL written = WritePrivateProfileStringA(
            c.section, c.key, c.value, c.file == rows::FileGiven::EmptyName ? "" : file.c_str());
        // Kept before the flush, which is a profile call too and may set an error of its own.
        const DWORD error = GetLastError();
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str()); // flush
        std::string after;
        const bool there = ReadBytes(file, after);
        // Puts one call into words, for instance "FALSE error 5 no file". The error is left out
        // when the call succeeds, and the file's bytes are shown only when the file exists.
        const auto describe = [](bool succeeds, DWORD lastError, bool exists,
                                 const std::string& bytes) {
            return std::string(succeeds ? "TRUE" : "FALSE error " + std::to_string(lastError)) +
                   (exists ? " file " + Shown(bytes) : " no file");
        };
        report.Row("profile call", c.name, c.source,
                   describe(c.succeeds, c.error, c.after.has_value(), c.after.value_or("")),
                   describe(written != FALSE, written ? 0 : error, there, after));
    }
}

// Holds the row's file open with the given access and share mode while the profile function works
// on it, so the answer shows how the function copes with a file in use.
void ShareRows(Report& report) {
    int index = 0;
    for (const rows::ShareCase& c : rows::kShareCases) {
        const std::string file = RowFile("share", index++);
        if (!WriteBytes(file, rows::kCallFile)) {
            report.Broken("profile share", c.name, "cannot write the row's file");
            continue;
        }
        HANDLE held = CreateFileA(file.c_str(), c.access, c.shareMode, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE) {
            report.Broken("profile share", c.name, "cannot open the row's file");
            continue;
        }
        std::string answer;
        if (c.writes) {
            const BOOL written = WritePrivateProfileStringA("A", "k", "2", file.c_str());
            // Taken before the flush, which could replace it. The flush itself still runs while
            // the file is held, so it meets the same share mode as the write.
            const DWORD error = GetLastError();
            WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str()); // flush
            answer = written ? "TRUE" : "FALSE error " + std::to_string(error);
        } else {
            char buffer[64];
            const DWORD n =
                GetPrivateProfileStringA("A", "k", "d", buffer, sizeof buffer, file.c_str());
            // The text d is the default, so as an answer it means that the key's value could not
            // be read.
            answer.assign(buffer, n);
        }
        // Closed before the file is read back, so that the row's own share mode cannot stop the
        // reading.
        CloseHandle(held);
        std::string after;
        ReadBytes(file, after);
        // A change is expected only after a write that answered TRUE. In any other case it is
        // added to the answer, so a refused write that still altered the file does not pass for a
        // plain refusal.
        const bool changed = after != rows::kCallFile;
        report.Row("profile share", c.name, c.source, std::string(c.answer),
                   answer + (changed && answer != "TRUE" ? " (the file changed)" : ""));
    }
}

} // namespace

void RunProfileTables(Report& report) {
    ReadRows(report);
    BufferRows(report);
    IntRows(report);
    ListRows(report);
    EditRows(report);
    CallRows(report);
    ShareRows(report);
}

} // namespace oracle
