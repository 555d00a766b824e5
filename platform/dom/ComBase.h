#pragma once

// The component-object basics the XML document component speaks: interface identifiers,
// IUnknown with counted references, an owning interface pointer, the COM support's
// _com_error, and the creation entry CoCreateInstance. Result codes keep their Windows values.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <utility>

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}

inline constexpr IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// Further result codes of the COM runtime and the automation types.
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);

// A Win32 error number as a result code (facility 7), as the system's macro forms it.
constexpr HRESULT HRESULT_FROM_WIN32(LONG error) {
    return error <= 0
               ? static_cast<HRESULT>(error)
               : static_cast<HRESULT>((static_cast<std::uint32_t>(error) & 0xFFFFu) | 0x80070000u);
}

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Objects are destroyed by their last Release, never through the interface.
    ~IUnknown() = default;
};

// The COM support's error object: what the XML layer raises for the failures that its callers
// do not check (out of memory, text conversion, variant handling).
class PLATFORM_API _com_error {
public:
    explicit _com_error(HRESULT hr) noexcept : m_hr(hr) {}
    HRESULT Error() const noexcept { return m_hr; }
    // A short description of the code, for reports.
    const char* ErrorMessage() const noexcept;

private:
    HRESULT m_hr;
};

// One counted reference to an interface, released when the pointer goes.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already owns.
    static ComPtr Adopt(T* p) {
        ComPtr result;
        result.m_p = p;
        return result;
    }
    ComPtr(const ComPtr& other) : m_p(other.m_p) {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~ComPtr() { Reset(); }

    void Reset() {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    T* Detach() { return std::exchange(m_p, nullptr); }
    // For out-parameters: drops what is held and hands out the slot.
    T** Receive() {
        Reset();
        return &m_p;
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// Creates a component object. The only class offered is the XML document (CLSID_DOMDocument,
// see XmlDom.h); anything else answers REGDB_E_CLASSNOTREG.
PLATFORM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                                      void** object);

// The host initialises COM on its thread before it uses the documents. The component itself
// works on any thread; these keep the per-thread count for hosts that pair them.
PLATFORM_API HRESULT CoInitialize(void* reserved);
PLATFORM_API void CoUninitialize();

namespace pendrake::dom {

// While one of these lives, CoCreateInstance on this thread answers `failure`, as it does on
// a system whose XML component is not installed. Lets the callers' failure paths be exercised.
class PLATFORM_API ScopedCreationFailure {
public:
    explicit ScopedCreationFailure(HRESULT failure);
    ~ScopedCreationFailure();
    ScopedCreationFailure(const ScopedCreationFailure&) = delete;
    ScopedCreationFailure& operator=(const ScopedCreationFailure&) = delete;

private:
    HRESULT m_previous;
};

} // namespace pendrake::dom
