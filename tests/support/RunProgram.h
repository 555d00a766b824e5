#pragma once

// Runs a program to its end and captures what it printed.

#include <map>
#include <string>
#include <vector>

namespace pendrake::test {

struct ProgramResult {
    int exitCode = -1; // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// `environment` adds to (or replaces in) the test's own environment; nothing is read from
// standard input.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment = {});

#ifdef PENDRAKE_HOST_PROGRAM
// The host program of this build.
inline ProgramResult RunHostProgram(const std::vector<std::string>& args,
                                    const std::map<std::string, std::string>& environment = {}) {
    return RunProgram(PENDRAKE_HOST_PROGRAM, args, environment);
}
#endif

} // namespace pendrake::test
