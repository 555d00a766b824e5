# Wraps CMake: `make demo` runs the host program on a fresh prefix, `make test` runs every test.
BUILD     ?= build
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build test demo screenshots install bench asan-test fuzz format clean

all: build

deps:
	@tools/scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo: build
	tools/scripts/demo.sh $(BUILD)

# A PNG of every dialog as it opens, into docs/images/ (the Qt view, offscreen).
screenshots: build
	tools/scripts/screenshots.sh $(BUILD)

bench: build
	tools/scripts/bench.sh $(BUILD)

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test:
	$(MAKE) test BUILD=build-asan CMAKE_ARGS="-DPENDRAKE_SANITIZE=ON -DPENDRAKE_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"

# Each libFuzzer target for FUZZ_SECONDS (default 60), built with Clang in build-fuzz.
FUZZ_SECONDS ?= 60
fuzz: deps
	tools/scripts/fuzz.sh $(FUZZ_SECONDS)

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

format:
	find platform host module banner run datasets xml automation ui tools tests bench include \
	  \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format -i

clean:
	rm -rf build build-asan
