// The drawing toolbox: the wall-drawing machinery shared by the level editor
// and the modeler.
//
// Each editor embeds one Toolbox and, every frame, calls update() and draw()
// with the wall list it is editing. A Toolbox owns its view (world point
// (x, y) is drawn at (x + view.x, y + view.y)), the anchor from which new
// walls start, its guide points and its panel. The tool settings (colours,
// selection, snapping, grid, line type, rainbow, info, guide picture) exist
// once for the program in Toolbox::settings, so both editors share them and
// they survive switching between editors.
//
// The keys are read through the input layer in text mode: a key decides what
// a mouse action means (hold Q and release the left button to draw a wall,
// hold S and drag to select, and so on).
#pragma once
#include <string>
#include <vector>

#include "actor.h"
#include "bx_panel.h"
#include "bx_types.h"
#include "event_zone.h"
#include "toolbox_selection.h"
#include "wall.h"

namespace morlin {

class WorldCatalog;

// Settings shared by every Toolbox; initial values are those at program start.
struct ToolSettings {
    Color currentColor{100, 255, 255, 255};     // colour of new walls, lights and painting
    Color backgroundColor{100, 255, 255, 255};  // clear colour of the level editor
    WallSelection selection;                    // selected walls of the list being edited
    int snapRadius = 5;                         // pixels; every near-the-pointer test
    bool snapToEnds = true;                     // snap to wall end points
    bool snapToGrid = false;                    // snap to the grid and draw it
    int gridSize = 20;                          // grid spacing, also the edge count of circles; at least 1
    int lineType = LINE_SOLID;                  // line type of new walls
    bool rainbow = false;                       // step the hue after every new wall
    bool showInfo = true;                       // the editors' info panels and the guide points
    bool guideVisible = false;                  // draw the guide picture
    Vec2 guideOffset{0, 0};                     // window position of the guide picture's centre
    bool guideLoaded = false;                   // the guide picture is in the image registry
    bool keyCardVisible = false;                // the editor's own key card (Alt+K)
};

class Toolbox {
public:
    static ToolSettings settings;               // the program's one copy

    Vec2 view{0, 0};                 // view offset; z is kept, never used
    Vec2 home{0, 0};                 // the view Home restores
    Vec2 anchor{0, 0};               // where the last left click happened, snapped
    int receiverTag = 1;             // number for the level editor's new receivers
    std::string pickedActorTag;      // actor tag taken with the level editor's "%" key
    std::string levelTagSlot;        // level tag kept by the level editor's "4" and "$" keys
    Panl panel;                      // the owning editor adds its buttons; draw() runs it
    WorldCatalog* catalog = nullptr; // not owned
    std::vector<Vec2> guidePoints;   // world coordinates, in the order placed

    // Stores the catalog and resets the view, anchor, receiver tag and the
    // shared settings; the first call of the program loads the guide picture.
    void init(WorldCatalog* catalog);

    void update(std::vector<Wall>& walls);      // one frame of input handling on the edited list
    void draw(std::vector<Wall>& walls);        // one frame of overlays (grid, markers, swatch, panel)

    // Snaps `query` to the guide points (each axis on its own), else to a wall
    // end (when `walls` is given and snapToEnds is on), else to the grid; the
    // result goes to `out`, which callers preset to `query`. False (and `out`
    // unchanged) if nothing was near.
    bool snap(const Vec2& query, Vec2& out, const std::vector<Wall>* walls) const;
    Vec2 pointerWorld() const;                  // the mouse position minus the view

    // Clears the selection and removes the first wall with an end near the
    // pointer, else the first guide point near it.
    void deleteAtPointer(std::vector<Wall>& walls);
    void pickActorTag(const std::vector<Actor>& actors);         // first actor near the pointer
    void pickReceiverTag(const std::vector<Receiver>& receivers); // last receiver near the pointer
    void clearSelection();

    static const Color& currentColor();
    static const Color& backgroundColor();
    static int snapRadius();
    static bool showInfo();

    static void paintWall(Wall& wall, const Color& color); // stored and draw colour, alpha as animValue
    static void scaleWall(Wall& wall, float factor);       // about the world origin

private:
    bool nearPointer(float x, float y) const;
    Wall newWall(const Point& from, const Point& to) const; // in the current colour and line type
    static void rainbowStep();
    void appendWall(std::vector<Wall>& walls, const Point& from, const Point& to) const;

    // The steps of update(), in the order they run.
    void updateSettingKeys();
    void updateColourKeys(std::vector<Wall>& walls);
    void updateViewAndGrid();
    void updateMoves(std::vector<Wall>& walls);
    void updateListKeys(std::vector<Wall>& walls);
    void updateMouse(std::vector<Wall>& walls);
    void releaseActions(std::vector<Wall>& walls);
    void drawCircleOfWalls(std::vector<Wall>& walls);
    void selectInRectangle(std::vector<Wall>& walls);

    // The parts of draw().
    void drawGrid() const;
    void drawGuidePointInfo() const;
    void drawDragPreviews(const std::vector<Wall>& walls) const;
    void drawSelectionMarks(const std::vector<Wall>& walls) const;
    void drawSwatchAndTexts() const;

    Vec2 snapped_{0, 0};             // the pointer snapped this frame (the template's end)
    Wall template_;                  // anchor to the snapped pointer, built every update
};

} // namespace morlin
