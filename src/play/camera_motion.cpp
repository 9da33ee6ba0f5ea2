// The view's per-frame motion, the last step of update(): the camera, the
// easing of the clear colour, and the decaying screen shake. draw() then
// shows the view as it stands.
#include <algorithm>
#include <climits>
#include <cmath>

#include "bx_math.h"
#include "orva_game.h"

// Following keeps the ship at its screen point (and stays put while the ship
// is dead); a moving camera travels at constant speed and stops once the
// next step would pass its target; a held camera eases onto its target.
void OrvaGame::moveCamera() {
    if (cameraMode == 1) {
        if (!alive) return;
        Vec2 screen = shipScreenPoint();
        camera.x = lerp(camera.x, shipPos.x - screen.x, 0.4f);
        camera.y = lerp(camera.y, shipPos.y - screen.y, 0.4f);
    } else if (cameraMoveSpeed > 0) {
        float left = distance(camera.x, camera.y, cameraMoveTarget.x, cameraMoveTarget.y);
        if (cameraMoveSpeed > left) cameraMoveSpeed = 0;
        float angle = std::atan2(cameraMoveTarget.y - camera.y, cameraMoveTarget.x - camera.x);
        camera.x += std::cos(angle) * cameraMoveSpeed;
        camera.y += std::sin(angle) * cameraMoveSpeed;
    } else {
        camera.x = lerp(camera.x, cameraTarget.x, 0.4f);
        camera.y = lerp(camera.y, cameraTarget.y, 0.4f);
    }
}

// Flashes and background changes both reach the screen through this easing.
void OrvaGame::easeDisplayColor() {
    displayColor.r = lerp(displayColor.r, backgroundColor.r, 0.1f);
    displayColor.g = lerp(displayColor.g, backgroundColor.g, 0.1f);
    displayColor.b = lerp(displayColor.b, backgroundColor.b, 0.1f);
}

// A shake amplitude as a whole number: scripts may set any value (1e10,
// NaN, infinities), so it goes through the clamping conversion and stays
// within what can be negated.
static int shakeAmplitude(float shake) { return std::max(truncateToInt(shake), -INT_MAX); }

// Truncating before the decay lets an amplitude reach exactly 0.
void OrvaGame::shakeView() {
    int amplitudeY = shakeAmplitude(shakeY);
    int amplitudeX = shakeAmplitude(shakeX);
    float offsetY = static_cast<float>(randomInt(-amplitudeY, amplitudeY));
    float offsetX = static_cast<float>(randomInt(-amplitudeX, amplitudeX));
    shakeX = lerp(static_cast<float>(amplitudeX), 0, 0.1f);
    shakeY = lerp(static_cast<float>(amplitudeY), 0, 0.1f);
    shakeOffset = Vec2(offsetX, offsetY);
}

void OrvaGame::stepView() {
    int stackSize = scripts ? scripts->host.stackSize() : 0;
    stackGrowth = stackSize - previousStackSize;
    previousStackSize = stackSize;
    moveCamera();
    easeDisplayColor();
    shakeView();
}
