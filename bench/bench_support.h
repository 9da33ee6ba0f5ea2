// What every benchmark of the play state needs: a window with a GL context
// (under Xvfb with Mesa's software renderer when run by tools/orva.sh bench),
// the manual clock, and a play state started on a given world.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "orva_game.h"
#include "world_catalog.h"

namespace bench {

// Opens the window once, switches to the manual clock and fed input, loads
// the light picture the renderer selects.
void openBenchWindow();

// The repository's top folder, which holds data/.
std::string repositoryDir();

// A play state on its own shared world, entered as the main menu enters it:
// with the restart flag set, so it copies the world and sets up the scripts.
// The window takes the given size for the session's life.
struct PlaySession {
    explicit PlaySession(morlin::WorldCatalog world, int windowWidth = 640, int windowHeight = 480);
    ~PlaySession();
    morlin::WorldCatalog shared;
    std::unique_ptr<OrvaGame> game;
    morlin::Level& level() { return game->world.currentLevel(); }
    void frame();              // 17 ms on the clock, update, clear, draw, glFinish
};

// Wall-clock nanoseconds spent in a callable (the software renderer draws
// on threads of its own, so frames are timed this way).
template <class F>
double timeNs(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

// Nanoseconds of this thread's CPU time spent in a callable: for benchmarks
// that time two variants alternately and report their ratio, on a machine
// shared with other work, where wall time also counts the waits.
double threadCpuNs();
template <class F>
double cpuNs(F&& work) {
    double start = threadCpuNs();
    work();
    return threadCpuNs() - start;
}

} // namespace bench
