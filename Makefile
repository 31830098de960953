# SPDX-License-Identifier: MIT
# The two commands of the README:
#   make run    builds the magazine and runs it in a window
#   make test   builds everything and runs every test (also under ASan+UBSan)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: all deps test-deps art-deps build run test test-plain test-sanitize test-fuzz update-reference web web-serve bench clean

all: build

deps:
	@bash tools/setup-deps.sh build

test-deps:
	@bash tools/setup-deps.sh test

# What the picture generators in tools/art/ need (issue/README.md); neither
# the build nor the tests use them.
art-deps:
	@bash tools/setup-deps.sh art

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ../bin/ziruvazi

# The stages of test-plain, test-fuzz and test-sanitize, with the sanitizer
# tree built while the plain tests run (tools/test_all.sh).
test: test-deps
	BUILD=$(BUILD) SANITIZE_BUILD=$(SANITIZE_BUILD) FUZZ_BUILD=$(CURDIR)/build-fuzz JOBS=$(JOBS) \
	  FUZZ_SECONDS=$(FUZZ_SECONDS) bash tools/test_all.sh

test-plain:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIRUVAZI_SANITIZE=ON -DZIRUVAZI_WINDOW=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS) -LE window

# After a deliberate change to a pinned screen: rewrites tests/reference/
# from this build. Look at every picture that changed before committing it.
update-reference:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ZIRUVAZI_UPDATE_REFERENCE=1 ctest -R ReferenceScreens --output-on-failure
	git status --short tests/reference

# Every libFuzzer target for a short while (clang, ASan+UBSan), seeded from
# the issue's own data.
FUZZ_SECONDS ?= 30
test-fuzz:
	bash tools/fuzz.sh $(FUZZ_SECONDS) $(CURDIR)/build-fuzz

# Speed and memory figures (bench/run.sh and bench/host_tools.sh explain
# their tables).
bench:
	@bash tools/setup-deps.sh bench
	bash bench/run.sh
	bash bench/host_tools.sh

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz build-bench build-package build-preview

# The magazine as a web page (Emscripten): static files in $(BUILD)/web, with
# their precompressed copies, served by http-server (from npm, installed
# beside the build) on 127.0.0.1 only, with the headers of the page's
# headers file, as a deployment sends them (web/DEPLOY.md).
WEB_PORT ?= 8093
.PHONY: web web-serve
web: test-deps build
	bash web/build.sh $(BUILD) $(BUILD)/web

web-serve: web
	bash web/test/install.sh $(BUILD)
	node web/test/static_server.mjs --web $(BUILD)/web --modules $(BUILD)/web-test/node_modules --port $(WEB_PORT)

# An issue being edited, seen as its reader will see it: the window program,
# the player and the page built for ISSUE=DIR in a folder of their own
# (build-preview/NAME), so the main build is never touched. The build reads
# every file of DIR, so after an edit whatever holds issue data is built
# again and nothing stale is shown.
PREVIEW_BUILD = build-preview/$(notdir $(abspath $(ISSUE)))
.PHONY: preview preview-web preview-build
preview-build: deps
	@test -n "$(ISSUE)" && test -d "$(ISSUE)" || { echo "usage: make preview ISSUE=DIR (an issue folder, as made by ziruvazi-tool new-issue)" >&2; exit 2; }
	cmake -S . -B "$(PREVIEW_BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRUVAZI_TESTS=OFF \
	  -DZIRUVAZI_ISSUE_DIR="$(abspath $(ISSUE))"
	cmake --build "$(PREVIEW_BUILD)" -j $(JOBS)

preview: preview-build
	cd "$(PREVIEW_BUILD)/run" && ../bin/ziruvazi

preview-web: preview-build test-deps
	bash web/build.sh "$(PREVIEW_BUILD)" "$(PREVIEW_BUILD)/web"
	bash web/test/install.sh "$(PREVIEW_BUILD)"
	node web/test/static_server.mjs --web "$(PREVIEW_BUILD)/web" --modules "$(PREVIEW_BUILD)/web-test/node_modules" --port $(WEB_PORT)

# What the build made, installed under PREFIX (DESTDIR honoured): nothing is
# set up or built here. The folders are GNUInstallDirs' (cmake/install.cmake).
PREFIX ?= /usr/local
.PHONY: install package
install:
	@test -x $(BUILD)/bin/ziruvazi-tool || { echo "make install: nothing is built in $(BUILD); run make (or make test) first" >&2; exit 1; }
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package: a build of its own with the games folders under /usr,
# made into a .deb by CPack (cmake/package.cmake) in $(PACKAGE_BUILD).
PACKAGE_BUILD ?= build-package
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRUVAZI_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
	  -DZIRUVAZI_STATIC_TOOLS=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
