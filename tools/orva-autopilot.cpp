// orva-autopilot: flies the ship along a route in the real game, frame by
// frame on the playtest driver's virtual clock, and writes the keys it
// pressed as an orva-playtest script. Every line it writes is also the line
// it ran, so the script replays the same flight.
//
//   orva-autopilot [-C DIR] [--shots PREFIX] [--trace] MENU_KEY ROUTE SCRIPT_OUT
//
// ROUTE (written by orva-worldgen) lists per level the points to fly through:
// "level TAG", then "point X Y SPEED HOLD" lines. The pilot starts at the main
// menu, chooses MENU_KEY, follows the points of whichever level it is in,
// waits out teleports, and stops at the end-of-demo screen. With --shots it
// also saves PREFIX_<level>.png a little after arriving in each level (the
// shots are left out of the script). Exit status 0 when it reached the end
// without a crash.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orva_game.h"
#include "orva_startup.h"
#include "playtest_driver.h"

namespace {

const double PI = 3.14159265358979;

struct Waypoint {
    double x, y, speed;
    int hold;
};

using Route = std::map<std::string, std::vector<Waypoint>>;

bool readRoute(const std::string& path, Route& route) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line, level;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "level") {
            words >> level;
        } else if (verb == "point") {
            Waypoint w{};
            words >> w.x >> w.y >> w.speed >> w.hold;
            route[level].push_back(w);
        }
    }
    return true;
}

double wrapDegrees(double a) {
    while (a > 180)
        a -= 360;
    while (a < -180)
        a += 360;
    return a;
}

// Runs script lines on the driver and keeps them for the script file.
class Recorder {
public:
    explicit Recorder(PlaytestDriver& driver) : driver(driver) {}

    bool command(const std::string& line) {
        flushFrames();
        return execute(line, true);
    }
    // Runs without recording (shots, which do not change the game).
    bool silent(const std::string& line) {
        flushFrames();
        return execute(line, false);
    }
    void frame() {
        driver.runFrames(1);
        pendingFrames++;
    }
    void hold(const char* key, bool down) {
        bool& held = keys[key];
        if (held != down) {
            held = down;
            command(std::string(down ? "down " : "up ") + key);
        }
    }
    void flushFrames() {
        if (pendingFrames)
            lines.push_back("frames " + std::to_string(pendingFrames));
        pendingFrames = 0;
    }
    std::vector<std::string> lines;

private:
    bool execute(const std::string& line, bool record) {
        std::vector<PlaytestCommand> parsed;
        std::string error;
        if (!parsePlaytestScript(line + "\n", parsed, error)) {
            std::fprintf(stderr, "orva-autopilot: %s: %s\n", line.c_str(), error.c_str());
            return false;
        }
        if (record)
            lines.push_back(line);
        return driver.run(parsed, stdout, stderr) == PLAYTEST_PASSED;
    }
    PlaytestDriver& driver;
    std::map<std::string, bool> keys;
    int pendingFrames = 0;
};

// Steers toward the current waypoint: a wanted velocity toward it, the
// acceleration that closes the gap (with gravity, gravity points and friction
// taken off), the heading of that acceleration, and thrust when pointed there.
class Pilot {
public:
    Pilot(Recorder& rec, const Route& route) : rec(rec), route(route) {}

