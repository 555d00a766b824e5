// The framework's drawing objects: pens, brushes, fonts and bitmaps, each owning a handle.

#include "platform/gdi/GdiObjects.h"

#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiData.h"
#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace pendrake::gdi::detail {

namespace {

// Keeps drawing objects behind handles that are simply the addresses of their ObjectData. One
// mutex-guarded registry records which addresses are live, and Lookup consults it before a handle
// is turned back into a pointer. A Create call builds the data and passes it to Adopt, which frees
// the object's earlier data, records the owner and registers the address. ::LoadBitmap has no
// owning object, so its data waits in the unowned table until Attach or ::DeleteObject takes it
// out.
struct Registry {
    std::mutex mutex;
    std::unordered_set<const void*> live;
    std::unordered_map<const void*, std::unique_ptr<ObjectData>> unowned;
};

// Never destroyed: drawing objects held by statics of any module unregister at exit.
Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

} // namespace

ObjectData* Lookup(const void* handle) {
    if (!handle)
        return nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (!registry.live.contains(handle))
        return nullptr;
    return static_cast<ObjectData*>(const_cast<void*>(handle));
}

void Register(ObjectData* data) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.live.insert(data);
}

void Unregister(ObjectData* data) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.live.erase(data);
}

HGDIOBJ KeepUnowned(std::unique_ptr<ObjectData> data) {
    ObjectData* raw = data.get();
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Inserted directly because Register would lock the same non-recursive mutex again.
    registry.live.insert(raw);
    registry.unowned.emplace(raw, std::move(data));
    return raw;
}

std::unique_ptr<ObjectData> TakeUnowned(HGDIOBJ handle) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.unowned.find(handle);
    if (found == registry.unowned.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the object along with its map
    // entry.
    std::unique_ptr<ObjectData> data = std::move(found->second);
    registry.unowned.erase(found);
    // The handle stops being live here; Adopt or KeepUnowned has to register the address again if
    // the object is to stay reachable.
    registry.live.erase(data.get());
    return data;
}

} // namespace pendrake::gdi::detail

using namespace pendrake::gdi;
using namespace pendrake::gdi::detail;

CGdiObject::CGdiObject() = default;

// Without this call m_data would still free the object, but its address would stay in the live
// set.
CGdiObject::~CGdiObject() {
    DeleteObject();
}

// The data must not be null. Registration comes last, once owner and handle are set, so a lookup
// cannot find half-filled data.
void CGdiObject::Adopt(std::unique_ptr<ObjectData> data) {
    DeleteObject();
    data->owner = this;
    m_data = std::move(data);
    m_hObject = m_data.get();
    Register(m_data.get());
}

BOOL CGdiObject::DeleteObject() {
    if (!m_data)
        return FALSE;
    // Unregistered before the data is freed, so the live set does not keep the address of a
    // destroyed object.
    Unregister(m_data.get());
    m_data.reset();
    m_hObject = nullptr;
    return TRUE;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
    ObjectData* data = Lookup(handle);
    // A handle fresh from ::LoadBitmap is live but has no owner yet, so it gives null too.
    return data ? data->owner : nullptr;
}

CPen::CPen(int style, int width, COLORREF colour) {
    CreatePen(style, width, colour);
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    auto data = std::make_unique<PenData>();
    data->style = style;
    data->width = width < 1 ? 1 : width; // Win32 draws a width of 0 one pixel wide
    data->colour = colour;
    Adopt(std::move(data));
    return TRUE;
}

// The kind is checked before any cast, so a live brush or font handle gives null. The owner can be
// cast down because PenData is adopted by CPen::CreatePen; a new way of adopting it must keep that
// pairing.
CPen* CPen::FromHandle(HPEN handle) {
    auto* data = LookupAs<PenData>(handle, ObjectKind::Pen);
    return data ? static_cast<CPen*>(data->owner) : nullptr;
}

CBrush::CBrush(COLORREF colour) {
    CreateSolidBrush(colour);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    auto data = std::make_unique<BrushData>();
    data->colour = colour;
    Adopt(std::move(data));
    return TRUE;
}

