#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "support/ImageBytes.h"

// The script data blocks of the two spline objects as a level's script class
// declares them: 32 packed points of three big-endian floats, then the
// count; the camera's block goes on with three words native code never reads.
namespace SplineBlocks
{
constexpr uint32_t scPoints = 0;
constexpr uint32_t scPointSize = 12;
constexpr uint32_t scMaxPoints = 32;
constexpr uint32_t scNumControlPoints = 384;
constexpr uint32_t scPlayerSpline = 388;
constexpr uint32_t scDuration = 392;
constexpr uint32_t scLooped = 396;
constexpr uint32_t scCameraBlockSize = 400;
constexpr uint32_t scPlayerBlockSize = 388;

inline void writePoints(std::vector<uint8_t>& block, const std::vector<std::array<float, 3>>& points, int32_t count)
{
    for (size_t i = 0; i < points.size() && i < scMaxPoints; ++i)
    {
        for (uint32_t axis = 0; axis < 3; ++axis)
        {
            QzImageWrite32(block, scPoints + uint32_t(i) * scPointSize + 4 * axis, QzImageFloatBits(points[i][axis]));
        }
    }
    QzImageWrite32(block, scNumControlPoints, uint32_t(count));
}

inline std::vector<uint8_t> cameraSpline(const std::vector<std::array<float, 3>>& points, int32_t count,
                                         float duration = 0.0f)
{
    std::vector<uint8_t> block(scCameraBlockSize, 0);
    writePoints(block, points, count);
    QzImageWrite32(block, scDuration, QzImageFloatBits(duration));
    return block;
}

inline std::vector<uint8_t> playerSpline(const std::vector<std::array<float, 3>>& points, int32_t count)
{
    std::vector<uint8_t> block(scPlayerBlockSize, 0);
    writePoints(block, points, count);
    return block;
}
} // namespace SplineBlocks
