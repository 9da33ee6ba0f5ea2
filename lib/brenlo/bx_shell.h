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
// Whether an X display is named in the environment; when none is, `message`
// says so for standard error. The window needs one: without it SDL would
// fall back to a text-terminal driver that takes over the terminal.
bool displayFound(std::string& message);
bool openWindow(int width, int height, bool resizable, bool fullscreen); // video mode, random seed, input, audio
bool createVideoMode(int width, int height, bool resizable, bool fullscreen);
int runMainLoop();                    // start-up, frames until quit, shutdown; returns 0
void runStartup();                    // the start-up callback, if any
bool runFrame();                      // one frame of the loop; false once quit ends the loop
void clearWindow();                   // the clear every frame starts with, in the clear colour
void shutdownShell();                 // close audio and SDL
void setProjection();                 // pixel projection of the current window size

int windowWidth();                    // the drawing surface in picture pixels (the window over the zoom)
int windowHeight();
int framebufferWidth();               // the window in screen pixels
int framebufferHeight();
int pixelZoom();                      // screen pixels per picture pixel: 2 on a 2160-line screen, else 1
void setLineWidth(float width);       // glLineWidth in picture pixels
void setClearColor(float r, float g, float b); // 0..255
void requestQuit();
bool quitRequested();
void clearQuitRequest();                // lets a test run the loop again after a quit
void toggleFullscreen();              // full screen at the display's size <-> the window the player had
void resetWindow(int width, int height); // the size, full screen or not as before
void windowedMode(int width, int height); // a window of the size, never full screen
void leaveFullscreen();               // back to the window the player had; in a window, 640 x 480
bool fullscreenOn();
void setFrameRate(int fps);           // below 2 becomes 1
int frameRate();
uint32_t measuredFps();

void frameStart();                    // start the frame's clock and the fps count
void frameEnd();                      // wait out what remains of the frame's budget
