#include "toolbox_selection.h"

#include <algorithm>

namespace morlin {

// Forgets every selected wall.
void WallSelection::clear() { positions_.clear(); }

// True when no wall is selected.
bool WallSelection::empty() const { return positions_.empty(); }

// Number of selected walls.
size_t WallSelection::size() const { return positions_.size(); }

// The selected positions in the order they were selected.
const std::vector<size_t>& WallSelection::positions() const { return positions_; }

// True if the wall at `position` is selected.
bool WallSelection::contains(size_t position) const {
    return std::find(positions_.begin(), positions_.end(), position) != positions_.end();
}

// Drops a selection made on another list or on a list that changed length.
void WallSelection::follow(const std::vector<Wall>& walls) {
    if (list_ != &walls || listSize_ != walls.size())
        positions_.clear();
    adopt(walls);
}

// Records the list and its length as they are now.
void WallSelection::adopt(const std::vector<Wall>& walls) {
    list_ = &walls;
    listSize_ = walls.size();
}

// Selects one more wall unless it is selected already or does not exist.
void WallSelection::add(const std::vector<Wall>& walls, size_t position) {
    if (position < walls.size() && !contains(position))
        positions_.push_back(position);
}

// Pointers to the selected walls, skipping any position the list no longer has.
std::vector<Wall*> WallSelection::walls(std::vector<Wall>& list) {
    std::vector<Wall*> selected;
    for (size_t position : positions_)
        if (position < list.size())
            selected.push_back(&list[position]);
    return selected;
}

} // namespace morlin
