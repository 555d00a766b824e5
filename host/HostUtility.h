#pragma once

// The host utility library: the host's working directory, settings-file path building and the
// conversions between paths and the host's data-file record. Plain C functions, as the host
// exports them. Every output buffer is filled NUL-terminated and never beyond its size.

#include "host/RaltFile.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

extern "C" {

// Fills a buffer of MAX_PATH (260) bytes with the host's working directory, a Windows path with
// no trailing backslash ("C:\Corvanta"), and creates that folder when it is missing. Returns
// FALSE when the folder could not be created (the buffer still holds its name).
HOST_API BOOL GetCorvantaWorkingDir(LPSTR directory);

// Fills `output` (of `size` bytes) with directory + "\" + baseName + "." + extension. No
// separator is added after a directory that ends in one or when the directory is empty, and
// no dot when the extension is empty or starts with one. Null inputs count as empty. A path
// that does not fit is cut to size - 1 characters; returns FALSE then, TRUE when it fitted.
HOST_API BOOL CreatePathName(LPCSTR baseName, LPCSTR directory, LPCSTR extension, LPSTR output,
                             DWORD size);

// Makes a data-file record name a path (a Windows path: folder and file name). A record
// passed in zero-filled comes back naming the path; a path too long for the record is cut.
HOST_API BOOL ConvertPathToRaltFile(RALTFILE* record, LPCSTR path);

// Fills `output` (of `size` bytes, MAX_PATH at the library's call sites) with the path a
// record names; an empty text for a record that names nothing or is not a record at all.
// Returns FALSE when the record was unusable or the path had to be cut.
HOST_API BOOL ConvertRaltFileToPath(LPSTR output, DWORD size, const RALTFILE* record);

} // extern "C"
