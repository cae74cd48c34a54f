# Two commands for a fresh Debian machine:
#   make run    installs what is missing, builds, starts the game in a window
#   make test   installs what is missing, builds, runs every test
#   make fuzz   builds the fuzz targets with clang and runs each for FUZZ_SECONDS (default 60)
PRESET_RUN ?= release
PRESET_TEST ?= dev
JOBS ?= $(shell nproc)
ARGS ?=
# The sanitizer's leak reports of the display and bus libraries are not the game's.
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/tools/lsan.supp

.PHONY: run test deps build-run build-test bench fuzz clean

deps:
	@./tools/install-deps.sh

build-run: deps
	cmake --preset $(PRESET_RUN)
	cmake --build --preset $(PRESET_RUN) -j $(JOBS)

build-test: deps
	cmake --preset $(PRESET_TEST)
	cmake --build --preset $(PRESET_TEST) -j $(JOBS)

run: build-run
	./build/$(PRESET_RUN)/brindlemoor $(ARGS)

test: build-test
	cd build/$(PRESET_TEST) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	./bench/run.sh build/release

fuzz:
	@./tools/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target brindlemoor-fuzz
	./fuzz/run.sh

clean:
	rm -rf build
