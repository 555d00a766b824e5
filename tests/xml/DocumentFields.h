/*
 * Flattens a command document into one string, with one overload for each document type. Each text
 * is followed by a bar, then each flag adds a 1 or a 0, in a fixed order, so equal documents give
 * equal strings and a mismatch prints readably. A calibration document with nothing set gives five
 * bars and eight zeros. A field left out here would go uncompared wherever these strings are used.
 */
#pragma once

// Every field of a command document as one text, for telling whether two documents agree;
// shared by the tests and the fuzz target.

#include "xml/CalibrationXMLInterface.h"
#include "xml/PSDXMLInterface.h"

#include <string>

namespace pendrake::test {

inline std::string Fields(const CCalibrationXMLInterface& d) {
    std::string out;
    for (const CString& text :
         {d.GetReference(), d.GetRaw(), d.GetMethod(), d.GetDataset(), d.GetProject()})
        out += text.str() + '|';
    for (const bool flag :
         {d.GetShowWindow(), d.GetImportReference(), d.GetImportRaw(), d.GetImportMethod(),
          d.GetOpenDataset(), d.GetCreateDataset(), d.GetSaveDataset(), d.GetCloseOnCompletion()})
        out += flag ? '1' : '0';
    return out;
}

inline std::string Fields(const CPSDXMLInterface& d) {
    std::string out;
    for (const CString& text :
         {d.GetProject(), d.GetMethod(), d.GetDataset(), d.GetSamplelist(), d.GetSamples(),
          d.GetCalibration(), d.GetMSText(), d.GetRaw(), d.GetRawFragment()})
        out += text.str() + '|';
    for (const bool flag :
         {d.GetShowWindow(), d.GetImportSamples(), d.GetImportMethod(), d.GetImportCalibration(),
          d.GetOpenDataset(), d.GetCreateDataset(), d.GetSaveDataset(), d.GetCloseOnCompletion(),
          d.GetStitchSpectra(), d.GetUseMSRawFile()})
        out += flag ? '1' : '0';
    return out;
}

} // namespace pendrake::test
