// The sprite capture game's canvas (the masks the brush stamps and spreads,
// the targets and the hits counted on them) and the action that triggers a
// count. The widget in ClSpriteCaptureWidget.cpp shows the canvas.
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"

#include <cmath>
#include <cstring>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "Tarvo/DB/ClSpriteCaptureDB.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"

using namespace QzWidgetBuild;

namespace
{
// Sums in int, so 200 + 100 is capped to 255 instead of wrapping to 44. Only the upper end is
// capped, so the amount must not be negative.
uint8_t addCapped(uint8_t value, int amount)
{
    const int sum = value + amount;
    return uint8_t(sum > 255 ? 255 : sum);
}

const char* recordName(const ClSpriteCaptureRecord* record)
{
    return record && record->mpSpriteName ? record->mpSpriteName : "(unnamed)";
}
} // namespace

// --- the canvas ---

void ClSpriteCaptureCanvas::clear()
{
    std::memset(maMasks, 0, sizeof(maMasks));
    std::memset(maTrail, 0, sizeof(maTrail));
}

// Each stage fills two targets of two coordinates: stage 1 takes targets 2 and 3 from coordinates
// 4 to 7. Returns the stages used after the limit, 0 for a null record.
int ClSpriteCaptureCanvas::loadTargets(const ClSpriteCaptureRecord* record)
{
    mTargetCount = 0;
    int stages = record ? record->getNumStages() : 0;
    if (stages > scMaxTargets / 2)
    {
        ClDevConsole::printf("ClSpriteCaptureWidget: {yWARNING}: capture record \"%s\" has %d stages; the first %d "
                             "are used\n",
                             recordName(record), stages, scMaxTargets / 2);
        stages = scMaxTargets / 2;
    }
    for (int i = 0; i < stages * 2; ++i)
    {
        const float x = record->getPathCoordinate(i * 2);
        const float y = record->getPathCoordinate(i * 2 + 1);
        // An off-picture point keeps its slot with mPixel at -1: closestTargetDistance() still
        // measures to it, while countHits() passes over it.
        ClTarget& target = maTargets[mTargetCount++];
        target.mX = x * float(scSize);
        target.mY = y * float(scSize);
        target.mPixel = -1;
        // A point at 1.0 or outside would read past the mask.
        if (x >= 0.0f && x < 1.0f && y >= 0.0f && y < 1.0f)
        {
            const int px = int(target.mX), py = int(target.mY);
            if (px < scSize && py < scSize)
            {
                target.mPixel = py * scSize + px;
            }
        }
        if (target.mPixel < 0)
        {
            ClDevConsole::printf("ClSpriteCaptureWidget: {yWARNING}: target point %d of capture record \"%s\" (%g, %g) "
                                 "lies off the picture: it counts as a miss\n",
                                 i, recordName(record), double(x), double(y));
        }
    }
    return stages;
}

// Adds the dab to both masks, so the next spread() finds it whichever one it reads. Strength falls
// linearly: with radius 10 it is 255 at the centre, 127 at distance 5 and 0 at 10.
void ClSpriteCaptureCanvas::stamp(int x, int y, float radius, int drawMask, int fillMask)
{
    // The negated test also turns away NaN; a zero radius would divide by zero below.
    if (!(radius > 0.0f) || radius > float(scSize))
    {
        return;
    }
    uint8_t* draw = maMasks[drawMask & 1];
    uint8_t* fill = maMasks[fillMask & 1];
    const int left = x - int(radius);
    const int top = y - int(radius);
    const float diameter = radius * 2.0f;
    for (int j = 0; float(j) < diameter; ++j)
    {
        const int py = top + j;
        // The outermost pixels stay unpainted, here and in spread(), which reads a neighbour on
        // every side.
        if (py <= 0 || py >= scSize - 1)
        {
            continue;
        }
        for (int i = 0; float(i) < diameter; ++i)
        {
            const int px = left + i;
            if (px <= 0 || px >= scSize - 1)
            {
                continue;
            }
            const float dx = float(i) - radius, dy = float(j) - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > radius)
            {
                continue;
            }
            const int a = int(255.0f - 255.0f * d / radius);
            const int index = py * scSize + px;
            fill[index] = addCapped(fill[index], a);
            draw[index] = addCapped(draw[index], a);
            // A full dab adds 63 here, which spread() wears off by one a pass.
            maTrail[index] = addCapped(maTrail[index], a >> 2);
        }
    }
}

// Reads one mask and writes the other, so paint moves at most one pixel a pass; on a single mask
// it would run along the scan within one call.
void ClSpriteCaptureCanvas::spread(int drawMask, int fillMask, float speed)
{
    const uint8_t* a = maMasks[drawMask & 1];
    uint8_t* b = maMasks[fillMask & 1];
    for (int y = 1; y < scSize - 1; ++y)
    {
        const uint8_t* up = a + (y - 1) * scSize;
        const uint8_t* mid = a + y * scSize;
        const uint8_t* down = a + (y + 1) * scSize;
        uint8_t* out = b + y * scSize;
        uint8_t* trail = maTrail + y * scSize;
        for (int x = 1; x < scSize - 1; ++x)
        {
            if (out[x] < 255)
            {
                // Straight neighbours weigh 1 and diagonal ones a half, with the pixel itself left
                // out. Eight full neighbours sum to 1528, which fits int16_t; at speed 0.2 that
                // becomes 305, and the shift by 3 adds 38. Faint sums are lost: 39 becomes 7 and
                // adds 0.
                const int16_t s = int16_t((up[x - 1] >> 1) + up[x] + (up[x + 1] >> 1) + mid[x - 1] + mid[x + 1] +
                                          (down[x - 1] >> 1) + down[x] + (down[x + 1] >> 1));
                const int16_t scaled = int16_t(int(float(s) * speed));
                out[x] = addCapped(out[x], scaled >> 3);
            }
            if (trail[x] > 0)
            {
                --trail[x];
            }
        }
    }
}

// Any paint on a target's pixel is a hit, and two targets on the same pixel count twice. mPixel is
// tested first because -1 must not index the mask.
int ClSpriteCaptureCanvas::countHits(int mask) const
{
    const uint8_t* b = maMasks[mask & 1];
    int hits = 0;
    for (int i = 0; i < mTargetCount; ++i)
    {
        hits += maTargets[i].mPixel >= 0 && b[maTargets[i].mPixel] != 0;
    }
    return hits;
}

// Measured in canvas pixels; -1 means there are no targets, so callers must test for it before
// comparing with a limit.
float ClSpriteCaptureCanvas::closestTargetDistance(float x, float y) const
{
    float best = -1.0f;
    for (int i = 0; i < mTargetCount; ++i)
    {
        const float dx = maTargets[i].mX - x, dy = maTargets[i].mY - y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (best < 0.0f || d < best)
        {
            best = d;
        }
    }
    return best;
}

// --- the action ---

int ClSpriteCaptureAction::trigger(int mask)
{
    // The back bit is taken out of the result once exit() has been called; without a game the mask
    // goes back unchanged.
    if (mpMiniGame && (mask & MASK_BACK))
    {
        mpMiniGame->exit(false);
        return mask & ~MASK_BACK;
    }
    return mask;
}
