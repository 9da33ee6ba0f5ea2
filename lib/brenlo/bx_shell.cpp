#include "bx_shell.h"

#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bx_audio.h"
#include "bx_font.h"
#include "bx_gamepad.h"
#include "bx_image.h"
#include "bx_input.h"
#include "bx_math.h"

static float windowW = 320, windowH = 240;  // the picture's size: the window over the zoom
static int screenW = 320, screenH = 240;      // the window's size in screen pixels
static int zoomFactor = 1;
static int displayW = 0, displayH = 0;        // the desktop's own size, read before the first mode is set
static int playerWindowW = 640, playerWindowH = 480; // the last window size, which leaving full screen restores
static bool windowResizable = false;
static bool windowFullscreen = false;
static bool clearEnabled = false;
static float clearColor[3] = {0, 0, 0};
static bool quitFlag = false;
static ShellCallback startupCallback = nullptr;
static ShellCallback updateCallback = nullptr;
static ShellCallback drawCallback = nullptr;
static int targetFps = 256;
static uint32_t frameStartTime = 0;
static uint32_t framesThisPeriod = 0;
static uint32_t fpsMeasured = 0;
static uint32_t fpsPeriodStart = 0;
static bool fpsPeriodRunning = false;

void setStartupCallback(ShellCallback f) { startupCallback = f; }
void setUpdateCallback(ShellCallback f) { updateCallback = f; }
void setDrawCallback(ShellCallback f) { drawCallback = f; }

static std::string windowIconFile = "data/icon.bmp";

void setWindowIconFile(const std::string& path) { windowIconFile = path; }

