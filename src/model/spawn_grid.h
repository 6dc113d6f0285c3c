#pragma once

#include "engine/geometry.h"

// The 30 cells where new water fleas appear: offsets from the centre of the visible area,
// six columns from right to left and five rows from top to bottom (cell = row * 6 + column).
class SpawnGrid {
public:
    static constexpr int kCellCount = 30;
    static constexpr int kColumnCount = 6;

    static constexpr bool isCell(int cell) { return cell >= 0 && cell < kCellCount; }

    // A number that names no cell answers the offset of cell 0.
    static constexpr engine::Vec2 getCellOffset(int cell) {
        constexpr float kRowOffsets[] = {220.0f, 135.0f, 50.0f, -45.0f, -120.0f};
        const int index = isCell(cell) ? cell : 0;
        const int column = index % kColumnCount;
        const int row = index / kColumnCount;
        return {250.0f - 100.0f * static_cast<float>(column), kRowOffsets[row]};
    }
};
