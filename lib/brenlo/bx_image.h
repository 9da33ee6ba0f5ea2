// The image registry: PNG pictures loaded under short names as textures.
#pragma once

void reloadImages(); // re-create every image texture after the GL context was re-created
