#pragma once

// Pendrake: every class the library exports, with the framework types their interfaces use.
// A host includes this one header and links libpendrake (CMake: Pendrake::pendrake;
// pkg-config: pendrake).

// Framework types: Win32 types and constants, CString, the module frame and CWinApp.
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/base/CString.h"
#include "platform/module/AfxModule.h"

// Module: the resource scope.
#include "module/PendrakeResource.h"

// Documents: the calibration and PSD command documents.
#include "xml/CalibrationXMLInterface.h"
#include "xml/PSDXMLInterface.h"

// Automation dialogs: ShowDialog completes a command document.
#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
