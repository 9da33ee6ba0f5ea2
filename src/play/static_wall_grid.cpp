// The crash grid over a level's static walls: build, change detection and
// the broad-phase query.
#include "static_wall_grid.h"

#include <algorithm>
#include <cmath>

#include "bx_math.h"

namespace morlin {

namespace {

// The grid never grows beyond this many cells a side; a level spread over a
// huge area with few walls then just has larger cells.
constexpr int kMaxCellsPerSide = 1024;

bool finite(float a, float b, float c, float d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// How far apart two walls' boxes may seem while segmentIntersection, in
// double on these float inputs, still reports a crossing: its rounding is of
// the order of 1e-16 of the coordinates' size. The margin is many orders of
// magnitude above that, and far below the size of anything drawn.
double boxMargin(double magnitude) { return 1e-3 + 1e-6 * magnitude; }

} // namespace

void StaticWallGrid::clear() {
    frame_ = nullptr;
    wallData_ = nullptr;
    wallCount_ = 0;
    stamp_ = 0;
}

bool StaticWallGrid::indexes(const ModelFrame& frame) const {
    return frame_ == &frame && wallData_ == frame.walls.data() && wallCount_ == frame.walls.size() &&
           stamp_ == frame.geometryStamp;
}

bool StaticWallGrid::crosses(const std::vector<Wall>& moving, const Vec2& movingOffset, const ModelFrame& frame) {
    if (frame.walls.size() < kMinIndexedWalls)
        return wallsCross(moving, movingOffset, frame.walls, Vec2(0, 0));
    if (!indexes(frame))
        build(frame);
    return crossesIndexed(moving, movingOffset, frame.walls);
}

void StaticWallGrid::build(const ModelFrame& frame) {
    const std::vector<Wall>& walls = frame.walls;
    frame_ = &frame;
    wallData_ = walls.data();
    wallCount_ = walls.size();
    stamp_ = frame.geometryStamp;
    ++rebuilds_;

    boxes_.resize(walls.size());
    unboxedWalls_.clear();
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY, spans = 0;
    std::size_t boxed = 0;
    wallMagnitude_ = 0;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Wall& wall = walls[i];
        Box& box = boxes_[i];
        box = {std::min(wall.x, wall.z), std::min(wall.y, wall.w), std::max(wall.x, wall.z), std::max(wall.y, wall.w)};
        if (!finite(wall.x, wall.y, wall.z, wall.w)) {
            unboxedWalls_.push_back(uint32_t(i));
            continue;
        }
        minX = std::min(minX, double(box.minX));
        minY = std::min(minY, double(box.minY));
        maxX = std::max(maxX, double(box.maxX));
        maxY = std::max(maxY, double(box.maxY));
        wallMagnitude_ = std::max({wallMagnitude_, std::fabs(minX), std::fabs(minY), std::fabs(maxX), std::fabs(maxY)});
        spans += std::max(double(box.maxX) - box.minX, double(box.maxY) - box.minY);
        ++boxed;
    }

    cellStart_.clear();
    cellWalls_.clear();
    seenBy_.assign(walls.size(), 0);
    query_ = 0;
    if (boxed == 0) {
        columns_ = rows_ = 0;
        return;
    }

    // About one cell per wall, but no smaller than a typical wall, so that a
    // wall lands in a few cells only.
    double width = maxX - minX, height = maxY - minY;
    double cell = std::sqrt(width * height / double(boxed));
    cell = std::max({cell, spans / double(boxed), std::max(width, height) / kMaxCellsPerSide, 1e-3});
    originX_ = minX;
    originY_ = minY;
    cellSize_ = cell;
    columns_ = std::min(kMaxCellsPerSide, int(width / cell) + 1);
    rows_ = std::min(kMaxCellsPerSide, int(height / cell) + 1);

