// The end-of-demo screen's line about the run: its time in minutes and
// seconds and its crashes.
#include <gtest/gtest.h>

#include "buy_orva.h"

TEST(EndScreen, SummarisesTheRunsTimeAndCrashes) {
    struct Case {
        uint32_t ms;
        int crashes;
        const char* text;
    } cases[] = {
        {0, 0, "your run: 0:00, 0 crashes"},
        {59999, 1, "your run: 0:59, 1 crash"},
        {65000, 2, "your run: 1:05, 2 crashes"},
        {3725000, 14, "your run: 62:05, 14 crashes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runSummary(c.ms, c.crashes), c.text) << c.ms;
}