// Loads the window icon file; a missing file leaves none.
static void setWindowIcon() {
    SDL_RWops* stream = SDL_RWFromFile(windowIconFile.c_str(), "rb");
    if (!stream)
        return;
    SDL_Surface* icon = SDL_LoadBMP_RW(stream, 1);
    if (!icon)
        return;
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

bool displayFound(std::string& message) {
    const char* x = std::getenv("DISPLAY");
    if (x && *x)
        return true;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
        message = "no X display found: WAYLAND_DISPLAY is set but DISPLAY is not (the game needs X, "
                  "such as XWayland's display)";
    else
        message = "no display found: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

// Screens taller than 1200 pixels show the picture at an integer zoom, so
// that a 2160-line screen looks like a 1080-line one instead of showing a
// tiny cave.
static int zoomForScreenHeight(int height) { return height > 1200 ? std::max(1, height / 1080) : 1; }

// The desktop's size, which SDL reports as the current mode until a video
// mode of ours replaces it.
static void readDisplaySize() {
    if (displayW > 0)
        return;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info && info->current_w > 0 && info->current_h > 0) {
        displayW = info->current_w;
        displayH = info->current_h;
    }
}

// Full screen takes the display's own size, so the monitor keeps its mode
// and the picture fills it; a window's size is remembered for the way back.
bool createVideoMode(int width, int height, bool resizable, bool fullscreen) {
    windowResizable = resizable;
    windowFullscreen = fullscreen;
    clearEnabled = true;
    // Only X: left to choose, SDL falls back to text-terminal drivers that
    // take the terminal over when there is no display.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_Init(SDL_INIT_EVERYTHING) < 0)
        return false;
    readDisplaySize();
    if (fullscreen && displayW > 0) {
        width = displayW;
        height = displayH;
    } else if (!fullscreen) {
        playerWindowW = width;
        playerWindowH = height;
    }
    screenW = width;
    screenH = height;
    zoomFactor = zoomForScreenHeight(height);
    setMouseZoom(zoomFactor);
    windowW = static_cast<float>(width / zoomFactor);
    windowH = static_cast<float>(height / zoomFactor);
    Uint32 flags = SDL_OPENGL;
    if (resizable)
        flags |= SDL_RESIZABLE;
    if (fullscreen)
        flags |= SDL_FULLSCREEN;
    // Nothing is drawn with a depth or stencil test. Without those buffers
    // Mesa's software renderer can fill blended rectangles on its fast path
    // (the veil relies on it), and a window has less memory to carry.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    if (!SDL_SetVideoMode(width, height, 32, flags))
        return false;
    if (glGetError() != GL_NO_ERROR)
        return false;
    SDL_WM_SetCaption("Orva", nullptr);
    setWindowIcon();
    setProjection();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

bool openWindow(int width, int height, bool resizable, bool fullscreen) {
    if (!createVideoMode(width, height, resizable, fullscreen))
        return false;
    seedRandom();
    fpsPeriodStart = ticks();
    fpsPeriodRunning = true;
    resetInput();
    openGamepad();
    openAudio();
    return true;
}

void setProjection() {
    glViewport(0, 0, screenW, screenH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, windowW, windowH, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

int windowWidth() { return static_cast<int>(windowW); }
int windowHeight() { return static_cast<int>(windowH); }
int framebufferWidth() { return screenW; }
int framebufferHeight() { return screenH; }
int pixelZoom() { return zoomFactor; }

void setLineWidth(float width) { glLineWidth(width * static_cast<float>(zoomFactor)); }

void setClearColor(float r, float g, float b) {
    clearColor[0] = r / 255.0f;
    clearColor[1] = g / 255.0f;
    clearColor[2] = b / 255.0f;
}

void requestQuit() { quitFlag = true; }
bool quitRequested() { return quitFlag; }
void clearQuitRequest() { quitFlag = false; }

// Re-creating the video mode loses the GL context, so every texture is
// uploaded again afterwards.
static void reloadTextures() {
    reloadFonts();
    reloadImages();
}

void toggleFullscreen() {
    if (windowFullscreen)
        createVideoMode(playerWindowW, playerWindowH, windowResizable, false);
    else
        createVideoMode(screenW, screenH, windowResizable, true);
    reloadTextures();
}

void resetWindow(int width, int height) {
    createVideoMode(width, height, windowResizable, windowFullscreen);
    reloadTextures();
}

void leaveFullscreen() {
    if (windowFullscreen)
        createVideoMode(playerWindowW, playerWindowH, windowResizable, false);
    else
        createVideoMode(640, 480, windowResizable, false);
    reloadTextures();
}

void windowedMode(int width, int height) {
    createVideoMode(width, height, windowResizable, false);
    reloadTextures();
}

bool fullscreenOn() { return windowFullscreen; }

void setFrameRate(int fps) { targetFps = fps < 2 ? 1 : fps; }
int frameRate() { return targetFps; }
uint32_t measuredFps() { return fpsMeasured; }

void frameStart() {
    uint32_t now = ticks();
    frameStartTime = now;
    framesThisPeriod++;
    if (fpsPeriodRunning && now - fpsPeriodStart > 1000) {
        uint32_t seconds = (now - fpsPeriodStart) / 1000;
        fpsMeasured = framesThisPeriod / seconds;
        fpsPeriodStart = now;
        framesThisPeriod = 0;
    }
}

void frameEnd() {
    uint32_t budget = 1000u / static_cast<uint32_t>(targetFps);
    uint32_t now = ticks();
    if (now - frameStartTime < budget)
        delayMs(frameStartTime + budget - now);
}

void runStartup() {
    if (startupCallback)
        startupCallback();
}

void clearWindow() {
    if (!clearEnabled)
        return;
    glClearColor(clearColor[0], clearColor[1], clearColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool runFrame() {
    if (quitFlag)
        return false;
    frameStart();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
        if (event.type == SDL_QUIT)
            quitFlag = true;
        else if (event.type == SDL_VIDEORESIZE)
            createVideoMode(event.resize.w, event.resize.h, windowResizable, windowFullscreen);
    }
    if (quitFlag)
        return false;
    updateAudio();
    if (updateCallback)
        updateCallback();
    clearWindow();
    if (drawCallback) {
        setProjection();
        setLineWidth(1);
        drawCallback();
    }
    SDL_GL_SwapBuffers();
    frameEnd();
    endInputFrame();
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
// The leak check of a sanitizer build runs after exit. A library unloaded
// before then (closing the display unloads the GL driver) leaves the blocks
// it still held with stacks that name no module, so the suppressions for the
// driver's lifetime state cannot match them. Keeping every loaded library
// loaded keeps those stacks named.
static int keepLibraryLoaded(struct dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name && info->dlpi_name[0])
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
static void keepLibrariesForLeakCheck() { dl_iterate_phdr(keepLibraryLoaded, nullptr); }
#else
static void keepLibrariesForLeakCheck() {}
#endif

void shutdownShell() {
    closeAudio();
    keepLibrariesForLeakCheck();
    SDL_Quit();
}

int runMainLoop() {
    runStartup();
    while (runFrame()) {
    }
    shutdownShell();
    return 0;
}
