// What every fuzz target shares: its own prefix for the process, and stopping with a message.

#include "fuzz/FuzzSupport.h"

#include "platform/fs/ScratchFolder.h"
#include "platform/fs/WinPath.h"
#include "platform/module/AfxModule.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace pendrake::fuzz {
namespace {

// The fuzz program is a module of its own, as the host is, with its application object.
CWinApp theFuzzApp("PendrakeFuzz");

// Made on first use; removed when the program ends.
std::unique_ptr<pendrake::fs::ScratchPrefix> g_prefix;

void RemovePrefix() {
    g_prefix.reset();
}

} // namespace

const std::filesystem::path& Prefix() {
    if (!g_prefix) {
        const char* base = std::getenv("TMPDIR");
        g_prefix = std::make_unique<pendrake::fs::ScratchPrefix>(
            "pendrake-fuzz", base != nullptr && *base ? base : "/tmp");
        if (!g_prefix->Made())
            Broken("cannot make a temporary prefix");
        std::atexit(RemovePrefix);
    }
    return g_prefix->Path();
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