    // Counting sort of the walls into their cells.
    std::size_t cells = std::size_t(columns_) * std::size_t(rows_);
    cellStart_.assign(cells + 1, 0);
    auto forEachCell = [&](const Box& box, auto&& visit) {
        int c0, c1, r0, r1;
        cellRange(box.minX, box.maxX, originX_, columns_, c0, c1);
        cellRange(box.minY, box.maxY, originY_, rows_, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                visit(std::size_t(r) * std::size_t(columns_) + std::size_t(c));
    };
    std::vector<bool> unboxed(walls.size(), false);
    for (uint32_t i : unboxedWalls_)
        unboxed[i] = true;
    for (std::size_t i = 0; i < walls.size(); ++i)
        if (!unboxed[i])
            forEachCell(boxes_[i], [&](std::size_t c) { ++cellStart_[c + 1]; });
    for (std::size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellWalls_.resize(cellStart_[cells]);
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < walls.size(); ++i)
        if (!unboxed[i])
            forEachCell(boxes_[i], [&](std::size_t c) { cellWalls_[fill[c]++] = uint32_t(i); });
}

void StaticWallGrid::cellRange(double lo, double hi, double origin, int cells, int& first, int& last) const {
    double from = std::floor((lo - origin) / cellSize_);
    double to = std::floor((hi - origin) / cellSize_);
    if (to < 0 || from > cells - 1) {
        first = 1;
        last = 0;
        return;
    }
    first = from < 0 ? 0 : int(from);
    last = to > cells - 1 ? cells - 1 : int(to);
}

// The coordinates handed to segmentIntersection are formed exactly as
// wallsCross forms them (float sums with the offsets), so each pair tested
// gets the all-pairs answer.
bool StaticWallGrid::crossesIndexed(const std::vector<Wall>& moving, const Vec2& offset,
                                    const std::vector<Wall>& walls) {
    const Vec2 still(0, 0);
    double hitX = 0, hitY = 0;
    auto crossesWall = [&](float ax, float ay, float bx, float by, const Wall& q) {
        return segmentIntersection(ax, ay, bx, by, q.x + still.x, q.y + still.y, q.z + still.x, q.w + still.y,
                                   hitX, hitY);
    };
    for (const Wall& p : moving) {
        float ax = p.x + offset.x, ay = p.y + offset.y, bx = p.z + offset.x, by = p.w + offset.y;
        for (uint32_t i : unboxedWalls_)
            if (crossesWall(ax, ay, bx, by, walls[i]))
                return true;
        if (!finite(ax, ay, bx, by)) {
            // No box to look up: this ship wall meets every wall.
            for (const Wall& q : walls)
                if (crossesWall(ax, ay, bx, by, q))
                    return true;
            continue;
        }
        if (columns_ == 0)
            continue;

        double margin = boxMargin(std::max({double(std::fabs(ax)), double(std::fabs(ay)), double(std::fabs(bx)),
                                            double(std::fabs(by)), wallMagnitude_}));
        double minX = std::min(ax, bx) - margin, maxX = std::max(ax, bx) + margin;
        double minY = std::min(ay, by) - margin, maxY = std::max(ay, by) + margin;
        int c0, c1, r0, r1;
        cellRange(minX, maxX, originX_, columns_, c0, c1);
        cellRange(minY, maxY, originY_, rows_, r0, r1);
        if (c0 > c1 || r0 > r1)
            continue;

        if (++query_ == 0) { // wrapped: forget every mark
            std::fill(seenBy_.begin(), seenBy_.end(), 0);
            query_ = 1;
        }
        for (int r = r0; r <= r1; ++r) {
            const std::size_t rowStart = std::size_t(r) * std::size_t(columns_);
            for (int c = c0; c <= c1; ++c) {
                const std::size_t cell = rowStart + std::size_t(c);
                for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                    uint32_t i = cellWalls_[k];
                    if (seenBy_[i] == query_)
                        continue;
                    seenBy_[i] = query_;
                    const Box& box = boxes_[i];
                    if (box.minX > maxX || box.maxX < minX || box.minY > maxY || box.maxY < minY)
                        continue;
                    if (crossesWall(ax, ay, bx, by, walls[i]))
                        return true;
                }
            }
        }
    }
    return false;
}

} // namespace morlin
