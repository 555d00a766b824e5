// The sample-data library: sample lists read whole, bounded and checked.

#include "host/SampleFile.h"

#include "host/standins/BoundedFile.h"
#include "host/standins/SampleListFormat.h"

CSampleFile::CSampleFile() = default;

CSampleFile::~CSampleFile() {
    Close();
}

// Closing first means a failed Open leaves no list from an earlier file; the samples are taken
// over only once reading and parsing have both succeeded.
int CSampleFile::Open(const char* path, UINT mode) {
    Close();
    m_problem.clear();
    if (path == nullptr || *path == '\0') {
        m_problem = "no file is named";
        return 0;
    }
    if (mode != modeRead) {
        m_problem = "sample lists are opened for reading only";
        return 0;
    }
    std::string text;
    if (!pendrake::hostfiles::ReadBoundedFile(path, pendrake::samples::kMaxSampleListBytes, text,
                                              m_problem))
        return 0;
    std::vector<SampleRecord> samples;
    if (!pendrake::samples::ParseSampleList(text, samples, m_problem))
        return 0;
    m_samples = std::move(samples);
    m_open = true;
    return 1;
}

int CSampleFile::GetLength() {
    return m_open ? static_cast<int>(m_samples.size()) : 0;
}

// m_problem stays, so the reason for a failed Open outlives the Close. Calling this twice does no
// harm, which the destructor relies on.
void CSampleFile::Close() {
    m_open = false;
    m_samples.clear();
}
