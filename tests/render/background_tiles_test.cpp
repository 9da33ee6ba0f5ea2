// The background model tiled over the window in screen space.
#include "render_fixture.h"

class BackgroundTilesTest : public RenderTest {
protected:
    // A model "dash" whose one frame is a short line in the middle of its cell.
    void addDashModel() {
        morlin::Model dash;
        dash.tag = "dash";
        dash.frames.assign(1, morlin::ModelFrame());
        dash.frames[0].addWall(rowWall(40, 60, 50, 255, 255, 0));
        game().world.models.push_back(dash);
    }
};

TEST_F(BackgroundTilesTest, TilesNeedAModelAndCellsOfSomeSize) {
    struct Case {
        const char* tag;
        int cellWidth, cellHeight;
        bool tiled;
    };
    const Case cases[] = {
        {"dash", 100, 100, true},
        {"", 100, 100, false},        // no background model
        {"nothing", 100, 100, false}, // a tag no model has
        {"dash", 0, 100, false},      // a cell of width 0
        {"dash", 100, 0, false},
        {"dash", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.cellWidth) + "x" + std::to_string(c.cellHeight));
        SetUp();
        addDashModel();
        game().backgroundModelTag = c.tag;
        game().backgroundCellWidth = c.cellWidth;
        game().backgroundCellHeight = c.cellHeight;
        OrvaGame::lineAlpha = 0;
        drawFrame();
        // Cells start at the window's top-left corner, one row above it.
        for (Vec2 p : {Vec2(50, 50), Vec2(150, 50), Vec2(50, 150), Vec2(650 - 100, 450)})
            EXPECT_EQ(readPixel(int(p.x), int(p.y)).r > 200, c.tiled) << p.x << ", " << p.y;
        EXPECT_LT(brightness(readPixel(100, 100)), 10) << "nothing between the dashes";
    }
}

TEST_F(BackgroundTilesTest, TilesDoNotScrollWithTheCamera) {
    addDashModel();
    game().backgroundModelTag = "dash";
    game().backgroundCellWidth = 100;
    game().backgroundCellHeight = 100;
    game().camera = Vec2(37, 81);
    game().cameraTarget = game().camera;
    OrvaGame::lineAlpha = 0;
    drawFrame();
    EXPECT_GT(readPixel(150, 250).r, 200);
}
