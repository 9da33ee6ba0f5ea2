// Drawing frames and actors in a real window: position, angle, and colour
// animation stepped once per tick however many actors show a frame.
#include <gtest/gtest.h>

#include "actor.h"
#include "orva_test.h"

using morlin::Actor;
using morlin::Model;
using morlin::ModelFrame;
using morlin::Wall;

TEST(FrameDrawing, DrawnAtAPositionAndAnAngle) {
    openTestWindow();
    clearFrame();
    ModelFrame frame;
    frame.addWall(Wall(0, 0, 40, 0, 255, 0, 0, 255, morlin::LINE_SOLID));
    // Half-pixel positions put the lines on pixel centres.
    frame.drawAt(Vec2(100.5f, 100.5f), 90); // turned a quarter: the wall points down the screen
    frame.drawAt(Vec2(200.5f, 300.5f), 0);
    Rgba8 turned = readPixel(100, 120);
    EXPECT_GT(turned.r, 200);
    EXPECT_LT(turned.g, 50);
    Rgba8 unturned = readPixel(120, 100);
    EXPECT_LT(unturned.r, 50);
    Rgba8 second = readPixel(220, 300); // the first drawAt restored the transformation
    EXPECT_GT(second.r, 200);
    EXPECT_LT(readPixel(200, 320).r, 50);
}

TEST(FrameDrawing, EmptyAndUnbuiltFramesDrawNothing) {
    openTestWindow();
    clearFrame();
    ModelFrame frame;
    frame.walls.push_back(Wall(0, 0, 40, 0, 255, 255, 255, 255, morlin::LINE_SOLID));
    frame.drawAt(Vec2(50.5f, 50.5f), 0);
    EXPECT_LT(readPixel(60, 50).r, 50);
    frame.refresh();
    frame.drawAt(Vec2(50.5f, 50.5f), 0);
    EXPECT_GT(readPixel(60, 50).r, 200);
}

TEST(FrameDrawing, AFrameShownByThreeActorsStepsOncePerTick) {
    openTestWindow();
    clearFrame();
    std::vector<Model> models(1);
    models[0].tag = "aaa_m";
    Wall pulse(0, 0, 10, 0, 255, 255, 255, 255, morlin::LINE_PULSE);
    pulse.animValue = 255;
    models[0].frames[0].addWall(pulse);
    std::vector<Actor> actors(3, Actor(models, "aaa_m"));
    for (int tick = 1; tick <= 2; ++tick) {
        models[0].tick();
        for (Actor& actor : actors)
            actor.draw();
        EXPECT_EQ(models[0].frames[0].walls[0].animValue, 255 - 10 * tick);
    }
}
