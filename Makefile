# The two commands: `make run` builds and starts the player in the current
# directory; `make test` builds with the sanitizers and runs every test.
JOBS ?= $(shell nproc)
# The folder `make` was started from, also under `make -C`.
CALLER_DIR := $(if $(PWD),$(PWD),$(CURDIR))

.PHONY: run test deps release install bench fuzz clean

deps:
	@tools/install-deps.sh

release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/release -j$(JOBS) --target orvelline

# Installs into $(PREFIX) (bin/, share/orvelline/, share/applications/, share/icons/).
PREFIX ?= /usr/local
install: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	cmake --build build/release -j$(JOBS) --target orvelline orvelline_icon
	cmake --install build/release

run: release
	cd "$(CALLER_DIR)" && "$(CURDIR)/build/release/orvelline"

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON >/dev/null
	cmake --build build/test -j$(JOBS)
	cd build/test && ctest --output-on-failure -j$(JOBS) --timeout 300

bench: release
	cmake --build build/release -j$(JOBS)
	@for b in build/release/bench/*_bench; do echo "== $$b"; "$$b"; done

# Runs every fuzz target (clang, libFuzzer) for FUZZ_SECONDS at once.
fuzz: deps
	JOBS=$(JOBS) tools/fuzz.sh

clean:
	rm -rf build
