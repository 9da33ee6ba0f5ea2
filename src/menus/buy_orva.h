// The end-of-demo screen: one picture at the window's centre, the run's time
// and crashes under its thanks, and its times against the best; Return goes
// back to the main menu.
#pragma once
#include <cstdint>
#include <string>

#include "best_times_display.h"
#include "bx_state.h"
#include "bx_types.h"

// "your run: 3:05, 2 crashes" for a run of `ms` milliseconds.
std::string runSummary(uint32_t ms, int crashes);

class BuyOrva : public State {
public:
    void onEnter() override;  // takes the run's figures from the play state
    void update() override;
    void draw() override;

    // Where the picture and the run's line lie: the 640 x 480 layout,
    // centred in larger windows.
    static Vec2 pictureCentre();
    Vec2 summaryStart() const;
    bxRectangle summaryBox() const;

    std::string summary;  // the run's line, set on entry

private:
    std::vector<morlin::RunTimeLine> times;  // the run's times against the best
};
