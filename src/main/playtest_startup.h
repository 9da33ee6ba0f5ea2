// The start-up orva-playtest runs until the program has its own: straight
// into the game on the world's start level, without the menus.
#pragma once

// Loads the Proggy font (morlin::fontPath()) as "proggy" and the pictures
// "data/imgs/light_blur.png" as "light" and "data/imgs/buy_orva.png" as
// "buy_orva" when they exist, loads the world from the data directory,
// registers the play state as "GAME" (and the closing screen "BUY_ORVA" when
// its picture loaded) and switches to it.
// A shell start-up callback.
void startStraightIntoGame();
