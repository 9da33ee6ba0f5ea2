// The window, its OpenGL context and the main loop with its frame limiter.
#pragma once
#include <cstdint>
#include <string>

#include "bx_clock.h"

typedef void (*ShellCallback)();

void setStartupCallback(ShellCallback f);
void setUpdateCallback(ShellCallback f);
void setDrawCallback(ShellCallback f);

void setWindowIconFile(const std::string& path); // the BMP the window shows as its icon ("data/icon.bmp")
bool openWindow(int width, int height, bool resizable, bool fullscreen); // video mode, random seed, input, audio
bool createVideoMode(int width, int height, bool resizable, bool fullscreen);
int runMainLoop();                    // start-up, frames until quit, shutdown; returns 0
void runStartup();                    // the start-up callback, if any
bool runFrame();                      // one frame of the loop; false once quit ends the loop
void clearWindow();                   // the clear every frame starts with, in the clear colour
void shutdownShell();                 // close audio and SDL
void setProjection();                 // pixel projection of the current window size

int windowWidth();
int windowHeight();
void setClearColor(float r, float g, float b); // 0..255
void requestQuit();
bool quitRequested();
void clearQuitRequest();                // lets a test run the loop again after a quit
void toggleFullscreen();
void resetWindow(int width, int height); // the size, full screen or not as before
void windowedMode(int width, int height); // a window of the size, never full screen
bool fullscreenOn();
void setFrameRate(int fps);           // below 2 becomes 1
int frameRate();
uint32_t measuredFps();

void frameStart();                    // start the frame's clock and the fps count
void frameEnd();                      // wait out what remains of the frame's budget
