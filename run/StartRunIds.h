#pragma once

// Resource ids of the start-run dialog and the user-process dialog: their templates and the
// controls the code and the templates share.

namespace pendrake::run {

// "Start Sample List Run" (CSampleExecuteDlg).
inline constexpr int kSampleExecuteTemplate = 6000;
inline constexpr int kIdProcessList = 9013;
inline constexpr int kIdUserProcesses = 9016;
inline constexpr int kIdFromSample = 125;
inline constexpr int kIdToSample = 126;
inline constexpr int kIdSentrelGroup = 23003;
inline constexpr int kIdRealtimeQC = 1025;
inline constexpr int kIdPriority = 1024;
inline constexpr int kIdNightTime = 1029;
inline constexpr unsigned long kStartRunBannerBitmap = 9003;

// "Configure User Processes" (CUserProcessesDlg).
inline constexpr int kUserProcessesTemplate = 9004;
inline constexpr int kIdPreRunName = 9014;
inline constexpr int kIdPreRunProcess = 9015;
inline constexpr int kIdPostRunName = 9017;
inline constexpr int kIdPostRunProcess = 9018;
inline constexpr int kIdPreRunBrowse = 9031;
inline constexpr int kIdPostRunBrowse = 9032;

} // namespace pendrake::run
