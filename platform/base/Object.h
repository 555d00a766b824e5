#pragma once

// The framework's root class and its run-time class information. Every framework class that
// a host may ask about derives from CObject; a class that declares its own run-time class
// (DECLARE_DYNAMIC) answers it from GetRuntimeClass, and IsKindOf walks the chain of base
// classes. A class without a declaration of its own answers its nearest declared base, as on
// Windows: a dialog derived from CDialog without DECLARE_DYNAMIC is "CDialog".
//
//   class CMyWnd : public CWnd {
//       DECLARE_DYNAMIC(CMyWnd)
//   public: ...
//   };
//   IMPLEMENT_DYNAMIC(CMyWnd, CWnd)            // in one source file
//
//   if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog))) ...

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

class CObject;
class CArchive;
class CDumpContext;

// One class's run-time information: its name, size and schema, how to create one (classes
// declared DYNCREATE), and its base class.
struct PLATFORM_API CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();
    // The base class's information; null for CObject itself.
    CRuntimeClass* (*m_pfnGetBaseClass)();

    // A new object of this class on the heap, or null when the class cannot be created this
    // way (not DYNCREATE) or memory is short.
    CObject* CreateObject() const;
    // True when this class is `pBaseClass` or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

// The run-time class of a class that declares one.
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// The root class. Its virtual operations, in this order: GetRuntimeClass, the destructor,
// Serialize, AssertValid and Dump. In a debug build of the framework layer AssertValid checks
// the object and Dump writes its class and address; otherwise both do nothing.
class PLATFORM_API CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    // Reads or writes the object's state; the root class has none, so this does nothing.
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();

protected:
    CObject() = default;

public:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Checks an object as the framework's ASSERT_VALID does: it must exist and know its class,
// and then its own AssertValid runs. A failed check writes a trace line ("object") naming
// the file and line and ends the process. Only in a debug build of the framework layer.
PLATFORM_API void AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine);
#define ASSERT_VALID(pOb) AfxAssertValidObject((pOb), __FILE__, __LINE__)

// A check that failed: the trace line and the end of the process (debug builds only).
PLATFORM_API void AfxAssertFailed(LPCSTR what, LPCSTR lpszFileName, int nLine);

namespace pendrake {
// Whether the framework layer was built for debugging, so that AssertValid and Dump work.
PLATFORM_API bool HasDebugDiagnostics();
} // namespace pendrake

// The declarations: DECLARE_DYNAMIC gives a class its own run-time class; DECLARE_DYNCREATE
// also lets CRuntimeClass::CreateObject make one (the class needs a default constructor).
// Both leave the class's access at public.
#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static const CRuntimeClass class##class_name;                                                  \
    static CRuntimeClass* GetThisClass();                                                          \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define PENDRAKE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)              \
    const CRuntimeClass class_name::class##class_name = {                                          \
        #class_name, static_cast<int>(sizeof(class_name)), wSchema, pfnNew,                        \
        &base_class_name::GetThisClass};                                                           \
    CRuntimeClass* class_name::GetThisClass() {                                                    \
        return const_cast<CRuntimeClass*>(&class_name::class##class_name);                         \
    }                                                                                              \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                           \
        return GetThisClass();                                                                     \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    PENDRAKE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    PENDRAKE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)
