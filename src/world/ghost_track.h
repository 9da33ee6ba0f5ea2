// The ghost's track: where the ship was at every flight step of a run through
// a level, stored compactly so that a best run of every level fits in one
// small file.
//
// Positions and angles are kept in sixteenths of a pixel and of a degree. Each
// of x, y and the angle is predicted to go on at its last rate; while the
// ship stays within half a pixel (and two degrees) of the prediction nothing
// is written but a count of such steps, and otherwise the ship's true rate
// and place. A ship coasting, falling or turning steadily therefore costs a
// few bytes a second; the demo's flights take about 3 KB a minute.
#pragma once
#include <cstdint>
#include <vector>

namespace morlin {

// What the ghost shows at one step besides its place.
enum GhostFlag : uint8_t {
    GHOST_SHOWN = 1,    // the ship was in the level (alive, visible, not in a teleport)
    GHOST_THRUST = 2,   // thrusting forwards
    GHOST_REVERSE = 4,  // thrusting backwards
};

struct GhostSample {
    float x = 0, y = 0;  // level pixels
    float angle = 0;     // degrees
    uint8_t flags = 0;
};

// The longest track kept: two hours of flight. A level flown longer keeps
// the ghost of its first two hours.
constexpr int32_t GHOST_MAX_STEPS = 2 * 60 * 60 * 60;

// Encodes samples one flight step at a time, up to GHOST_MAX_STEPS.
class GhostRecorder {
public:
    void add(const GhostSample& sample);
    // The bytes of every sample added so far; recording may go on after.
    std::vector<uint8_t> bytes() const;
    int32_t count() const { return samples; }
    void clear() { *this = GhostRecorder(); }

private:
    struct Channel {
        int64_t value = 0, rate = 0;  // as the decoder has them: sixteenths; rate per step
        int64_t last = 0;             // the true place at the last step
    };
    std::vector<uint8_t> out;
    Channel channels[3];              // x, y, angle
    uint8_t flags = 0;                // GHOST_SHOWN | GHOST_THRUST | GHOST_REVERSE at most
    int32_t coasting = 0;             // steps since the last change record
    int32_t samples = 0;
};

// The samples of a track of `count` steps (at most GHOST_MAX_STEPS). A
// damaged track gives the samples up to the damage.
std::vector<GhostSample> decodeGhost(const std::vector<uint8_t>& bytes, int32_t count);

} // namespace morlin
