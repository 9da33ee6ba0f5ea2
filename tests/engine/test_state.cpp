// The state manager: which state is driven, fades, and the overlay stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bx_state.h"

namespace {

// A state that writes every call it receives into a shared log.
class LoggingState : public State {
public:
    // The optional destroyed flag lets a test see when a state it handed over with new has been
    // deleted.
    LoggingState(std::string label, std::vector<std::string>& log, bool* destroyed = nullptr)
        : label(std::move(label)), log(log), destroyed(destroyed) {}
    ~LoggingState() override {
        if (destroyed)
            *destroyed = true;
    }
    // Each hook appends "label.hook", so a test can compare the exact order of calls across
    // several states.
    void init() override { log.push_back(label + ".init"); }
    void onEnter() override { log.push_back(label + ".onEnter"); }
    void preUpdate() override { log.push_back(label + ".preUpdate"); }
    void update() override { log.push_back(label + ".update"); }
    void draw() override { log.push_back(label + ".draw"); }

    std::string label;
    // Bound to the fixture's log, so the state must not outlive it.
    std::vector<std::string>& log;
    bool* destroyed;
};

// The states a and b belong to the fixture and are only registered with the manager; overlays are
// made with new, and the tests expect popOverlay to delete them.
class StateManagerTest : public ::testing::Test {
protected:
    // Declared before a and b, so it is built before them and destroyed after them.
    std::vector<std::string> log;
    StateManager manager;
    LoggingState a{"a", log};
    LoggingState b{"b", log};
};

// addState sets the state's name and manager and calls init, but it neither enters the state nor
// makes it current.
TEST_F(StateManagerTest, AddStateNamesAndInitialisesWithoutEntering) {
    manager.addState("A", &a);
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.manager, &manager);
    EXPECT_EQ(log, std::vector<std::string>({"a.init"}));
    EXPECT_EQ(manager.current, nullptr);
}

TEST_F(StateManagerTest, SwitchFadesOldOutAndNewIn) {
    manager.addState("A", &a);
    manager.addState("B", &b);
    // Sets the manager's clock; the switch that follows stamps its fade with the time of the last
    // updateStates.
    manager.updateStates(100);
    manager.switchTo("A");
    // With the default fade time, 5000 ms is long enough for A's fade-in to finish.
    manager.updateStates(5000);
    ASSERT_EQ(a.phase, PHASE_ACTIVE);
    manager.switchTo("B");
    EXPECT_EQ(a.phase, PHASE_FADING_OUT);
    EXPECT_EQ(a.fadeStart, 5000);
    EXPECT_EQ(b.phase, PHASE_FADING_IN);
    EXPECT_EQ(b.fadeStart, 5000);
    EXPECT_EQ(manager.currentName, "B");
    log.clear();
    // While A fades out it gets no update or draw; only the incoming state runs.
    manager.updateStates(5010);
    manager.drawStates();
    EXPECT_EQ(log, std::vector<std::string>({"b.preUpdate", "b.update", "b.draw"}));
}

TEST_F(StateManagerTest, UnknownNameIsIgnored) {
    manager.addState("A", &a);
    manager.switchTo("A");
    manager.switchTo("nothing");
    EXPECT_EQ(manager.current, &a);
    EXPECT_EQ(manager.currentName, "A");
}

TEST_F(StateManagerTest, FadeInFollowsTheClockAndEndsAtExactlyOne) {
    manager.addState("A", &a);
    manager.updateStates(1000);
    manager.switchTo("A");
    // Changed after the switch, yet the expected alphas use 400 ms, so the duration is read when
    // the fade is advanced.
    a.fadeInTime = 400;
    struct Step {
        int now;
        float alpha;
        int phase;
    };
    // From a start of 1000 with 400 ms: at 1100 alpha is 100 / 400 = 0.25, at 1300 it is 0.75, and
    // at 1400 it reaches exactly 1 and the state turns active.
    const Step steps[] = {
        {1000, 0.0f, PHASE_FADING_IN},
        {1100, 0.25f, PHASE_FADING_IN},
        {1300, 0.75f, PHASE_FADING_IN},
        {1400, 1.0f, PHASE_ACTIVE},
    };
    for (const Step& step : steps) {
        manager.updateStates(step.now);
        EXPECT_FLOAT_EQ(a.alpha, step.alpha) << "at " << step.now;
        EXPECT_EQ(a.phase, step.phase) << "at " << step.now;
    }
    EXPECT_FLOAT_EQ(a.fadeAlpha255(), 255.0f);
    // Once active the value is left alone.
    a.alpha = 0.5f;
    manager.updateStates(9000);
    EXPECT_FLOAT_EQ(a.alpha, 0.5f);
}

// However far past the fade's end the first update comes, alpha is clamped to exactly 1 and the
// state becomes active.
TEST_F(StateManagerTest, LateFirstUpdateStillEndsFadeAtOne) {
    manager.addState("A", &a);
    manager.switchTo("A");
    manager.updateStates(123456789);
    EXPECT_EQ(a.alpha, 1.0f);
    EXPECT_EQ(a.phase, PHASE_ACTIVE);
}

