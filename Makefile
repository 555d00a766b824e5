# Wraps CMake: `make demo` runs the host program on a fresh prefix, `make test` runs every test.
BUILD     ?= build
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build test oracle demo screenshots install bench package asan-test fuzz format clean

all: build

deps:
	@tools/scripts/install-deps.sh

# Warnings are errors in the builds this Makefile makes (a plain cmake configure leaves them
# warnings). The rule runs again when this file changes, so an older build folder follows.
$(BUILD)/build.ninja: Makefile | deps
	cmake -S . -B $(BUILD) -G Ninja -DPENDRAKE_WERROR=ON $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# One line per test program as it finishes, then the summary; a failing test prints its output.
test: build
	tools/scripts/run-tests.sh $(BUILD) $(JOBS)

# The platform tables' rows asked of the real Windows functions: a MinGW program under Wine.
oracle:
	tests/oracle/run-oracle.sh $(BUILD)

demo: build
	tools/scripts/demo.sh $(BUILD)

# A PNG of every dialog as it opens, into docs/images/ (the Qt view, offscreen).
screenshots: build
	tools/scripts/screenshots.sh $(BUILD)

# Benchmarks are built only when asked: this switches them on in the build folder.
bench: configure
	cmake -S . -B $(BUILD) -DPENDRAKE_BUILD_BENCH=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	tools/scripts/bench.sh $(BUILD)

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test:
	$(MAKE) test BUILD=build-asan CMAKE_ARGS="-DPENDRAKE_SANITIZE=ON -DPENDRAKE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"

# Each libFuzzer target for FUZZ_SECONDS (default 60), built with Clang in build-fuzz.
FUZZ_SECONDS ?= 60
fuzz: deps
	tools/scripts/fuzz.sh $(FUZZ_SECONDS)

# Debian packages (CPack) from a packager's build: Release with the distribution's flags
# (dpkg-buildflags, hardening on), /usr with the multiarch libdir, no tests. The packages land
# in $(PACKAGE_BUILD)/packages (docs/packaging.md).
PACKAGE_BUILD ?= build-package
MULTIARCH := $(shell dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
package: deps
	DEB_BUILD_MAINT_OPTIONS=hardening=+all tools/scripts/packager-configure.sh $(PACKAGE_BUILD) \
	  -DPENDRAKE_WERROR=ON -DCMAKE_INSTALL_LIBDIR=lib/$(MULTIARCH) $(CMAKE_ARGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack
	@ls $(PACKAGE_BUILD)/packages/*.deb

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

format:
	find platform host module banner run datasets xml automation ui tools tests bench include \
	  \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build build-asan build-clang build-release build-package build-fuzz
