// The end-of-demo screen: one full-window picture; Return goes back to the
// main menu.
#pragma once
#include "bx_state.h"

class BuyOrva : public State {
public:
    void update() override;
    void draw() override;
};
