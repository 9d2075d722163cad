# The two commands: `make run` builds and starts the player in the current
# directory; `make test` builds with the sanitizers and runs every test.
# `make tsan` runs them again under ThreadSanitizer.
JOBS ?= $(shell nproc)
# The folder `make` was started from, also under `make -C`.
CALLER_DIR := $(if $(PWD),$(PWD),$(CURDIR))

.PHONY: run test tsan deps release install bench fuzz clean

deps:
	@tools/install-deps.sh

release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/release -j$(JOBS) --target orvelline

# Installs into $(PREFIX) (bin/, lib/orvelline/, share/orvelline/, share/applications/,
# share/icons/, share/metainfo/, share/man/).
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

# ThreadSanitizer's shadow memory needs a fixed address layout: without
# address randomisation when setarch can turn it off (kernels with more
# random mmap bits than it expects), as is otherwise.
NO_ASLR := $(shell setarch $$(uname -m) -R true 2>/dev/null && echo setarch $$(uname -m) -R)
tsan: deps
	cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DORV_TSAN=ON >/dev/null
	cmake --build build/tsan -j$(JOBS)
	cd build/tsan && $(NO_ASLR) ctest --output-on-failure -j$(JOBS) --timeout 300

bench: release
	cmake --build build/release -j$(JOBS)
	@for b in build/release/bench/*_bench; do echo "== $$b"; "$$b"; done

# Runs every fuzz target (clang, libFuzzer) for FUZZ_SECONDS at once.
fuzz: deps
	JOBS=$(JOBS) tools/fuzz.sh

clean:
	rm -rf build
