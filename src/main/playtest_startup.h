// The start-up orva-playtest runs until the program has its own: straight
// into the game on the world's start level, without the menus.
#pragma once

// Loads the Proggy font (morlin::fontPath()) as "proggy" and the picture
// "data/imgs/light_blur.png" as "light" when they exist, loads the world from
// the data directory, registers the play state as "GAME" and switches to it.
// A shell start-up callback.
void startStraightIntoGame();
