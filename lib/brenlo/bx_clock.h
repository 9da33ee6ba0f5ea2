// The tick clock every timed behaviour reads. It is SDL's millisecond counter
// unless a test switches to the manual clock, which only moves when told to:
// fades, animation and the frame limiter then run frame by frame with no real
// time passing.
#pragma once
#include <cstdint>

uint32_t ticks();                     // milliseconds of the tick counter
uint32_t ticksSince(uint32_t t);      // ticks() - t
void delayMs(uint32_t ms);            // SDL_Delay, or advances the manual clock

void useManualClock(bool on);         // switch between SDL's counter and the manual clock
void setManualTicks(uint32_t t);      // set the manual clock
void advanceManualTicks(uint32_t ms); // move the manual clock forward
