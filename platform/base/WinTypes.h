/*
 * Gives code written for Win32 the type names, handle types and constants it expects, without any
 * Windows header. The integer names rest on fixed-width types, so LONG and DWORD stay 32 bits even
 * where the compiler's own long has 64, while WPARAM, LPARAM and LRESULT are as wide as a pointer.
 * The constants are typed inline variables rather than macros, so they obey scope and overload
 * rules. The few functions at hand test result codes and scale integers; nothing here holds
 * changeable state.
 */
#pragma once

// The Win32 types and constants the library speaks, with their Windows sizes and values.
// Window messages, styles and control constants live with the window model.

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using HRESULT = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using COLORREF = DWORD;
using CHAR = char;
using WCHAR = char16_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPVOID = void*;
using LPCVOID = const void*;
using HANDLE = void*;

// Handles are distinct opaque pointer types, as in Win32's strict mode.
#define PENDRAKE_DECLARE_HANDLE(name)                                                              \
    struct name##__;                                                                               \
    using name = name##__*
// Each handle points to its own struct that is declared but not defined here, so passing an HWND
// where an HKEY is wanted does not compile. HGDIOBJ is a plain void pointer instead, so that any
// of the drawing handles converts to it.
PENDRAKE_DECLARE_HANDLE(HINSTANCE);
PENDRAKE_DECLARE_HANDLE(HWND);
PENDRAKE_DECLARE_HANDLE(HKEY);
PENDRAKE_DECLARE_HANDLE(HMENU);
PENDRAKE_DECLARE_HANDLE(HICON);
PENDRAKE_DECLARE_HANDLE(HBITMAP);
PENDRAKE_DECLARE_HANDLE(HFONT);
PENDRAKE_DECLARE_HANDLE(HDC);
PENDRAKE_DECLARE_HANDLE(HBRUSH);
PENDRAKE_DECLARE_HANDLE(HPEN);
PENDRAKE_DECLARE_HANDLE(HGDIOBJ__PENDRAKE);
#undef PENDRAKE_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HGDIOBJ = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// On Windows this count includes the terminating null, which leaves 259 characters for the path
// itself.
inline constexpr unsigned MAX_PATH = 260;

// Message box results and styles.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr UINT MB_OK = 0x0;
// The button sets are consecutive numbers, not separate bits: 0x3 is a set of its own, not 0x1 and
// 0x2 together. Compare them after masking with MB_TYPEMASK.
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
// Cuts the icon out of a combined style. MB_YESNO, MB_ICONQUESTION and MB_DEFBUTTON2 together are
// 0x124; this mask leaves 0x20 and MB_TYPEMASK leaves 0x4. Testing one bit is not enough, since
// 0x30 contains both 0x10 and 0x20.
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;

// Common file dialog flags.
inline constexpr DWORD OFN_READONLY = 0x00000001;
// Each of these dialog flags is a bit of its own, so they combine with | and are tested with &.
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_SHAREAWARE = 0x00004000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
inline constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
inline constexpr DWORD OFN_NOLONGNAMES = 0x00040000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
inline constexpr DWORD OFN_LONGNAMES = 0x00200000;
inline constexpr DWORD OFN_ENABLEINCLUDENOTIFY = 0x00400000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;
inline constexpr DWORD OFN_DONTADDTORECENT = 0x02000000;
inline constexpr DWORD OFN_FORCESHOWHIDDEN = 0x10000000;

// File access, creation and attributes.
inline constexpr DWORD GENERIC_READ = 0x80000000;
// The generic rights take the top bits and the standard rights from DELETE on take lower ones, so
// both fit in one access mask.
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD GENERIC_EXECUTE = 0x20000000;
inline constexpr DWORD GENERIC_ALL = 0x10000000;
inline constexpr DWORD DELETE = 0x00010000;
inline constexpr DWORD READ_CONTROL = 0x00020000;
inline constexpr DWORD WRITE_DAC = 0x00040000;
inline constexpr DWORD WRITE_OWNER = 0x00080000;
inline constexpr DWORD SYNCHRONIZE = 0x00100000;
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;
// The five creation modes are alternatives, not flags; a call takes exactly one.
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;
// Has every bit set, so compare the whole value with it before testing a single attribute.
// Otherwise a failed query would pass the FILE_ATTRIBUTE_DIRECTORY test and look like a directory.
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
// All bits set, and so different from null: a null check does not catch it. It is const rather
// than constexpr because a reinterpret_cast is not allowed in a constant expression.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// System error codes.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_PATH_NOT_FOUND = 3;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr LONG ERROR_NO_MORE_FILES = 18;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_SHARING_VIOLATION = 32;
inline constexpr LONG ERROR_INVALID_USER_BUFFER = 1784;
inline constexpr LONG ERROR_FILE_EXISTS = 80;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_DISK_FULL = 112;
inline constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr LONG ERROR_INVALID_NAME = 123;
inline constexpr LONG ERROR_ALREADY_EXISTS = 183;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_BADKEY = 1010;

// COM result codes.
inline constexpr HRESULT S_OK = 0;
// A success code although it is not zero, so SUCCEEDED accepts it; comparing with S_OK does not.
inline constexpr HRESULT S_FALSE = 1;
// The failure codes have the top bit set and do not fit a signed 32-bit value as written, hence
// the cast, which makes them negative. SUCCEEDED and FAILED rely on that sign.
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
// Codes of the form 0x8007xxxx carry a system error code in the low 16 bits: 5 here is
// ERROR_ACCESS_DENIED, and 0x57 in E_INVALIDARG is 87, ERROR_INVALID_PARAMETER.
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
inline constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
inline constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// Registry.
inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000u});
// The predefined keys are fixed marker values in pointer form. They can be compared, but there is
// no object behind them to read.
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001u});
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(std::uintptr_t{0x80000002u});
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(std::uintptr_t{0x80000003u});
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD KEY_QUERY_VALUE = 0x0001;
inline constexpr DWORD KEY_SET_VALUE = 0x0002;
inline constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
// A combination: READ_CONTROL with KEY_QUERY_VALUE, KEY_ENUMERATE_SUB_KEYS and the bit 0x10.
// KEY_WRITE is READ_CONTROL with KEY_SET_VALUE and KEY_CREATE_SUB_KEY. The two share READ_CONTROL,
// so a test for either must compare all its bits.
inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD KEY_WRITE = 0x20006;
inline constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

// MulDiv: a * b / c in 64 bits, rounded to nearest with halves away from zero; -1 when c is 0.
inline constexpr int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // Widened before multiplying: 100000 times 100000 is beyond 32 bits, though the quotient may
    // well fit.
    const long long product = static_cast<long long>(a) * b;
    // The sign is taken out first, because the rounding below works on magnitudes. A zero product
    // with a negative c sets this too, harmlessly, as the result is still 0.
    const bool negative = (product < 0) != (c < 0);
    const long long num = product < 0 ? -product : product;
    // Widened before negating, since the lowest int has no positive counterpart in 32 bits.
    const long long den = c < 0 ? -static_cast<long long>(c) : c;
    // Adding half the divisor turns truncation into rounding. For -5 * 3 / 2 the magnitudes are 15
    // and 2, (15 + 1) / 2 is 8, and the sign makes it -8, away from zero.
    const long long q = (num + den / 2) / den;
    return static_cast<int>(negative ? -q : q);
}
