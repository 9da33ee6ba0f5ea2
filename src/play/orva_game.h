// The play state ("GAME"): the game itself. It plays on a private copy of the
// shared world with a fresh interpreter at every level start, flies the ship
// in fixed 16.66 ms steps, tests it for crashes, runs teleports and
// checkpoints, and keeps the camera, colour and background settings that the
// scripts and the tweak panel change. draw() is the world renderer.
//
// Where the pieces live:
//   orva_game.cpp        construction, level start, preUpdate, update, tweak panel
//   ship_picture.cpp     the ship's picture for the frame
//   ship_flight.cpp      the fixed-step loop and one flight step
//   crash_tests.cpp      crash tests, the crash sequence and respawn
//   teleport.cpp         teleports, checkpoints, shipScreenPoint
//   camera_motion.cpp    the view's step: camera, colour easing and shake
//   script_play_api.cpp  the 38 play functions of the script interface
//   world_render.cpp     draw(), the debug overlay and the curtains
//   run_timing.cpp       the run's times and the ghost's track, each frame
//   run_display.cpp      the ghost and the clock on the screen
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "bx_panel.h"
#include "bx_state.h"
#include "actor_contact.h"
#include "bx_types.h"
#include "model_frame.h"
#include "orva_game_data.h"
#include "run_timer.h"
#include "script_runtime.h"
#include "static_wall_grid.h"
#include "veil_cover.h"
#include "world_catalog.h"

// A start other than the world's, asked for by the level editor's "play from
// here": the next level start uses it once, then forgets it.
struct StartOverride {
    bool requested = false;
    int32_t levelIndex = 0;     // in the shared world's levels
    Vec2 position{0, 0};
};

class OrvaGame : public State,
                 public ShipState,
                 public FlightTuning,
                 public CameraState,
                 public ViewEffects,
                 public TeleportState,
                 public CheckpointState {
public:
    // Milliseconds of one flight step.
    static constexpr float kStepMs = kFlightStepMs;

    explicit OrvaGame(morlin::WorldCatalog* sharedWorld);
    ~OrvaGame() override;
    OrvaGame(const OrvaGame&) = delete;
    OrvaGame& operator=(const OrvaGame&) = delete;

    // The one play state the script functions act on; null before one exists.
    static OrvaGame* instance();

    // --- State operations ---
    void onEnter() override;   // starts the level when the shared restart flag is set
    void preUpdate() override; // end-of-demo fade, Alt+F and Alt+R
    void update() override;    // keys, ship picture, crash tests, flight, teleport, world tick, scripts, view
    void draw() override;      // the world renderer (world_render.cpp)
    // draw() with the veil over the cells of `cover` (draw() gives it the
    // cover of what the frame draws under the veil).
    void drawWithVeil(const VeilCover& cover);

    // --- Level start and scripts ---
    void startLevel();
    // Script runtime setup on `world`, then the play functions and the
    // global numbers.
    void setupScripts();
    // The tweakable values back to their level-start values.
    void resetSettings();

    // --- Ship picture, flight and crashes ---
    // The ship model's first frame, scaled by shipScale and turned by
    // shipDrawRot; empty when the model is missing or has no frames.
    void rebuildShipFrame();
    void runFlightSteps();     // as many fixed steps as the clock says are due
    void flightStep();
    bool crashTests();         // true when the ship must crash this frame
    void die();                // the crash sequence
    void respawnIfDue();       // alive again 1000 ms after the crash
    void emitParticle(float x, float y, float vx, float vy, float rot);

    // --- The run's times and the ghost (run_timing.cpp, run_display.cpp) ---
    // Counts the frame's steps into the run's times and the ghost's track,
    // follows the level changes and ends the run with the demo.
    void timeRun();
    morlin::GhostSample shipSample() const; // the ship as the ghost's track keeps it
    void drawGhost();          // in the world view, under the ship
    void drawRunClock();       // in the window, clear of the instruments

    // --- Teleports and checkpoints ---
    void startTeleport();
    void advanceTeleport();    // one frame of phases 1 to 3
    Vec2 shipScreenPoint();    // where the camera wants the ship on the screen
    void checkpointCall(int receiver);
    void checkpointRecall();
    // False when the last checkpoint was called for receiver `receiver` of
    // the scripts' selected level (what `checkpoint_check` answers); the
    // numbers are compared as numbers, so 2.5 is never receiver 2.
    bool checkpointIsNew(float receiver);
    void moveShipToReceiver(int receiver);

    // --- The view's step at the end of every update (camera_motion.cpp) ---
    // The Lua stack's growth for the debug overlay, then the three below.
    void stepView();
    void moveCamera();         // follow, move at constant speed, or ease to the held target
    void easeDisplayColor();   // displayColor 10 % toward backgroundColor
    // The frame's random shakeOffset within the amplitudes, which then lose
    // 10 % after truncation.
    void shakeView();

    // --- Members (the groups it derives from are in orva_game_data.h) ---
    morlin::WorldCatalog* sharedWorld;
    morlin::WorldCatalog world;
    // Replaced at every level start, closing the old interpreter.
    std::unique_ptr<ScriptRuntime> scripts;
    // The play functions of the script interface in registration order,
    // `fade_to_menu` to `checkpoint_check`, ended by a null name
    // (script_play_api.cpp); registered with the play state they act on.
    static const luaL_Reg playFunctions[];

    // A receiver number no beacon holds: the checkpoint a level start sets,
    // which every beacon replaces.
    static constexpr int kNoCheckpointReceiver = -2147483647 - 1;

    bool resumed = false;      // entered again: the next frame flies one step
    Panl panel;                // the tweak panel of the debug overlay
    RunTimer run;              // the run's times, the kept best times and the ghost
    morlin::ModelFrame shipFrame;              // scaled and rotated, at the origin
    VeilCover veilCover;                       // what this frame's veil dims, marked by draw()
    // The crash tests' broad phase: a grid over the current level's walls,
    // rebuilt when they change, and the actors' box test.
    morlin::StaticWallGrid levelGrid;
    morlin::ActorContactTest actorContacts;

    // --- Program-wide play settings (shared with the main and pause menus) ---
    static inline int lineWidth = 0;           // glow pass width; 4 from every level start
    static inline int lineAlpha = 0;           // veil opacity; 175 from every level start
    static inline bool godMode = false;
    static inline bool editorAllowed = true;
    static inline StartOverride nextStart;     // the level editor's "play from here", used once
    static inline bool debugOverlay = true;
    // Creates the overlay that Escape opens: morlin::newPauseMenu. The
    // menus are built on top of the play library, which cannot call into
    // them, so whoever registers "GAME" sets this; while it is null, Escape
    // opens nothing.
    static inline State* (*makePauseMenu)() = nullptr;
    // Lua stack size at the previous draw and its change since (debug overlay).
    static inline int previousStackSize = 0;
    static inline int stackGrowth = 0;

private:
    void buildPanel();
    void playFrame();          // update() after the keys: ends early at a crash
    // One flight step's parts, in order.
    void selfDestructStep();
    void steerStep();
    void burnFuel(float amount); // while fuel is consumed; never below 0
    void keepInsideLevel();
    void pullToGravityPoints();
    void integrateStep();
};
