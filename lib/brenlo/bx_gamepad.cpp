#include "bx_gamepad.h"

#include <cstring>


namespace {

enum class PadSource { Axis, Hat, Button };

// One pad input and the keys it holds down. For an axis `value` is the side
// (-1 or +1), for a hat the direction bit, for a button 0.
struct PadBinding {
    PadSource source;
    int index;
    int value;
    int keys[2];  // 0 for none
};

const PadBinding BINDINGS[] = {
    {PadSource::Axis, 0, -1, {SDLK_LEFT, 0}},
    {PadSource::Axis, 0, +1, {SDLK_RIGHT, 0}},
    {PadSource::Axis, 1, -1, {SDLK_UP, 0}},
    {PadSource::Axis, 1, +1, {SDLK_DOWN, 0}},
    {PadSource::Hat, 0, SDL_HAT_LEFT, {SDLK_LEFT, 0}},
    {PadSource::Hat, 0, SDL_HAT_RIGHT, {SDLK_RIGHT, 0}},
    {PadSource::Hat, 0, SDL_HAT_UP, {SDLK_UP, 0}},
    {PadSource::Hat, 0, SDL_HAT_DOWN, {SDLK_DOWN, 0}},
    {PadSource::Button, 0, 0, {SDLK_UP, '1'}},    // A
    {PadSource::Button, 1, 0, {SDLK_DOWN, '2'}},  // B
    {PadSource::Button, 3, 0, {SDLK_s, '3'}},     // Y
    {PadSource::Button, 6, 0, {SDLK_g, 0}},       // Back
    {PadSource::Button, 7, 0, {SDLK_PAUSE, 0}},   // Start
};
constexpr int kBindingCount = sizeof BINDINGS / sizeof BINDINGS[0];

SDL_Joystick* joystick = nullptr;
bool bindingDown[kBindingCount] = {};
int keyHolders[SDLK_LAST] = {};  // bindings holding each key

// Sets one binding and hands the keys that change to `keyChanged`.
void setBinding(int i, bool down, PadKeyHandler keyChanged) {
    if (bindingDown[i] == down)
        return;
    bindingDown[i] = down;
    for (int key : BINDINGS[i].keys) {
        if (key == 0)
            continue;
        keyHolders[key] += down ? 1 : -1;
        // A key changes when its first holder presses or its last lets go.
        if (keyHolders[key] == (down ? 1 : 0))
            keyChanged(down, key);
    }
}

// Whether the binding is down for an input of its kind at `value`.
bool bindingDownAt(const PadBinding& binding, int value) {
    switch (binding.source) {
    case PadSource::Axis: return value * binding.value > kPadDeadZone;
    case PadSource::Hat: return (value & binding.value) != 0;
    case PadSource::Button: return value != 0;
    }
    return false;
}

// Updates every binding of one input from its new value.
void updateInput(PadSource source, int index, int value, PadKeyHandler keyChanged) {
    for (int i = 0; i < kBindingCount; i++) {
        if (BINDINGS[i].source == source && BINDINGS[i].index == index)
            setBinding(i, bindingDownAt(BINDINGS[i], value), keyChanged);
    }
}

} // namespace

void openGamepad() {
    if (joystick)
        return;
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return;
    if (SDL_NumJoysticks() > 0)
        joystick = SDL_JoystickOpen(0);
    SDL_JoystickEventState(SDL_ENABLE);
}

bool gamepadConnected() { return joystick != nullptr; }

bool handlePadEvent(const SDL_Event& event, PadKeyHandler keyChanged) {
    switch (event.type) {
    case SDL_JOYAXISMOTION:
        updateInput(PadSource::Axis, event.jaxis.axis, event.jaxis.value, keyChanged);
        return true;
    case SDL_JOYHATMOTION:
        updateInput(PadSource::Hat, event.jhat.hat, event.jhat.value, keyChanged);
        return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        updateInput(PadSource::Button, event.jbutton.button, event.type == SDL_JOYBUTTONDOWN, keyChanged);
        return true;
    default:
        return false;
    }
}

bool padHoldsKey(int key) { return key >= 0 && key < SDLK_LAST && keyHolders[key] > 0; }

void resetGamepad() {
    std::memset(bindingDown, 0, sizeof bindingDown);
    std::memset(keyHolders, 0, sizeof keyHolders);
}
