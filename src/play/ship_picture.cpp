// The ship's picture for the frame: the ship model's first frame, scaled and
// turned about its origin.
#include "bx_math.h"
#include "orva_game.h"

// A world without the ship model (or with an empty one) leaves the picture
// empty: no ship is drawn and nothing can crash, but the game goes on.
void OrvaGame::rebuildShipFrame() {
    morlin::Model* model = world.findModel(shipModelTag);
    if (!model || model->frames.empty()) {
        shipFrame = morlin::ModelFrame();
        return;
    }
    shipFrame = model->frames.front();
    shipFrame.scale(shipScale);
    shipFrame.rotate(degToRad(shipDrawRot));
}