    void step(OrvaGame& game) {
        const morlin::Level& level = game.world.currentLevel();
        if (level.tag != levelTag)
            enterLevel(level.tag, game);
        if (game.teleportPhase != 0 || !game.alive || points == nullptr || points->empty()) {
            release();
            return;
        }
        double px = game.physicsPos.x, py = game.physicsPos.y;
        double vx = game.shipVel.x, vy = game.shipVel.y;
        advance(px, py);
        const Waypoint& w = (*points)[index];
        if (trace && ++traceCount % 120 == 0)
            std::fprintf(stderr, "%s point %zu/%zu at (%.0f, %.0f) ship (%.0f, %.0f) vel (%.2f, %.2f) fuel %.2f\n",
                         levelTag.c_str(), index, points->size(), w.x, w.y, px, py, vx, vy, game.fuel);
        double dx = w.x - px, dy = w.y - py, dist = std::sqrt(dx * dx + dy * dy);
        bool holding = w.hold > 0 && dist < 30 && heldFrames < w.hold;
        if (holding)
            heldFrames++;
        // Slow down before a hold and before the last point.
        double speed = w.speed;
        double brakeDistance = distanceToStop(px, py);
        speed = std::min(speed, std::sqrt(2 * 0.0035 * brakeDistance) + 0.05);
        if (holding)
            speed = 0;
        double wx = dist > 1 ? dx / dist * speed : 0, wy = dist > 1 ? dy / dist * speed : 0;
        double ax = (wx - vx) * 0.06, ay = (wy - vy) * 0.06;
        if (level.gravity) {
            ax -= game.gravity.x;
            ay -= game.gravity.y;
        }
        if (level.friction) {
            ax += vx * (1 - game.friction);
            ay += vy * (1 - game.friction);
        }
        for (const Vec2& g : level.gravPoints) {
            double gx = px - g.x, gy = py - g.y, d = std::sqrt(gx * gx + gy * gy);
            if (d > 1) {
                double k = 0.05 / d;
                ax += gx / d * k;
                ay += gy / d * k;
            }
        }
        double need = std::sqrt(ax * ax + ay * ay);
        double want = std::atan2(ay, ax) * 180 / PI;
        double err = wrapDegrees(want - game.shipRot);
        // Turn toward the wanted heading, braking the spin in time.
        double spinWanted = (err > 0 ? 1 : -1) * std::min(3.5, std::sqrt(2 * game.turnSpeed * std::fabs(err) * 0.6));
        if (need < 0.0008)
            spinWanted = 0;
        bool right = game.shipSpin < spinWanted - 0.03;
        bool left = game.shipSpin > spinWanted + 0.03;
        bool up = std::fabs(err) < 28 && need > 0.0015;
        bool down = std::fabs(err) > 155 && need > 0.003;
        rec.hold("right", right);
        rec.hold("left", left);
        rec.hold("up", up);
        rec.hold("down", down);
    }

    void release() {
        rec.hold("right", false);
        rec.hold("left", false);
        rec.hold("up", false);
        rec.hold("down", false);
    }

    std::string levelTag;
    std::vector<std::string> levelsSeen;
    bool trace = false;                 // a progress line every two seconds

private:
    void enterLevel(const std::string& tag, OrvaGame& game) {
        levelTag = tag;
        levelsSeen.push_back(tag);
        auto found = route.find(tag);
        points = found == route.end() ? nullptr : &found->second;
        index = 0;
        heldFrames = 0;
        if (!points)
            return;
        // Start from the point nearest to the ship.
        double best = 1e18;
        for (size_t i = 0; i < points->size(); i++) {
            double dx = (*points)[i].x - game.physicsPos.x, dy = (*points)[i].y - game.physicsPos.y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                index = i;
            }
        }
    }

    // Moves on past points that are reached or already behind the ship.
    void advance(double px, double py) {
        while (index + 1 < points->size()) {
            const Waypoint& w = (*points)[index];
            const Waypoint& next = (*points)[index + 1];
            double dx = w.x - px, dy = w.y - py;
            bool reached = dx * dx + dy * dy < 26 * 26;
            bool passed = (px - w.x) * (next.x - w.x) + (py - w.y) * (next.y - w.y) > 0;
            if (w.hold > 0 && heldFrames < w.hold)
                return;
            if (!reached && !passed)
                return;
            index++;
            heldFrames = 0;
        }
    }

    // Along the route from the ship to the next hold or the route's end.
    double distanceToStop(double px, double py) const {
        double total = 0, x = px, y = py;
        for (size_t i = index; i < points->size(); i++) {
            const Waypoint& w = (*points)[i];
            total += std::sqrt((w.x - x) * (w.x - x) + (w.y - y) * (w.y - y));
            x = w.x;
            y = w.y;
            if (w.hold > 0 && (i > index || heldFrames < w.hold))
                return total;
        }
        return total;
    }

    Recorder& rec;
    const Route& route;
    const std::vector<Waypoint>* points = nullptr;
    size_t index = 0;
    int heldFrames = 0;
    int traceCount = 0;
};

