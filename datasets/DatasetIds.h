#pragma once

// Resource ids of the dataset dialogs: their templates, banner bitmaps and the controls the
// code and the templates share.

namespace pendrake::datasets {

// Quantify dataset dialog (CCreateDatasetDlg), template 206.
inline constexpr int kCreateDatasetTemplate = 206;
inline constexpr unsigned long kCreateDatasetBitmap = 9004;
inline constexpr int kIdImport = 144;
inline constexpr int kIdUpdateMethodTimes = 142;
inline constexpr int kIdUpdateIonRatios = 143;
inline constexpr int kIdIntegrate = 124;
inline constexpr int kIdCalibrate = 141;
inline constexpr int kIdQuantify = 106;
inline constexpr int kIdBlankSubtract = 107;
inline constexpr int kIdPrint = 122;
inline constexpr int kIdExportLims = 123;
inline constexpr int kIdFromSample = 1000;
inline constexpr int kIdToSample = 1001;
inline constexpr int kIdMethodName = 1059;
inline constexpr int kIdMethodBrowse = 1005;
inline constexpr int kIdCalName = 1060;
inline constexpr int kIdCurveBrowse = 1006;
inline constexpr int kIdReportName = 1062;
inline constexpr int kIdReportBrowse = 1008;
inline constexpr int kIdReportClear = 1009;
inline constexpr int kIdLimsName = 1061;
inline constexpr int kIdDumpBrowse = 1007;

// Kestrune calibration dataset dialog (CCreateCalibDatasetDlg), template 9000.
inline constexpr int kCreateCalibDatasetTemplate = 9000;
inline constexpr int kIdCalibFromSample = 9001;
inline constexpr int kIdCalibToSample = 9002;
inline constexpr int kIdCalibMethod = 9003;
inline constexpr int kIdCalibMethodBrowse = 9004;
inline constexpr int kIdCalibSampleList = 1006;

// Kestrune dataset dialog (CCreateKestruneDatasetDialog), template 9001.
inline constexpr int kCreateKestruneDatasetTemplate = 9001;
inline constexpr int kIdKestruneSampleList = 9006;
inline constexpr int kIdKestruneFromSample = 9007;
inline constexpr int kIdKestruneToSample = 9008;
inline constexpr int kIdKestruneMethod = 9009;
inline constexpr int kIdKestruneMethodBrowse = 9010;
inline constexpr int kIdKestruneCalibration = 9011;
inline constexpr int kIdKestruneCalibrationBrowse = 9012;

// Both Kestrune dialogs show this banner bitmap.
inline constexpr unsigned long kKestruneBitmap = 9005;

} // namespace pendrake::datasets
