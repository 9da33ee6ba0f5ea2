// Window, clock and play-state set-up shared by the benchmarks.
#include "bench_support.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdlib>
#include <ctime>

#include "bx_clock.h"
#include "bx_image.h"
#include "bx_input.h"
#include "bx_shell.h"

namespace bench {

std::string repositoryDir() {
    std::string file = __FILE__;
    std::string benchDir = file.substr(0, file.find_last_of('/'));
    return benchDir.substr(0, benchDir.find_last_of('/'));
}

double threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

void openBenchWindow() {
    static bool open = false;
    if (open)
        return;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!openWindow(640, 480, false, false)) {
        std::fprintf(stderr, "orva_bench needs a display: run it through tools/orva.sh bench (xvfb-run)\n");
        std::exit(1);
    }
    useManualClock(true);
    setManualTicks(100000);
    useFedInput(true);
    loadImage(repositoryDir() + "/data/imgs/light_blur.png", "light", false);
    open = true;
}

// Mesa's software renderer learns a window's new size at the next buffer
// swap; until then it draws into the old size's corner.
static void resizeBenchWindow(int width, int height) {
    resetWindow(width, height);
    SDL_GL_SwapBuffers();
}

PlaySession::PlaySession(morlin::WorldCatalog world, int windowWidth, int windowHeight) : shared(std::move(world)) {
    openBenchWindow();
    if (windowWidth != framebufferWidth() || windowHeight != framebufferHeight())
        resizeBenchWindow(windowWidth, windowHeight);
    OrvaGame::editorAllowed = false; // as when a level is chosen from the main menu
    OrvaGame::godMode = false;
    game = std::make_unique<OrvaGame>(&shared);
    shared.restart = true;
    game->onEnter();
}

PlaySession::~PlaySession() {
    game.reset();
    if (::windowWidth() != 640 || ::windowHeight() != 480)
        resizeBenchWindow(640, 480);
}

// As the shell's frame: the window is cleared before the draw.
void PlaySession::frame() {
    advanceManualTicks(17);
    game->update();
    clearWindow();
    game->draw();
    glFinish();
    endInputFrame();
}

} // namespace bench
