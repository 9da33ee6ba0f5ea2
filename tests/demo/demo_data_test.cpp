// Rules the shipped world keeps for a newcomer: red and orange mean danger
// (every line of a model that kills is in those hues, and no harmless model
// has one), a crash at a beacon never strands the ship: it comes back
// there nose up under gravity, with fuel enough to fly on, and a warning
// blinks while the tank runs low; and no caption is written over a wall or
// an actor.
//
// The world is read from the repository's data/ as the game reads it (its
// file set), without writing anything; the flights run the play state on a
// copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "bx_audio.h"
#include "bx_font.h"
#include "orva_startup.h"
#include "frame_region.h"
#include "bx_math.h"
#include "media_loading.h"
#include "orva_game.h"
#include "orva_test.h"
#include "required_content.h"
#include "world_catalog.h"

namespace {

// The shipped world's records, loaded once.
class ShippedWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        openTestWindow();
        // The repository's top folder is the working folder while the suite
        // runs, so that the game finds its sounds; nothing here writes.
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(ORVA_SOURCE_DIR), 0);
        world = new morlin::WorldCatalog();
        ASSERT_TRUE(world->loadFileSet());
    }
    static void TearDownTestSuite() {
        // The sounds and music the start-up load brought in for the beacon
        // test are freed, which the leak check at exit would report.
        closeAudio();
        delete world;
        world = nullptr;
        EXPECT_EQ(chdir(previous), 0);
    }
    static char previous[4096];
    static morlin::WorldCatalog* world;
};

morlin::WorldCatalog* ShippedWorld::world = nullptr;
char ShippedWorld::previous[4096] = {0};

// One 17 ms frame of the play state, closed as the shell closes it.
void frame(OrvaGame& game) {
    advanceManualTicks(17);
    game.update();
    endFrame();
}

// Whether the low-fuel warning shows its caption.
bool warningShown(OrvaGame& game) {
    ScriptHost& host = game.scripts->host;
    EXPECT_EQ(host.runStringStatus("actor_select_by_model_tag(\"fuel_warning\")\n"
                                   "test_result = actor_text() ~= \"\""),
              0)
        << host.lastError();
    const bool shown = host.getGlobalBool("test_result");
    host.clearStack();
    return shown;
}

// Red to orange, saturated and bright: hue up to 35 degrees or from 345, as
// the danger colours are picked. Browns (dark), pale peach (unsaturated) and
// the golds and yellows of portals and switches (hue above 35) are not.
bool dangerHue(const Color& c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high < 190 || high - low < 0.45f * high) return false;
    float hue;
    if (high == c.r)
        hue = std::fmod(60 * (c.g - c.b) / (high - low) + 360, 360.0f);
    else if (high == c.g)
        hue = 60 * (c.b - c.r) / (high - low) + 120;
    else
        hue = 60 * (c.r - c.g) / (high - low) + 240;
    return hue <= 35 || hue >= 345;
}

// The effects the program itself spawns round the ship (the ship, its flame,
// explosions, the respawn flash) are never touched: they are not in the rule.
bool spawnedByTheProgram(const std::string& tag) {
    for (const char* required : morlin::REQUIRED_MODELS)
        if (tag == required) return true;
    return false;
}

// A caption of a level: its text and where its first baseline starts.
struct Caption {
    std::string text;
    Vec2 at;
};

