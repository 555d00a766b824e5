// What every fuzz target shares: its own prefix for the process, and stopping with a message.

#include "fuzz/FuzzSupport.h"

#include "platform/fs/WinPath.h"
#include "platform/module/AfxModule.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace pendrake::fuzz {
namespace {

// The fuzz program is a module of its own, as the host is, with its application object.
CWinApp theFuzzApp("PendrakeFuzz");

std::filesystem::path g_prefix;

void RemovePrefix() {
    std::error_code ignored;
    if (!g_prefix.empty())
        std::filesystem::remove_all(g_prefix, ignored);
}

} // namespace

const std::filesystem::path& Prefix() {
    if (g_prefix.empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base ? base : "/tmp") + "/pendrake-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            Broken("cannot make a temporary prefix");
        g_prefix = pattern;
        std::atexit(RemovePrefix);
        pendrake::fs::SetPrefixDir(g_prefix);
        pendrake::fs::EnsurePrefix();
    }
    return g_prefix;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Broken(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace pendrake::fuzz
