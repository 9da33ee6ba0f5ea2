// The play state's draw(): camera, background, shake, lights, the two line
// passes with the veil between them, captions, instruments, the teleport
// curtain, the end fade and the debug overlay.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bx_clock.h"
#include "bx_draw.h"
#include "bx_font.h"
#include "bx_math.h"
#include "bx_shell.h"
#include "bx_text.h"
#include "orva_game.h"
#include "render_effects.h"
#include "script_error_display.h"

// The background tiles, in screen space before any shake or camera.
static void drawBackground(OrvaGame& game) {
    setLineWidth(1);
    beginSmoothLines();
    if (game.additiveBlending)
        setAdditiveBlending();
    if (!game.backgroundModelTag.empty())
        tileBackground(game.world.findModel(game.backgroundModelTag), game.backgroundCellWidth,
                       game.backgroundCellHeight);
    endSmoothLines();
}

// The wide glow pass of the level, its actors and the ship. GL refuses a
// width of 0, which would leave the width at 1 anyway; asking for 1 says so.
static void drawGlowPass(OrvaGame& game, morlin::Level& level) {
    if (game.additiveBlending)
        setAdditiveBlending();
    setLineWidth(static_cast<float>(std::max(OrvaGame::lineWidth, 1)));
    level.draw();
    if (game.visible && game.alive)
        game.shipFrame.drawAt(game.shipPos, 0);
}

// The farthest any vertex of `frame` lies from its origin.
static float frameReach(const morlin::ModelFrame& frame) {
    float farthest2 = 0;
    for (size_t k = 0; k + 1 < frame.vertices.size(); k += 2)
        farthest2 = std::max(farthest2, frame.vertices[k] * frame.vertices[k] + frame.vertices[k + 1] * frame.vertices[k + 1]);
    return std::sqrt(farthest2);
}

// Marks in the game's veil cover everything the frame draws under the veil:
// the background tiles in window pixels, then the lights and the glow pass in
// the world, seen through the camera, zoom and `shake`. Lines get a margin for
// their width and smoothing; a whole picture is marked by the circle that
// holds it whatever its turn.
static void markVeilCover(OrvaGame& game, morlin::Level& level, const Vec2& shake) {
    VeilCover& cover = game.veilCover;
    cover.reset(windowWidth(), windowHeight());
    morlin::Model* background = game.backgroundModelTag.empty() ? nullptr : game.world.findModel(game.backgroundModelTag);
    morlin::ModelFrame* tile = background ? background->currentFrame() : nullptr;
    if (tile && tile->cachedWallCount > 0) {
        const float reach = frameReach(*tile) + 3;
        forEachBackgroundCell(game.backgroundCellWidth, game.backgroundCellHeight,
                              [&](float x, float y) { cover.markRect(x - reach, y - reach, x + reach, y + reach); });
    }
    const float zoom = std::fabs(game.zoom);
    auto onScreen = [&](float x, float y) {
        return Vec2(shake.x - game.camera.x + game.zoom * x, shake.y - game.camera.y + game.zoom * y);
    };
    auto markCircle = [&](const Vec2& centre, float radius) {
        Vec2 s = onScreen(centre.x, centre.y);
        cover.markRect(s.x - radius, s.y - radius, s.x + radius, s.y + radius);
    };
    for (const morlin::Light& light : level.lights)
        markCircle(light, (std::fabs(light.luminance) / 2 + 2) * zoom);
    const float margin = static_cast<float>(std::max(OrvaGame::lineWidth, 1)) / 2 + 2;
    const morlin::ModelFrame& walls = level.frame;
    for (size_t k = 0; k + 3 < walls.vertices.size() && k / 4 < size_t(walls.cachedWallCount); k += 4)
        cover.markSegment(onScreen(walls.vertices[k], walls.vertices[k + 1]),
                          onScreen(walls.vertices[k + 2], walls.vertices[k + 3]), margin);
    for (morlin::Actor& actor : level.actors) {
        morlin::ModelFrame* frame = actor.displayedFrame();
        if (!frame)
            continue;
        markCircle(actor.position, frameReach(*frame) * zoom + margin);
        for (const morlin::Light& light : frame->lights)
            markCircle(Vec2(actor.position.x + light.x, actor.position.y + light.y), (std::fabs(light.luminance) / 2 + 2) * zoom);
    }
    if (game.visible && game.alive)
        markCircle(game.shipPos, frameReach(game.shipFrame) * zoom + margin);
}

