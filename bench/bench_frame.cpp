// Whole frames (update, clear and draw) and the drawing alone, under Xvfb
// with Mesa's software renderer: the 20,000-wall level, and every level of
// the data set shipped in data/ (its file set, or its bundle), registered one
// benchmark a level so that the largest and the worst can be read off. Each
// runs at four window sizes (arguments: width, height): the window the game
// opens, a common laptop screen, a common monitor, and a 2160-line screen,
// where the picture is drawn at double size (1920 x 1080 picture pixels on
// four times the screen pixels); the X server must be at least 3840 x 2160.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "bx_clock.h"
#include "bx_file.h"
#include "synthetic_world.h"

namespace {

// The share of the 16.6 ms frame budget one iteration takes, as a counter.
void reportBudgetShare(benchmark::State& state, double totalNs) {
    state.counters["budget_share"] = totalNs / double(state.iterations()) / 16.6e6;
}

// The four window sizes every frame benchmark runs at.
void windowSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({640, 480})->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160})->ArgNames({"w", "h"});
}

void BM_DrawPasses_20000Walls(benchmark::State& state) {
    bench::PlaySession session(bench::caveWorld(20000, 200), int(state.range(0)), int(state.range(1)));
    session.game->rebuildShipFrame();
    double total = 0;
    for (auto _ : state) {
        total += bench::timeNs([&] {
            session.game->draw();
            glFinish();
        });
    }
    reportBudgetShare(state, total);
}
BENCHMARK(BM_DrawPasses_20000Walls)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

void BM_Frame_20000Walls(benchmark::State& state) {
    bench::PlaySession session(bench::caveWorld(20000, 200), int(state.range(0)), int(state.range(1)));
    session.game->godMode = true; // keep flying: a crash would end every update early
    double total = 0;
    for (auto _ : state)
        total += bench::timeNs([&] { session.frame(); });
    OrvaGame::godMode = false;
    reportBudgetShare(state, total);
}
BENCHMARK(BM_Frame_20000Walls)->Apply(windowSizes)->Unit(benchmark::kMillisecond);

// One level of the shipped data set, started as the main menu starts it.
void frameOfShippedLevel(benchmark::State& state, const morlin::WorldCatalog& shipped, const std::string& tag) {
    morlin::WorldCatalog world = shipped;
    world.startLevel = tag;
    if (morlin::Level* level = world.findLevel(tag))
        world.startPosition = Vec2(level->areaTopLeft.x + 100, level->areaTopLeft.y + 100);
    bench::PlaySession session(world, int(state.range(0)), int(state.range(1)));
    OrvaGame::godMode = true;
    double total = 0;
    for (auto _ : state)
        total += bench::timeNs([&] { session.frame(); });
    OrvaGame::godMode = false;
    reportBudgetShare(state, total);
}

// With ORVA_BENCH_FRAMES=N set, every shipped level also runs exactly N
// frames at 1920 x 1080, so that an instruction count (valgrind's callgrind,
// collecting in bench::PlaySession::frame) can be compared between builds:
// on a shared machine the wall time of one build drifts by more than the
// changes measured.
int fixedFrameCount() {
    const char* frames = std::getenv("ORVA_BENCH_FRAMES");
    return frames ? std::max(std::atoi(frames), 0) : 0;
}

// Loads the shipped world from the repository's data/ and registers one
// frame benchmark per level; none when nothing is shipped.
bool registerShippedLevels() {
    static morlin::WorldCatalog shipped;
    std::string data = bench::repositoryDir() + "/data/";
    if (listFolder(data + "levels").empty() && !fileExists(data + "WORKING.qzb"))
        return false;
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(bench::repositoryDir().c_str()) != 0)
        return false;
    shipped.loadWorld();
    if (chdir(here) != 0)
        return false;
    for (const morlin::Level& level : shipped.levels) {
        std::string name = "BM_Frame_Shipped/" + level.tag + "/" + std::to_string(level.frame.walls.size()) + "walls";
        benchmark::RegisterBenchmark(name.c_str(), frameOfShippedLevel, std::cref(shipped), level.tag)
            ->Apply(windowSizes)
            ->Unit(benchmark::kMillisecond);
        if (fixedFrameCount() > 0)
            benchmark::RegisterBenchmark((name + "/fixed").c_str(), frameOfShippedLevel, std::cref(shipped), level.tag)
                ->Args({1920, 1080})
                ->ArgNames({"w", "h"})
                ->Iterations(fixedFrameCount())
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}
[[maybe_unused]] const bool shippedLevelsRegistered = registerShippedLevels();

} // namespace
