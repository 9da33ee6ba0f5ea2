/*
 * Runs named states and a stack of overlays, fading each one in or out against the tick count that
 * updateStates stores in `now`. Registered states live in the name map and are never deleted here,
 * while overlays pushed on the stack are deleted when popped or when the manager is destroyed. The
 * top overlay, when there is one, takes the updates, and the current state still draws beneath it.
 * switchTo and pushOverlay start their fades at the `now` of the last update.
 */
#include "bx_state.h"

#include "bx_math.h"

// Only overlays are deleted; the states in the name map belong to whoever registered them.
StateManager::~StateManager() {
    for (State* overlay : overlays)
        delete overlay;
}

// Never destroyed: the states registered with it live as long as the
// program, and destroying the manager among the other statics at exit would
// only leave them unreachable.
StateManager& stateManager() {
    static StateManager* manager = new StateManager;
    return *manager;
}

void StateManager::addState(const std::string& stateName, State* state) {
    states[stateName] = state;
    state->manager = this;
    state->name = stateName;
    // init runs after manager and name are set, so it can use both; a repeated name replaces the
    // map entry and the old state is not deleted.
    state->init();
}

void StateManager::switchTo(const std::string& stateName) {
    auto found = states.find(stateName);
    if (found == states.end())
        return;
    // On the first switch there is no current state, so nothing fades out.
    if (current)
        beginFadeOut(current, now);
    currentName = stateName;
    current = found->second;
    beginFadeIn(current, now);
}

void StateManager::pushOverlay(State* state) {
    overlays.push_back(state);
    state->manager = this;
    // Here onEnter, called by beginFadeIn, runs before init, the reverse of addState.
    beginFadeIn(state, now);
    state->init();
}

void StateManager::popOverlay() {
    if (overlays.empty())
        return;
    State* top = overlays.back();
    overlays.pop_back();
    // The popped overlay is gone, so no pointer to it may be kept; the state beneath re-enters
    // without starting a new fade.
    delete top;
    if (State* active = activeState())
        active->onEnter();
}

void StateManager::updateStates(int time) {
    now = time;
    State* active = activeState();
    if (!active)
        return;
    // Only the active state's fade moves on; others keep their phase and alpha.
    advanceFade(active, now);
    active->preUpdate();
    active->update();
}

void StateManager::drawStates() {
    if (current)
        current->draw();
    if (!overlays.empty())
        overlays.back()->draw();
}

void StateManager::beginFadeIn(State* state, int time) {
    state->phase = PHASE_FADING_IN;
    state->fadeStart = time;
    state->onEnter();
}

void StateManager::beginFadeOut(State* state, int time) {
    state->phase = PHASE_FADING_OUT;
    state->fadeStart = time;
}

bool StateManager::advanceFade(State* state, int time) {
    if (state->phase == PHASE_ACTIVE)
        return true;
    // Durations are raised to at least 1 so the mapped range is never empty.
    if (state->fadeInTime < 1)
        state->fadeInTime = 1;
    if (state->fadeOutTime < 1)
        state->fadeOutTime = 1;
    int duration = 0;
    if (state->phase == PHASE_FADING_OUT)
        duration = state->fadeOutTime;
    else if (state->phase == PHASE_FADING_IN)
        duration = state->fadeInTime;
    // Elapsed time is taken in integers first so that a late tick count keeps
    // full precision in the float mapping.
    float elapsed = static_cast<float>(time - state->fadeStart);
    // With fadeStart 500, duration 1000 and time 750, elapsed is 250 and x is 0.25.
    float x = mapRange(elapsed, 0.0f, static_cast<float>(duration), 0.0f, 1.0f, true);
    state->alpha = x;
    // A fade-in ends only once the elapsed time reaches the full duration.
    if (state->phase == PHASE_FADING_IN && x == 1.0f) {
        state->phase = PHASE_ACTIVE;
        return true;
    }
    if (state->phase == PHASE_FADING_OUT) {
        // A fade-out runs alpha from 1 down to 0: at 250 of 1000 it is 0.75.
        state->alpha = 1.0f - x;
        if (state->alpha == 0.0f) {
            state->phase = PHASE_FADED_OUT;
            return true;
        }
    }
    return false;
}

State* StateManager::activeState() const {
    if (!overlays.empty())
        return overlays.back();
    return current;
}

State* StateManager::find(const std::string& stateName) const {
    auto found = states.find(stateName);
    return found == states.end() ? nullptr : found->second;
}
