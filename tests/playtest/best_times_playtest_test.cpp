// Best times and the ghost in the real game: earth caves' recorded route
// flown again and again in one copy of the shipped world. A slower run keeps
// the best, a faster one replaces it, and the ghost of the best run is drawn
// where that run was, step by step, without changing the flight.
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "best_times.h"
#include "world_catalog.h"
#include "orva_test.h"
#include "playtest_runner.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> routeLines() {
    std::istringstream text(readWholeFile(std::string(ORVA_SOURCE_DIR) + "/tests/data/demo/earth.playtest"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The last cave's closing zone (the golden ring's), read from the shipped world.
bxRectangle lastCaveEnd() {
    const fs::path previous = fs::current_path();
    fs::current_path(ORVA_SOURCE_DIR);
    morlin::WorldCatalog world;
    EXPECT_TRUE(world.loadFileSet());
    fs::current_path(previous);
    const morlin::Level* level = world.findLevel("earth_caves_03");
    if (level)
        for (const morlin::EventZone& zone : level->events)
            if (zone.tag == "earth_caves_03_end")
                return zone.bounds;
    ADD_FAILURE() << "earth_caves_03 has no zone earth_caves_03_end";
    return bxRectangle();
}

// The keys the route holds during each frame of its frame commands.
std::vector<std::set<std::string>> keysHeldEachFrame(const std::vector<std::string>& lines) {
    std::vector<std::set<std::string>> frames;
    std::set<std::string> held;
    for (const std::string& line : lines) {
        if (line.rfind("down ", 0) == 0)
            held.insert(line.substr(5));
        else if (line.rfind("up ", 0) == 0)
            held.erase(line.substr(3));
        else if (line.rfind("frames ", 0) == 0)
            frames.insert(frames.end(), static_cast<size_t>(std::stoi(line.substr(7))), held);
    }
    return frames;
}

// `lines` with `inserted` placed after the first `frame` frames of its frame
// commands, splitting the command that runs across that point.
std::vector<std::string> insertedAfterFrames(const std::vector<std::string>& lines, int frame,
                                             const std::vector<std::string>& inserted) {
    std::vector<std::string> result;
    int frames = 0;
    bool done = false;
    for (const std::string& line : lines) {
        const int count = line.rfind("frames ", 0) == 0 ? std::stoi(line.substr(7)) : 0;
        if (!done && count > 0 && frames + count >= frame) {
            const int before = frame - frames;
            if (before > 0)
                result.push_back("frames " + std::to_string(before));
            result.insert(result.end(), inserted.begin(), inserted.end());
            if (count > before)
                result.push_back("frames " + std::to_string(count - before));
            done = true;
        } else {
            result.push_back(line);
        }
        frames += count;
    }
    EXPECT_TRUE(done) << "the route has fewer than " << frame << " frames";
    return result;
}

// The route slowed by a short push against the ship's motion as it flies
// towards the last cave's golden ring: the same levels before it, a slower
// last one. `trace` is the route flown with a state line after each frame
// (tracedRoute; line k follows the (k + 1)th frame of the frame commands).
// The push goes where the ship's nose lies within 45 degrees of its path,
// or of its reverse, so that the down or the up key slows it: at the last
// such frame between 200 and 23 frames before the ring, where the route
// does not hold that key itself.
std::string slowerRoute(const PlaytestRun& trace) {
    const bxRectangle ring = lastCaveEnd();
    size_t reached = 0;
    for (; reached < trace.states.size(); reached++) {
        const float x = trace.number(reached, "x"), y = trace.number(reached, "y");
        if (trace.states[reached].at("level") == "earth_caves_03" && x >= ring.x && x <= ring.x + ring.w &&
            y >= ring.y && y <= ring.y + ring.h)
            break;
    }
    EXPECT_LT(reached, trace.states.size()) << "the route never reaches the golden ring";
    const std::vector<std::string> lines = routeLines();
    const std::vector<std::set<std::string>> held = keysHeldEachFrame(lines);
    const int pushFrames = 8;
    for (size_t k = reached - 23; k + 200 > reached && k + pushFrames < held.size(); k--) {
        const float vx = trace.number(k + 1, "x") - trace.number(k, "x");
        const float vy = trace.number(k + 1, "y") - trace.number(k, "y");
        const float nose = trace.number(k, "rot") * 0.017453292f;
        const float along = (vx * std::cos(nose) + vy * std::sin(nose)) / std::max(1e-6f, std::hypot(vx, vy));
        const std::string key = along > 0 ? "down" : "up";
        bool free = std::fabs(along) >= 0.7f;
        for (size_t f = k + 1; free && f <= k + pushFrames; f++)
            free = held[f].count(key) == 0;
        if (free)
            return joined(insertedAfterFrames(lines, static_cast<int>(k) + 1,
                                              {"down " + key, "frames " + std::to_string(pushFrames), "up " + key}));
    }
    ADD_FAILURE() << "no frame before the golden ring where a push would slow the ship";
    return joined(lines);
}

// The route's frame commands cut into single frames with a state line after
// each, so that the output follows the ship step by step.
std::string tracedRoute() {
    std::string text;
    for (const std::string& line : routeLines()) {
        if (line.rfind("frames ", 0) == 0 && line.find("expect") == std::string::npos) {
            for (int k = std::stoi(line.substr(7)); k > 0; k--)
                text += "frames 1\nstate\n";
        } else {
            text += line + "\n";
        }
    }
    return text;
}

// A picture's pixels, RGB, rows top down.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
};

