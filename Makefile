# Callnote: `make run` sets up, builds and starts the program; `make test` sets up, builds and runs the suite.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps deps-package deps-test configure build run test install uninstall package format tidy clean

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
	clang-format-14 -i $$(git ls-files '*.cpp' '*.h')

# clang-tidy (.clang-tidy) over the program's sources, with the build's compile commands; a few minutes,
# so it is not part of the suite.
tidy: build
	run-clang-tidy-14 -p $(BUILD) -j $(JOBS) -quiet $$(git ls-files '*.cpp' | grep -v '^\(tests\|bench\|fuzz\|tools\)/')

clean:
	rm -rf $(BUILD)

# Checked builds, each in a folder of its own. sanitize: the whole suite built and run under
# AddressSanitizer and UndefinedBehaviorSanitizer. fuzz: the libFuzzer harnesses under fuzz/, built with
# clang and run for FUZZ_SECONDS each on their seed corpora (fuzz/corpus/<harness>/).
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SANITIZER_OPTIONS = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: sanitize fuzz

sanitize: deps-test
	@mkdir -p $(ASAN_BUILD)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCALLNOTE_SANITIZE=ON > $(ASAN_BUILD)/configure.log || (cat $(ASAN_BUILD)/configure.log; false)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_OPTIONS) ctest --output-on-failure -j $(JOBS)

fuzz: deps-test
	@mkdir -p $(FUZZ_BUILD)
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCALLNOTE_FUZZ=ON > $(FUZZ_BUILD)/configure.log || (cat $(FUZZ_BUILD)/configure.log; false)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	bash tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)
