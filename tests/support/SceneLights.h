#pragma once
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"

// The level's sun and ambient for drawing tests. The sun shines along +y, so
// it lights what faces a camera at the origin looking along +y.
inline void setSunAndAmbient(const ClVector3d& sun, const ClVector3d& ambient)
{
    ClEngineLightProperties s;
    s.mType = ClEngineLightProperties::eTypeSun;
    s.mPosition = ClVector3d(0, 1, 0);
    s.mMinColor = sun;
    ClDynamicLightManager::setSunProperties(&s);
    ClEngineLightProperties a;
    a.mType = ClEngineLightProperties::eTypeAmbient;
    a.mMinColor = ambient;
    ClDynamicLightManager::setAmbientProperties(&a);
}
