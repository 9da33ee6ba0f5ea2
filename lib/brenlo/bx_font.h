// The font registry: TrueType faces rasterised into one texture per glyph.
#pragma once

void reloadFonts(); // re-create every glyph texture after the GL context was re-created
