// The image registry: PNG pictures loaded under short names as textures of
// the picture's own size, drawn as quads centred on a point in the current
// colour (which modulates the texture).
#pragma once
#include <string>

struct ImageRecord {
    std::string name;      // key used by selectImage
    std::string path;      // file it was loaded from, kept for reloading
    bool nearest = false;  // GL_NEAREST filtering if true, else GL_LINEAR
    int width = 0;
    int height = 0;
    unsigned texture = 0;  // GL texture name
    // Distance in texels from the picture's centre to the farthest texel
    // centre whose alpha is not 0: blending leaves every pixel outside it as
    // it was, so drawers may skip them. Half the diagonal when the picture
    // has no alpha channel.
    float opaqueReach = 0;
};

bool loadImage(const std::string& path, const std::string& name, bool nearest); // load a PNG and append it; an unreadable file stops the program ("surface")
void selectImage(const std::string& name);   // bind the first image of that name; unknown names stop the program ("image_does_not_exist")
void drawImage(float x, float y);            // the selected image at its own size, centred on (x, y)
void drawImageQuad(float w, float h);        // a w x h quad of the selected texture centred on the origin, one texel trimmed at each edge
void unloadImage(const std::string& name);   // delete the first image of that name and clear the selection
void reloadImages();                         // re-create every image texture (same names, same order) after the GL context was re-created; clears the selection
const ImageRecord* selectedImage();          // the selected record, or null
int imageCount();                            // number of registered images
