// The progress file's reading, for the saves that must not overwrite one that
// does not read (WorldCatalog reads and writes it, world_progress.cpp).
#pragma once

namespace morlin {

// Whether data/WORKING.qzt is there but does not read as a progress file.
bool progressFileUnreadable();

} // namespace morlin
