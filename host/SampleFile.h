#pragma once

// The host's sample-data library: sample-list files (.spl), one sample a row.
// docs/sample-list-files.md describes the file.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

// One row of a sample list. Texts are in the ANSI code page.
struct HOST_API SampleRecord {
    int number = 0;   // position in the list, from 1
    CString name;     // the sample's name
    CString vial;     // its place in the autosampler
    CString type;     // Unknown, Blank, Standard or QC
    CString dataFile; // where its data are (or will be) acquired
    CString method;   // the acquisition method
    CString comment;
};

class HOST_API CSampleFile {
public:
    // How a sample list is opened: for reading is the one mode there is.
    static constexpr UINT modeRead = 0;

    CSampleFile();
    ~CSampleFile();
    CSampleFile(const CSampleFile&) = delete;
    CSampleFile& operator=(const CSampleFile&) = delete;

    // Reads the whole sample list (a Windows path). Nonzero when it is one; zero, with
    // nothing open, for a missing, binary, oversized, truncated or malformed file, a folder,
    // or a mode other than modeRead.
    int Open(const char* path, UINT mode);
    // The number of samples of the open list; 0 when none is open.
    int GetLength();
    void Close();

    const std::vector<SampleRecord>& Samples() const { return m_samples; }
    // Why the last Open failed, for a person.
    const std::string& OpenProblem() const { return m_problem; }

private:
    bool m_open = false;
    std::vector<SampleRecord> m_samples;
    std::string m_problem;
};
