#include "bx_font.h"

void reloadFonts() {}
