# The two commands of the README:
#   make run    builds the magazine and runs it in a window
#   make test   builds everything and runs every test (also under ASan+UBSan)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: all deps test-deps build run test test-plain test-sanitize clean

all: build

deps:
	@bash tools/setup-deps.sh build

test-deps:
	@bash tools/setup-deps.sh test

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ../bin/ziruvazi

test: test-deps test-plain test-sanitize

test-plain:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIRUVAZI_SANITIZE=ON -DZIRUVAZI_WINDOW=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS) -LE window

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
