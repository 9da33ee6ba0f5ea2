// The ghost's track: flights of the kinds a ship flies come back within half
// a pixel and two degrees of where the ship was, with their flags, in a few
// kilobytes a minute; a damaged track gives a ghost that stops early.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ghost_track.h"

using morlin::GhostSample;

namespace {

// A flight of `steps` steps given by `at` (step -> sample).
std::vector<GhostSample> flight(int steps, const std::function<GhostSample(int)>& at) {
    std::vector<GhostSample> track;
    for (int k = 0; k < steps; k++)
        track.push_back(at(k));
    return track;
}

std::vector<uint8_t> encode(const std::vector<GhostSample>& track) {
    morlin::GhostRecorder recorder;
    for (const GhostSample& sample : track)
        recorder.add(sample);
    EXPECT_EQ(recorder.count(), static_cast<int32_t>(track.size()));
    return recorder.bytes();
}

GhostSample sample(float x, float y, float angle, uint8_t flags = morlin::GHOST_SHOWN) {
    GhostSample s;
    s.x = x;
    s.y = y;
    s.angle = angle;
    s.flags = flags;
    return s;
}

// A minute of flight as the flight model makes it: thrust in bursts along a
// heading that turns with a decaying spin, under gravity, with a crash and
// respawn half way.
std::vector<GhostSample> typicalMinute() {
    float x = 500, y = 300, vx = 0, vy = 0, angle = -90, spin = 0;
    return flight(3600, [&](int k) {
        const bool thrust = (k / 40) % 3 == 0, turning = (k / 25) % 5 == 0;
        if (turning)
            spin += 0.035f;
        if (thrust) {
            vx += 0.0115f * std::cos(angle * 0.0174533f);
            vy += 0.0115f * std::sin(angle * 0.0174533f);
        }
        vy += 0.0049f * (k % 600 < 300 ? 1 : -1);
        x += vx;
        y += vy;
        angle += spin;
        spin *= 0.99f;
        if (k == 1800) {  // back at a beacon
            x = 200;
            y = 100;
            vx = vy = spin = 0;
            angle = 0;
        }
        return sample(x, y, angle, static_cast<uint8_t>(morlin::GHOST_SHOWN | (thrust ? morlin::GHOST_THRUST : 0)));
    });
}

} // namespace

TEST(GhostTrack, FlightsComeBackWithinHalfAPixelAndTwoDegrees) {
    struct Case {
        const char* name;
        std::vector<GhostSample> track;
    } cases[] = {
        {"one step", {sample(10, 20, -90)}},
        {"at rest at the origin", flight(300, [](int) { return sample(0, 0, 0, 0); })},
        {"coasting", flight(500, [](int k) { return sample(100 + 0.37f * k, 50 - 1.3f * k, -90); })},
        {"falling", flight(500, [](int k) { return sample(300, 0.00245f * k * k, -90); })},
        {"turning with a decaying spin",
         flight(500, [](int k) { return sample(50, 50, -90 + 3.5f * (1 - std::pow(0.99f, float(k)))); })},
        {"thrust flags and a teleport's hidden steps",
         flight(400, [](int k) {
             return sample(k < 200 ? 10.0f + k : 4000, 70, 0,
                           static_cast<uint8_t>(k % 7 < 3 ? morlin::GHOST_SHOWN | morlin::GHOST_THRUST
                                                          : k > 150 && k < 250 ? 0 : morlin::GHOST_SHOWN));
         })},
        {"far out in a big level", flight(200, [](int k) { return sample(-30000.0f + k * 4, 25000, 7200); })},
        {"a typical minute", typicalMinute()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = encode(c.track);
        const std::vector<GhostSample> back = morlin::decodeGhost(bytes, static_cast<int32_t>(c.track.size()));
        ASSERT_EQ(back.size(), c.track.size());
        for (size_t k = 0; k < back.size(); k++) {
            ASSERT_NEAR(back[k].x, c.track[k].x, 0.55f) << "step " << k;
            ASSERT_NEAR(back[k].y, c.track[k].y, 0.55f) << "step " << k;
            ASSERT_NEAR(back[k].angle, c.track[k].angle, 2.05f) << "step " << k;
            ASSERT_EQ(back[k].flags, c.track[k].flags) << "step " << k;
        }
    }
}

TEST(GhostTrack, AMinuteOfFlightTakesAFewKilobytes) {
    const std::vector<uint8_t> bytes = encode(typicalMinute());
    EXPECT_LT(bytes.size(), 4000u);
    // A ship at rest costs next to nothing.
    EXPECT_LT(encode(flight(3600, [](int) { return sample(5, 5, 0); })).size(), 16u);
}

// A track cut short decodes to the sound track's first samples (a track's
// last byte only ends its coasting, which the prediction gives anyway);
// noise decodes to at most the steps asked for.
TEST(GhostTrack, ADamagedTrackGivesAGhostThatStopsEarly) {
    const std::vector<GhostSample> track = typicalMinute();
    const std::vector<uint8_t> bytes = encode(track);
    const std::vector<GhostSample> sound = morlin::decodeGhost(bytes, 3600);
    for (size_t cut : {size_t(0), size_t(1), bytes.size() / 3, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        const std::vector<GhostSample> shorter =
            morlin::decodeGhost(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)), 3600);
        ASSERT_LE(shorter.size(), sound.size());
        if (cut < bytes.size() / 2) {
            ASSERT_LT(shorter.size(), sound.size());
        }
        for (size_t k = 0; k < shorter.size(); k++)
            ASSERT_EQ(shorter[k].x, sound[k].x) << k;
    }
    EXPECT_TRUE(morlin::decodeGhost(bytes, 0).empty());
    EXPECT_TRUE(morlin::decodeGhost(bytes, -5).empty());
    EXPECT_EQ(morlin::decodeGhost(bytes, 100).size(), 100u);
    // A step count or a run far beyond a track's length gives no more than
    // the longest track.
    EXPECT_EQ(morlin::decodeGhost({0xff, 0xff, 0xff, 0xff, 0x0f}, 2000000000).size(),
              size_t(morlin::GHOST_MAX_STEPS));
    std::vector<uint8_t> noise(512);
    for (size_t k = 0; k < noise.size(); k++)
        noise[k] = static_cast<uint8_t>(k * 131 + 7);
    EXPECT_LE(morlin::decodeGhost(noise, 5000).size(), 5000u);
}
