// The project file (Project.tpj): a text that reads as a project writes back, and the text
// written reads as the same project and writes as the same bytes.

#include "fuzz/FuzzSupport.h"

#include "host/standins/ProjectFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

using pendrake::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > pendrake::project::kMaxProjectFileBytes)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    pendrake::project::ProjectFile first;
    std::string problem;
    if (!pendrake::project::ParseProjectFile(text, first, problem)) {
        Check(!problem.empty(), "a project refused without a reason");
        return 0;
    }
    const std::string written = pendrake::project::FormatProjectFile(first);
    pendrake::project::ProjectFile second;
    Check(pendrake::project::ParseProjectFile(written, second, problem),
          "a written project does not read: " + problem);
    Check(second.settings == first.settings, "read, write, read changed the project's settings");
    Check(second.currentFiles == first.currentFiles,
          "read, write, read changed the project's current files");
    Check(pendrake::project::FormatProjectFile(second) == written,
          "writing a project read back gave other bytes");
    return 0;
}
