#include "bx_image.h"

void reloadImages() {}
