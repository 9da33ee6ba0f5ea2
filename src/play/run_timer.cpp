/*
 * Keeps one run's times: start() resets everything and opens the first level, stepsDue() turns the
 * wall clock into fixed flight steps, step() counts each step into the current level and the total
 * and records the ghost's track, and enterLevel(), passBeacon() and finish() close levels and
 * offer their times and ghost to the kept best times. An empty world name keeps times but never
 * saves them.
 */
#include "run_timer.h"

void RunTimer::start(const std::string& world_, const std::string& level, uint32_t now) {
    *this = RunTimer();
    world = world_;
    running = true;
    startTicks = now;
    best = morlin::loadBestTimes();
    clock = now;
    enterLevel(level, false);
}

int32_t takeDueSteps(uint32_t now, uint32_t clock, int32_t& done) {
    const double due = static_cast<double>(now - clock) / kFlightStepMs;
    // More than 20 steps behind, only the last five or so are flown: done 0 and due 100.4 give
    // done 95 and 6 steps, not 101.
    if (due - done > 20)
        done = static_cast<int32_t>(due - 5);
    int32_t steps = 0;
    // A partly elapsed step counts as due: due 2.4 with done 0 gives 3 steps and leaves done at 3.
    for (; due > done; done++)
        steps++;
    return steps;
}

void resumeStepClock(uint32_t now, uint32_t& clock, int32_t& done) {
    // The clock goes one step back and done to 0, so the next takeDueSteps flies exactly one step:
    // the cast makes the elapsed time slightly under one step, and any due above 0 flies one.
    clock = now - static_cast<uint32_t>(kFlightStepMs);
    done = 0;
}

int32_t RunTimer::stepsDue(uint32_t now) {
    if (resumed) {
        resumed = false;
        resumeStepClock(now, clock, clockSteps);
    }
    return takeDueSteps(now, clock, clockSteps);
}

void RunTimer::step(const morlin::GhostSample& ship) {
    if (!running || levels.empty())
        return;
    current().time.steps++;
    totalSteps++;
    recorder.add(ship);
}

void RunTimer::enterLevel(const std::string& tag, bool byTeleport) {
    // Only a teleport closes the level before; the first level of a run has none.
    if (!levels.empty() && byTeleport)
        finishLevel();
    RunLevel level;
    level.time.level = tag;
    levels.push_back(level);
    recorder.clear();
    splitShown = false;
    const morlin::LevelTime* kept = best.level(tag);
    ghost = kept ? morlin::decodeGhost(kept->ghost, kept->ghostSteps) : std::vector<morlin::GhostSample>();
}

// Only the first pass of a beacon in a level counts, as a crash brings the
// ship back to it.
void RunTimer::passBeacon(int32_t receiver) {
    if (!running || levels.empty() || current().time.beacon(receiver))
        return;
    morlin::BeaconSplit split;
    split.receiver = receiver;
    split.steps = current().time.steps;
    current().time.beacons.push_back(split);
    const morlin::LevelTime* kept = best.level(current().time.level);
    const morlin::BeaconSplit* keptSplit = kept ? kept->beacon(receiver) : nullptr;
    if (keptSplit) {
        splitShown = true;
        splitDifference = split.steps - keptSplit->steps;
    }
}

void RunTimer::finishLevel() {
    RunLevel& level = current();
    level.finished = true;
    level.time.ghostSteps = recorder.count();
    level.time.ghost = recorder.bytes();
    if (!world.empty() && best.offerLevel(level.time)) {
        level.newBest = true;
        keep();
    }
    // Cleared only after offerLevel has seen the ghost bytes.
    level.time.ghost.clear();  // kept in `best` when it was the best; not needed here
}

void RunTimer::finish() {
    if (!running)
        return;
    running = false;
    if (levels.empty())
        return;
    finishLevel();
    if (!world.empty() && best.offerWorld(world, totalSteps)) {
        newWorldBest = true;
        keep();
    }
}

void RunTimer::toggleGhost() {
    best.ghostShown = !best.ghostShown;
    morlin::saveBestTimes(best);
}

int32_t RunTimer::levelBest() const {
    const morlin::LevelTime* kept = levels.empty() ? nullptr : best.level(levels.back().time.level);
    // -1 when the level has no kept time.
    return kept ? kept->steps : -1;
}

const morlin::GhostSample* RunTimer::ghostNow() const {
    // Sample k of the ghost is shown after step k + 1 of the level; past the ghost's end it is
    // hidden.
    const int32_t at = levelSteps() - 1;
    if (!best.ghostShown || at < 0 || at >= static_cast<int32_t>(ghost.size()))
        return nullptr;
    return &ghost[static_cast<size_t>(at)];
}

void RunTimer::keep() {
    if (!world.empty())
        morlin::saveBestTimes(best);
}
