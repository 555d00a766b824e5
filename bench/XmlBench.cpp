// Command documents against libxml2 on the same bytes: Load versus parsing the file, Save
// versus serialising the tree and writing it, and Load of files of growing size (which must
// grow linearly).
//
// The goal: Load at most 1.2 times libxml2 parsing the same file and reading every attribute.

#include "platform/fs/ScratchFolder.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"
#include "xml/CalibrationXMLInterface.h"

#include <benchmark/benchmark.h>

#include "bench/GoalCounters.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

namespace stdfs = std::filesystem;

// The options the component reads with: no network, errors and warnings not printed.
constexpr int kLibxmlOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// What a program on libxml2 alone does with a command file: parse it, then visit every node
// in document order and read every attribute's value (as libxml2 hands it out, a copy).
std::size_t LibxmlParseAndWalk(const std::string& native) {
    XmlDocPtr doc(xmlReadFile(native.c_str(), nullptr, kLibxmlOptions));
    std::size_t read = 0;
    if (!doc)
        return read;
    xmlNode* node = doc->children;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
                xmlChar* value = xmlNodeListGetString(doc.get(), attr->children, 1);
                read += static_cast<std::size_t>(xmlStrlen(value));
                xmlFree(value);
            }
        }
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && !node->next)
            node = node->parent && node->parent->type != XML_DOCUMENT_NODE ? node->parent : nullptr;
        if (node)
            node = node->next;
    }
    return read;
}

// A prefix of its own in a temporary folder ($PENDRAKE_BENCH_TMP to choose the disk), with
// the worked example and larger files on drive C:.
stdfs::path BenchTemporaryFolder() {
    const char* base = std::getenv("PENDRAKE_BENCH_TMP");
    return base != nullptr && *base != '\0' ? stdfs::path(base) : stdfs::path();
}

class Files {
public:
    Files() {
        if (!m_scratch.Made())
            throw std::system_error(m_scratch.Error(), "mkdtemp");
        m_root = m_scratch.Path();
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
    // Under $PENDRAKE_BENCH_TMP when it is set.
    pendrake::fs::ScratchFolder m_scratch{"xmlbench", BenchTemporaryFolder()};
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
    for (auto _ : state) {
        XmlDocPtr doc(xmlReadFile(native.c_str(), nullptr, kLibxmlOptions));
        benchmark::DoNotOptimize(doc.get());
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
    std::string bytes;
    std::error_code error;
    if (!pendrake::storage::ReadFileContents(Bench().Native("example.xml"), bytes, error)) {
        state.SkipWithError("the example command file cannot be read");
        return;
    }
    XmlDocPtr doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                kLibxmlOptions));
    const stdfs::path target = Bench().Native("libxml-saved.xml");
    for (auto _ : state) {
        xmlChar* text = nullptr;
        int size = 0;
        xmlDocDumpMemory(doc.get(), &text, &size);
        benchmark::DoNotOptimize(pendrake::storage::ReplaceFileContents(
            target, std::string_view(reinterpret_cast<char*>(text), static_cast<size_t>(size)),
            error));
        xmlFree(text);
    }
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
    for (auto _ : state) {
        XmlDocPtr doc(xmlReadFile(native.c_str(), nullptr, kLibxmlOptions));
        benchmark::DoNotOptimize(doc.get());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LibxmlReadElements)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Load against libxml2 parsing the same file and reading every attribute, alternately.
void BM_Ratio_LoadOverLibxmlParseAndWalk(benchmark::State& state) {
    const std::string name = Bench().Sized(state.range(0));
    const std::string path = Files::Windows(name);
    const std::string native = Bench().Native(name).string();
    bench::RatioTimer timer;
    for (auto _ : state) {
        timer.Ours([&] {
            std::unique_ptr<CCalibrationXMLInterface> document(CCalibrationXMLInterface::Create());
            if (!document->Load(path.c_str()))
                state.SkipWithError("Load failed");
        });
        timer.Peer([&] { benchmark::DoNotOptimize(LibxmlParseAndWalk(native)); });
    }
    timer.Report(state, 1.2);
}
BENCHMARK(BM_Ratio_LoadOverLibxmlParseAndWalk)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace
