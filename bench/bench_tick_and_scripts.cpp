// The world tick on the 20,000-wall level, and the script pass of 1,000
// scripted actors against a pure Lua loop calling the same 1,000 update
// functions with the same tables, and against a Lua loop that finds each
// function and table by name as the pass must.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "bx_clock.h"
#include "script_names.h"
#include "synthetic_world.h"

namespace {

void BM_WorldTick_20000Walls_200Actors(benchmark::State& state) {
    bench::PlaySession session(bench::caveWorld(20000, 200));
    for (auto _ : state) {
        advanceManualTicks(17);
        session.game->world.tick(false);
    }
}
BENCHMARK(BM_WorldTick_20000Walls_200Actors)->Unit(benchmark::kMicrosecond);

struct ScriptScene {
    bench::PlaySession session{bench::scriptedWorld(1000)};

    // Lua arrays of every actor's update function and table, and the loop
    // that calls them: the least a script pass can cost. Then the names of
    // every actor's model table and own table, and a loop that looks up the
    // model table, its update and the actor's table by name before each
    // call: what the pass must do at the least, since scripts may replace
    // any of the three between two calls.
    ScriptScene() {
        ScriptHost& host = session.game->scripts->host;
        std::string fill = "bench_fns, bench_selfs, bench_model_names, bench_actor_names = {}, {}, {}, {}\n";
        int k = 1;
        for (const morlin::Actor& actor : session.level().actors) {
            const std::string index = std::to_string(k);
            const std::string modelTable = actorTableName(actor.modelTag);
            const std::string actorTable = actorTableName(actor.tag);
            fill += "bench_fns[" + index + "] = " + modelTable + ".update\n";
            fill += "bench_selfs[" + index + "] = " + actorTable + "\n";
            fill += "bench_model_names[" + index + "] = '" + modelTable + "'\n";
            fill += "bench_actor_names[" + index + "] = '" + actorTable + "'\n";
            ++k;
        }
        fill += "function bench_pure_loop() local f, s = bench_fns, bench_selfs "
                "for i = 1, #f do f[i](s[i]) end end\n";
        fill += "function bench_lookup_loop() local g, m, a = _G, bench_model_names, bench_actor_names "
                "for i = 1, #m do g[m[i]].update(g[a[i]]) end end\n";
        host.runString(fill);
        host.clearStack();
    }
    void scriptPass() {
        session.game->scripts->frame(false);
        session.game->scripts->host.clearStack();
    }
    void pureLoop() {
        session.game->scripts->host.callGlobal("bench_pure_loop");
        session.game->scripts->host.clearStack();
    }
    void lookupLoop() {
        session.game->scripts->host.callGlobal("bench_lookup_loop");
        session.game->scripts->host.clearStack();
    }
};

void BM_ScriptPass_1000Actors(benchmark::State& state) {
    ScriptScene scene;
    for (auto _ : state)
        scene.scriptPass();
}
BENCHMARK(BM_ScriptPass_1000Actors)->Unit(benchmark::kMicrosecond);

void BM_PureLuaLoop_1000Functions(benchmark::State& state) {
    ScriptScene scene;
    for (auto _ : state)
        scene.pureLoop();
}
BENCHMARK(BM_PureLuaLoop_1000Functions)->Unit(benchmark::kMicrosecond);

// ratio = script pass time / pure Lua loop time, alternating in one run;
// lookup_floor = the same for the Lua loop that looks the three values up by
// name, the part of the ratio no pass that keeps those lookups can shed.
void BM_ScriptPass_Ratio(benchmark::State& state) {
    ScriptScene scene;
    double passNs = 0, loopNs = 0, lookupNs = 0;
    for (auto _ : state) {
        passNs += bench::cpuNs([&] { scene.scriptPass(); });
        loopNs += bench::cpuNs([&] { scene.pureLoop(); });
        lookupNs += bench::cpuNs([&] { scene.lookupLoop(); });
    }
    state.counters["ratio"] = passNs / loopNs;
    state.counters["lookup_floor"] = lookupNs / loopNs;
}
BENCHMARK(BM_ScriptPass_Ratio)->Unit(benchmark::kMicrosecond);

} // namespace
