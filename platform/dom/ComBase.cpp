// The COM basics of the XML component: _com_error's texts, CoCreateInstance and CoInitialize.

#include "platform/dom/ComBase.h"

#include "platform/dom/DomDocument.h"
#include "platform/dom/XmlDom.h"

namespace {

// Holds the small COM runtime around the document class: texts for result codes, creation of the
// document object and a per-thread initialise count. CoCreateInstance checks its arguments and
// hands over to CreateDocumentObject, unless a ScopedCreationFailure on the same thread has stored
// a failure here, which it returns instead. Both values are thread-local, so a setting on one
// thread does not reach another.
thread_local HRESULT t_creationFailure = S_OK;
thread_local int t_initialiseCount = 0;

} // namespace

const char* _com_error::ErrorMessage() const noexcept {
    switch (m_hr) {
    case S_OK:
        return "The operation completed successfully.";
    case E_OUTOFMEMORY:
        return "Not enough memory is available to complete this operation.";
    case E_INVALIDARG:
        return "The parameter is incorrect.";
    case E_POINTER:
        return "Invalid pointer.";
    case E_NOINTERFACE:
        return "No such interface supported.";
    case DISP_E_TYPEMISMATCH:
        return "Type mismatch.";
    case DISP_E_BADVARTYPE:
        return "Bad variable type.";
    case REGDB_E_CLASSNOTREG:
        return "Class not registered.";
    default:
        return "Unspecified error.";
    }
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                         void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Comes after the out-pointer is nulled, so a forced failure still leaves the caller with
    // null.
    if (t_creationFailure != S_OK)
        return t_creationFailure;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    if (!(clsid == CLSID_DOMDocument) || (context & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;
    return pendrake::dom::detail::CreateDocumentObject(iid, object);
}

HRESULT CoInitialize(void*) {
    // The count before the call decides: 0 answers S_OK, 1 or more S_FALSE.
    return t_initialiseCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (t_initialiseCount > 0)
        --t_initialiseCount;
}

namespace pendrake::dom {

// Saves the outer value, so that nested scopes undo in reverse order.
ScopedCreationFailure::ScopedCreationFailure(HRESULT failure) : m_previous(t_creationFailure) {
    t_creationFailure = failure;
}

ScopedCreationFailure::~ScopedCreationFailure() {
    t_creationFailure = m_previous;
}

} // namespace pendrake::dom
