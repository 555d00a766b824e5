#pragma once

// The calling thread's last-error code, as Win32 keeps it: the framework layer's functions
// (files, settings, the registry, windows) set it when they fail, and callers read it right
// after the failing call.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

PLATFORM_API DWORD GetLastError();
PLATFORM_API void SetLastError(DWORD errorCode);

// Error codes the file functions report beyond those every area shares.
inline constexpr LONG ERROR_INVALID_DRIVE = 15;
inline constexpr LONG ERROR_NOT_READY = 21;
inline constexpr LONG ERROR_BAD_NETPATH = 53;
inline constexpr LONG ERROR_DIR_NOT_EMPTY = 145;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr LONG ERROR_FILE_TOO_LARGE = 223;
inline constexpr LONG ERROR_DIRECTORY = 267;
inline constexpr LONG ERROR_GEN_FAILURE = 31;
inline constexpr LONG ERROR_CANT_RESOLVE_FILENAME = 1921;
