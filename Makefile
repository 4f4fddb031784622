# railguard: `make play` runs the game, `make test` runs the tests. Both install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: setup play test bench format format-check clean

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
