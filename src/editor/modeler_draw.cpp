// What the modeler shows: the toolbox overlays, the origin cross, the frames
// (with the onion skin), the level backdrop, the drag previews, the lights,
// the texts, the coordinate lines and the key card.
#include <GL/gl.h>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_input.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "bx_text.h"
#include "coordinate_readout.h"
#include "edit_history.h"
#include "key_card.h"
#include "light_tools.h"
#include "modeler.h"
#include "modeler_frames.h"
#include "modeler_properties.h"
#include "world_notice.h"

namespace morlin {

static const float crossHideRadius = 30;   // the cross gives way to a pointer this close to the origin
static const float crossHalfSize = 20;
static const float crossTurnPerFrame = 0.3f;
static const float onionAlpha = 50;

void Modeler::draw() {
    setClearColor(0, 0, 0);
    ModelFrame* frame = editedFrame();
    std::vector<Wall> noWalls;
    toolbox.draw(frame ? frame->walls : noWalls);
    drawOriginCross();
    drawFrames();
    drawLevel();
    drawReleasePreviews();
    if (frame)
        drawLights(frame->lights, toolbox.view);
    drawTexts();
}

// A white cross turning on the origin, hidden when the pointer is near it.
void Modeler::drawOriginCross() {
    Vec2 pointer = toolbox.pointerWorld();
    if (distance(pointer.x, pointer.y, 0, 0) <= crossHideRadius)
        return;
    markerAngle += crossTurnPerFrame;
    glPushMatrix();
    glTranslatef(toolbox.view.x, toolbox.view.y, 0);
    rotateDegrees(markerAngle);
    setColor(255, 255, 255);
    drawLine(0, -crossHalfSize, 0, crossHalfSize);
    drawLine(-crossHalfSize, 0, crossHalfSize, 0);
    glPopMatrix();
}

// The edited frame; with the onion skin the other frames faintly as well.
void Modeler::drawFrames() {
    Model& model = catalog->currentModel();
    const Vec2& view = toolbox.view;
    if (!onionSkin) {
        if (ModelFrame* frame = model.currentFrame())
            frame->drawAt(view, 0);
        return;
    }
    for (size_t i = 0; i < model.frames.size(); i++) {
        ModelFrame& frame = model.frames[i];
        if (static_cast<int32_t>(i) == model.currentFrameIndex) {
            frame.drawAt(view, 0);
            continue;
        }
        for (const Wall& wall : frame.walls) {
            setColorRGBA(wall.drawColor[0], wall.drawColor[1], wall.drawColor[2], onionAlpha);
            drawLine(view.x + wall.x, view.y + wall.y, view.x + wall.z, view.y + wall.w);
        }
    }
}

// The current level behind the model, moved by the backdrop offset.
void Modeler::drawLevel() {
    if (!showLevel)
        return;
    glPushMatrix();
    glTranslatef(toolbox.view.x + levelOffset.x, toolbox.view.y + levelOffset.y, 0);
    catalog->currentLevel().draw();
    glPopMatrix();
}

// While the left button is held: the light G would place, or every frame as
// Alt+N would scale it.
void Modeler::drawReleasePreviews() {
    if (!mouseLeftHeld())
        return;
    const Vec2& view = toolbox.view;
    Vec2 pointer = toolbox.pointerWorld();
    if (keyHeldPlain('g'))
        drawLightDrag(toolbox.anchor, pointer, view, Toolbox::currentColor());
    if (keyHeldAlt('n')) {
        float factor = dragScaleFactor(toolbox.anchor, pointer);
        for (const ModelFrame& frame : catalog->currentModel().frames)
            for (Wall wall : frame.walls) {
                Toolbox::scaleWall(wall, factor);
                drawLine(view.x + wall.x, view.y + wall.y, view.x + wall.z, view.y + wall.w);
            }
    }
}

// The info lines, the editing notice and the model and frame counters.
void Modeler::drawTexts() {
    const float f = fadeAlpha255();
    const float grey = 0.6f * f;
    setColorRGBA(grey, grey, grey, 255);
    if (Toolbox::showInfo()) {
        drawText("1-> hide info", 10, 35);
        std::vector<std::string> lines = propertyInfoLines(catalog->currentModel());
        for (size_t i = 0; i + 1 < lines.size(); i++)
            drawText(lines[i], 10, 50 + 15 * static_cast<float>(i));
        drawText(lines.back(), 10, 160);
        const EditHistory& history = EditHistory::of(catalog);
        const size_t shown = static_cast<size_t>(catalog->currentModelIndex);
        drawText(undoInfoLine(history.models.undoCount(shown), history.models.redoCount(shown)), 10, 175);
    } else {
        drawText("1-> info hidden", 10, 35);
    }
    drawText("Model is currently being edited BY YOU!", 5, static_cast<float>(windowHeight() - 5));
    ModelFrame* frame = editedFrame();
    const std::vector<Wall> noWalls;
    drawCoordinateLines(coordinateLines(toolbox, frame ? frame->walls : noWalls, "frame"));
    if (Toolbox::settings.keyCardVisible)
        drawKeyCard(modelerKeyCard());
    drawWorldNotice(150);

    const Model& model = catalog->currentModel();
    setColorRGBA(f, f, f, f);
    drawText("model: " + intToString(catalog->currentModelIndex + 1) + " of " +
                 intToString(static_cast<int>(catalog->models.size())),
             5, 15);
    drawText("frame: " + intToString(model.currentFrameIndex + 1) + " of " +
                 intToString(static_cast<int>(model.frames.size())),
             static_cast<float>(windowWidth() - 140), 15);
}

} // namespace morlin
