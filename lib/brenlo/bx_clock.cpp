/*
 * Picks the tick source from one static flag: SDL's counter, or a manual counter that only
 * setManualTicks, advanceManualTicks and delayMs move.
 */
#include "bx_clock.h"

#include <SDL/SDL.h>

static bool manualClock = false;
static uint32_t manualNow = 0;

uint32_t ticks() { return manualClock ? manualNow : SDL_GetTicks(); }

// Unsigned subtraction wraps, so the elapsed time stays right when the counter passes its maximum.
uint32_t ticksSince(uint32_t t) { return ticks() - t; }

void delayMs(uint32_t ms) {
    if (manualClock)
        manualNow += ms;
    else
        SDL_Delay(ms);
}

void useManualClock(bool on) { manualClock = on; }
void setManualTicks(uint32_t t) { manualNow = t; }
void advanceManualTicks(uint32_t ms) { manualNow += ms; }
