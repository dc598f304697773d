# The two commands: `make run` builds and starts the game, `make test` builds and runs every test.
.PHONY: all run test build deps test-deps bench endurance soak fuzz clean package package-test

all: build

deps:
	@scripts/install-deps build

test-deps:
	@scripts/install-deps test

build: deps
	cmake --preset debug
	cmake --build --preset debug

run: build
	./build/velmira

# The debug build runs every test; then the tests that need no desktop are built and run
# again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
test: test-deps
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug
	cmake --preset asan
	cmake --build --preset asan --target unit_tests
	ctest --preset asan

# Every benchmark program of a release build, then the program on the desktop in Xvfb (about
# four minutes); each prints its figures with their goals and fails on a missed goal.
bench: test-deps
	cmake --preset release
	cmake --build --preset release
	@status=0; for program in build-release/bench/*_bench; do \
	  echo "== $$program"; "$$program" || status=1; \
	done; \
	if [ -x scripts/bench-desktop ]; then \
	  echo "== scripts/bench-desktop"; scripts/bench-desktop build-release || status=1; \
	fi; \
	exit $$status

# Ten minutes of the release program in Xvfb: memory flat, nothing on stderr, the window back
# where it was. Not part of `make test`.
endurance: test-deps
	cmake --preset release
	cmake --build --preset release
	ctest --test-dir build-release -C Endurance -R '^e2e_endurance$$' --output-on-failure

# Fuzzes the settings file parser (needs clang); new inputs it finds stay in build-fuzz/.
FUZZ_SECONDS ?= 30
fuzz:
	@command -v clang++ >/dev/null || { echo "make fuzz: clang++ not found; skipped" >&2; exit 0; }; \
	mkdir -p build-fuzz/corpus && \
	clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc \
	  fuzz/registry_text_fuzz.cpp src/store/registry_text.cpp src/store/registry_value.cpp \
	  -o build-fuzz/registry_text_fuzz && \
	build-fuzz/registry_text_fuzz build-fuzz/corpus fuzz/corpus -dict=fuzz/registry.dict \
	  -max_len=8192 -max_total_time=$(FUZZ_SECONDS)

# The Debian package, from a release build with Debian's hardening flags in build-package/.
package: test-deps
	packaging/build-package build-package

# Installs the package, starts the game from it in Xvfb, removes it and checks that nothing
# is left but the player's settings. Needs root (dpkg); not part of `make test`.
package-test: package
	packaging/package-test "$$(ls build-package/velmira_*.deb | sort -V | tail -n 1)"

clean:
	rm -rf build build-release build-asan build-fuzz build-package

# A million random intervals under the sanitizers (about 30 to 40 minutes here); not part of `make test`.
soak: deps
	scripts/soak
