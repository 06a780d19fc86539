# SPDX-License-Identifier: MIT
# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: run test setup build assets bench soak fuzz install clean

run: build
	$(BUILD)/app/zaffira

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	tests/robustness/sanitized.sh

setup:
	tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

assets: setup
	/usr/bin/python3 assets/make_assets.py

bench: setup
	bench/run.sh

soak: setup
	tests/robustness/soak.sh

fuzz: setup
	tests/robustness/fuzz.sh $(FUZZ_SECONDS)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
