#pragma once

// The host's parameter record of a quantify dataset: the sample range, the nine operation flags
// and the four files, each as a full path. The host fills one, hands it to the quantify
// dataset dialog's SetParameters and, after IDOK, takes it back with GetParameters. The first
// member is the host's own; the library neither reads nor writes it (docs/data-file-record.md).

#include "platform/base/CString.h"

#include <cstdint>

class CQuantifySamples {
public:
    std::uint32_t m_dwHostData = 0; // the host's; never touched by the library

    std::int32_t m_nFromSample = 0;
    std::int32_t m_nToSample = 0;
    // Flags: 0 or 1.
    std::int32_t m_bImport = 0;
    std::int32_t m_bUpdateMethodTimes = 0;
    std::int32_t m_bUpdateIonRatios = 0;
    std::int32_t m_bIntegrate = 0;
    std::int32_t m_bCalibrate = 0;
    std::int32_t m_bQuantify = 0;
    std::int32_t m_bBlankSubtract = 0;
    std::int32_t m_bPrint = 0;
    std::int32_t m_bExportLims = 0;
    // Full paths (Windows paths in the ANSI code page).
    CString m_strMethodFile; // .mdb
    CString m_strCalFile;    // .cdb
    CString m_strReportFile; // .brt
    CString m_strLimsFile;   // .txt
};

static_assert(sizeof(CQuantifySamples::m_dwHostData) == 4, "the host's first member is 4 bytes");
static_assert(sizeof(CQuantifySamples::m_nFromSample) == 4 &&
                  sizeof(CQuantifySamples::m_bExportLims) == 4,
              "numbers and flags of the record are 32-bit");
