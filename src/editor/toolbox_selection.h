// The toolbox's wall selection: positions in one wall list, in the order the
// walls were selected.
//
// The selection remembers which list it belongs to and how long that list was
// when the toolbox last touched it. Whenever it meets another list, or the same
// list with a different length (walls added or removed by someone else), it
// empties itself, so a selection can never reach a removed wall. Every
// position is also checked against the list before it is used.
#pragma once
#include <cstddef>
#include <vector>

#include "wall.h"

namespace morlin {

class WallSelection {
public:
    void clear();                                          // no walls selected
    bool empty() const;
    size_t size() const;
    const std::vector<size_t>& positions() const;          // in selection order
    bool contains(size_t position) const;

    // Empties the selection if `walls` is not the list it was made on or that
    // list changed length since; then binds it to `walls` as it is now.
    void follow(const std::vector<Wall>& walls);
    // Binds to `walls` as it is now, keeping the positions: the toolbox's own
    // appends leave the selected walls where they were.
    void adopt(const std::vector<Wall>& walls);

    void add(const std::vector<Wall>& walls, size_t position); // once only; out-of-range positions are ignored
    std::vector<Wall*> walls(std::vector<Wall>& list);     // the selected walls that exist in `list`

private:
    std::vector<size_t> positions_;
    const std::vector<Wall>* list_ = nullptr;
    size_t listSize_ = 0;
};

} // namespace morlin
