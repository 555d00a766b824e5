#pragma once

// The banner of a banner dialog: its text, its images and the sizes worked out from them.
// A plain record on the heap, owned by its dialog.

#include "platform/base/CString.h"
#include "platform/gdi/ImageList.h"

#include <cstdint>

class CBannerData {
public:
    CString m_strText;               // banner text; empty unless given
    CImageList m_imageList;          // banner images
    std::uint32_t m_nImageCount = 0; // 0 when there is no bitmap
    int m_nImageWidth = 0;           // width of one image in pixels
    int m_nImageHeight = 0;          // height of the images in pixels
    int m_nBannerHeight = 0;         // height of the banner strip in pixels
    int m_nTextLeft = 0;             // from the banner's left edge to the start of the text
};
