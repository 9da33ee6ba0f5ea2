#include "ghost_track.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace morlin {

namespace {

// Sixteenths of a pixel and of a degree.
const float UNITS = 16;
// How far a channel may stray from its prediction before it is corrected:
// half a pixel, two degrees.
const int32_t TOLERANCE[3] = {8, 8, 32};
// A move farther than this in one step (a respawn, a teleport's arrival), or
// a turn of more than 64 degrees, is written as a new place rather than a
// correction.
const int32_t JUMP = 64 * 16;
// Places beyond this are clamped, so that no sum of them overflows.
const float LIMIT = 1 << 26;

// A change record's byte: which channels are corrected (their rate and the
// rest of their place follow), or a new place (all three follow); then a bit
// set in every change record, so that a record is never 0, the byte that ends
// a track's last run; and the flags in the top three bits.
enum : uint8_t { X_FIX = 1, Y_FIX = 2, ANGLE_FIX = 4, NEW_PLACE = 8, CHANGE = 16 };
const int FLAG_SHIFT = 5;

int32_t toUnits(float value) {
    if (!(value == value))
        return 0;
    return static_cast<int32_t>(std::lround(std::max(-LIMIT, std::min(LIMIT, value * UNITS))));
}

void writeVarint(std::vector<uint8_t>& out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Small numbers of either sign in few bytes.
void writeSigned(std::vector<uint8_t>& out, int64_t value) {
    const int32_t small = static_cast<int32_t>(value);
    writeVarint(out, (static_cast<uint32_t>(small) << 1) ^ static_cast<uint32_t>(small >> 31));
}

// Reads the bytes of a track, failing (and staying failed) at its end.
struct TrackReader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    bool failed = false;

    uint32_t varint() {
        uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at >= bytes.size()) {
                failed = true;
                return 0;
            }
            uint8_t byte = bytes[at++];
            value |= static_cast<uint32_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
        failed = true;
        return 0;
    }
    uint32_t signedValue() {
        uint32_t zigzag = varint();
        return (zigzag >> 1) ^ (0u - (zigzag & 1));
    }
    uint8_t byte() {
        if (at >= bytes.size()) {
            failed = true;
            return 0;
        }
        return bytes[at++];
    }
};

} // namespace

// A channel that strays is corrected to the ship's true rate of the last step
// and to its true place, so that the prediction holds again for long.
void GhostRecorder::add(const GhostSample& sample) {
    if (samples >= GHOST_MAX_STEPS)
        return;
    const int64_t target[3] = {toUnits(sample.x), toUnits(sample.y), toUnits(sample.angle)};
    const uint8_t newFlags = static_cast<uint8_t>(sample.flags & 7);
    uint8_t mask = newFlags != flags || samples == 0 ? CHANGE : 0;
    bool jump = samples == 0;
    for (int c = 0; c < 3; c++)
        jump = jump || std::llabs(target[c] - (channels[c].value + channels[c].rate)) > JUMP;
    std::vector<uint8_t> payload;
    if (jump) {
        mask |= CHANGE | NEW_PLACE;
        for (int c = 0; c < 3; c++) {
            channels[c] = Channel{target[c], 0, target[c]};
            writeSigned(payload, target[c]);
        }
    } else {
        for (int c = 0; c < 3; c++) {
            Channel& channel = channels[c];
            const int64_t predicted = channel.value + channel.rate;
            if (std::llabs(target[c] - predicted) > TOLERANCE[c]) {
                // Both fit 32 bits: the step was no jump.
                const int64_t rate = target[c] - channel.last;
                writeSigned(payload, rate - channel.rate);
                writeSigned(payload, target[c] - (channel.value + rate));
                mask |= static_cast<uint8_t>(CHANGE | (X_FIX << c));
                channel.rate = rate;
                channel.value = target[c];
            } else {
                channel.value = predicted;
            }
            channel.last = target[c];
        }
    }
    samples++;
    if (mask == 0) {
        coasting++;
        return;
    }
    flags = newFlags;
    writeVarint(out, static_cast<uint32_t>(coasting));
    out.push_back(static_cast<uint8_t>(mask | flags << FLAG_SHIFT));
    out.insert(out.end(), payload.begin(), payload.end());
    coasting = 0;
}

// A track ends with the steps coasted since the last change, as a run
// followed by a 0.
std::vector<uint8_t> GhostRecorder::bytes() const {
    std::vector<uint8_t> all = out;
    if (coasting > 0) {
        writeVarint(all, static_cast<uint32_t>(coasting));
        all.push_back(0);
    }
    return all;
}

std::vector<GhostSample> decodeGhost(const std::vector<uint8_t>& bytes, int32_t count) {
    std::vector<GhostSample> track;
    count = std::min(count, GHOST_MAX_STEPS);
    if (count <= 0)
        return track;
    TrackReader in{bytes};
    uint32_t value[3] = {0, 0, 0}, rate[3] = {0, 0, 0};  // wrapping arithmetic: damage cannot overflow
    uint8_t flags = 0;
    auto emit = [&]() {
        GhostSample sample;
        sample.x = static_cast<float>(static_cast<int32_t>(value[0])) / UNITS;
        sample.y = static_cast<float>(static_cast<int32_t>(value[1])) / UNITS;
        sample.angle = static_cast<float>(static_cast<int32_t>(value[2])) / UNITS;
        sample.flags = flags;
        track.push_back(sample);
    };
    while (static_cast<int32_t>(track.size()) < count && in.at < bytes.size()) {
        const uint32_t run = std::min<uint32_t>(in.varint(), static_cast<uint32_t>(count - track.size()));
        if (in.failed)
            break;
        for (uint32_t k = 0; k < run; k++) {
            for (int c = 0; c < 3; c++)
                value[c] += rate[c];
            emit();
        }
        const uint8_t mask = in.byte();
        if (in.failed || static_cast<int32_t>(track.size()) >= count)
            break;
        if (mask == 0)
            continue;
        if (!(mask & CHANGE))
            break;
        uint32_t next[3], nextRate[3];
        for (int c = 0; c < 3; c++) {
            if (mask & NEW_PLACE) {
                next[c] = in.signedValue();
                nextRate[c] = 0;
            } else if (mask & (X_FIX << c)) {
                nextRate[c] = rate[c] + in.signedValue();
                next[c] = value[c] + nextRate[c] + in.signedValue();
            } else {
                nextRate[c] = rate[c];
                next[c] = value[c] + rate[c];
            }
        }
        if (in.failed)
            break;
        for (int c = 0; c < 3; c++) {
            value[c] = next[c];
            rate[c] = nextRate[c];
        }
        flags = static_cast<uint8_t>(mask >> FLAG_SHIFT);
        emit();
    }
    return track;
}

} // namespace morlin
