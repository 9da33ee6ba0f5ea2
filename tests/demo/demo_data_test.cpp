// Rules the shipped world keeps for a newcomer: red and orange mean danger
// (every line of a model that kills is in those hues, and no harmless model
// has one).
//
// The world is read from the repository's data/ as the game reads it (its
// file set), without writing anything.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "orva_test.h"
#include "required_content.h"
#include "world_catalog.h"

namespace {

// The shipped world's records, loaded once.
class ShippedWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        openTestWindow();
        char previous[4096] = {0};
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(ORVA_SOURCE_DIR), 0);
        world = new morlin::WorldCatalog();
        const bool loaded = world->loadFileSet();
        ASSERT_EQ(chdir(previous), 0);
        ASSERT_TRUE(loaded);
    }
    static void TearDownTestSuite() {
        delete world;
        world = nullptr;
    }
    static morlin::WorldCatalog* world;
};

morlin::WorldCatalog* ShippedWorld::world = nullptr;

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
