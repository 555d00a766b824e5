#pragma once

// What a drawing object's handle points at. Internal to the drawing layer: a handle is the
// address of one of these, and the registry below says which addresses are live.

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Surface.h"

#include <memory>

namespace pendrake::gdi {
class FontFace;
}

namespace pendrake::gdi::detail {

enum class ObjectKind { Pen, Brush, Font, Bitmap };

struct ObjectData {
    explicit ObjectData(ObjectKind k) : kind(k) {}
    virtual ~ObjectData() = default;
    ObjectKind kind;
    CGdiObject* owner = nullptr; // null while only a handle refers to it
};

struct PenData : ObjectData {
    PenData() : ObjectData(ObjectKind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = RGB(0, 0, 0);
};

struct BrushData : ObjectData {
    BrushData() : ObjectData(ObjectKind::Brush) {}
    COLORREF colour = RGB(255, 255, 255);
};

struct FontData : ObjectData {
    FontData() : ObjectData(ObjectKind::Font) {}
    LOGFONT logFont{};
    std::shared_ptr<const FontFace> face; // found when text is first measured or drawn
};

struct BitmapData : ObjectData {
    BitmapData() : ObjectData(ObjectKind::Bitmap) {}
    Surface pixels;
    WORD bitsPerPixel = 32;
};

// The live object behind a handle, or null when the value is no live handle.
ObjectData* Lookup(const void* handle);
// The live object of a kind, or null.
template <typename T> T* LookupAs(const void* handle, ObjectKind kind) {
    ObjectData* data = Lookup(handle);
    return data && data->kind == kind ? static_cast<T*>(data) : nullptr;
}
void Register(ObjectData* data);
void Unregister(ObjectData* data);
// Handles that no object owns yet (from ::LoadBitmap): kept here until adopted or deleted.
HGDIOBJ KeepUnowned(std::unique_ptr<ObjectData> data);
std::unique_ptr<ObjectData> TakeUnowned(HGDIOBJ handle);

} // namespace pendrake::gdi::detail
