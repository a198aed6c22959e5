/*
 * Springs the blade tips of a grass patch back towards rest while the patch is near the camera.
 * The pass callback finds the patch in the pass's extra data, cuts the blade count to what those
 * bytes can hold, tests the distance and only then moves the tips. They are changed in place, so
 * the sway is kept in the pass data from one call to the next.
 */
#include "QzEngine/Graphics/World/ClGrass.h"

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
constexpr float scFar = 40.0f;
} // namespace

int ClGrass::bladesIn(const grassDataType* grass, uint32_t bytes)
{
    if (!grass || bytes < sizeof(grassDataType))
    {
        return 0;
    }
    // A count the data cannot hold is cut to what is there.
    const int32_t count = grass->mNumBlades;
    // For example, 100 bytes leave 68 after the 32-byte header, which is 2 whole blades, so a
    // stored count of 5 becomes 2.
    const uint32_t room = (bytes - sizeof(grassDataType)) / scBladeSize;
    return count <= 0 ? 0 : (uint32_t(count) < room ? count : int(room));
}

void ClGrass::tick(float dt, grassDataType* grass, int blades)
{
    const float rest[4] = {0.0f, 0.0f, 3.0f, 0.0f};
    QzBE<float>* blade = reinterpret_cast<QzBE<float>*>(grass + 1);
    for (int b = 0; b < blades; ++b)
    {
        QzBE<float>* tip = blade + 8 * b + 4;
        for (int c = 0; c < 4; ++c)
        {
            const float offset = tip[c];
            // At dt 0.1 an offset of 0 with rest 3 becomes 0.225.
            tip[c] = offset + (rest[c] - offset) * 0.75f * dt;
        }
    }
}

bool ClGrass::isNear(const ClCamera& camera, const grassDataType& grass)
{
    const float x = grass.maCentre[0];
    const float y = grass.maCentre[1];
    const float z = grass.maCentre[2];
    const float r = grass.mRadius;
    const float corners[4][2] = {{x - r, y - r}, {x + r, y - r}, {x - r, y + r}, {x + r, y + r}};
    // A corner behind the camera has a negative depth, so it counts as near too.
    for (const auto& c : corners)
    {
        // The projected w is the view depth: the distance ahead (view y).
        if (!(camera.mWorldToViewMatrix.transform4x3(ClVector3d(c[0], c[1], z)).y > scFar))
        {
            return true;
        }
    }
    return false;
}

int ClGrass::CB(ClShaderPassItem* item)
{
    QzCallLog::record("ClGrass::CB");
    const ClShaderPass* pass = item ? item->mpPass : nullptr;
    if (!pass || pass->mRenderDataSize == 0 || pass->mExtraDataSize == 0 || !item->mpCamera)
    {
        return 1;
    }
    grassDataType* grass = reinterpret_cast<grassDataType*>(pass->mpExtraData.get());
    const int blades = bladesIn(grass, pass->mExtraDataSize);
    if (!grass)
    {
        return 1;
    }
    const bool near = isNear(*item->mpCamera, *grass);
    if (near)
    {
        tick(ClClock::getDeltaSec(), grass, blades);
    }
    return 1;
}

int ClGrass::geomCB(ClShaderPassItem*)
{
    QzCallLog::record("ClGrass::geomCB");
    return 1;
}