// The veil over `cover` that dims the glow toward the background colour,
// then the thin crisp pass of the level and the actors' captions over it.
static void drawCrispPass(OrvaGame& game, morlin::Level& level, const VeilCover& cover) {
    if (game.additiveBlending)
        setAlphaBlending();
    const Color& shown = game.displayColor;
    drawVeil(Color(shown.r, shown.g, shown.b, static_cast<float>(OrvaGame::lineAlpha)), cover);
    setLineWidth(1);
    if (game.additiveBlending)
        setAdditiveBlending();
    level.draw();
    setAlphaBlending();
    if (game.scripts)
        game.scripts->drawCaptions();
    beginSmoothLines();
    setFillMode(false);
}

// How long the instruments explain themselves after a world is chosen.
static const uint32_t kInstrumentCaptionMs = 15000;

// The instruments in the window's top-right corner, whatever the camera; for
// the first seconds of a run a caption under them says what the ring means.
static void drawInstrumentPanel(OrvaGame& game) {
    glPushMatrix();
    setProjection();
    glTranslatef(static_cast<float>(windowWidth() - 100), 100, 0);
    drawInstruments(game.shipVel, game.shipSpin, game.fuel);
    if (ticks() - game.run.startTicks < kInstrumentCaptionMs) {
        static const char* const lines[] = {"the ring is your fuel:", "turning and thrust burn it"};
        setColor(200, 170, 170);
        for (int i = 0; i < 2; i++)
            drawTextOnGround(lines[i], 90 - static_cast<float>(textWidth(lines[i])), 62 + 15 * static_cast<float>(i));
    }
    glPopMatrix();
}

// While S is held the seconds left before the ship blows up, over the ship,
// as the last flight step counted them.
static void drawSelfDestructCountdown(OrvaGame& game) {
    if (!game.alive || !game.visible || game.teleportPhase != 0 || game.selfDestruct.msLeft < 0)
        return;
    char text[48];
    std::snprintf(text, sizeof text, "self-destruct %.1f", static_cast<double>(game.selfDestruct.msLeft) / 1000.0);
    setColor(255, 80, 60);
    drawTextOnGround(text, game.shipPos.x - static_cast<float>(textWidth(text)) / 2, game.shipPos.y - 26);
}

// A dark band along the ship's lines, laid just before its glow and crisp
// picture are drawn once more, so
// that its outline and nose read against a beacon or anything else of the
// same colours under it.
static void drawShipHalo(const morlin::ModelFrame& ship, const Vec2& at) {
    if (ship.vertices.size() < 4)
        return;
    glPushMatrix();
    glTranslatef(at.x, at.y, 0);
    setAlphaBlending();
    setColorRGBA(0, 0, 0, 235);
    setLineWidth(11);
    const int segments = static_cast<int>(ship.vertices.size() / 4);
    drawLineList(ship.vertices.data(), segments);
    setLineWidth(1);
    // Square caps at every end, which a wide line has not, so the band also
    // runs round the nose's tip.
    glPointSize(11.0f * static_cast<float>(pixelZoom()));
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, ship.vertices.data());
    glDrawArrays(GL_POINTS, 0, segments * 2);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPointSize(1);
    glPopMatrix();
}

// The ship's crisp picture on its halo: in a teleport over the black curtain
// at its screen place, otherwise in the world.
static void drawShipOrCurtain(OrvaGame& game) {
    bool shipShown = game.visible && game.alive;
    if (game.teleportPhase == 0) {
        if (shipShown) {
            drawShipHalo(game.shipFrame, game.shipPos);
            // The band took the ship's glow with it: the glow again, then
            // the crisp lines.
            if (game.additiveBlending)
                setAdditiveBlending();
            setLineWidth(static_cast<float>(std::max(OrvaGame::lineWidth, 1)));
            game.shipFrame.drawAt(game.shipPos, 0);
            setAlphaBlending();
            setLineWidth(1);
            game.shipFrame.drawAt(game.shipPos, 0);
        }
        return;
    }
    glPushMatrix();
    setProjection();
    setFillMode(true);
    setColorRGBA(0, 0, 0, static_cast<float>(game.fadeLevel));
    drawRect(0, 0, static_cast<float>(windowWidth()), static_cast<float>(windowHeight()));
    if (shipShown) {
        drawShipHalo(game.shipFrame, game.teleportShipScreen);
        game.shipFrame.drawAt(game.teleportShipScreen, 0);
    }
    glPopMatrix();
}

