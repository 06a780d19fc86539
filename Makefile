# SPDX-License-Identifier: MIT
# The two commands of the README: `make run` and `make test`. Each target first installs what it
# needs (tools/setup.sh), before the build is configured, so that the configuration finds it.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: run test build assets bench soak fuzz install clean

define configure_and_build
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
endef

run:
	tools/setup.sh run
	$(configure_and_build)
	$(BUILD)/app/zaffira

test:
	tools/setup.sh test
	$(configure_and_build)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	tests/robustness/sanitized.sh

build:
	tools/setup.sh build
	$(configure_and_build)

assets:
	tools/setup.sh assets
	/usr/bin/python3 assets/make_assets.py

bench:
	tools/setup.sh bench
	bench/run.sh

soak:
	tools/setup.sh build
	tests/robustness/soak.sh

fuzz:
	tools/setup.sh fuzz
	tests/robustness/fuzz.sh $(FUZZ_SECONDS)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
