// The level editor, the state "EDIT": it edits the world catalog's current
// level in place. The walls of the level's frame go through the embedded
// toolbox; the editor's own keys place and delete actors, event zones,
// receivers, gravity points, lights and notes, move the playfield corners,
// switch gravity and friction, keep tags in the toolbox's slots, rename the
// level and mark where a new game starts. Texts are edited in the code editor
// overlay, teleport zones are made with the level selecter overlay and another
// level is chosen with a list box. F5 plays the level from the pointer.
//
// Most placements happen when the left button is released while a key is
// held (hold A and click to put an actor at the pointer). The editor writes
// nothing to disk itself except the rename log; saving is the catalog's tick.
#pragma once
#include <string>
#include <vector>

#include "bx_state.h"
#include "bx_types.h"
#include "toolbox.h"

namespace morlin {

class WorldCatalog;
class Level;

class Editor : public State {
public:
    static Editor* instance;                     // the one editor; the panel's buttons reach the manager through it

    explicit Editor(WorldCatalog* catalog);
    ~Editor() override;

    void onEnter() override;                     // applies a tag typed with key 6
    void update() override;
    void draw() override;

    Toolbox toolbox;
    WorldCatalog* catalog;                       // not owned
    float markerAngle = 0;                       // degrees; the start marker's spin
    int markerAlpha = 0;                         // alpha of the start marker's bar
    std::string pendingTag;                      // tag typed for the current level; empty when none

    // A zone being named (Ctrl+T): the name typed for it and where the zone is.
    struct ZoneNaming {
        std::string name;
        int32_t levelIndex = -1;                 // -1: no zone is being named
        size_t zoneIndex = 0;
    };
    ZoneNaming zoneNaming;

private:
    Level& level();                              // the catalog's current level
    bool overlayOpen() const;                    // an overlay of this editor is on top
    bool nearPointer(const Point& point) const;  // closer to P than the snap radius
    void pushCodeEditor(std::string* text);      // on a string that stays put while the overlay is open

    // The steps of update().
    void levelKeys();                            // F1/F2, '<', '>', middle button, Ctrl+N, F12
    void dragLevel();                            // Shift+V with the left button
    void placeOnRelease();                       // the placement actions
    void placeActor(const Vec2& position, float rotation);
    float anchorToPointerDegrees() const;        // the turn of an actor placed with Ctrl+A
    void placeZone();                            // plain C, or Shift+T through the level selecter
    void deleteAtPointer();
    void selectModelsAtPointer();                // Shift+A
    void areaAndSwitchKeys();                    // '[', ']', '2', '3'
    void tagKeys();                              // '4', '$', '5', '%', '6', Ctrl+T
    void nameZoneAtPointer();                    // Ctrl+T: a text box on the tag of the zone at the pointer
    void applyZoneName();                        // when that text box has closed
    void playFromPointer();                      // F5: play this level from the pointer
    void runCatalogTick();                       // Ctrl+S, Ctrl+L, Alt+S

    // The parts of draw().
    void drawStartMarker();
    void drawPreviews();
    void drawModelAt(const Point& where, float degrees);
    void drawPlacedThings();
    void drawZones(const Vec2& p);
    void drawNotes();
    void drawWindowTexts();
    void drawInfoLines(float f);
    std::vector<std::string> coordinateReadout(); // the pointer, drag, selection and zone under the pointer
};

} // namespace morlin
