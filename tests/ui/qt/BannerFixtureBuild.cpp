// The banner's own test dialog (tests/banner), built into this program so that the Qt view is
// tested on exactly that dialog.

#include "tests/banner/BannerFixture.cpp"
