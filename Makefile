# Callnote: `make run` sets up, builds and starts the program; `make test` sets up, builds and runs the suite.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all deps configure build run test format clean

all: build

deps:
	@bash tools/deps.sh

# Configuring every time is cheap and picks up source files added since the last run before the
# build starts (the moc step otherwise misses new windows in an incremental build).
configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX) > $(BUILD).configure.log || (cat $(BUILD).configure.log; false)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/callnote

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
