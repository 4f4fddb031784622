# railguard: `make play` runs the game, `make test` runs the tests. Both install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
CRASH_KILLS ?= 1000
CRASH_LANES ?= 8
CRASH_BUILD ?= release
SOAK_BUILD ?= soak
SOAK_LEVELS ?= 1000
SOAK_WARM_UP ?= 10

.PHONY: setup play test test-clang fuzz crash-test soak bench format format-check clean

setup:
	@./scripts/setup.sh

play: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target railguard
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/release/railguard play; \
	else echo "no display: running the headless simulator"; ./build/release/railguard sim --levels 1; fi

test: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@ctest --test-dir build/debug --output-on-failure -j $(JOBS)

# The same suite built with clang 14 (and the fuzz targets' program beside it).
test-clang: setup
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS)
	@ctest --test-dir build/clang --output-on-failure -j $(JOBS)

# Every loader's fuzz target for FUZZ_SECONDS each: executions and findings per target.
fuzz: setup
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS) --target railguard_fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) ./scripts/fuzz.sh build/clang

# kill -9 of headless play at CRASH_KILLS random moments; the save checked after each.
crash-test: setup
	@cmake --preset $(CRASH_BUILD) >/dev/null
	@cmake --build --preset $(CRASH_BUILD) -j $(JOBS) --target railguard
	@./scripts/crash_test.py --binary build/$(CRASH_BUILD)/railguard --data data --kills $(CRASH_KILLS) \
		--lanes $(CRASH_LANES)

# SOAK_LEVELS headless levels (preset `soak`: -O1 with the sanitizers) with a careless player under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer: no report, no stall, the live counts back at their baseline after each level.
soak: setup
	@cmake --preset $(SOAK_BUILD) >/dev/null
	@cmake --build --preset $(SOAK_BUILD) -j $(JOBS) --target railguard
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		./build/$(SOAK_BUILD)/railguard soak --levels $(SOAK_LEVELS) --warm-up $(SOAK_WARM_UP) --data data

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# Fails on any tracked source that clang-format would change.
format-check:
	@git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run -Werror

clean:
	@rm -rf build
