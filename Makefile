# The two set-up commands of the README: `make run` and `make test`. Both install what is
# missing first (scripts/install-deps), then configure and build with CMake and Ninja.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: run test bench draw-fps fuzz tsan soak deps configure build clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/homestead

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/homestead_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	-@bash scripts/draw-fps $(BUILD) --settle 60 --frames 120

# Frames per second of the window at the default map size and at 1024 x 1024 (not a goal:
# the figure is the software renderer's when there is no GPU; the drawing step's ratio is),
# then the worst frame over 600 s of game time at 1024 x 1024, played ten times faster so a
# software renderer gets through it in minutes. DRAW_FPS_CPUS pins the run.
draw-fps: build
	bash scripts/draw-fps $(BUILD)
	bash scripts/draw-fps $(BUILD) --side 1024 --settle 60 --frames 60 --game-seconds 600 --time-scale 10

# The fuzz targets, built with clang into build-fuzz (the libraries and the targets alone),
# each run FUZZ_SECONDS from its seeds, as many at once as there are cores.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DHOMESTEAD_WERROR=ON -DHOMESTEAD_FUZZ=ON > /dev/null
	@cmake --build build-fuzz -j $(JOBS)
	bash scripts/fuzz $(FUZZ_SECONDS) build-fuzz $(JOBS)

# The save system's and persistence tests under ThreadSanitizer, in build-tsan (the
# libraries and that one test binary alone).
tsan: deps
	@cmake -S . -B build-tsan -G Ninja -DHOMESTEAD_WERROR=ON -DHOMESTEAD_TSAN=ON > /dev/null
	@cmake --build build-tsan -j $(JOBS)
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure -j $(JOBS)

# An hour of game time headless over the World scene with seeded random input.
SOAK_SECONDS ?= 3600
SOAK_SEED ?= 1
soak: build
	python3 scripts/soak $(SOAK_SECONDS) $(SOAK_SEED) $(BUILD)

clean:
	rm -rf build build-*
