#include "bx_image.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bx_check.h"

static const char* const imageModule = "lib/brenlo/bx_image";

static std::vector<ImageRecord> images;
// Index into images of the selected record, -1 for none. An index rather than
// a pointer, so that appending records never leaves it dangling.
static int selectedIndex = -1;

// The GL pixel format of a true-colour surface, or 0 for any other depth.
static GLenum truecolorFormat(const SDL_Surface* surface) {
    bool redFirst = surface->format->Rmask == 0x000000FF;
    if (surface->format->BytesPerPixel == 4)
        return redFirst ? GL_RGBA : GL_BGRA;
    if (surface->format->BytesPerPixel == 3)
        return redFirst ? GL_RGB : GL_BGR;
    return 0;
}

// A copy of the surface as 32-bit RGBA (red in the lowest byte), or null.
static SDL_Surface* convertToRgba(SDL_Surface* surface) {
    SDL_PixelFormat format = {};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = 0x000000FF;
    format.Gmask = 0x0000FF00;
    format.Bmask = 0x00FF0000;
    format.Amask = 0xFF000000;
    format.Gshift = 8;
    format.Bshift = 16;
    format.Ashift = 24;
    format.alpha = 255;
    return SDL_ConvertSurface(surface, &format, SDL_SWSURFACE);
}

// How far from the picture's centre a texel with some alpha lies, in texels
// (see ImageRecord::opaqueReach).
static float opaqueReachOf(const SDL_Surface* surface) {
    const float cx = surface->w / 2.0f, cy = surface->h / 2.0f;
    if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0)
        return std::sqrt(cx * cx + cy * cy);
    const int alphaByte = surface->format->Ashift / 8;
    float farthest2 = 0;
    for (int y = 0; y < surface->h; y++) {
        const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; x++) {
            if (row[x * 4 + alphaByte] == 0)
                continue;
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            farthest2 = std::max(farthest2, dx * dx + dy * dy);
        }
    }
    return std::sqrt(farthest2);
}

// Uploads the surface's pixels into the bound texture at its exact size.
static void uploadSurface(SDL_Surface* surface, GLenum format) {
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // SDL pads every row to a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, surface->format->BytesPerPixel, surface->w, surface->h, 0, format,
                 GL_UNSIGNED_BYTE, surface->pixels);
    glPopClientAttrib();
}

bool loadImage(const std::string& path, const std::string& name, bool nearest) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface)
        failCheck("surface", imageModule, __LINE__);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);

    GLenum format = truecolorFormat(surface);
    if (format == 0) {
        std::printf("warning: the image is not truecolor..  this will probably break\n");
        // Paletted or grey pictures have fewer bytes than an RGBA upload
        // would read, so they are widened to RGBA first.
        SDL_Surface* rgba = convertToRgba(surface);
        SDL_FreeSurface(surface);
        if (!rgba)
            failCheck("surface", imageModule, __LINE__);
        surface = rgba;
        format = GL_RGBA;
    }
    uploadSurface(surface, format);

    images.push_back({name, path, nearest, surface->w, surface->h, texture, opaqueReachOf(surface)});
    SDL_FreeSurface(surface);
    return true;
}

void selectImage(const std::string& name) {
    for (size_t i = 0; i < images.size(); i++) {
        if (images[i].name == name) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, images[i].texture);
            selectedIndex = static_cast<int>(i);
            return;
        }
    }
    failCheck("image_does_not_exist", imageModule, __LINE__);
}

const ImageRecord* selectedImage() { return selectedIndex < 0 ? nullptr : &images[selectedIndex]; }

int imageCount() { return static_cast<int>(images.size()); }

void drawImage(float x, float y) {
    const ImageRecord* image = selectedImage();
    glPushMatrix();
    glTranslatef(x, y, 0);
    // With nothing selected the quad is empty and draws nothing.
    drawImageQuad(image ? static_cast<float>(image->width) : 0, image ? static_cast<float>(image->height) : 0);
    glPopMatrix();
}

void drawImageQuad(float w, float h) {
    const ImageRecord* image = selectedImage();
    // Truncate first, then halve in integers, so odd sizes round toward zero.
    int x0 = static_cast<int>(-w) / 2, y0 = static_cast<int>(-h) / 2;
    int x1 = static_cast<int>(w) / 2, y1 = static_cast<int>(h) / 2;
    // One texel is trimmed at every edge so that linear filtering never
    // samples the clamped border.
    float u = image && image->width > 0 ? 1.0f / image->width : 0;
    float v = image && image->height > 0 ? 1.0f / image->height : 0;
    glBegin(GL_QUADS);
    glTexCoord2f(u, v);
    glVertex3i(x0, y0, 0);
    glTexCoord2f(1 - u, v);
    glVertex3i(x1, y0, 0);
    glTexCoord2f(1 - u, 1 - v);
    glVertex3i(x1, y1, 0);
    glTexCoord2f(u, 1 - v);
    glVertex3i(x0, y1, 0);
    glEnd();
}

void unloadImage(const std::string& name) {
    for (size_t i = 0; i < images.size(); i++) {
        if (images[i].name == name) {
            glDeleteTextures(1, &images[i].texture);
            images.erase(images.begin() + static_cast<long>(i));
            selectedIndex = -1;
            return;
        }
    }
}

void reloadImages() {
    std::vector<ImageRecord> previous = images;
    for (ImageRecord& image : images)
        glDeleteTextures(1, &image.texture);
    images.clear();
    selectedIndex = -1;
    for (const ImageRecord& image : previous)
        loadImage(image.path, image.name, image.nearest);
}
