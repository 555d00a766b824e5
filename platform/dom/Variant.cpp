// Variants: the automation types' conversions the component and its callers use.

#include "platform/dom/ComObject.h"
#include "platform/dom/XmlDom.h"

#include <charconv>
#include <new>
#include <string>

HRESULT VariantClear(VARIANT* v) {
    if (v == nullptr)
        return E_INVALIDARG;
    v->vt = VT_EMPTY;
    v->iVal = 0;
    v->lVal = 0;
    v->boolVal = VARIANT_FALSE;
    // Swapping with a temporary releases the text's buffer, which clear() would usually keep.
    DOMString().swap(v->bstrVal);
    return S_OK;
}

namespace {

HRESULT ToText(const VARIANT& source, DOMString& text) {
    switch (source.vt) {
    case VT_EMPTY:
        text.clear();
        return S_OK;
    case VT_BSTR:
        text = source.bstrVal;
        return S_OK;
    case VT_I2:
        text = std::to_string(source.iVal);
        return S_OK;
    case VT_I4:
        text = std::to_string(source.lVal);
        return S_OK;
    case VT_BOOL:
        // Any nonzero flag counts as true, not just VARIANT_TRUE; ToLong follows the same rule.
        text = source.boolVal != VARIANT_FALSE ? "-1" : "0";
        return S_OK;
    case VT_NULL:
        return DISP_E_TYPEMISMATCH;
    default:
        return DISP_E_BADVARTYPE;
    }
}

HRESULT ToLong(const VARIANT& source, LONG& value) {
    switch (source.vt) {
    case VT_EMPTY:
        value = 0;
        return S_OK;
    case VT_I2:
        value = source.iVal;
        return S_OK;
    case VT_I4:
        value = source.lVal;
        return S_OK;
    case VT_BOOL:
        value = source.boolVal != VARIANT_FALSE ? -1 : 0;
        return S_OK;
    case VT_BSTR: {
        const char* first = source.bstrVal.data();
        const char* last = first + source.bstrVal.size();
        const auto [end, error] = std::from_chars(first, last, value);
        // The whole text must be the number: "12" gives 12, while "12a" stores 12 but fails
        // because `end` stops at the 'a'. Empty text, a leading space or '+', and a number beyond
        // LONG's range fail too.
        return error == std::errc() && end == last ? S_OK : DISP_E_TYPEMISMATCH;
    }
    case VT_NULL:
        return DISP_E_TYPEMISMATCH;
    default:
        return DISP_E_BADVARTYPE;
    }
}

} // namespace

// Converts to text or to a VT_I4 number; another target type is refused, even when `source`
// already has it. The flags are ignored.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, unsigned short, VARTYPE type) {
    if (dest == nullptr || source == nullptr)
        return E_INVALIDARG;
    return pendrake::dom::detail::GuardAllocation([&] {
        // Built apart from `dest`, so that `source` may be the same variant and a failed
        // conversion leaves `dest` as it was, even when ToLong has already stored a number.
        VARIANT result;
        result.vt = type;
        HRESULT hr = S_OK;
        switch (type) {
        case VT_BSTR:
            hr = ToText(*source, result.bstrVal);
            break;
        case VT_I4:
            hr = ToLong(*source, result.lVal);
            break;
        default:
            hr = DISP_E_BADVARTYPE;
            break;
        }
        if (SUCCEEDED(hr))
            *dest = std::move(result);
        return hr;
    });
}