// Every zone of the level as a flickering violet outline, in the world view
// without shake.
static void drawZoneOutlines(OrvaGame& game, morlin::Level& level) {
    glPushMatrix();
    glTranslatef(-game.camera.x, -game.camera.y, 0);
    glScalef(game.zoom, game.zoom, 1);
    setFillMode(false);
    for (const morlin::EventZone& zone : level.events) {
        setColorRGBA(150, 0, 255, static_cast<float>(randomInt(200, 255)));
        drawRect(zone.bounds.x, zone.bounds.y, zone.bounds.w, zone.bounds.h);
    }
    glPopMatrix();
    setFillMode(true);
}

// The numbers of the debug overlay down the left edge.
static void drawDebugTexts(OrvaGame& game, morlin::Level& level) {
    setColor(255, 255, 255);
    drawText("fuel:" + formatFloat(game.fuel, 3) + " / " + formatFloat(game.maxFuel, 1), 60, 80);
    drawText("actor count: " + intToString(static_cast<int>(level.actors.size())), 60, 160);
    drawText("rot: " + formatFloat(game.shipRot, 2), 60, 180);
    drawText("x: " + formatFloat(game.shipPos.x, 1) + "  y: " + formatFloat(game.shipPos.y, 1), 60, 200);
    drawText("level #: " + intToString(game.world.currentLevelIndex), 60, 240);
    drawText("level:   " + level.tag, 60, 260);
    drawText("stack :" + intToString(OrvaGame::previousStackSize), 60, 280);
    drawText("stack_growth_speed: " + intToString(OrvaGame::stackGrowth), 60, 300);
}

// The frame rate always, and with the overlay on (the "d" key) the zones,
// the numbers and the tweak panel.
static void drawDebugOverlay(OrvaGame& game, morlin::Level& level) {
    setColor(255, 255, 255);
    drawText(intToString(static_cast<int>(measuredFps())), 60, 60);
    if (!OrvaGame::debugOverlay)
        return;
    drawZoneOutlines(game, level);
    drawDebugTexts(game, level);
    game.panel.run();
}

// The veil's cover is known before anything is drawn: it follows from the
// view and the pictures as update() left them.
void OrvaGame::draw() {
    markVeilCover(*this, world.currentLevel(), shakeOffset);
    drawWithVeil(veilCover);
}

void OrvaGame::drawWithVeil(const VeilCover& cover) {
    setClearColor(displayColor.r, displayColor.g, displayColor.b);

    morlin::Level& level = world.currentLevel();
    glPushMatrix();
    drawBackground(*this);
    glTranslatef(shakeOffset.x, shakeOffset.y, 0);
    glTranslatef(-camera.x, -camera.y, 0);
    glScalef(zoom, zoom, 1);
    if (additiveBlending)
        setAlphaBlending();
    drawLevelLights(level);
    drawGlowPass(*this, level);
    drawCrispPass(*this, level, cover);
    drawGhost();
    drawInstrumentPanel(*this);
    endSmoothLines();
    drawShipOrCurtain(*this);
    drawSelfDestructCountdown(*this);
    glPopMatrix();
    drawRunClock();

    // A clear fade changes no pixel; skipping it saves a blend of the whole
    // window, a noticeable share of a frame under a software renderer.
    if (endFade > 0)
        drawWindowQuad(Color(0, 0, 0, static_cast<float>(endFade)));
    // Level authors (the editors enabled) see the latest script error;
    // players do not.
    if (editorAllowed) {
        drawDebugOverlay(*this, level);
        if (scripts)
            drawScriptError(scripts->host.latestReportedError(), ticks());
    }
}
