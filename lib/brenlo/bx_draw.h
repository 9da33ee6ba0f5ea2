// Immediate-mode drawing in window pixels (origin top left, y down) on
// OpenGL 1.x client vertex arrays.
#pragma once
#include <cstdint>

void drawLine(float x1, float y1, float x2, float y2);
void drawLineList(const float* xy, int segments);            // x1, y1, x2, y2 per segment, in one call
void drawRect(float x, float y, float w, float h);           // filled or outlined by the fill mode
void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
void drawCircle(float x, float y, float r);                  // one point per circle-table entry
void drawEllipse(float x, float y, float w, float h);         // centred; w and h are full width and height
void setCircleSegments(int n);                               // rebuild the circle table (2..1024 points)
int circleSegments();                                        // points in the circle table, 0 before it is built
void setFillMode(bool on);                                   // closed shapes filled (true) or outlined
bool fillMode();

void setColor(float r, float g, float b);                    // 0..255, alpha 255
void setColorRGBA(float r, float g, float b, float a);       // 0..255
void setColorPacked(uint32_t rgba);                          // 0xRRGGBBAA
void setAlphaBlending();                                     // the default blend
void setAdditiveBlending();                                  // glow: source alpha added onto the frame
void beginSmoothLines();                                     // anti-aliased lines until endSmoothLines
void endSmoothLines();
void rotateDegrees(float angle);                             // rotate the model-view about z
void disableTexturing();                                     // after drawing images
