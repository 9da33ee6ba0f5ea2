// The run's clock: each level's time from entering it to leaving it by a
// teleport or the end, the world's total, the beacons' split times and the
// ghost's track, all in flight steps of 16.66 ms counted on a clock of their
// own that runs whenever the game runs (crashes and teleports cost time, a
// pause does not). Finished levels and runs that beat the kept best times
// replace them in the best-times file at once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "best_times.h"
#include "ghost_track.h"

// Milliseconds of one flight step.
constexpr float kFlightStepMs = 16.66f;

// The catch-up rule of the fixed-step clocks, the flight's and the run's: a
// step is due at `now` as soon as it has begun since `clock`, beyond the
// `done` already taken; more than 20 steps behind (a stall), the backlog
// drops to five. Counts the steps due into `done` and returns them.
int32_t takeDueSteps(uint32_t now, uint32_t clock, int32_t& done);
// A clock entered again after a pause: exactly one step is due at `now`.
void resumeStepClock(uint32_t now, uint32_t& clock, int32_t& done);

// One level of the run.
struct RunLevel {
    morlin::LevelTime time;
    bool finished = false;   // left by a teleport or the end (not by a crash's return to an earlier level)
    bool newBest = false;    // and faster than the best kept before
};

struct RunTimer {
    // The world whose times are kept (its menu choice's start level); "" for
    // a run whose times are not kept, such as one started in the editors.
    std::string world;
    bool running = false;
    uint32_t startTicks = 0;               // when the run began (a world chosen, or play from the editors)
    int deaths = 0;                        // crashes since the run began
    std::vector<RunLevel> levels;          // in the order flown; the current one last
    int32_t totalSteps = 0;
    bool newWorldBest = false;
    morlin::BestTimes best;                // the kept times, updated as levels finish
    morlin::GhostRecorder recorder;        // the current level's track
    std::vector<morlin::GhostSample> ghost; // the best run of the current level
    bool splitShown = false;               // a beacon with a kept split was passed in this level
    int32_t splitDifference = 0;           // steps behind (> 0) or ahead (< 0) of the best there

    // The clock, on the flight's rules (takeDueSteps), and one step on the
    // first frame after a pause.
    uint32_t clock = 0;
    int32_t clockSteps = 0;
    bool resumed = false;

    // A new run in `level`, with the kept times read from the file.
    void start(const std::string& world, const std::string& level, uint32_t now);
    int32_t stepsDue(uint32_t now);
    // One step of the current level, with the ship as it is.
    void step(const morlin::GhostSample& ship);
    // The current level changed to `tag`; `byTeleport` says whether the last
    // one was finished.
    void enterLevel(const std::string& tag, bool byTeleport);
    void passBeacon(int32_t receiver);
    void finish();                         // the end of the demo
    void toggleGhost();                    // and remember the choice

    RunLevel& current() { return levels.back(); }
    int32_t levelSteps() const { return levels.empty() ? 0 : levels.back().time.steps; }
    // The kept best of the current level in steps, -1 when there is none.
    int32_t levelBest() const;
    // The ghost's sample for the step just counted, null when there is none
    // or the ghost is off.
    const morlin::GhostSample* ghostNow() const;

private:
    void finishLevel();
    void keep();                           // writes the kept times when this run keeps them
};
