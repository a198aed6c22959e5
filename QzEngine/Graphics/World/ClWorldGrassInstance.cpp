/*
 * Shears grass patches in the wind and bends them near a moving character. Each tick turns the
 * world options and the absolute clock into one slow and one fast shear, kept in statics shared by
 * the instances. When an instance is drawn, computeSwayMatrix blends the two by that instance's
 * own bend, stores the result in the instance, and the draw data is queued with that stored
 * matrix. correctPointers has to come before draw, which follows the draw data's address.
 */
#include "QzEngine/Graphics/World/ClWorldGrassInstance.h"

#include <cmath>

#include "QzEngine/EngineCharacter/InCharacter.h"
#include "QzEngine/EngineCharacter/QzCharacterManagement.h"
#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldMemory.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/QzCallLog.h"

float ClWorldGrassInstance::sSkewX = 0.0f;
float ClWorldGrassInstance::sSkewY = 0.0f;
float ClWorldGrassInstance::sFastSkewX = 0.0f;
float ClWorldGrassInstance::sFastSkewY = 0.0f;
float ClWorldGrassInstance::sDistanceScale = 0.0f;
float ClWorldGrassInstance::sVelocityScale = 0.0f;
uint32_t ClWorldGrassInstance::sLastRand = 0;

namespace
{
uint32_t sTickCount = 0;
} // namespace

void ClWorldGrassInstance::tick(float)
{
    ++sTickCount;
    ClWorld::ClWorldOptions options{};
    ClWorld::getFoliageParameters(options);
    const float distance = options.mGrassSwayDistance;
    // The negated test also catches NaN. Returning here leaves the skews at their last values, and
    // the zero scale makes computeSwayMatrix skip the character altogether.
    if (!(distance > 0.0f))
    {
        sDistanceScale = 0.0f;
        return;
    }
    // The scale is later multiplied by a squared distance, so an option of 4 gives a reach of 2
    // units.
    sDistanceScale = 1.0f / distance;
    const float velocity = options.mGrassSwayVelocity;
    const float t = ClClock::getAbsoluteSec();
    // An option of 200 gives a scale of 100, so a squared speed of 0.01 already bends fully; an
    // option of 100 gives 1 / 3.01, which takes a squared speed of 3.01.
    sVelocityScale = 1.0f / (0.01f + 0.03f * (200.0f - velocity));
    const float slowSpeed = options.mGrassSlowSwaySpeed;
    const float slowAmount = options.mGrassSlowSwayAmount;
    const float fastSpeed = options.mGrassFastSwaySpeed;
    const float fastAmount = options.mGrassFastSwayAmount;
    sSkewX = 0.01f * slowAmount * std::sin(0.01f * t * slowSpeed);
    sSkewY = 0.01f * slowAmount * std::sin(0.00765f * t * slowSpeed);
    sFastSkewX = 0.01f * fastAmount * std::sin(0.01f * t * fastSpeed);
    sFastSkewY = 0.01f * fastAmount * std::sin(0.00765f * t * fastSpeed);
}

uint32_t ClWorldGrassInstance::getTickCount()
{
    return sTickCount;
}

ClMatrix ClWorldGrassInstance::computeSwayMatrix()
{
    ClMatrix instance = mInstanceMatrix.get();
    float skewX = sSkewX;
    float skewY = sSkewY;
    const float previous = mBendAmount;
    mBendAmount = 0.0f;
    float distanceSquared = instance._14;
    float speedSquared = instance._24;
    if (sDistanceScale > 0.0f)
    {
        // One shared sequence, wrapping at 32 bits, picks about one call in ten for the character
        // look-up; the other calls work from the cached values.
        sLastRand = sLastRand * 435898247u + 938284287u;
        if (sLastRand % 10u == 0)
        {
            const ClVector3d position = instance.getTranslation();
            if (const InCharacter* character = QzCharacterManagement::getNearestActiveCharacter(position, 10.0f))
            {
                const ClVector3d& at = character->getPosition();
                const ClVector3d& v = character->getVelocity();
                // Height is left out of the distance, but the speed counts all three axes.
                distanceSquared = (at.x - position.x) * (at.x - position.x) + (at.y - position.y) * (at.y - position.y);
                speedSquared = dotProduct3d(v, v);
                mInstanceMatrix.m[3] = distanceSquared;
                mInstanceMatrix.m[7] = speedSquared;
            }
        }
        // Out of the character's reach the grass stands straight at once;
        // within it the bend eases off at most half a unit a second.
        const float k = distanceSquared * sDistanceScale;
        // A cached distance of zero counts as no character, so an instance that has not found one
        // yet stays unbent.
        if (k > 0.0f && k < 1.0f)
        {
            float bend = (1.0f - k) * std::fmin(speedSquared * sVelocityScale, 1.0f);
            const float fall = 0.5f * ClClock::getMissionDeltaSec();
            // Only the fall is limited: from 0.75, with 0.1 seconds gone, a new bend of 0.2 is
            // raised to 0.7, while a larger bend applies at once.
            if (bend + fall < previous)
            {
                bend = previous - fall;
            }
            mBendAmount = bend;
            skewX = sSkewX * (1.0f - bend) + sFastSkewX * bend;
            skewY = sSkewY * (1.0f - bend) + sFastSkewY * bend;
        }
    }
    ClMatrix sway;
    sway.loadIdentity();
    sway._31 = skewX;
    sway._32 = skewY;
    // Only the local copy is cleared, so the cache survives in mInstanceMatrix and does not leak
    // into the product as matrix elements.
    instance._14 = 0.0f;
    instance._24 = 0.0f;
    sway.multMatrix(instance);
    mSwayMatrix = sway;
    return sway;
}

void ClWorldGrassInstance::correctPointers(ClStreamingDataHeader* slot)
{
    if (mpDrawData.raw() == 0)
    {
        return;
    }
    ClWorldMemory::setAddress(&mpDrawData);
    if (ClWorldDrawData* data = mpDrawData.get())
    {
        data->correctPointers(slot, false);
        data->setInstanceType(ClShaderInstance::eObjectMatrix);
    }
    mBendAmount = 0.0f;
}

void ClWorldGrassInstance::draw(const ClCamera& camera, unsigned int clipFlags, unsigned int lightMask)
{
    QzCallLog::record("ClWorldGrassInstance::draw");
    if (ClWorldDrawData* data = mpDrawData.get())
    {
        // The returned copy is not needed here; the call is made for mSwayMatrix, whose address
        // goes to the draw data.
        computeSwayMatrix();
        data->drawData(camera, int(clipFlags), lightMask, &mSwayMatrix);
    }
}