// The captions that the level's zones add (a caption_marker put down, then
// its text), and the one its gate switch writes over its switch_caption.
std::vector<Caption> captionsOf(const morlin::Level& level, const std::string& switchText) {
    std::vector<Caption> captions;
    static const std::regex added(R"re(actor_add_at\("caption_marker", (-?[0-9.e+-]+), (-?[0-9.e+-]+)\)[\s\S]*?actor_text\("([^"]*)")re");
    for (const morlin::EventZone& zone : level.events)
        for (std::sregex_iterator m(zone.code.begin(), zone.code.end(), added), end; m != end; ++m)
            captions.push_back({(*m)[3], Vec2(std::stof((*m)[1]), std::stof((*m)[2]))});
    for (const morlin::Actor& actor : level.actors)
        if (actor.modelTag == "switch_caption")
            captions.push_back({switchText, actor.position});
    return captions;
}

// Whether any line of the actor's model, in any frame, placed and turned as
// the actor is drawn, meets the box.
bool actorMeets(const morlin::Actor& actor, const morlin::Model& model, const bxRectangle& box) {
    const float a = degToRad(actor.rotation), c = std::cos(a), s = std::sin(a);
    auto placed = [&](float x, float y) { return Vec2(actor.position.x + x * c - y * s, actor.position.y + x * s + y * c); };
    for (const morlin::ModelFrame& frame : model.frames)
        for (const morlin::Wall& wall : frame.walls) {
            const Vec2 from = placed(wall.x, wall.y), to = placed(wall.z, wall.w);
            if (segmentMeetsRectangle(from.x, from.y, to.x, to.y, box)) return true;
        }
    return false;
}

} // namespace

TEST(DangerHue, TellsRedAndOrangeFromTheOtherColours) {
    struct Case {
        Color color;
        bool danger;
    } cases[] = {
        {{255, 60, 40}, true},    {{255, 140, 40}, true},   {{255, 60, 90}, true},   // red, orange, crimson
        {{255, 170, 60}, true},                                                         // deep amber
        {{255, 200, 60}, false},  {{255, 200, 80}, false},                             // switch yellow, gold
        {{255, 120, 200}, false}, {{255, 150, 230}, false},                            // pinks
        {{150, 110, 60}, false},  {{255, 200, 150}, false},                            // brown, peach
        {{130, 180, 255}, false}, {{90, 255, 140}, false}, {{255, 255, 255}, false},   // blue, green, white
    };
    for (const Case& c : cases)
        EXPECT_EQ(dangerHue(c.color), c.danger) << c.color.r << " " << c.color.g << " " << c.color.b;
}

TEST_F(ShippedWorld, EveryLineOfAKillingModelIsDangerColouredAndNoHarmlessOneHasAny) {
    int killers = 0, harmless = 0;
    for (const morlin::Model& model : world->models) {
        if (spawnedByTheProgram(model.tag)) continue;
        (model.killOnCollision ? killers : harmless)++;
        for (size_t f = 0; f < model.frames.size(); f++)
            for (const morlin::Wall& wall : model.frames[f].walls) {
                if (wall.color.a <= 0) continue;
                EXPECT_EQ(dangerHue(wall.color), model.killOnCollision)
                    << model.tag << (model.killOnCollision ? " kills" : " is harmless") << " but frame " << f
                    << " has a line of " << wall.color.r << " " << wall.color.g << " " << wall.color.b;
                if (dangerHue(wall.color) != model.killOnCollision) break;
            }
    }
    EXPECT_GT(killers, 0);
    EXPECT_GT(harmless, 0);
}

// Every beacon of the world: its level and where it stands.
struct Beacon {
    const morlin::Level* level;
    size_t actor;
    Vec2 position;
};
std::vector<Beacon> beaconsOf(const morlin::WorldCatalog& world) {
    std::vector<Beacon> beacons;
    for (const morlin::Level& level : world.levels)
        for (size_t a = 0; a < level.actors.size(); a++)
            if (level.actors[a].modelTag == "checkpoint_beacon")
                beacons.push_back({&level, a, level.actors[a].position});
    return beacons;
}

// At every beacon of the shipped levels: with the tank almost empty a warning
// blinks over the ship, and a ship that crashes there with an empty tank
// comes back at the beacon (nose up under gravity) with fuel enough to fly,
// and flies (rising against gravity).
TEST_F(ShippedWorld, ACrashWithAnEmptyTankAtABeaconLeavesTheShipAbleToFly) {
    int beacons = 0;
    for (const morlin::Level& level : world->levels) {
        for (size_t a = 0; a < level.actors.size(); a++) {
            if (level.actors[a].modelTag != "checkpoint_beacon") continue;
            beacons++;
            const Vec2 beacon = level.actors[a].position;
            SCOPED_TRACE(level.tag + ", beacon " + std::to_string(a));
            morlin::WorldCatalog shared(*world);
            shared.startLevel = level.tag;
            shared.startPosition = Vec2(beacon.x, beacon.y - 20);
            setManualTicks(200000);
            OrvaGame::godMode = false;
            auto game = std::make_unique<OrvaGame>(&shared);
            shared.restart = true;
            game->onEnter();
            for (int i = 0; i < 3; i++) frame(*game);
            ASSERT_EQ(game->checkpointLevel, level.tag) << "the beacon took no checkpoint";
            ASSERT_EQ(game->checkpointPos.x, beacon.x);
            ASSERT_EQ(game->checkpointPos.y, beacon.y);

            // Nothing but the test's own die() may end the ship here: hazards
            // near a beacon move from a random frame, and a crash they cause
            // would hide the warning and stop the flight being checked.
            // The ship is held where it started with an empty tank: drifting,
            // it could pick up a fuel cell or reach a zone, and the warning
            // would rightly go out.
            OrvaGame::godMode = true;
            const Vec2 held = game->shipPos;
            int warned = 0;
            for (int i = 0; i < 60; i++) {
                game->fuel = 0;
                game->shipPos = held;
                game->shipVel = Vec2(0, 0);
                frame(*game);
                warned += warningShown(*game);
            }
            EXPECT_GT(warned, 10) << "no low-fuel warning";
            EXPECT_LT(warned, 50) << "the low-fuel warning does not blink";

            game->die();
            int waited = 0;
            while (!game->alive && waited++ < 90) frame(*game);
            ASSERT_TRUE(game->alive) << "no respawn";
            EXPECT_EQ(game->shipPos.x, beacon.x);
            EXPECT_EQ(game->shipPos.y, beacon.y);
            if (level.gravity) {
                EXPECT_EQ(game->shipRot, -90) << "the ship does not come back nose up";
            }
            frame(*game);
            EXPECT_GE(game->fuel, 2.5f) << "the tank is not topped up at the beacon";
            EXPECT_FALSE(warningShown(*game));

            pressKey(SDLK_UP);
            for (int i = 0; i < 60; i++) frame(*game);
            releaseKey(SDLK_UP);
            EXPECT_LT(game->fuel, 2.5f) << "no fuel was burnt";
            if (level.gravity) {
                EXPECT_LT(game->shipPos.y, beacon.y - 5) << "the ship did not rise";
            } else {
                EXPECT_GT(std::hypot(game->shipPos.x - beacon.x, game->shipPos.y - beacon.y), 5)
                    << "the ship did not move";
            }
            resetTestInput();
            OrvaGame::godMode = false;
        }
    }
    EXPECT_GT(beacons, 0);
}

// At every beacon of every shipped level, where the ship starts and comes
// back after a crash, the ship reads against the beacon under it: every
// pixel beside the ship's own lines (dark when the ship is drawn alone) is
// dark with the beacon there too, so no beacon line runs along or into the
// ship's outline and nose.
TEST_F(ShippedWorld, TheShipReadsAgainstEveryBeacon) {
    morlin::setMediaFolder(std::string(ORVA_SOURCE_DIR) + "/data");
    static const bool loaded = loadSharedResources(); // the light picture and the font the drawing needs
    ASSERT_TRUE(loaded);
    const std::vector<Beacon> beacons = beaconsOf(*world);
    EXPECT_GT(beacons.size(), 0u);
    for (const Beacon& at : beacons) {
        {
            const morlin::Level& level = *at.level;
            const Vec2 beacon = at.position;
            SCOPED_TRACE(level.tag + ", beacon " + std::to_string(at.actor));
            morlin::WorldCatalog shared(*world);
            shared.startLevel = level.tag;
            shared.startPosition = beacon;
            setManualTicks(300000);
            auto game = std::make_unique<OrvaGame>(&shared);
            shared.restart = true;
            game->onEnter();
            OrvaGame::editorAllowed = false;
            frame(*game);
            // The camera held with the ship at the window's centre.
            game->shipPos = beacon;
            game->cameraMode = 2;
            game->camera = game->cameraTarget = Vec2(beacon.x - 320, beacon.y - 240);
            game->shakeOffset = Vec2(0, 0);
            clearFrame();
            game->draw();
            const FrameRegion onBeacon = grabRegion(290, 210, 60, 60);
            // The ship alone: the level's lines, lights and actors left out.
            morlin::Level& shown = game->world.currentLevel();
            morlin::Level kept = shown;
            shown.frame = morlin::ModelFrame();
            shown.actors.clear();
            shown.lights.clear();
            clearFrame();
            game->draw();
            const FrameRegion alone = grabRegion(290, 210, 60, 60);
            shown = kept;
            auto bright = [](const Rgba8& p) { return p.r + p.g + p.b; };
            int shipPixels = 0, besideTheShip = 0, crossed = 0;
            for (int y = 212; y < 268; y++)
                for (int x = 292; x < 348; x++) {
                    if (bright(alone.at(x, y)) > 300) shipPixels++;
                    if (bright(alone.at(x, y)) > 60) continue;
                    bool nearShip = false;
                    for (int dy = -2; dy <= 2 && !nearShip; dy++)
                        for (int dx = -2; dx <= 2 && !nearShip; dx++)
                            nearShip = bright(alone.at(x + dx, y + dy)) > 300;
                    if (!nearShip) continue;
                    besideTheShip++;
                    if (bright(onBeacon.at(x, y)) > 150) crossed++;
                }
            EXPECT_GT(shipPixels, 20) << "the ship is not drawn where the test looks";
            EXPECT_GT(besideTheShip, 20);
            EXPECT_LE(crossed, besideTheShip / 50) << crossed << " of " << besideTheShip
                                                   << " pixels beside the ship's lines are lit by the beacon";
        }
    }
}

// Every caption of the shipped levels, measured with the game's font and two
// pixels round, crosses no line of its level and no line of an actor where
// it starts (switches, gates, beacons, hazards, plants); the gate switches
// write theirs on a holder of their own, so that the text never lies on the
// switch.
TEST_F(ShippedWorld, NoCaptionIsWrittenOverAWallOrAnActor) {
    if (!currentFont())
        loadFont(morlin::fontPath(), "proggy", 12, false, false);
    ASSERT_NE(currentFont(), nullptr) << "captions are measured with the game's font";
    const morlin::Model* gateSwitch = world->findModel("gate_switch");
    ASSERT_NE(gateSwitch, nullptr);
    std::smatch written;
    ASSERT_TRUE(std::regex_search(gateSwitch->code, written, std::regex(R"re(actor_text\("([^"]+)")re")))
        << "the switch writes no caption";
    EXPECT_NE(gateSwitch->code.find("actor_select_by_model_tag(\"switch_caption\")"), std::string::npos)
        << "the switch writes its caption over itself";
    int captions = 0;
    for (const morlin::Level& level : world->levels) {
        const bool hasSwitch = std::any_of(level.actors.begin(), level.actors.end(),
                                           [](const morlin::Actor& a) { return a.modelTag == "gate_switch"; });
        const bool hasHolder = std::any_of(level.actors.begin(), level.actors.end(),
                                           [](const morlin::Actor& a) { return a.modelTag == "switch_caption"; });
        EXPECT_EQ(hasHolder, hasSwitch) << level.tag << ": a gate switch goes with one caption holder";
        for (const Caption& caption : captionsOf(level, written[1])) {
            captions++;
            SCOPED_TRACE(level.tag + ": \"" + caption.text + "\"");
            const bxRectangle glyphs = measureTextAt(caption.text, caption.at.x, caption.at.y - currentFont()->lineHeight);
            ASSERT_GT(glyphs.w, 0);
            const bxRectangle box(glyphs.x - 2, glyphs.y - 2, glyphs.w + 4, glyphs.h + 4);
            for (const morlin::Wall& wall : level.frame.walls)
                if (segmentMeetsRectangle(wall.x, wall.y, wall.z, wall.w, box)) {
                    ADD_FAILURE() << "the caption crosses the line " << wall.x << " " << wall.y << " - " << wall.z
                                  << " " << wall.w;
                    break;
                }
            for (const morlin::Actor& actor : level.actors) {
                const morlin::Model* model = world->findModel(actor.modelTag);
                if (model) {
                    EXPECT_FALSE(actorMeets(actor, *model, box)) << "the caption covers " << actor.tag;
                }
            }
        }
    }
    EXPECT_GE(captions, 12) << "the zones' captions were not found";
}
