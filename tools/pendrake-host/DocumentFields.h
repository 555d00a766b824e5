#pragma once

// Every field of a command document as a JSON object, in the document's field order: flags
// as true/false, texts as UTF-8 strings.

#include "tools/pendrake-host/JsonReport.h"

class CCalibrationXMLInterface;
class CPSDXMLInterface;

namespace pendrake::host {

// Every field of the document as a JSON object, flags as true/false.
Json DocumentFieldsJson(const CCalibrationXMLInterface& document);
Json DocumentFieldsJson(const CPSDXMLInterface& document);

} // namespace pendrake::host
