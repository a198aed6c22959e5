#include "Tarvo/GameObjs/ClProjectileManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClProjectileManager::initialize()
{
    QzCallLog::record("ClProjectileManager::initialize");
}

void ClProjectileManager::tick(float)
{
    QzCallLog::record("ClProjectileManager::tick");
}

int ClProjectileManager::fireProjectile(ClAttributeObj*, const ClMatrix&, ClAttributeObj*, const ClProjectileRecord*,
                                        ClPropAsset*, float, float, float, int, ClTextureAsset*, float, float, float)
{
    QzCallLog::record("ClProjectileManager::fireProjectile");
    return 0;
}
