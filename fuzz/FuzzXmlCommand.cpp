// XML command files of both kinds: a file that loads saves, the saved file loads again with
// the same fields, and saving that gives the same bytes.

#include "fuzz/FuzzSupport.h"

#include "platform/fs/WinPath.h"
#include "tests/xml/DocumentFields.h"
#include "xml/CalibrationXMLInterface.h"
#include "xml/PSDXMLInterface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using pendrake::fuzz::Check;
using pendrake::test::Fields;

// The document type selects both the class to create and the Fields overload.
template <class Document> void RoundTrip(std::string_view bytes) {
    // The same folder under its two names: files are written and read here natively, while the
    // documents are given it as C:\docs.
    const std::filesystem::path folder = pendrake::fuzz::Prefix() / "drive_c" / "docs";
    std::filesystem::create_directories(folder);
    pendrake::fuzz::WriteFile(folder / "in.xml", bytes);
    const std::unique_ptr<Document> loaded(Document::Create());
    // A refused file is a valid outcome, so the input just ends here.
    if (!loaded->Load("C:\\docs\\in.xml"))
        return;
    Check(loaded->Save("C:\\docs\\out.xml"), "a loaded document does not save");
    // A fresh object, so fields kept from the first load cannot hide something missing in the
    // saved file.
    const std::unique_ptr<Document> again(Document::Create());
    Check(again->Load("C:\\docs\\out.xml"), "a saved document does not load");
    Check(Fields(*again) == Fields(*loaded), "load, save, load changed the fields");
    Check(again->Save("C:\\docs\\again.xml"), "a reloaded document does not save");
    // Compared with out.xml and not in.xml, because the input may be laid out differently from
    // what Save writes.
    Check(pendrake::fuzz::ReadFile(folder / "again.xml") ==
              pendrake::fuzz::ReadFile(folder / "out.xml"),
          "saving a reloaded document gave other bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no choice to read, and size - 1 would wrap round.
    if (size == 0)
        return 0;
    // The first byte chooses the document; the rest is the file.
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The lowest bit decides: 0x30 is even and gives the calibration document, 0x31 the PSD one.
    // An input of one byte tests an empty file.
    if ((data[0] & 1) == 0)
        RoundTrip<CCalibrationXMLInterface>(file);
    else
        RoundTrip<CPSDXMLInterface>(file);
    return 0;
}