int usage() {
    std::fputs("usage: orva-autopilot [-C DIR] [--shots PREFIX] [--trace] MENU_KEY ROUTE SCRIPT_OUT\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string directory, shots;
    bool trace = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "-C") == 0 && i + 1 < argc)
            directory = argv[++i];
        else if (std::strcmp(argv[i], "--trace") == 0)
            trace = true;
        else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc)
            shots = argv[++i];
        else
            args.push_back(argv[i]);
    }
    if (args.size() != 3)
        return usage();
    const std::string menuKey = args[0];
    Route route;
    if (!readRoute(args[1], route)) {
        std::fprintf(stderr, "orva-autopilot: cannot read %s\n", args[1].c_str());
        return 2;
    }
    char here[4096];
    std::string start = getcwd(here, sizeof here) ? here : ".";
    auto fromStart = [&](const std::string& path) { return path[0] == '/' ? path : start + "/" + path; };
    std::string outPath = fromStart(args[2]);
    if (!shots.empty())
        shots = fromStart(shots);
    if (!directory.empty() && chdir(directory.c_str()) != 0) {
        std::fprintf(stderr, "orva-autopilot: cannot enter %s\n", directory.c_str());
        return 2;
    }

    PlaytestDriver driver(orvaStartup);
    Recorder rec(driver);
    Pilot pilot(rec, route);
    pilot.trace = trace;
    rec.command("frames 30");
    rec.command("tap " + menuKey);
    const int frameLimit = 30000;
    int arrivedAt = -1;
    std::string shotLevel;
    bool crashed = false;
    while (driver.frameCount() < frameLimit) {
        OrvaGame* game = OrvaGame::instance();
        std::string state = driver.stateField("state");
        if (state == "BUY_ORVA")
            break;
        if (state == "GAME" && game) {
            pilot.step(*game);
            if (!shots.empty() && game->teleportPhase == 0 && shotLevel != pilot.levelTag) {
                if (arrivedAt < 0)
                    arrivedAt = driver.frameCount();
                if (driver.frameCount() - arrivedAt > 100) {
                    rec.silent("shot " + shots + "_" + pilot.levelTag + ".png");
                    shotLevel = pilot.levelTag;
                    arrivedAt = -1;
                }
            }
        }
        rec.frame();
        if (driver.deathCount() > 0 && !crashed) {
            crashed = true;
            std::fprintf(stderr, "orva-autopilot: crashed at frame %d: %s\n", driver.frameCount(),
                         driver.stateLine().c_str());
            if (!shots.empty())
                rec.silent("shot " + shots + "_crash.png");
            break;
        }
    }
    pilot.release();
    rec.command("frames 10");
    bool ended = driver.stateField("state") == "BUY_ORVA";
    rec.flushFrames();
    std::ofstream out(outPath);
    out << "# Flown by orva-autopilot (menu key " << menuKey << ") through";
    for (const std::string& level : pilot.levelsSeen)
        out << " " << level;
    out << ".\n# It must reach the end-of-demo screen without a crash.\n";
    for (const std::string& line : rec.lines)
        out << line << "\n";
    out << "expect state BUY_ORVA\nexpect deaths 0\n";
    std::printf("%s after %d frames: %s\n", ended && !crashed ? "reached the end" : "FAILED", driver.frameCount(),
                driver.stateLine().c_str());
    shutdownShell();
    return ended && !crashed ? 0 : 1;
}
