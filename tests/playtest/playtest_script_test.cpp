// The script language of orva-playtest: exit statuses, messages, keys.
#include <gtest/gtest.h>

#include "playtest_runner.h"

TEST(PlaytestScript, ExitStatusSaysWhatWentWrong) {
    struct Case {
        const char* script;
        int status;
        const char* message; // part of standard error; "" for none
    };
    const Case cases[] = {
        {"# a comment\n\n   \nframes 2\nstate\n", 0, ""},
        {"expect x 320\nexpect x 320.004\nexpect alive 1\n", 0, ""},
        {"expect x 321\n", 1, "expected x=321"},
        {"expect level hub\n", 1, "level=cave"},
        {"expect speed 1\n", 2, "no field \"speed\""},
        {"jump\n", 2, "line 1: unknown command \"jump\""},
        {"frames\n", 2, "frames needs"},
        {"frames -3\n", 2, "frames needs"},
        {"frames 2x\n", 2, "frames needs"},
        {"down no such key\n", 2, "no key is named \"no such key\""},
        {"press thumb\n", 2, "left, middle or right"},
        {"wheel sideways\n", 2, "up or down"},
        {"mouse 10\n", 2, "two coordinates"},
        {"state\nframes 1\nbogus\n", 2, "line 3"},
        {"shot /no/such/folder/x.png\n", 2, "cannot write"},
        {"wait\n", 2, "wait needs one file name"},
        {"wait /\nstate\n", 0, ""}, // a file that exists: on at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        PlaytestRun run = runPlaytest(c.script);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(PlaytestScript, ScriptErrorsStopBeforeTheFirstFrame) {
    PlaytestRun run = runPlaytest("state\nfrobnicate\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.states.empty()) << run.out;
}

TEST(PlaytestScript, KeysGoByTheirSdlNames) {
    // "left shift" holds a modifier; "space" and "return" are plain keys; the
    // ship turns with "left".
    PlaytestRun run = runPlaytest("down left shift\ntap space\nup left shift\ndown left\nframes 10\nstate\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_LT(run.number(0, "rot"), -90);
}
