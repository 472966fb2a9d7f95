# Callnote: `make run` sets up, builds and starts the program; `make test` sets up, builds and runs the suite.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps deps-package deps-test configure build run test install uninstall package format clean

all: build

# What each installs is listed in tools/deps.sh and in the README: `deps` only what building and
# running need (no network service); `deps-test` also the test suite's tools and its mail and print
# servers, which are installed without being started or enabled at boot.
deps:
	@bash tools/deps.sh run

deps-package:
	@bash tools/deps.sh package

deps-test:
	@bash tools/deps.sh test

# Configuring every time is cheap and picks up source files added since the last run before the
# build starts (the moc step otherwise misses new windows in an incremental build).
configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX) > $(BUILD).configure.log || (cat $(BUILD).configure.log; false)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/callnote

test: deps-test build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Installs under $(PREFIX) (default /usr/local); the list of installed files is kept in
# $(BUILD)/install_manifest.txt, which uninstall removes again, file by file.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "Nothing to uninstall: $(BUILD)/install_manifest.txt is missing."; exit 1; }
	@bash tools/uninstall.sh $(BUILD)/install_manifest.txt

# The Debian package, built by CPack into $(BUILD)/callnote_<version>_<arch>.deb. CPack's own
# staging install rewrites install_manifest.txt; the manifest of a `make install` is kept.
package: deps-package build
	@m=$(BUILD)/install_manifest.txt; if [ -f $$m ]; then cp -p $$m $$m.keep; fi; \
	cmake --build $(BUILD) --target package; rc=$$?; \
	if [ -f $$m.keep ]; then mv -f $$m.keep $$m; else rm -f $$m; fi; exit $$rc

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