Picture loadPicture(const std::string& path) {
    Picture picture;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface)
        return picture;
    picture.w = surface->w;
    picture.h = surface->h;
    SDL_LockSurface(surface);
    const int bpp = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; y++)
        for (int x = 0; x < surface->w; x++) {
            const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp;
            uint32_t value = 0;
            for (int b = 0; b < bpp; b++)
                value |= static_cast<uint32_t>(p[b]) << (8 * b);
            uint8_t r, g, bl;
            SDL_GetRGB(value, surface->format, &r, &g, &bl);
            picture.rgb.insert(picture.rgb.end(), {r, g, bl});
        }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return picture;
}

// The box of the pixels where two pictures differ; w = 0 when they agree.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    int w() const { return x1 < x0 ? 0 : x1 - x0 + 1; }
    float cx() const { return (x0 + x1) / 2.0f; }
    float cy() const { return (y0 + y1) / 2.0f; }
};

Box difference(const Picture& a, const Picture& b) {
    Box box;
    if (a.w != b.w || a.h != b.h)
        return box;
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++)
            for (int c = 0; c < 3; c++) {
                const size_t i = static_cast<size_t>((y * a.w + x) * 3 + c);
                if (std::abs(a.rgb[i] - b.rgb[i]) > 24) {
                    box.x0 = std::min(box.x0, x);
                    box.y0 = std::min(box.y0, y);
                    box.x1 = std::max(box.x1, x);
                    box.y1 = std::max(box.y1, y);
                }
            }
    return box;
}

class BestTimesPlaytest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeScratchFolder();
        ASSERT_FALSE(folder.empty());
        fs::copy(std::string(ORVA_SOURCE_DIR) + "/data", folder + "/data", fs::copy_options::recursive);
        fs::remove(folder + "/data/" + morlin::BEST_TIMES_FILE);
    }
    void TearDown() override { fs::remove_all(folder); }

    PlaytestRun fly(const std::string& script) { return runPlaytestIn(script, folder, ""); }

    morlin::BestTimes kept() {
        const fs::path previous = fs::current_path();
        fs::current_path(folder);
        morlin::BestTimes times = morlin::loadBestTimes();
        fs::current_path(previous);
        return times;
    }

    std::string folder;
};

} // namespace

