#pragma once

// Resource ids of the "Sentrel Setup" dialog (template 9024).

#include "platform/base/WinTypes.h"

namespace pendrake::run::qc {

inline constexpr UINT IDD_REALTIME_QC = 9024;
inline constexpr UINT IDC_QC_BROWSE = 4;
inline constexpr UINT IDC_QC_METHOD_FILE = 9033;
inline constexpr UINT IDC_QC_USE_BATCH = 9035;
inline constexpr UINT IDC_QC_METHOD_LABEL = 9036;
inline constexpr UINT IDC_QC_ADDRESS_LABEL = 9044;
inline constexpr UINT IDC_QC_ADDRESSES = 9045;

} // namespace pendrake::run::qc
