#pragma once

// Everything is built with hidden visibility; what a module offers to others carries one of
// these. On this platform exporting and importing are the same attribute.
#define PENDRAKE_VISIBLE __attribute__((visibility("default")))

// Classes and functions of the framework layer (libpendrake-platform).
#define PLATFORM_API PENDRAKE_VISIBLE
// Classes of the library's external interface (libpendrake).
#define PENDRAKE_API PENDRAKE_VISIBLE
// Functions of the host's libraries (the stand-ins in libpendrake-hoststandins).
#define HOST_API PENDRAKE_VISIBLE
