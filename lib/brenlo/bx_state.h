// Named states with fade-in and a stack of overlays. Every screen and dialog
// is a State; one StateManager drives them once per frame.
#pragma once
#include <map>
#include <string>
#include <vector>

class StateManager;

enum StatePhase {
    PHASE_ACTIVE = 1,
    PHASE_FADING_IN = 2,
    PHASE_FADING_OUT = 3,
    PHASE_FADED_OUT = 4,
};

class State {
public:
    State() = default;
    virtual ~State() = default;

    virtual void init() {}       // each time a manager takes the state
    virtual void onEnter() {}    // the state becomes the active one
    virtual void preUpdate() {}  // every frame while active, before update
    virtual void update() {}     // every frame while active
    virtual void draw() {}       // every frame while current or top overlay

    float fadeAlpha255() const { return alpha * 255.0f; } // fade value scaled for drawing

    std::string name;
    int reserved[2] = {0, 0};
    int phase = PHASE_FADING_IN;
    int fadeInTime = 1000;
    int fadeOutTime = 1000;
    float alpha = 0.0f;
    int fadeStart = 0;
    StateManager* manager = nullptr;
};

class StateManager {
public:
    StateManager() = default;
    ~StateManager();
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    void addState(const std::string& name, State* state); // register (not owned) and init
    void switchTo(const std::string& name);               // fade the current state out, the named one in
    void pushOverlay(State* state);                       // owned until popped
    void popOverlay();                                    // delete the top overlay; the new active state re-enters
    void updateStates(int now);                           // fade, preUpdate and update of the active state
    void drawStates();                                    // the current state, then the top overlay

    void beginFadeIn(State* state, int now);
    void beginFadeOut(State* state, int now);
    bool advanceFade(State* state, int now);              // true once the state's fade is over

    State* activeState() const;                           // top overlay, else the current state
    State* find(const std::string& name) const;           // a named state, or null

    std::map<std::string, State*> states;
    std::string currentName;
    State* current = nullptr;
    std::vector<State*> overlays;
    int now = 0;
};

StateManager& stateManager(); // the program's one manager
