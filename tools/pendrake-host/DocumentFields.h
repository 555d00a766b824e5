#pragma once

// Every field of a command document as a JSON object, in the document's field order: flags
// as true/false, texts as UTF-8 strings. Lines after the first are indented by `indent`.

#include <iosfwd>
#include <string>

class CCalibrationXMLInterface;
class CPSDXMLInterface;

namespace pendrake::host {

void WriteDocumentFields(const CCalibrationXMLInterface& document, std::ostream& out,
                         const std::string& indent);
void WriteDocumentFields(const CPSDXMLInterface& document, std::ostream& out,
                         const std::string& indent);

} // namespace pendrake::host
