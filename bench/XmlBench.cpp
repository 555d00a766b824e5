// Command documents against libxml2 on the same bytes: Load versus parsing the file, Save
// versus serialising the tree and writing it, and Load of files of growing size (which must
// grow linearly).
//
// libxml2 stays behind the document component, so the comparison reaches it at run time:
// the component has already loaded it into the process.

#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"
#include "xml/CalibrationXMLInterface.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

namespace stdfs = std::filesystem;

// The few libxml2 entries the comparison needs, with the options the component reads with.
struct Libxml {
    using ReadFile = void* (*)(const char*, const char*, int);
    using ReadMemory = void* (*)(const char*, int, const char*, const char*, int);
    using FreeDoc = void (*)(void*);
    using DumpMemory = void (*)(void*, unsigned char**, int*);
    using Free = void (*)(void*);
    static constexpr int kOptions = (1 << 11) | (1 << 5) | (1 << 6); // NONET|NOERROR|NOWARNING

    Libxml() {
        void* library = dlopen("libxml2.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            library = dlopen("libxml2.so.2", RTLD_NOW);
        if (!library)
            throw std::runtime_error("libxml2 is not available");
        readFile = reinterpret_cast<ReadFile>(dlsym(library, "xmlReadFile"));
        readMemory = reinterpret_cast<ReadMemory>(dlsym(library, "xmlReadMemory"));
        freeDoc = reinterpret_cast<FreeDoc>(dlsym(library, "xmlFreeDoc"));
        dumpMemory = reinterpret_cast<DumpMemory>(dlsym(library, "xmlDocDumpMemory"));
        free = *reinterpret_cast<Free*>(dlsym(library, "xmlFree"));
        if (!readFile || !readMemory || !freeDoc || !dumpMemory || !free)
            throw std::runtime_error("libxml2 lacks an entry");
    }

    ReadFile readFile;
    ReadMemory readMemory;
    FreeDoc freeDoc;
    DumpMemory dumpMemory;
    Free free;
};

const Libxml& Xml() {
    static const Libxml xml;
    return xml;
}

// A prefix of its own in a temporary folder ($PENDRAKE_BENCH_TMP to choose the disk), with
// the worked example and larger files on drive C:.
class Files {
public:
    Files() {
        const char* base = std::getenv("PENDRAKE_BENCH_TMP");
        std::string pattern =
            ((base && *base ? stdfs::path(base) : stdfs::temp_directory_path()) / "xmlbench-XXXXXX")
                .string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        m_root = pattern;
        pendrake::fs::SetPrefixDir(m_root);
        stdfs::create_directories(m_root / "drive_c/bench");

        std::unique_ptr<CCalibrationXMLInterface> example(CCalibrationXMLInterface::Create());
        example->SetProject("D:\\Projects\\Demo");
        example->SetReference("D:\\Projects\\Demo\\Ref\\Std.ref");
        example->SetMethod("D:\\Projects\\Demo\\Methdb\\Cal.pcm");
        example->SetRaw("D:\\Projects\\Demo\\Data\\Run01.raw");
        example->SetImportReference(true);
        example->SetImportMethod(true);
        example->SetImportRaw(true);
        example->SetCreateDataset(true);
        if (!example->Save(Windows("example.xml").c_str()))
            throw std::runtime_error("cannot write the example");
    }
    ~Files() {
        std::error_code ignored;
        stdfs::remove_all(m_root, ignored);
    }

    static std::string Windows(const std::string& name) { return "C:\\bench\\" + name; }
    stdfs::path Native(const std::string& name) const { return m_root / "drive_c/bench" / name; }

    // A calibration file whose root holds `elements` method elements, the last one winning.
    std::string Sized(long elements) {
        const std::string name = "sized-" + std::to_string(elements) + ".xml";
        if (!stdfs::exists(Native(name))) {
            std::ofstream out(Native(name), std::ios::binary);
            out << "<?xml version=\"1.0\"?>\r\n<calibrationinterface ver=\"1\">";
            for (long i = 0; i < elements; ++i)
                out << "<method import=\"1\" path=\"D:\\Projects\\Demo\\Methdb\\M" << i
                    << ".pcm\"/>";
            out << "</calibrationinterface>\r\n";
        }
        return name;
    }

private:
    stdfs::path m_root;
};

Files& Bench() {
    static Files files;
    return files;
}

void DocumentLoad(benchmark::State& state) {
    const std::string path = Files::Windows("example.xml");
    Bench();
    for (auto _ : state) {
        std::unique_ptr<CCalibrationXMLInterface> document(CCalibrationXMLInterface::Create());
        benchmark::DoNotOptimize(document->Load(path.c_str()));
    }
}
BENCHMARK(DocumentLoad);

void LibxmlReadFile(benchmark::State& state) {
    const std::string native = Bench().Native("example.xml").string();
    const Libxml& xml = Xml();
    for (auto _ : state) {
        void* doc = xml.readFile(native.c_str(), nullptr, Libxml::kOptions);
        benchmark::DoNotOptimize(doc);
        xml.freeDoc(doc);
    }
}
BENCHMARK(LibxmlReadFile);

void DocumentSave(benchmark::State& state) {
    const std::string path = Files::Windows("saved.xml");
    Bench();
    std::unique_ptr<CCalibrationXMLInterface> document(CCalibrationXMLInterface::Create());
    document->SetProject("D:\\Projects\\Demo");
    document->SetRaw("D:\\Projects\\Demo\\Data\\Run01.raw");
    for (auto _ : state)
        benchmark::DoNotOptimize(document->Save(path.c_str()));
}
BENCHMARK(DocumentSave);

// libxml2 serialising the same tree and writing it the same way (temporary file, flush,
// rename), so that the ratio shows what the layer adds.
void LibxmlSerialiseAndReplace(benchmark::State& state) {
    const Libxml& xml = Xml();
    std::string bytes;
    std::error_code error;
    pendrake::storage::ReadFileContents(Bench().Native("example.xml"), bytes, error);
    void* doc = xml.readMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                               Libxml::kOptions);
    const stdfs::path target = Bench().Native("libxml-saved.xml");
    for (auto _ : state) {
        unsigned char* text = nullptr;
        int size = 0;
        xml.dumpMemory(doc, &text, &size);
        benchmark::DoNotOptimize(pendrake::storage::ReplaceFileContents(
            target, std::string_view(reinterpret_cast<char*>(text), static_cast<size_t>(size)),
            error));
        xml.free(text);
    }
    xml.freeDoc(doc);
}
BENCHMARK(LibxmlSerialiseAndReplace);

void DocumentLoadElements(benchmark::State& state) {
    const std::string path = Files::Windows(Bench().Sized(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<CCalibrationXMLInterface> document(CCalibrationXMLInterface::Create());
        benchmark::DoNotOptimize(document->Load(path.c_str()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(DocumentLoadElements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void LibxmlReadElements(benchmark::State& state) {
    const std::string native = Bench().Native(Bench().Sized(state.range(0))).string();
    const Libxml& xml = Xml();
    for (auto _ : state) {
        void* doc = xml.readFile(native.c_str(), nullptr, Libxml::kOptions);
        benchmark::DoNotOptimize(doc);
        xml.freeDoc(doc);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LibxmlReadElements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
