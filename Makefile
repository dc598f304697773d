# The two commands: `make run` builds and starts the game, `make test` builds and runs every test.
.PHONY: all run test build deps test-deps bench soak fuzz clean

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

test: test-deps
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug

clean:
	rm -rf build build-release build-asan
