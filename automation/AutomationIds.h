#pragma once

// Resource ids of the two automation interface dialogs: "Create Calibration Dataset"
// (template 9019) and "Create PSD Orvi Dataset" (template 106).

namespace pendrake::automation {

// Resources both dialogs use.
inline constexpr int kBrowseIcon = 2005;

namespace calibration {
inline constexpr int kTemplate = 9019;
inline constexpr unsigned long kBannerBitmap = 9022;
inline constexpr int kIdRaw = 9019;
inline constexpr int kIdRawBrowse = 9021;
inline constexpr int kIdReference = 9020;
inline constexpr int kIdReferenceBrowse = 9022;
inline constexpr int kIdSamples = 1010; // hidden; no code uses it
inline constexpr int kIdMethod = 1003;
inline constexpr int kIdMethodBrowse = 1005;
} // namespace calibration

namespace psd {
inline constexpr int kTemplate = 106;
inline constexpr unsigned long kBannerBitmap = 9023;
inline constexpr int kIdRadioRaw = 9029;
inline constexpr int kIdRadioText = 9030;
inline constexpr int kIdRawBrowse = 9021;
inline constexpr int kIdTextBrowse = 9026;
inline constexpr int kIdRawFragmentBrowse = 9022;
inline constexpr int kIdStitchSpectra = 9028;
inline constexpr int kIdCalibrationBrowse = 1007;
inline constexpr int kIdMethodBrowse = 1005;
inline constexpr int kIdRaw = 9019;
inline constexpr int kIdMSText = 9024;
inline constexpr int kIdRawFragment = 9020;
inline constexpr int kIdCalibration = 9023;
inline constexpr int kIdMethod = 1003;
// The project and sample-list group, hidden in the template.
inline constexpr int kIdProject = 1000;
inline constexpr int kIdProjectBrowse = 1001;
inline constexpr int kIdSampleList = 1002;
inline constexpr int kIdSampleListBrowse = 1004;
inline constexpr int kIdSamples = 1010;
} // namespace psd

} // namespace pendrake::automation