TEST_F(BestTimesPlaytest, ASlowerRunKeepsTheBestAndAFasterOneReplacesIt) {
    // Where the recorded route reaches the golden ring; the times this
    // flight keeps are dropped again.
    PlaytestRun recorded = fly(tracedRoute());
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    fs::remove(folder + "/data/" + morlin::BEST_TIMES_FILE);
    const std::string slower = slowerRoute(recorded) + "state\n";

    PlaytestRun first = fly(slower);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.states.back()["state"], "BUY_ORVA");
    const morlin::BestTimes afterFirst = kept();
    ASSERT_NE(afterFirst.world("earth_caves_01"), nullptr) << "the first run's times are stored";
    const int32_t slowTotal = afterFirst.world("earth_caves_01")->steps;
    EXPECT_EQ(first.states.back()["time"], first.states.back()["best"]) << "its last level's time is the best";
    for (const char* level : {"earth_caves_01", "earth_caves_02", "earth_caves_03"}) {
        ASSERT_NE(afterFirst.level(level), nullptr) << level;
        EXPECT_GT(afterFirst.level(level)->ghostSteps, 0) << level;
    }

    // The recorded route: faster, it replaces the best, and its trace says
    // at every step how far into its level it is.
    PlaytestRun faster = fly(tracedRoute());
    ASSERT_EQ(faster.status, 0) << faster.err;
    ASSERT_EQ(faster.states.back()["state"], "BUY_ORVA");
    const morlin::BestTimes afterFaster = kept();
    const int32_t fastTotal = afterFaster.world("earth_caves_01")->steps;
    EXPECT_LT(fastTotal, slowTotal);
    EXPECT_LT(afterFaster.level("earth_caves_03")->steps, afterFirst.level("earth_caves_03")->steps);
    EXPECT_EQ(afterFaster.level("earth_caves_01")->steps, afterFirst.level("earth_caves_01")->steps);
    // Before the last level the first run was the best to beat, and it was
    // level with it.
    const size_t lastLevel = faster.firstState("level", "earth_caves_03");
    ASSERT_GT(lastLevel, 0u);
    EXPECT_EQ(faster.states[lastLevel]["best"], std::to_string(afterFirst.level("earth_caves_03")->steps));

    // Slower again: the best stays, and the state line shows the time behind it.
    PlaytestRun again = fly(slower);
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.states.back()["state"], "BUY_ORVA");
    EXPECT_EQ(kept().world("earth_caves_01")->steps, fastTotal);
    EXPECT_EQ(again.states.back()["best"], std::to_string(afterFaster.level("earth_caves_03")->steps));
    EXPECT_GT(std::stoi(again.states.back()["time"]), std::stoi(again.states.back()["best"]));

    // The route flown late by 25 frames, once with the ghost and once after G
    // hid it: the flights agree state by state, and the two pictures differ
    // only where the best run was at the same step of the level.
    std::vector<std::string> late = routeLines();
    const size_t start = static_cast<size_t>(std::find(late.begin(), late.end(), "tap 1") - late.begin());
    ASSERT_LT(start, late.size());
    late.insert(late.begin() + long(start) + 1, "frames 24");
    std::string withGhost, withoutGhost;
    std::vector<size_t> shotStates;  // the state line printed just before each shot
    size_t states = 0;
    int frames = 0;
    for (size_t i = 0; i < late.size() && shotStates.size() < 2; i++) {
        const std::string& line = late[i];
        withGhost += line + "\n";
        withoutGhost += (line == "frames 24" ? std::string("tap g\nframes 23") : line) + "\n";
        if (line.rfind("frames ", 0) != 0)
            continue;
        frames += std::stoi(line.substr(7));
        withGhost += "state\n";
        withoutGhost += "state\n";
        states++;
        if (frames >= (shotStates.empty() ? 200 : 360)) {
            const std::string name = std::to_string(shotStates.size()) + ".png\n";
            withGhost += "shot " + folder + "/ghost" + name;
            withoutGhost += "shot " + folder + "/plain" + name;
            shotStates.push_back(states - 1);
        }
    }
    ASSERT_EQ(shotStates.size(), 2u);
    PlaytestRun shown = fly(withGhost);
    PlaytestRun hidden = fly(withoutGhost);
    ASSERT_EQ(shown.status, 0) << shown.err;
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    EXPECT_EQ(shown.out, hidden.out) << "the ghost changed the flight";
    EXPECT_FALSE(kept().ghostShown) << "the choice is remembered";

    for (size_t k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        ASSERT_LT(shotStates[k], shown.states.size());
        std::map<std::string, std::string>& ship = shown.states[shotStates[k]];
        ASSERT_EQ(ship["level"], "earth_caves_01");
        const int time = std::stoi(ship["time"]);
        // The best run's place once its level time reached this one: the
        // ghost's sample for the step just counted.
        size_t best = 0;
        while (best < faster.states.size() && !(faster.states[best]["level"] == "earth_caves_01" &&
                                                 std::stoi(faster.states[best]["time"]) >= time))
            best++;
        ASSERT_LT(best, faster.states.size());
        const float cameraX = std::stof(ship["x"]) - std::stof(ship["sx"]);
        const float cameraY = std::stof(ship["y"]) - std::stof(ship["sy"]);
        const float ghostX = std::stof(faster.states[best]["x"]) - cameraX;
        const float ghostY = std::stof(faster.states[best]["y"]) - cameraY;
        const Box ghost = difference(loadPicture(folder + "/ghost" + std::to_string(k) + ".png"),
                                     loadPicture(folder + "/plain" + std::to_string(k) + ".png"));
        ASSERT_GT(ghost.w(), 0) << "no ghost drawn";
        // The ship's picture reaches about 15 pixels from its centre; its
        // exhaust line 17.
        EXPECT_LT(ghost.w(), 40);
        EXPECT_NEAR(ghost.cx(), ghostX, 10) << "ghost at " << ghostX << ", " << ghostY;
        EXPECT_NEAR(ghost.cy(), ghostY, 10) << "ghost at " << ghostX << ", " << ghostY;
        EXPECT_GT(std::hypot(ghostX - std::stof(ship["sx"]), ghostY - std::stof(ship["sy"])), 5)
            << "the ghost should be ahead of the late ship";
    }
}

