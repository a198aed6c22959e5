/*
 * Turns recorded pairs of blade points into fading, additively blended ribbons. A trail is opened
 * by startTrail, fed by addSamplePoint and closed by endTrail, all through a slot number into the
 * shared sData. Each frame tick ages the ending trails and chains those with enough samples by
 * image; postPhase then sets the GX state, draws the chains through QzDrawTrail and empties them.
 * initialize must come first, and a postPhase must come between two ticks, because tick adds to
 * whatever groups are still there.
 */
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"

#include <cstring>
#include <new>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureDraw.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
// mapDrawList holds the trail last added to each image group, and the rest of the group hangs off
// its mpNextInGroup. Only the first mTextureCount entries count. Sixteen are enough, since a group
// holds at least one of the 16 trails.
struct ClWeaponTrailData
{
    ClTrail maTrails[ClWeaponTrail::scNumTrails];
    ClTrail* mapDrawList[ClWeaponTrail::scNumTrails];
    int mTextureCount;
    // Powers of t for the five points of a curve segment, as (t³, t², t, 1); t = 0.4 gives (0.064,
    // 0.16, 0.4, 1).
    ClVector4d maT[5];
};
ClWeaponTrailData sData;

// The Catmull-Rom basis.
const float scaBasis[4][4] = {
    {-0.5f, 1.5f, -1.5f, 0.5f}, {1.0f, -2.5f, 2.0f, -0.5f}, {-0.5f, 0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};

// Red most significant. An ending trail fades its alpha: under the additive
// blend a faded red alone would never let it go.
uint32_t pack(const ClVector4d& c, float fade)
{
    // The components are truncated and joined by addition, so each must lie in 0..255 or it
    // carries into the channel above. (255, 128, 0, 200) with a fade of 0.5 gives 0xFF800064.
    return (uint32_t(int(c.x)) << 24) + (uint32_t(int(c.y)) << 16) + (uint32_t(int(c.z)) << 8) +
           uint32_t(int(fade * c.w));
}
} // namespace

void ClWeaponTrail::initialize()
{
    ClDevConsole::printf("ClWeaponTrail: Initialize\n");
    // This clear wipes the cameras too, so they are constructed in place after it, not before.
    std::memset(static_cast<void*>(sData.maTrails), 0, sizeof(sData.maTrails));
    for (ClTrail& trail : sData.maTrails)
    {
        new (&trail.mCamera) ClCamera();
    }
    std::memset(sData.mapDrawList, 0, sizeof(sData.mapDrawList));
    sData.mTextureCount = 0;
    for (int i = 0; i < 5; ++i)
    {
        // The steps stop at 0.8: t = 1 is the next segment's t = 0 and would put the same point in
        // the strip twice.
        const float t = 0.2f * float(i);
        sData.maT[i] = ClVector4d(t * t * t, t * t, t, 1.0f);
    }
}

int ClWeaponTrail::startTrail(const ClVector4d& headColorA, const ClVector4d& headColorB,
                              const ClVector4d& tailColorA, const ClVector4d& tailColorB, const ClTextureAsset* texture,
                              bool highPriority)
{
    // The two priorities never borrow from each other, so normal trails cannot use up the slots
    // kept for high priority.
    const int first = highPriority ? 0 : scGroupSize;
    for (int i = first; i < first + scGroupSize; ++i)
    {
        ClTrail& trail = sData.maTrails[i];
        if (trail.mbActive)
        {
            continue;
        }
        trail.mHeadColorA = headColorA;
        trail.mHeadColorB = headColorB;
        trail.mTailColorA = tailColorA;
        trail.mTailColorB = tailColorB;
        // -1 marks a trail that is not ending, and addSamplePoint compares with exactly this
        // value. With no time elapsed it also gives full strength in QzDrawTrail: 1 - 0 / -1 = 1.
        trail.mFadeTime = -1.0f;
        trail.mFadeElapsed = 0.0f;
        trail.mNumSamples = 0;
        trail.mpNextInGroup = nullptr;
        trail.mpImage = texture ? texture->getImage() : nullptr;
        trail.mbActive = true;
        return i;
    }
    return -1;
}

