// The end-of-demo screen: one full-window picture, the run's time and
// crashes under its thanks, and its times against the best; Return goes back
// to the main menu.
#pragma once
#include <cstdint>
#include <string>

#include "best_times_display.h"
#include "bx_state.h"

// "your run: 3:05, 2 crashes" for a run of `ms` milliseconds.
std::string runSummary(uint32_t ms, int crashes);

class BuyOrva : public State {
public:
    void onEnter() override;  // takes the run's figures from the play state
    void update() override;
    void draw() override;

private:
    std::string summary;
    std::vector<morlin::RunTimeLine> times;  // the run's times against the best
};
