// Command documents against libxml2 on the same bytes: Load versus parsing the file, Save
// versus serialising the tree and writing it, and Load of files of growing size (which must
// grow linearly).
//
// The goals: Load at most as long as libxml2 parsing the same file and reading every
// attribute, at most 1.3 times a SAX2 stream of libxml2 reading the same attributes of the
// same elements, and, for a file of a million elements, at most a fifth of the peak memory
// of that parse.

#include "platform/fs/ScratchFolder.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"
#include "xml/CalibrationXMLInterface.h"

#include <benchmark/benchmark.h>

#include "bench/GoalCounters.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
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

// What a program on libxml2's SAX2 stream does for the same fields: for each element named
// like a row of the document (ignoring case), the values of that row's attributes copied.
struct SaxFields {
    std::string import;
    std::string path;
    std::size_t elements = 0;
};

void SaxStartElement(void* context, const xmlChar* localname, const xmlChar*, const xmlChar*, int,
                     const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    auto* fields = static_cast<SaxFields*>(context);
    if (xmlStrcasecmp(localname, BAD_CAST "method") != 0)
        return;
    ++fields->elements;
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** attribute = attributes + 5 * i;
        const std::string_view value(reinterpret_cast<const char*>(attribute[3]),
                                     static_cast<std::size_t>(attribute[4] - attribute[3]));
        if (xmlStrEqual(attribute[0], BAD_CAST "import"))
            fields->import.assign(value);
        else if (xmlStrEqual(attribute[0], BAD_CAST "path"))
            fields->path.assign(value);
    }
}

std::size_t LibxmlSaxStream(const std::string& native) {
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = SaxStartElement;
    SaxFields fields;
    xmlParserCtxt* context = xmlCreateFileParserCtxt(native.c_str());
    if (context == nullptr)
        return 0;
    std::memcpy(context->sax, &handler, sizeof handler);
    context->userData = &fields;
    xmlCtxtUseOptions(context, kLibxmlOptions);
    xmlParseDocument(context);
    xmlFreeParserCtxt(context);
    return fields.elements + fields.path.size();
}

// The peak resident memory `work` adds, in bytes, measured in a child process of its own
// (the peak is reset first), so that neither side sees what the other left behind.
template <class Work> double PeakMemoryOf(Work&& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const auto resident = [](const char* field) {
            std::ifstream status("/proc/self/status");
            std::string line;
            while (std::getline(status, line))
                if (line.starts_with(field))
                    return std::strtod(line.c_str() + std::strlen(field), nullptr) * 1024;
            return 0.0;
        };
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        const double before = resident("VmRSS:");
        work();
        const double peak = resident("VmHWM:") - before;
        const bool written = ::write(pipeFds[1], &peak, sizeof peak) == sizeof peak;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeFds[1]);
    double peak = 0;
    const bool read = pid > 0 && ::read(pipeFds[0], &peak, sizeof peak) == sizeof peak;
    ::close(pipeFds[0]);
    if (pid > 0)
        ::waitpid(pid, nullptr, 0);
    return read ? peak : 0;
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

// Load of a file of `elements` elements against `peer` reading the same file, alternately.
template <class Peer> void LoadAgainst(benchmark::State& state, double goal, Peer&& peer) {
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
        timer.Peer([&] { benchmark::DoNotOptimize(peer(native)); });
    }
    timer.Report(state, goal);
}

// Load against libxml2 parsing the same file and reading every attribute.
void BM_Ratio_LoadOverLibxmlParseAndWalk(benchmark::State& state) {
    LoadAgainst(state, 1.0, LibxmlParseAndWalk);
}
BENCHMARK(BM_Ratio_LoadOverLibxmlParseAndWalk)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// Load against a SAX2 stream of libxml2 reading the same attributes.
void BM_Ratio_LoadOverLibxmlSaxStream(benchmark::State& state) {
    LoadAgainst(state, 1.3, LibxmlSaxStream);
}
BENCHMARK(BM_Ratio_LoadOverLibxmlSaxStream)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The peak memory of Load of a file of a million elements (63 MB) against that of libxml2
// parsing it and reading every attribute.
void BM_Goal_LoadPeakMemoryOverLibxmlParse(benchmark::State& state) {
    const std::string name = Bench().Sized(1000000);
    const std::string path = Files::Windows(name);
    const std::string native = Bench().Native(name).string();
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        ours = PeakMemoryOf([&] {
            std::unique_ptr<CCalibrationXMLInterface> document(CCalibrationXMLInterface::Create());
            benchmark::DoNotOptimize(document->Load(path.c_str()));
        });
        peer = PeakMemoryOf([&] { benchmark::DoNotOptimize(LibxmlParseAndWalk(native)); });
    }
    bench::ReportGoal(state, "peak_memory_ratio", peer > 0 ? ours / peer : 0, 0.2);
    state.counters["ours_peak_mb"] = ours / 1e6;
    state.counters["peer_peak_mb"] = peer / 1e6;
}
BENCHMARK(BM_Goal_LoadPeakMemoryOverLibxmlParse)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