bool ClWeaponTrail::addSamplePoint(int handle, const ClVector3d& a, const ClVector3d& b)
{
    // This comes before the handle check, so while no time passes even a bad handle gets true.
    if (ClClock::getDeltaSec() == 0.0f)
    {
        return true;
    }
    if (handle < 0 || handle >= scNumTrails)
    {
        return false;
    }
    ClTrail& trail = sData.maTrails[handle];
    // The buffer does not scroll: after 96 samples further ones are refused and the ribbon keeps
    // those it has.
    if (!trail.mbActive || trail.mNumSamples >= ClTrail::scMaxSamples || trail.mFadeTime != -1.0f)
    {
        return false;
    }
    float* pair = trail.maSamples[trail.mNumSamples++];
    const float values[6] = {b.x, b.y, b.z, a.x, a.y, a.z};
    std::memcpy(pair, values, sizeof(values));
    return true;
}

void ClWeaponTrail::endTrail(int handle, float fadeTime)
{
    if (handle < 0 || handle >= scNumTrails)
    {
        return;
    }
    ClTrail& trail = sData.maTrails[handle];
    // The elapsed time is not reset, so a second call during a fade changes its length without
    // restarting it.
    trail.mFadeTime = fadeTime;
    // Nothing would ever fade a time of 0 or less: the slot goes at once.
    if (!(fadeTime > 0.0f))
    {
        trail.mbActive = false;
    }
}

void ClWeaponTrail::tick(const ClCamera* camera, float dt)
{
    for (ClTrail& trail : sData.maTrails)
    {
        if (!trail.mbActive)
        {
            continue;
        }
        // Ageing comes before the sample count test, so an ending trail too short to draw still
        // gives its slot back. A total equal to the fade time is kept for one more tick, at a fade
        // of 0.
        if (trail.mFadeTime > 0.0f)
        {
            trail.mFadeElapsed += dt;
            if (trail.mFadeElapsed > trail.mFadeTime)
            {
                trail.mbActive = false;
                continue;
            }
        }
        // A Catmull-Rom segment needs four control points, so shorter trails are not queued.
        if (trail.mNumSamples <= 3)
        {
            continue;
        }
        // Without a camera the trail keeps the one from an earlier tick.
        if (camera)
        {
            trail.mCamera = *camera;
        }
        // Groups are matched by the image of their first trail, and untextured trails share the
        // null group. Slots 2, 8 and 9 with images X, Y, X give group 0 as 9 then 2, and group 1
        // as 8.
        int group = 0;
        while (group < sData.mTextureCount && sData.mapDrawList[group]->mpImage != trail.mpImage)
        {
            ++group;
        }
        trail.mpNextInGroup = group < sData.mTextureCount ? sData.mapDrawList[group] : nullptr;
        sData.mapDrawList[group] = &trail;
        if (group == sData.mTextureCount)
        {
            ++sData.mTextureCount;
        }
    }
}

void ClWeaponTrail::prePhase()
{
    QzCallLog::record("ClWeaponTrail::prePhase");
}

void ClWeaponTrail::postPhase()
{
    QzCallLog::record("ClWeaponTrail::postPhase");
    if (sData.mTextureCount == 0)
    {
        return;
    }
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    GXSetNumIndStages(0);
    GXSetTevDirect(GX_TEVSTAGE0);
    // Ribbons are hidden by nearer scene geometry but write no depth, so they do not cut into each
    // other.
    GXSetZMode(true, GX_GEQUAL, false);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(true);
    // Adding gives the same sum in any order, so the trails need no depth sorting.
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_ONE, GX_LO_CLEAR);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetCullMode(GX_CULL_NONE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    // Untextured groups carry texture coordinates as well, because QzDrawTrail writes them for
    // each vertex whatever the image.
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    for (int group = 0; group < sData.mTextureCount; ++group)
    {
        ClTrail* trail = sData.mapDrawList[group];
        if (trail->mpImage)
        {
            trail->mpImage->set(0, int(trail->mpImage->mCurrentFrame.get()));
            GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
            GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
        }
        else
        {
            GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
            GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
        }
        while (trail)
        {
            ClTrail* next = trail->mpNextInGroup;
            QzDrawTrail(trail);
            trail->mpNextInGroup = nullptr;
            trail = next;
        }
    }
    // Without this reset the next tick would find a trail already heading its group and link it to
    // itself, and the draw loop would never end.
    sData.mTextureCount = 0;
}

