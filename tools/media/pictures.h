// The game's pictures, each built in memory from glowing line strokes.
#pragma once
#include "media_files.h"

// The word "Orva" as a white, glowing title on transparency (tinted by the menu).
RgbaImage makeTitlePicture();

// The 640x480 end-of-demo thank-you screen.
RgbaImage makeThankYouPicture();

// A soft round white light whose alpha falls to 0 at the edge.
RgbaImage makeLightPicture();

// The card of editor keys shown over the editors.
RgbaImage makeGuideCard();

// The 32x32 window icon: the ship as a line drawing.
RgbaImage makeIconPicture();

// The same icon drawn at size x size pixels, for the desktop's icon theme.
RgbaImage makeIconPicture(int size);