// The pause menu stands open for 300 frames; the level's time goes on as if
// it had not (a frame or two for opening and closing it).
TEST(BestTimesInPlay, PausingAddsNothingToTheTime) {
    PlaytestRun run = runPlaytest("frames 100\nstate\ntap escape\nframes 300\ntap return\nframes 60\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[1]["overlay"], "none");
    const int paused = std::stoi(run.states[1]["time"]) - std::stoi(run.states[0]["time"]);
    EXPECT_GE(paused, 60);
    EXPECT_LE(paused, 64);
}

// A times file the game cannot read is moved to data/unreadable/ as it was,
// and the game starts without times.
TEST(BestTimesInPlay, ADamagedTimesFileIsKeptAsideAndTheGameStarts) {
    ScratchWorkingFolder folder(false);
    fs::copy(testDataPath("playtest/caves"), folder.path, fs::copy_options::recursive);
    const std::string damaged = "\x01\x01garbage where times were";
    std::ofstream(folder.path + "/data/" + morlin::BEST_TIMES_FILE, std::ios::binary) << damaged;
    PlaytestRun run = runPlaytestIn("frames 5\nstate\n", folder.path, "--game");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.states.back()["state"], "GAME");
    EXPECT_EQ(run.states.back()["best"], "-");
    EXPECT_EQ(readWholeFile(folder.path + "/data/unreadable/" + morlin::BEST_TIMES_FILE), damaged);
    EXPECT_FALSE(fs::exists(folder.path + "/data/" + morlin::BEST_TIMES_FILE));
    EXPECT_NE(run.err.find("kept as data/unreadable/BEST_TIMES.qzr"), std::string::npos) << run.err;
}
