#include "gui_fixture.h"

#include <GL/gl.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bx_draw.h"
#include "bx_font.h"
#include "bx_input.h"
#include "bx_shell.h"
#include "orva_test.h"

const char* const proggyFontPath = "/usr/share/fonts/truetype/proggy/ProggyTiny.ttf";

void openGuiWindow() {
    openTestWindow();
    textModeOn();
    // A font is loaded only when none is current, so opening the window again in the same process
    // does not load it a second time.
    if (!currentFont())
        loadFont(proggyFontPath, "proggy", 12, false, false);
    selectFont("proggy");
}

// The key goes down and comes up in separate input frames, so the code under test sees the press
// in one update and the release in the next.
void typeKey(int sym, int mods, const std::function<void()>& frame) {
    pressKey(sym, mods);
    frame();
    endFrame();
    releaseKey(sym, mods);
    frame();
    endFrame();
}

void EditorStandIn::draw() {
    beginSmoothLines();
    setAdditiveBlending();
    // Each row holds x1, y1, x2, y2 and an RGB colour; every segment is drawn as a faint copy 2
    // pixels lower at alpha 90, then at full colour, which gives the glow under additive blending.
    const float segments[][7] = {
        {40, 420, 200, 300, 0, 200, 255},   {200, 300, 420, 340, 0, 200, 255},
        {420, 340, 600, 220, 255, 80, 200}, {600, 220, 560, 80, 255, 80, 200},
        {120, 120, 320, 60, 255, 200, 0},   {320, 60, 470, 130, 255, 200, 0},
    };
    for (const auto& s : segments) {
        setColorRGBA(s[4], s[5], s[6], 90);
        drawLine(s[0], s[1] + 2, s[2], s[3] + 2);
        setColor(s[4], s[5], s[6]);
        drawLine(s[0], s[1], s[2], s[3]);
    }
    setAlphaBlending();
    endSmoothLines();
}

void OverlayTest::SetUp() {
    openGuiWindow();
    // Starting at 1000 ms, 16 frames reach 1256, just past a 250 ms fade-in that began at 1000.
    setManualTicks(1000);
    manager.updateStates(static_cast<int>(ticks()));
    manager.addState("EDIT", &editor);
    manager.switchTo("EDIT");
    // Reset after the switch, so the count covers only re-entries caused by the test itself.
    editor.entered = 0;
}

void OverlayTest::TearDown() {
    while (!manager.overlays.empty())
        manager.popOverlay();
    // Clears held keys such as the code editor's '6', so they do not carry into the next test.
    resetTestInput();
}

void OverlayTest::frame() {
    manager.updateStates(static_cast<int>(ticks()));
    clearFrame();
    manager.drawStates();
    endFrame();
    // The clock moves on only after drawing, so the next frame's update sees a time 16 ms later.
    advanceManualTicks(16);
}

void OverlayTest::press(int sym, int mods) {
    pressKey(sym, mods);
    frame();
}

void OverlayTest::release(int sym, int mods) {
    releaseKey(sym, mods);
    frame();
}

void OverlayTest::type(int sym, int mods) {
    press(sym, mods);
    release(sym, mods);
}

void OverlayTest::saveScreenshot(const std::string& name) {
    if (const char* folder = std::getenv("ORVA_SCREENSHOT_DIR")) {
        EXPECT_TRUE(saveFramePng(std::string(folder) + "/" + name + ".png"));
    }
}

// A new folder under the system's temporary folder.
static std::string makeScratchFolder() {
    char pattern[] = "/tmp/orva_gui_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "";
}

// The process's working folder.
static std::string workingFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

ScratchFolder::ScratchFolder() : path(makeScratchFolder()), previous(workingFolder()) {
    if (path.empty() || chdir(path.c_str()) != 0)
        ADD_FAILURE() << "no scratch folder";
}

ScratchFolder::~ScratchFolder() {
    if (chdir(previous.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previous;
    std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << "cannot remove " << path;
}

std::vector<std::string> ScratchFolder::entries() const {
    std::vector<std::string> names;
    // A folder that cannot be opened yields an empty list; the sort keeps comparisons independent
    // of readdir order.
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Truncating drops any longer old contents, e.g. a 47-byte file replaced by "old" holds only 3
    // bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Alpha is not compared; with the default tolerance of 3, (2, 45, 0) counts as near (0, 45, 0).
bool near(const Rgba8& pixel, int r, int g, int b, int tolerance) {
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance && std::abs(pixel.b - b) <= tolerance;
}
