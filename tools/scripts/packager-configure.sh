#!/usr/bin/env bash
# Configures a build folder as a Debian packager does: Release (NDEBUG, with the optimisation
# the distribution's flags choose), installed into /usr, the distribution's compiler and linker
# flags from dpkg-buildflags (DEB_BUILD_MAINT_OPTIONS chooses the hardening), no tests.
# Further arguments go to cmake.
#   usage: tools/scripts/packager-configure.sh BUILD_DIR [cmake arguments...]
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR [cmake arguments...]}"
shift
cd "$(dirname "$0")/../.."
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" "$@"
