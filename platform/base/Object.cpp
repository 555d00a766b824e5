/*
 * Implements run-time class information as a linked chain: each class record leads to its base's
 * record, and the root's null link ends the walk. The virtual GetRuntimeClass supplies the
 * starting record, from which type tests, the serialisation test, validity checks and dumps all
 * work. Failed checks meet in AfxAssertFailed, which traces the reason and aborts. Checks and
 * dumps have an effect only when this source is compiled without NDEBUG.
 */
#include "platform/base/Object.h"

#include "platform/base/Archive.h"
#include "platform/base/CmdTarget.h"
#include "platform/base/DumpContext.h"
#include "platform/base/TraceOutput.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

constexpr std::string_view kTraceArea = "object";

#ifdef NDEBUG
constexpr bool kDebugDiagnostics = false;
#else
constexpr bool kDebugDiagnostics = true;
#endif

} // namespace

// The caller owns the new object and can delete it through CObject, whose destructor is virtual.
// Only std::bad_alloc becomes null; another exception from the constructor reaches the caller.
CObject* CRuntimeClass::CreateObject() const {
    if (m_pfnCreateObject == nullptr) {
        pendrake::trace::Write(kTraceArea, std::string("cannot create an object of class ") +
                                               m_lpszClassName + ": it is not DYNCREATE");
        return nullptr;
    }
    try {
        return m_pfnCreateObject();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    if (pBaseClass == nullptr)
        return FALSE;
    // Records are compared by address, not by name, and the class itself counts as a match. From
    // CCmdTarget the walk visits CCmdTarget, then CObject, then stops, so CObject does not count
    // as derived from CCmdTarget.
    for (const CRuntimeClass* cls = this; cls != nullptr;
         cls = cls->m_pfnGetBaseClass ? cls->m_pfnGetBaseClass() : nullptr) {
        if (cls == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                             nullptr, nullptr};

// The const_cast only serves the non-const return type. The record is a const object, so nobody
// may write through this pointer.
CRuntimeClass* CObject::GetThisClass() {
    return const_cast<CRuntimeClass*>(&classCObject);
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return GetThisClass();
}

CObject::~CObject() = default;

void CObject::Serialize(CArchive& ar) {
    (void)ar; // the root class has no state to read or write
}

// Classes set up with IMPLEMENT_DYNAMIC or IMPLEMENT_DYNCREATE carry schema 0xFFFF and so answer
// FALSE.
BOOL CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != 0xFFFF ? TRUE : FALSE;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::AssertValid() const {
    if constexpr (kDebugDiagnostics) {
        // An object whose class chain does not reach the root is not one of ours (or is no
        // longer alive: its table of virtual operations is gone).
        const CRuntimeClass* cls = GetRuntimeClass();
        if (cls == nullptr || !cls->IsDerivedFrom(RUNTIME_CLASS(CObject)))
            AfxAssertFailed("the object's class does not derive from CObject", __FILE__, __LINE__);
    }
}

void CObject::Dump(CDumpContext& dc) const {
    if constexpr (kDebugDiagnostics)
        dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << this << "\n";
    else
        (void)dc;
}

// Does not return in a debug build. In a release build it does nothing and the caller carries on,
// so code after a check cannot rely on it having stopped the process.
void AfxAssertFailed(LPCSTR what, LPCSTR lpszFileName, int nLine) {
    if constexpr (kDebugDiagnostics) {
        std::string line = "assertion failed: ";
        line += what ? what : "";
        line += " (";
        line += lpszFileName ? lpszFileName : "?";
        line += ':';
        line += std::to_string(nLine);
        line += ')';
        pendrake::trace::Write(kTraceArea, line);
        // The trace may be switched off: a failed check is always told on standard error.
        if (!pendrake::trace::Enabled(kTraceArea))
            std::fprintf(stderr, "pendrake[object]: %s\n", line.c_str());
        std::abort();
    } else {
        (void)what;
        (void)lpszFileName;
        (void)nLine;
    }
}

// The order matters: the null and alignment tests use only the pointer's value, while AssertValid
// is a virtual call that reads the object. With an alignment of 8, address 0x1004 leaves remainder
// 4 and fails before that call.
void AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine) {
    if constexpr (kDebugDiagnostics) {
        if (pOb == nullptr) {
            AfxAssertFailed("ASSERT_VALID of a null object", lpszFileName, nLine);
            return;
        }
        if (reinterpret_cast<std::uintptr_t>(pOb) % alignof(CObject) != 0) {
            AfxAssertFailed("ASSERT_VALID of a misaligned object", lpszFileName, nLine);
            return;
        }
        pOb->AssertValid();
    } else {
        (void)pOb;
        (void)lpszFileName;
        (void)nLine;
    }
}

namespace pendrake {
// Answers for the build of this library, which may differ from the NDEBUG setting of the calling
// code.
bool HasDebugDiagnostics() {
    return kDebugDiagnostics;
}
} // namespace pendrake

// Links CCmdTarget to the root's record. It has no creation function, so CreateObject on this
// class traces a line and returns null.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::~CCmdTarget() = default;
