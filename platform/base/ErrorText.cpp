// The text Windows gives for a system error code.

#include "platform/base/ErrorText.h"

#include <cstdio>

namespace pendrake {
namespace {

// Turns a system error code into a sentence a user can read. Each entry pairs a code with its
// English text; SystemErrorText walks the table from the top and copies the first matching text
// into the string it returns, or writes the number itself in hex when no entry matches. The table
// is constant and the lookup keeps no other state, so calls need no particular order.
struct ErrorText {
    DWORD code;
    const char* text;
};

// Every code the framework layer reports, with the system's own text for it.
constexpr ErrorText kTexts[] = {
    {0, "The operation completed successfully."},
    {2, "The system cannot find the file specified."},
    {3, "The system cannot find the path specified."},
    {5, "Access is denied."},
    {6, "The handle is invalid."},
    {8, "Not enough memory resources are available to process this command."},
    {15, "The system cannot find the drive specified."},
    {18, "There are no more files."},
    {19, "The media is write protected."},
    {21, "The device is not ready."},
    {29, "The system cannot write to the specified device."},
    {31, "A device attached to the system is not functioning."},
    {32, "The process cannot access the file because it is being used by another process."},
    {53, "The network path was not found."},
    {80, "The file exists."},
    {87, "The parameter is incorrect."},
    {112, "There is not enough space on the disk."},
    {122, "The data area passed to a system call is too small."},
    {123, "The filename, directory name, or volume label syntax is incorrect."},
    {145, "The directory is not empty."},
    {161, "The specified path is invalid."},
    {183, "Cannot create a file when that file already exists."},
    {206, "The filename or extension is too long."},
    {223, "The file size exceeds the limit allowed and cannot be saved."},
    {234, "More data is available."},
    {267, "The directory name is invalid."},
    {1010, "The configuration registry key is invalid."},
    {1113, "No mapping for the Unicode character exists in the target multi-byte code page."},
    {1400, "Invalid window handle."},
    {1410, "Class already exists."},
    {1411, "Class does not exist."},
    {1413, "Invalid index."},
    {1421, "Control ID not found."},
    {1784, "The supplied user buffer is not valid for the requested operation."},
    {1921, "The name of the file cannot be resolved by the system."},
};

} // namespace

std::string SystemErrorText(DWORD errorCode) {
    // A linear scan, so entries may stand in any order, but of two entries with the same code only
    // the first would be used. Code 5 gives "Access is denied."; code 1 has no entry and ends as
    // "Unknown error (0x1).".
    for (const ErrorText& entry : kTexts)
        if (entry.code == errorCode)
            return entry.text;
    // The longest result, for a code of eight hex digits, is 27 characters plus the terminating
    // null, so 40 bytes hold it.
    char unknown[40];
    std::snprintf(unknown, sizeof unknown, "Unknown error (0x%lx).",
                  static_cast<unsigned long>(errorCode));
    return unknown;
}

} // namespace pendrake
