// The oracle: every row of the framework layer's tables, asked of the real Windows functions
// (under Wine in CI). Prints each disagreement and each marked row with what was answered,
// then the count, and exits non-zero when a row fails.

#include "tests/oracle/Report.h"

#include <windows.h>

#include <cstdio>

int main() {
    // The tables are written for the Western code page; a prefix set up for another answers
    // other rows.
    if (GetACP() != 1252) {
        std::printf("error: the ANSI code page is %u, the tables need 1252 (run with LANG=C)\n",
                    GetACP());
        return 2;
    }
    if (!CreateDirectoryA(oracle::kScratch, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        std::printf("error: cannot create %s (error %lu)\n", oracle::kScratch, GetLastError());
        return 2;
    }
    oracle::Report report;
    oracle::RunProfileTables(report);
    oracle::RunPathTables(report);
    oracle::RunFileCallTables(report);
    oracle::RunCodePageTables(report);
    oracle::RunCaseFoldTables(report);
    oracle::RunRegistryTables(report);
    oracle::RunDialogTables(report);
    std::printf("oracle: %d passed, %d failed\n", report.Passed(), report.Failed());
    return report.Failed() == 0 ? 0 : 1;
}
