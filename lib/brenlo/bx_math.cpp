// Numeric and colour helpers.
#include "bx_math.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "bx_clock.h"

float mapRange(float x, float inLo, float inHi, float outLo, float outHi, bool clamp) {
    if (std::fabs(inLo - inHi) < 1.1920929e-7f)
        return outLo;
    float v = outLo + (x - inLo) / (inHi - inLo) * (outHi - outLo);
    if (clamp) {
        if (outLo > outHi)
            v = clampf(v, outHi, outLo);
        else
            v = clampf(v, outLo, outHi);
    }
    return v;
}

float clampf(float x, float lo, float hi) {
    if (lo > x)
        return lo;
    if (x > hi)
        return hi;
    return x;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

float degToRad(float x) { return x * 0.017453292f; }

float distance(float x1, float y1, float x2, float y2) {
    double dx = double(x1) - double(x2);
    double dy = double(y1) - double(y2);
    return float(std::sqrt(dx * dx + dy * dy));
}

int stepAngle(int i, int n) {
    if (n == 0)
        return 0; // no sectors: avoid the division by zero
    return i * (360 / n);
}

int angleSector(float angle, int n) {
    float a = std::fabs(std::fmod(angle, 360.0f));
    if (n <= 0)
        return 0;
    int step = 360 / n;
    int lo = -(step / 2);
    int hi = lo + step;
    for (int i = 0; i < n; ++i) {
        if (float(lo) <= a && a <= float(hi))
            return i;
        lo += step;
        hi += step;
    }
    return 0;
}

bool segmentIntersection(double ax, double ay, double bx, double by,
                         double cx, double cy, double dx, double dy,
                         double& outX, double& outY) {
    if (ax == bx && ay == by)
        return false;
    if (cx == dx && cy == dy)
        return false;
    if ((ax == cx && ay == cy) || (bx == cx && by == cy) ||
        (ax == dx && ay == dy) || (bx == dx && by == dy))
        return false;

    double ex = bx - ax, ey = by - ay;
    double len = std::sqrt(ex * ex + ey * ey);
    double cs = ex / len;
    double sn = ey / len;

    double cxr = (cx - ax) * cs + (cy - ay) * sn;
    double cyr = (cy - ay) * cs - (cx - ax) * sn;
    double dxr = (dx - ax) * cs + (dy - ay) * sn;
    double dyr = (dy - ay) * cs - (dx - ax) * sn;

    if ((cyr < 0 && dyr < 0) || (cyr >= 0 && dyr >= 0))
        return false;

    double t = dxr + (cxr - dxr) * dyr / (dyr - cyr);
    if (t < 0 || t > len)
        return false;

    outX = ax + t * cs;
    outY = ay + t * sn;
    return true;
}

// Clips the segment's parameter range t in [0, 1] to each of the
// rectangle's four slabs in turn (Liang-Barsky); what survives lies inside.
bool segmentMeetsRectangle(float ax, float ay, float bx, float by, const bxRectangle& r) {
    const double dx = static_cast<double>(bx) - ax, dy = static_cast<double>(by) - ay;
    const double steps[4] = {-dx, dx, -dy, dy};
    const double room[4] = {static_cast<double>(ax) - r.x, static_cast<double>(r.x) + r.w - ax,
                            static_cast<double>(ay) - r.y, static_cast<double>(r.y) + r.h - ay};
    double enter = 0, leave = 1;
    for (int i = 0; i < 4; i++) {
        if (steps[i] == 0) {
            if (room[i] < 0) return false;
            continue;
        }
        const double t = room[i] / steps[i];
        if (steps[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave) return false;
    }
    return true;
}

// One draw of the C generator reduced to 15 bits, the 0..32767 range the
// algorithms are written for. Where RAND_MAX is 32767 this is rand() itself;
// with a wider generator (glibc: 2^31 - 1) it keeps the low 15 bits, so that
// the rejection loop of randomInt stays short and randomSigned stays in [-1, 1).
static int32_t rand15() { return int32_t(std::rand() & 0x7FFF); }

int truncateToInt(double x) {
    if (std::isnan(x))
        return 0;
    if (x >= 2147483648.0)
        return INT_MAX;
    if (x <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(x);
}

int randomInt(int lo, int hi) {
    if (lo == hi)
        return lo;
    int64_t range = int64_t(hi) - int64_t(lo);
    int64_t magnitude = range < 0 ? -range : range;
    // One 15-bit draw covers a span of 32768. A wider range would give a
    // bucket of 0 and never end, so such ranges draw as many 15-bit values as
    // needed and join them; every range of at most 32768 takes one draw.
    int64_t span = 32768;
    int draws = 1;
    while (span < magnitude) {
        span <<= 15;
        ++draws;
    }
    int64_t bucket = span / range; // truncates toward zero; negative if lo > hi
    int64_t limit = range * bucket;
    int64_t r;
    do {
        r = 0;
        for (int i = 0; i < draws; ++i)
            r = (r << 15) | rand15();
    } while (!(r < limit));
    return int(int64_t(lo) + r / bucket);
}

float randomSigned() { return float(rand15()) * (1.0f / 32768.0f) * 2.0f - 1.0f; }

void seedRandom() { std::srand(ticks()); }

Color hslToColor(float h, float s, float l) {
    float v = (l <= 0.5f) ? l * (1.0f + s) : l + s - l * s;
    float r, g, b;
    if (v <= 0) {
        r = g = b = l;
    } else {
        float m = 2.0f * l - v;
        float sv = (v - m) / v;
        float h6 = h * 6.0f;
        // Integer part of h6 (truncated); a value too large for an int, or
        // NaN, is no sextant and falls to the grey case like h = 1.0.
        int sextant = (h6 > -2147483520.0f && h6 < 2147483520.0f) ? int(h6) : -1;
        float f = h6 - float(sextant);
        float vsf = v * sv * f;
        float mid1 = m + vsf;
        float mid2 = v - vsf;
        switch (sextant) {
        case 0: r = v; g = mid1; b = m; break;
        case 1: r = mid2; g = v; b = m; break;
        case 2: r = m; g = v; b = mid1; break;
        case 3: r = m; g = mid2; b = v; break;
        case 4: r = mid1; g = m; b = v; break;
        case 5: r = v; g = m; b = mid2; break;
        default: r = g = b = l; break;
        }
    }
    return Color(r * 255.0f, g * 255.0f, b * 255.0f, 255.0f);
}

Color colorToHsl(const Color& color) {
    float r = color.r / 255.0f;
    float g = color.g / 255.0f;
    float b = color.b / 255.0f;
    float v = std::fmax(std::fmax(r, g), b);
    float m = std::fmin(std::fmin(r, g), b);
    float l = (v + m) / 2.0f;
    float h = 0, s = 0;
    if (l <= 0)
        return Color(0, 0, l, 255);
    float d = v - m;
    if (d <= 0)
        return Color(0, d, l, 255);
    s = (l <= 0.5f) ? d / (v + m) : d / (2.0f - v - m);
    float r2 = (v - r) / d;
    float g2 = (v - g) / d;
    float b2 = (v - b) / d;
    if (r == v)
        h = (g == m) ? 5.0f + b2 : 1.0f - g2;
    else if (g == v)
        h = (b == m) ? 1.0f + r2 : 3.0f - b2;
    else
        h = (r == m) ? 3.0f + g2 : 5.0f - r2;
    h /= 6.0f;
    return Color(h, s, l, 255);
}
