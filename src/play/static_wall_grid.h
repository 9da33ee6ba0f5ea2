// A uniform grid over a level's static walls, so that the crash test looks
// only at the walls near the ship instead of every wall of the level.
//
// The grid is a broad phase only: every pair it lets through is decided by
// the same segmentIntersection call, on the same float coordinates, as the
// all-pairs wallsCross, and every pair it skips has bounding boxes that lie
// apart by more than any rounding of that call can bridge. The verdict is
// therefore exactly the all-pairs verdict. Walls with a coordinate that is
// not finite have no useful box; they are tested against every ship wall.
//
// The grid indexes one ModelFrame and is rebuilt when the frame's walls may
// have moved: another frame, another wall count or storage, or a new
// geometry stamp (every ModelFrame rebuild takes one; in-place edits end with
// refresh(), which is a rebuild). Small frames are tested all-pairs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bx_types.h"
#include "model_frame.h"
#include "wall.h"

namespace morlin {

class StaticWallGrid {
public:
    // Below this many walls the all-pairs test is as fast as the grid.
    static constexpr std::size_t kMinIndexedWalls = 64;

    // wallsCross(moving, movingOffset, frame.walls, Vec2(0, 0)), through the
    // grid when the frame is large enough; builds or rebuilds it as needed.
    bool crosses(const std::vector<Wall>& moving, const Vec2& movingOffset, const ModelFrame& frame);

    // Forgets the frame indexed, so the next test rebuilds (a level start
    // replaces the whole world, possibly at the same addresses).
    void clear();

    // Whether the grid currently indexes `frame` as it is now.
    bool indexes(const ModelFrame& frame) const;
    std::size_t rebuildCount() const { return rebuilds_; }

private:
    struct Box {
        float minX, minY, maxX, maxY;
    };

    void build(const ModelFrame& frame);
    bool crossesIndexed(const std::vector<Wall>& moving, const Vec2& movingOffset, const std::vector<Wall>& walls);
    // Cell range covering [lo, hi] on one axis, clamped to the grid.
    void cellRange(double lo, double hi, double origin, int cells, int& first, int& last) const;

    // What the grid was built from.
    const ModelFrame* frame_ = nullptr;
    const Wall* wallData_ = nullptr;
    std::size_t wallCount_ = 0;
    uint64_t stamp_ = 0;
    std::size_t rebuilds_ = 0;

    double originX_ = 0, originY_ = 0, cellSize_ = 1;
    double wallMagnitude_ = 0;            // largest finite coordinate, for the rounding margin
    int columns_ = 0, rows_ = 0;
    std::vector<Box> boxes_;              // per wall
    std::vector<uint32_t> cellStart_;     // cell c holds cellWalls_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<uint32_t> cellWalls_;
    std::vector<uint32_t> unboxedWalls_;  // walls with a coordinate that is not finite

    // Per query: which walls were already tested against the current ship wall.
    std::vector<uint32_t> seenBy_;
    uint32_t query_ = 0;
};

} // namespace morlin
