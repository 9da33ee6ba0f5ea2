// The pause menu: an overlay over the game that stands it still, darkens it
// under a growing heap of random scribbles and offers three keys: Enter (or
// Escape again) back to the game, "m" to the main menu, "q" to close the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bx_state.h"
#include "bx_types.h"
#include "model_frame.h"

namespace morlin {

class PauseMenu : public State {
public:
    // At most this many scribbles are kept; the oldest goes first.
    static constexpr std::size_t maxScribbles = 20;

    // The scribbles outlive the menu, so a reopened menu continues them.
    static std::vector<ModelFrame> scribbles; // oldest first
    static Vec2 pen;                          // where the current scribble goes on
    static uint32_t lastStep;                 // tick of the last scribble step
    static uint32_t lastScribble;             // tick at which the current scribble began

    PauseMenu();
    void update() override;
    void draw() override;

    // The three lines of keys, and the card they lie on in the window (the
    // 640 x 480 layout centred in larger windows).
    static const std::vector<std::string>& lines();
    static bxRectangle cardBox();

private:
    void growScribbles();
    void drawScribbles();

    bool pausePressedHere = false;  // the Pause key went down while the menu was open
    bool escapePressedHere = false; // so did Escape
};

// A new pause menu, for the play state's Escape key (OrvaGame::makePauseMenu).
State* newPauseMenu();

} // namespace morlin
