/*
 * Builds SDL joystick events for tests. Each starts from a zeroed event of the wanted type, then
 * fills the axis, hat or button member, copying the type into that member too.
 */
#include "pad_events.h"

#include <cstring>

// An event of `type` with every other field zero.
static SDL_Event blankEvent(Uint8 type) {
    SDL_Event event;
    // The fields left unset below, such as the device index, stay 0.
    std::memset(&event, 0, sizeof event);
    event.type = type;
    return event;
}

SDL_Event makePadAxisEvent(int axis, int value) {
    SDL_Event event = blankEvent(SDL_JOYAXISMOTION);
    event.jaxis.type = event.type;
    event.jaxis.axis = static_cast<Uint8>(axis);
    // Values outside the Sint16 range are cut by the cast, not clamped.
    event.jaxis.value = static_cast<Sint16>(value);
    return event;
}

SDL_Event makePadHatEvent(int hat, int value) {
    SDL_Event event = blankEvent(SDL_JOYHATMOTION);
    event.jhat.type = event.type;
    event.jhat.hat = static_cast<Uint8>(hat);
    event.jhat.value = static_cast<Uint8>(value);
    return event;
}

SDL_Event makePadButtonEvent(bool down, int button) {
    SDL_Event event = blankEvent(down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP);
    event.jbutton.type = event.type;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}