// advanceFade turns fade times of 0 or below into 1 ms: at 50 no time has passed, so it is not
// done; at 51, 1 / 1 finishes the fade and it returns true.
TEST_F(StateManagerTest, NonPositiveFadeTimesAreOneMillisecond) {
    manager.addState("A", &a);
    manager.updateStates(50);
    manager.switchTo("A");
    a.fadeInTime = 0;
    a.fadeOutTime = -5;
    EXPECT_FALSE(manager.advanceFade(&a, 50));
    EXPECT_EQ(a.fadeInTime, 1);
    EXPECT_EQ(a.fadeOutTime, 1);
    EXPECT_TRUE(manager.advanceFade(&a, 51));
    EXPECT_EQ(a.alpha, 1.0f);
}

// From 0 with 200 ms: at 50 alpha is 1 - 50 / 200 = 0.75, and at 200 it reaches 0 with the state
// faded out.
TEST_F(StateManagerTest, FadeOutReachesFadedOut) {
    manager.beginFadeOut(&a, 0);
    a.fadeOutTime = 200;
    EXPECT_FALSE(manager.advanceFade(&a, 50));
    EXPECT_FLOAT_EQ(a.alpha, 0.75f);
    EXPECT_TRUE(manager.advanceFade(&a, 200));
    EXPECT_EQ(a.alpha, 0.0f);
    EXPECT_EQ(a.phase, PHASE_FADED_OUT);
    // A faded-out state has no fade duration: its value maps to 0.
    EXPECT_FALSE(manager.advanceFade(&a, 400));
    EXPECT_EQ(a.alpha, 0.0f);
}

TEST_F(StateManagerTest, SwitchingToTheCurrentStateRestartsItsFade) {
    manager.addState("A", &a);
    manager.switchTo("A");
    manager.updateStates(2000);
    ASSERT_EQ(a.alpha, 1.0f);
    log.clear();
    // Switching to the current state calls onEnter again without init and restarts its fade from
    // the manager's clock.
    manager.switchTo("A");
    EXPECT_EQ(log, std::vector<std::string>({"a.onEnter"}));
    EXPECT_EQ(a.phase, PHASE_FADING_IN);
    manager.updateStates(2000);
    EXPECT_EQ(a.alpha, 0.0f);
    manager.updateStates(2500);
    EXPECT_FLOAT_EQ(a.alpha, 0.5f);
}

TEST_F(StateManagerTest, OverlayRunsAloneWhileTheStateBelowIsOnlyDrawn) {
    bool overlayDestroyed = false;
    manager.addState("A", &a);
    // From a start of 0, alpha 0.25 at 250 means a 1000 ms fade-in here; at 700 after the pop, 0.7
    // is still measured from 0.
    manager.updateStates(0);
    manager.switchTo("A");
    manager.updateStates(250);
    ASSERT_FLOAT_EQ(a.alpha, 0.25f);
    log.clear();

    manager.pushOverlay(new LoggingState("o", log, &overlayDestroyed));
    // An overlay is entered before it is initialised, the opposite order to a state added with
    // addState, which is only initialised.
    EXPECT_EQ(log, std::vector<std::string>({"o.onEnter", "o.init"}));
    log.clear();
    manager.updateStates(600);
    manager.drawStates();
    // The state below is drawn before the overlay but gets no preUpdate or update.
    EXPECT_EQ(log, std::vector<std::string>({"o.preUpdate", "o.update", "a.draw", "o.draw"}));
    EXPECT_FLOAT_EQ(a.alpha, 0.25f) << "the fade below an overlay must not advance";

    log.clear();
    manager.popOverlay();
    EXPECT_TRUE(overlayDestroyed);
    EXPECT_EQ(log, std::vector<std::string>({"a.onEnter"}));
    // The fade resumes from its own start time, not from the pop.
    manager.updateStates(700);
    EXPECT_FLOAT_EQ(a.alpha, 0.7f);
}

TEST_F(StateManagerTest, OnlyTheTopOverlayIsDrawnAndEnteredAfterAPop) {
    manager.addState("A", &a);
    manager.switchTo("A");
    manager.pushOverlay(new LoggingState("lower", log));
    manager.pushOverlay(new LoggingState("upper", log));
    log.clear();
    manager.drawStates();
    // The lower overlay is neither drawn nor updated while another overlay is above it.
    EXPECT_EQ(log, std::vector<std::string>({"a.draw", "upper.draw"}));
    log.clear();
    manager.popOverlay();
    EXPECT_EQ(log, std::vector<std::string>({"lower.onEnter"}));
}

// A switch changes the state under the overlay; the overlay stays on top and keeps being the only
// one updated.
TEST_F(StateManagerTest, SwitchUnderAnOverlayKeepsTheOverlayOnTop) {
    manager.addState("A", &a);
    manager.addState("B", &b);
    manager.switchTo("A");
    manager.pushOverlay(new LoggingState("o", log));
    manager.switchTo("B");
    log.clear();
    manager.updateStates(10);
    manager.drawStates();
    EXPECT_EQ(log, std::vector<std::string>({"o.preUpdate", "o.update", "b.draw", "o.draw"}));
}

// With no current state and no overlays, update, draw and pop make no calls at all.
TEST_F(StateManagerTest, NothingToDriveDoesNothing) {
    manager.updateStates(10);
    manager.drawStates();
    manager.popOverlay();
    EXPECT_TRUE(log.empty());
}

// Adding under a taken name repoints the name and initialises the new state; the old state gets no
// call.
TEST_F(StateManagerTest, ReaddingANameRepointsItWithoutTellingTheOldState) {
    manager.addState("A", &a);
    log.clear();
    manager.addState("A", &b);
    EXPECT_EQ(manager.find("A"), &b);
    EXPECT_EQ(log, std::vector<std::string>({"b.init"}));
}

} // namespace