CBrush* CBrush::FromHandle(HBRUSH handle) {
    auto* data = LookupAs<BrushData>(handle, ObjectKind::Brush);
    return data ? static_cast<CBrush*>(data->owner) : nullptr;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont)
        return FALSE;
    auto data = std::make_unique<FontData>();
    data->logFont = *logFont;
    // The caller's array may be full with no terminator; overwriting the last byte leaves at most
    // 31 characters.
    data->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    // The face (fontconfig, FreeType) is found when text is first measured or drawn with it:
    // a dialog that is never drawn, as under a script, never sets up fonts.
    Adopt(std::move(data));
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCSTR faceName, CDC*) {
    LOGFONT logFont{};
    // 720 is 72 points per inch times ten: 90 tenths give 90 * 96 / 720 = 12, stored as -12
    // because a negative height means em height in Win32.
    logFont.lfHeight = -MulDiv(pointSizeTenths, 96, 720);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&logFont);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
    // Values are matched to fields by position, so this list must follow the declaration order of
    // LOGFONT.
    LOGFONT logFont{height,        width,     escapement,     orientation, weight,
                    italic,        underline, strikeOut,      charSet,     outPrecision,
                    clipPrecision, quality,   pitchAndFamily, {}};
    if (faceName)
        std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    auto* data = LookupAs<FontData>(m_hObject, ObjectKind::Font);
    if (!data || !logFont)
        return 0;
    *logFont = data->logFont;
    return static_cast<int>(sizeof(LOGFONT));
}

CFont* CFont::FromHandle(HFONT handle) {
    auto* data = LookupAs<FontData>(handle, ObjectKind::Font);
    return data ? static_cast<CFont*>(data->owner) : nullptr;
}

BOOL CBitmap::LoadBitmap(UINT resourceId) {
    return LoadBitmap(MAKEINTRESOURCE(resourceId));
}

BOOL CBitmap::LoadBitmap(LPCSTR resourceName) {
    HINSTANCE module = AfxFindResourceHandle(resourceName, RT_BITMAP);
    if (!module)
        return FALSE;
    // A null handle from a failed load is not in the unowned table, so Attach returns FALSE and
    // the current bitmap stays.
    return Attach(::LoadBitmap(module, resourceName));
}

BOOL CBitmap::Attach(HBITMAP handle) {
    std::unique_ptr<ObjectData> data = TakeUnowned(handle);
    if (!data)
        return FALSE;
    if (data->kind != ObjectKind::Bitmap) {
        // Put back under the same address, so the caller's handle stays live.
        KeepUnowned(std::move(data));
        return FALSE;
    }
    Adopt(std::move(data));
    return TRUE;
}

BOOL CBitmap::CreateFromSurface(const Surface& pixels, WORD bitsPerPixel) {
    auto data = std::make_unique<BitmapData>();
    data->pixels = pixels;
    data->bitsPerPixel = bitsPerPixel;
    Adopt(std::move(data));
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
    auto* data = LookupAs<BitmapData>(m_hObject, ObjectKind::Bitmap);
    if (!data || !info)
        return 0;
    const int width = data->pixels.Width();
    info->bmType = 0;
    info->bmWidth = width;
    info->bmHeight = data->pixels.Height();
    // Rows are counted in whole 16-bit words: 5 pixels at 24 bits are 120 bits, (120 + 15) / 16 =
    // 8 words, 16 bytes.
    info->bmWidthBytes = ((width * data->bitsPerPixel + 15) / 16) * 2;
    info->bmPlanes = 1;
    info->bmBitsPixel = data->bitsPerPixel;
    info->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}

const Surface* CBitmap::GetSurface() const {
    auto* data = LookupAs<BitmapData>(m_hObject, ObjectKind::Bitmap);
    return data ? &data->pixels : nullptr;
}

CBitmap* CBitmap::FromHandle(HBITMAP handle) {
    auto* data = LookupAs<BitmapData>(handle, ObjectKind::Bitmap);
    return data ? static_cast<CBitmap*>(data->owner) : nullptr;
}

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
    HRSRC resource = FindResource(module, name, RT_BITMAP);
    if (!resource)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    std::optional<DecodedDib> dib = DecodeDib(bytes, SizeofResource(module, resource));
    if (!dib)
        return nullptr;
    auto data = std::make_unique<BitmapData>();
    data->pixels = std::move(dib->pixels);
    data->bitsPerPixel = dib->bitsPerPixel;
    return static_cast<HBITMAP>(KeepUnowned(std::move(data)));
}

BOOL DeleteObject(HGDIOBJ handle) {
    // The returned pointer is a temporary, so the object is freed as soon as the condition has
    // been evaluated.
    if (TakeUnowned(handle))
        return TRUE;
    // An owned handle is deleted through its object, which clears its own data and handle; its
    // destructor then finds nothing left to free.
    if (CGdiObject* owner = CGdiObject::FromHandle(handle))
        return owner->DeleteObject();
    return FALSE;
}