int ClWeaponTrail::CB(ClShaderPassItem*)
{
    return 1;
}

const ClTrail* ClWeaponTrail::getTrail(int handle)
{
    // An idle slot is returned too, so callers must look at mbActive.
    return handle >= 0 && handle < scNumTrails ? &sData.maTrails[handle] : nullptr;
}

int ClWeaponTrail::getGroupCount()
{
    return sData.mTextureCount;
}

// Expands n samples into n - 3 segments of five steps with two vertices a step: 5 samples give 2
// segments, 10 steps and 20 vertices. The curve starts at the second sample and runs towards the
// last but one; the two outer samples only shape its ends.
void QzDrawTrail(ClTrail* trail)
{
    const int n = trail->mNumSamples;
    if (n <= 3)
    {
        return;
    }
    ClMatrix identity;
    identity.loadIdentity();
    QzLoadFigureMatrices(identity, trail->mCamera);
    const int steps = 5 * (n - 3);
    const float du = 1.0f / float(steps);
    // A trail 0.25 into a fade of 0.5 is drawn at half alpha.
    float fade = 1.0f - trail->mFadeElapsed / trail->mFadeTime;
    fade = fade > 0.0f ? fade : 0.0f;
    ClVector4d colourA = trail->mTailColorA;
    ClVector4d colourB = trail->mTailColorB;
    const ClVector4d dA = (trail->mHeadColorA - trail->mTailColorA) * du;
    const ClVector4d dB = (trail->mHeadColorB - trail->mTailColorB) * du;
    float u = 0.0f;
    // The count must match the vertices sent before GXEnd exactly. A full buffer of 96 samples
    // gives 930, well within 16 bits.
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, uint16_t(10 * (n - 3)));
    for (int j = 0; j + 3 < n; ++j)
    {
        // The coefficients of each edge: A from the pairs' points A (3..5),
        // B from their points B (0..2).
        float coefficients[2][4][3] = {};
        // Multiplies the basis by four consecutive samples, giving one row for each power of t. At
        // t = 0 only row 3 counts, and it is sample j + 1 itself.
        for (int edge = 0; edge < 2; ++edge)
        {
            const int at = edge == 0 ? 3 : 0;
            for (int k = 0; k < 4; ++k)
            {
                for (int i = 0; i < 4; ++i)
                {
                    for (int c = 0; c < 3; ++c)
                    {
                        coefficients[edge][k][c] += scaBasis[k][i] * trail->maSamples[j + i][at + c];
                    }
                }
            }
        }
        for (const ClVector4d& t : sData.maT)
        {
            // u moves before the vertices and the colours after them: with 10 steps u runs from
            // 0.1 to 1, while the colours run from the tail colour to one step short of the head.
            u += du;
            for (int edge = 0; edge < 2; ++edge)
            {
                const float(&k)[4][3] = coefficients[edge];
                float p[3];
                for (int c = 0; c < 3; ++c)
                {
                    p[c] = k[0][c] * t.x + k[1][c] * t.y + k[2][c] * t.z + k[3][c] * t.w;
                }
                GXPosition3f32(p[0], p[1], p[2]);
                GXColor1u32(pack(edge == 0 ? colourA : colourB, fade));
                GXTexCoord2f32(u, edge == 0 ? 0.0f : 1.0f);
            }
            colourA = colourA + dA;
            colourB = colourB + dB;
        }
    }
    GXEnd();
}
