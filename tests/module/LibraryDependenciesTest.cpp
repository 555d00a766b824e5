// The library uses the host's services as the host provides them: it names no provider of
// them among the libraries it needs, so a host's own services are the ones it calls.

#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> NeededLibraries(const std::string& file) {
    const auto result = pendrake::test::RunProgram("/usr/bin/readelf", {"-d", file});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> needed;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        const auto open = line.find("(NEEDED)");
        const auto start = line.find('[');
        const auto end = line.find(']');
        if (open != std::string::npos && start != std::string::npos && end > start)
            needed.push_back(line.substr(start + 1, end - start - 1));
    }
    return needed;
}

TEST(LibraryDependencies, NeedsTheFrameworkLayerAndNoStandIn) {
    const std::vector<std::string> needed = NeededLibraries(PENDRAKE_LIBRARY_FILE);
    bool platform = false;
    for (const std::string& library : needed) {
        EXPECT_EQ(library.find("hoststandins"), std::string::npos) << library;
        EXPECT_EQ(library.find("Qt"), std::string::npos) << library;
        platform = platform || library.rfind("libpendrake-platform.so", 0) == 0;
    }
    EXPECT_TRUE(platform) << "the list read is not the library's";
}

} // namespace
