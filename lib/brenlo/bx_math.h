// Numeric and colour helpers shared by the whole program.
#pragma once
#include "bx_types.h"

float mapRange(float x, float inLo, float inHi, float outLo, float outHi, bool clamp); // linear map, optionally clamped to the output range
float clampf(float x, float lo, float hi);             // x limited to [lo, hi]
float lerp(float a, float b, float t);                // a + (b - a) * t
float degToRad(float x);                              // degrees to radians
float distance(float x1, float y1, float x2, float y2); // Euclidean distance
int stepAngle(int i, int n);                          // i * (360 / n)
int angleSector(float angle, int n);                  // which of n sectors centred on multiples of 360/n holds |angle mod 360|
bool segmentIntersection(double ax, double ay, double bx, double by,
                         double cx, double cy, double dx, double dy,
                         double& outX, double& outY); // true and the crossing point if A-B crosses C-D
// Whether the segment A-B has a point in the rectangle (edges included).
bool segmentMeetsRectangle(float ax, float ay, float bx, float by, const bxRectangle& r);
// The random helpers draw rand() reduced to its low 15 bits (0..32767, the
// range the algorithms assume; rand() itself where RAND_MAX is 32767), so a
// test can srand() and predict them.
// x truncated toward zero; NaN gives 0 and values beyond the int range the
// nearest end of it (a plain conversion would be undefined for them).
int truncateToInt(double x);
int randomInt(int lo, int hi);                        // uniform in [lo, hi) on the C generator; (hi, lo] if lo > hi
float randomSigned();                                 // uniform in [-1, 1)
void seedRandom();                                    // srand with the tick counter

Color hslToColor(float h, float s, float l);          // hue, saturation, lightness 0..1 to RGB 0..255
Color colorToHsl(const Color& color);                 // RGB 0..255 to (h, s, l) 0..1 in r, g, b
