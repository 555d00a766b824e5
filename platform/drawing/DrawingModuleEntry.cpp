// The drawing module's entry point: the table the platform library calls through.

#include "platform/base/Export.h"
#include "platform/drawing/FreeTypeFontFace.h"
#include "platform/drawing/PngCodec.h"
#include "platform/gdi/DrawingModule.h"

extern "C" PENDRAKE_VISIBLE const pendrake::gdi::DrawingModuleInterface* pendrake_drawing_module() {
    static const pendrake::gdi::DrawingModuleInterface kInterface{
        PENDRAKE_VERSION, &pendrake::gdi::drawing::FaceForLogFont,
        &pendrake::gdi::drawing::ResolveFontFamily, &pendrake::gdi::drawing::EncodePng,
        &pendrake::gdi::drawing::DecodePng};
    return &kInterface;
}
