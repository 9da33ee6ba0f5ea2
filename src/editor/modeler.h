// The model editor, the state "MODELER": edits the catalog's current model in
// place. The walls of the current frame go through the embedded Toolbox; the
// modeler's own keys edit the frame's lights, the list of frames, the model's
// flags, animation speed, code and tag. The model's origin sits at the window
// centre, marked by a spinning cross; the other frames can be shown faintly
// (onion skin, F4) and the current level behind the model (F3).
#pragma once
#include <string>

#include "bx_state.h"
#include "bx_types.h"
#include "toolbox.h"
#include "world_catalog.h"

namespace morlin {

class Modeler : public State {
public:
    explicit Modeler(WorldCatalog* catalog);

    void onEnter() override;   // applies a tag typed with key 6
    void preUpdate() override; // nothing
    void update() override;
    void draw() override;

    static Modeler* instance;  // the one modeler; the panel buttons reach the state manager through it

    Toolbox toolbox;
    WorldCatalog* catalog;     // not owned
    float markerAngle = 0;     // degrees the origin cross has turned
    bool onionSkin = false;    // all frames, the others faintly
    bool showLevel = false;    // the current level behind the model
    Vec2 levelOffset{0, 0};    // extra offset of that level, moved with L
    std::string pendingTag;    // tag typed for the current model; empty when none

    ModelFrame* editedFrame(); // the model's current frame, or null when it has none

private:
    void editFrame();          // the steps below
    // The steps of editFrame(), in the order they run; overlayKeys and
    // propertyKeys return true when they opened an overlay.
    void switchKeys();
    bool overlayKeys();
    void viewKeys();
    void frameKeys();
    void tickCatalog();
    void deleteAtPointer();
    bool propertyKeys();
    void editWalls();
    void releaseActions();

    // The parts of draw().
    void drawOriginCross();
    void drawFrames();
    void drawLevel();
    void drawReleasePreviews();
    void drawTexts();

    void openCodeEditor(std::string* text);     // pushes the code editor on a string that outlives it
    void keepSelectionOnFrame();                // clears the selection when the edited frame changed

    // Which frame the toolbox last edited, so that a selection never carries
    // over into another frame that happens to sit at the same address.
    struct EditedFrameKey {
        int modelIndex = -1;
        size_t modelCount = 0;
        int frameIndex = -1;
        size_t frameCount = 0;
        bool operator==(const EditedFrameKey& o) const {
            return modelIndex == o.modelIndex && modelCount == o.modelCount && frameIndex == o.frameIndex &&
                   frameCount == o.frameCount;
        }
    };
    EditedFrameKey lastEdited_;
};

} // namespace morlin
