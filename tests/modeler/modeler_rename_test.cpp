// Renaming the current model with key 6: the new tag, the actors that use
// it, the rename log, and tags already taken.
#include <fstream>
#include <sstream>

#include "modeler_fixture.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two models, "ship" (current) and "rock", and two levels whose actors use them.
class RenameTest : public ModelerTest {
protected:
    void SetUp() override {
        ModelerTest::SetUp();
        catalog.models.resize(2);
        catalog.models[0].tag = "ship";
        catalog.models[1].tag = "rock";
        catalog.currentModelIndex = 0;
        catalog.levels.resize(2);
        for (morlin::Level& level : catalog.levels) {
            level.actors.emplace_back(catalog.models, "ship");
            level.actors.emplace_back(catalog.models, "rock");
        }
        catalog.relinkAllActors();
    }

    // Key 6, then `typed` goes in front of the tag in the code editor, which is accepted.
    void renameByTyping(const std::string& typed) {
        type(SDLK_6);
        ASSERT_TRUE(overlayOpen());
        type(SDLK_HOME);  // the box opens with its cursor after the old tag
        typeText(typed);
        type(SDLK_a, KMOD_LCTRL);
        ASSERT_FALSE(overlayOpen());
    }

    morlin::Actor& actor(size_t level, size_t i) { return catalog.levels[level].actors[i]; }
};

TEST_F(RenameTest, AFreeTagRenamesTheModelAndEveryActorThatUsesIt) {
    ScratchFolder folder;
    renameByTyping("big_");
    EXPECT_EQ(catalog.models[0].tag, "big_ship");
    for (size_t level = 0; level < 2; level++) {
        EXPECT_EQ(actor(level, 0).modelTag, "big_ship");
        EXPECT_EQ(actor(level, 0).model, &catalog.models[0]);
        EXPECT_EQ(actor(level, 1).modelTag, "rock");
        EXPECT_EQ(actor(level, 1).model, &catalog.models[1]);
    }
    EXPECT_EQ(readFile("data/rename_list.txt"), "model:\nship\n    ->\nbig_ship\n\n\n");
    EXPECT_TRUE(modeler->pendingTag.empty());
}

TEST_F(RenameTest, ATakenTagGivesAFreshTagAndLeavesTheActorsWithTheOldOne) {
    ScratchFolder folder;
    catalog.models[1].tag = "big_ship";
    for (morlin::Level& level : catalog.levels)
        level.actors[1].modelTag = "big_ship";
    catalog.relinkAllActors();
    renameByTyping("big_");
    const std::string& tag = catalog.models[0].tag;
    EXPECT_EQ(tag.rfind("tag_already_taken_aaa_", 0), 0u) << tag;
    EXPECT_EQ(tag.size(), std::string("tag_already_taken_aaa_").size() + 4);
    EXPECT_EQ(catalog.models[1].tag, "big_ship");
    EXPECT_EQ(actor(0, 0).modelTag, "ship");
    EXPECT_EQ(actor(1, 0).modelTag, "ship");
    EXPECT_EQ(actor(0, 0).model, nullptr) << "no model has the old tag any more";
    EXPECT_EQ(actor(0, 1).model, &catalog.models[1]);
    EXPECT_EQ(readFile("data/rename_list.txt"), "model:\nship\n    ->\nbig_ship\n\n\n") << "the typed tag is logged";
}

TEST_F(RenameTest, WithoutARenameLogTheModelIsStillRenamed) {
    ScratchFolder folder(false);
    renameByTyping("big_");
    EXPECT_EQ(catalog.models[0].tag, "big_ship");
    EXPECT_EQ(actor(1, 0).modelTag, "big_ship");
}

TEST_F(RenameTest, ACancelledRenameIsNotAppliedToTheNextModelLater) {
    ScratchFolder folder;
    type(SDLK_6);
    typeText("x");
    type(SDLK_q, KMOD_LCTRL);
    ASSERT_FALSE(overlayOpen());
    EXPECT_EQ(catalog.models[0].tag, "ship");

    type(SDLK_PERIOD, KMOD_LSHIFT); // '>': the next model
    ASSERT_EQ(catalog.currentModelIndex, 1);
    type(SDLK_c, KMOD_LCTRL);       // the code editor, closed unchanged
    type(SDLK_q, KMOD_LCTRL);
    ASSERT_FALSE(overlayOpen());
    EXPECT_EQ(catalog.models[1].tag, "rock");
    EXPECT_EQ(catalog.models[0].tag, "ship");
    EXPECT_EQ(readFile("data/rename_list.txt"), "");
}

} // namespace
