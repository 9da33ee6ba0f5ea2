// Crash tests on the 20,000-wall level with 200 actors: the all-pairs
// reference against the play state's grid and actor box test, each alone and
// both alternately in one benchmark that reports their ratio.
#include <benchmark/benchmark.h>

#include <vector>

#include "all_pairs_crash_test.h"
#include "bench_support.h"
#include "synthetic_world.h"

namespace {

constexpr int kWalls = 20000;
constexpr int kActors = 200;
constexpr int kPlaces = 256;

struct CrashScene {
    bench::PlaySession session{bench::caveWorld(kWalls, kActors)};
    std::vector<Vec2> places = bench::shipPositions(kWalls, kPlaces);

    CrashScene() { session.game->rebuildShipFrame(); }

    void placeShip(size_t i) { session.game->shipPos = places[i % places.size()]; }
    bool allPairs() {
        OrvaGame& game = *session.game;
        return morlin::allPairsCrashTests(game.shipFrame, game.shipPos, session.level(), OrvaGame::godMode);
    }
    bool grid() { return session.game->crashTests(); }
};

void BM_CrashTests_AllPairs(benchmark::State& state) {
    CrashScene scene;
    size_t i = 0;
    for (auto _ : state) {
        scene.placeShip(i++);
        benchmark::DoNotOptimize(scene.allPairs());
    }
}
BENCHMARK(BM_CrashTests_AllPairs)->Unit(benchmark::kMicrosecond);

void BM_CrashTests_Grid(benchmark::State& state) {
    CrashScene scene;
    size_t i = 0;
    for (auto _ : state) {
        scene.placeShip(i++);
        benchmark::DoNotOptimize(scene.grid());
    }
    state.counters["grid_rebuilds"] = double(scene.session.game->levelGrid.rebuildCount());
}
BENCHMARK(BM_CrashTests_Grid)->Unit(benchmark::kMicrosecond);

// One iteration: the same ship place tested both ways; the verdicts must
// agree. speedup = all-pairs / grid thread CPU time over the whole run.
void BM_CrashTests_Speedup(benchmark::State& state) {
    CrashScene scene;
    double allPairsNs = 0, gridNs = 0;
    size_t i = 0, crashes = 0;
    for (auto _ : state) {
        scene.placeShip(i++);
        bool expected = false, verdict = false;
        allPairsNs += bench::cpuNs([&] { expected = scene.allPairs(); });
        gridNs += bench::cpuNs([&] { verdict = scene.grid(); });
        if (expected != verdict) {
            state.SkipWithError("the grid and all-pairs verdicts differ");
            break;
        }
        crashes += verdict;
    }
    state.counters["speedup"] = allPairsNs / gridNs;
    state.counters["crash_share"] = double(crashes) / double(i);
}
BENCHMARK(BM_CrashTests_Speedup)->Unit(benchmark::kMicrosecond);

} // namespace
