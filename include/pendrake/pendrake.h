#pragma once

// Pendrake: every class the library exports, with the framework types their interfaces use.
// A host includes this one header and links libpendrake (CMake: Pendrake::pendrake;
// pkg-config: pendrake). The views are libraries of their own: ui/headless/HostScript.h
// (Pendrake::headless) and ui/qt/QtHost.h (Pendrake::qt).

// Framework types: Win32 types and constants, CString, the module frame and CWinApp.
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/base/CString.h"
#include "platform/module/AfxModule.h"

// Module: the resource scope and the banner dialog base of every dialog.
#include "module/PendrakeResource.h"
#include "banner/BannerDialog.h"

// Run start: the start-run, real-time QC setup and QC e-mail configuration dialogs.
#include "run/SampleExecuteDlg.h"
#include "run/RealtimeQCDlg.h"
#include "run/SentrelEmailSetupDlg.h"

// Datasets: the quantify dataset dialog and the two Kestrune dataset dialogs.
#include "datasets/CreateDatasetDlg.h"
#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"

// Documents: the XML layer and the calibration and PSD command documents.
#include "xml/XMLBuilder.h"
#include "xml/XMLParser.h"
#include "xml/CalibrationXMLInterface.h"
#include "xml/PSDXMLInterface.h"

// Automation dialogs: ShowDialog completes a command document.
#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"

// The dialogs' template and control ids, for a host's scripted tests (docs/control-ids.md).
#include "run/StartRunIds.h"
#include "run/RealtimeQCIds.h"
#include "run/SentrelEmailSetupIds.h"
#include "datasets/DatasetIds.h"
#include "automation/AutomationIds.h"

// Where a process's Windows paths lie: the prefix, switched per test (platform/fs/Prefix.h).
#include "platform/fs/Prefix.h"
