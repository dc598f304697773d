# The two commands: `make run` builds and starts the game, `make test` builds and runs every test.
.PHONY: all run test build deps test-deps bench endurance soak fuzz fuzz-loop fuzz-touch clean package package-test \
        windows windows-deps test-windows run-windows windows-package windows-package-test windows-bench-build \
        web serve-web test-web web-node-modules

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
	$(MAKE) --no-print-directory test-windows
	$(MAKE) --no-print-directory test-web

# Windows: velmira.exe cross-built with mingw-w64 as one static file, its tests run under
# Wine (the Wine prefix is made once and kept in build-windows/wine).
windows-deps:
	@scripts/install-deps windows

windows: windows-deps
	cmake --preset windows
	cmake --build --preset windows --target velmira

test-windows: test-deps windows-deps
	cmake --preset windows
	cmake --build --preset windows
	ctest --preset windows

run-windows: windows
	WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine build-windows/velmira.exe

# velmira-<version>-win64.zip and the installer, in build-windows/ (the same optimised build
# the tests use; the windows-release preset makes it without the tests' configuration).
windows-package: windows
	packaging/windows/build-package build-windows

# Installs the installer under Wine, checks it, uninstalls it and checks that only the
# player's registry values are left. Not part of `make test`.
windows-package-test: test-deps windows-package
	packaging/windows/package-test build-windows

# The game as a static web page: build-web/site/ holds index.html, velmira.js and velmira.wasm,
# to be served by any web server. `make serve-web` serves it here for playing in a browser.
WEB_PORT ?= 8080
web:
	@scripts/install-deps web
	cmake --preset web
	cmake --build --preset web --target velmira_site

serve-web: web
	node tests/web/serve.mjs build-web/site $(WEB_PORT)

# The core's tests and replay fixtures compiled to WebAssembly and run under Node, then the
# page in headless Chromium, driven by puppeteer-core from the lock file (it fetches no browser).
test-web: web web-node-modules
	cmake --build --preset web
	ctest --preset web

web-node-modules:
	@mkdir -p build-web/node
	@cp tests/web/package.json tests/web/package-lock.json build-web/node/
	@cd build-web/node && if ! cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null; then \
	  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error && \
	  cp package-lock.json node_modules/.installed-lock.json; fi

# Every benchmark program of a release build, then the program on the desktop in Xvfb (about
# five minutes); each prints its figures with their goals and fails on a missed goal.
bench: test-deps
	cmake --preset release
	cmake --build --preset release
	@status=0; for program in build-release/bench/*_bench; do \
	  echo "== $$program"; "$$program" || status=1; \
	done; \
	if [ -x scripts/bench-desktop ]; then \
	  echo "== scripts/bench-desktop"; scripts/bench-desktop build-release || status=1; \
	fi; \
	echo "== scripts/bench-wayland"; scripts/bench-wayland build-release || status=1; \
	echo "== scripts/bench-wine"; \
	$(MAKE) --no-print-directory windows-bench-build && scripts/bench-wine build-windows || status=1; \
	echo "== bench/web/web_bench.mjs"; \
	{ $(MAKE) --no-print-directory web web-node-modules && \
	  node bench/web/web_bench.mjs build-web/site build-web/node/node_modules; } || status=1; \
	exit $$status

# The Windows game and floor program for scripts/bench-wine.
windows-bench-build: windows-deps
	cmake --preset windows
	cmake --build --preset windows --target velmira velmira-present-floor

# Ten minutes of the release program in Xvfb: memory flat, nothing on stderr, the window back
# where it was. Not part of `make test`.
endurance: test-deps
	cmake --preset release
	cmake --build --preset release
	ctest --test-dir build-release -C Endurance -R '^e2e_endurance$$' --output-on-failure

# The page's touch layer against many more random fingers than make test plays, a new seed each run.
fuzz-touch: web-node-modules
	node tests/web/touch_keys_test.mjs src/platform/web/touch.js build-web/node/node_modules 50000 $$(date +%s)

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

# Plays the loop's simulation with fresh seeds for much longer than `make test` does; a
# failure prints the shrunk steps and the RC_PARAMS that replay it.
LOOP_CASES ?= 5000
fuzz-loop: test-deps
	cmake --preset debug
	cmake --build --preset debug --target loop_simulation_tests
	RC_PARAMS="max_success=$(LOOP_CASES) max_size=200" build/tests/platform/shared/loop_simulation_tests

# The Debian package, from a release build with Debian's hardening flags in build-package/.
package: test-deps
	packaging/build-package build-package

# Installs the package, starts the game from it in Xvfb, removes it and checks that nothing
# is left but the player's settings. Needs root (dpkg); not part of `make test`.
package-test: package
	packaging/package-test "$$(ls build-package/velmira_*.deb | sort -V | tail -n 1)"

clean:
	rm -rf build build-release build-asan build-fuzz build-package build-windows build-windows-release build-web

# A million random intervals under the sanitizers (about 30 to 40 minutes here); not part of `make test`.
soak: deps
	scripts/soak
