#pragma once

// The oracle's verdicts. A row without a mark must agree with what the real function answers;
// a marked row must not (else its mark no longer holds and it should claim the answer).

#include "tests/platform/RowSource.h"

#include <string>
#include <string_view>

namespace oracle {

// Bytes as a C string literal would show them, so that blanks, controls and line breaks show.
std::string Shown(std::string_view bytes);
std::string Shown(std::u16string_view units);

class Report {
public:
    // One row: what our table expects, what the real function answered.
    void Row(std::string_view table, std::string_view row, const pendrake::rows::Source& source,
             const std::string& expected, const std::string& answered);
    // A step the row needs that the real function refused (a file that could not be written).
    void Broken(std::string_view table, std::string_view row, std::string_view why);
    int Passed() const { return m_passed; }
    int Failed() const { return m_failed; }

private:
    int m_passed = 0;
    int m_failed = 0;
};

// The scratch folder every table works in (created by main).
inline constexpr const char* kScratch = "C:\\pendrake-oracle";

// Writes bytes to a file, replacing it; reads a file's bytes. False/empty on failure.
bool WriteBytes(const std::string& path, std::string_view bytes);
bool ReadBytes(const std::string& path, std::string& bytes);

void RunProfileTables(Report& report);
void RunPathTables(Report& report);
void RunFileCallTables(Report& report);
void RunCodePageTables(Report& report);
void RunCaseFoldTables(Report& report);
void RunRegistryTables(Report& report);
void RunDialogTables(Report& report);

} // namespace oracle
