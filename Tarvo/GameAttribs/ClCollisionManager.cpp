#include "Tarvo/GameAttribs/ClCollisionManager.h"

#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Dev/QzCallLog.h"

void ClCollisionManager::initializePool(int)
{
    QzCallLog::record("ClCollisionManager::initializePool");
}

void ClCollisionManager::reset()
{
    QzCallLog::record("ClCollisionManager::reset");
}

void ClCollisionManager::process()
{
    QzCallLog::record("ClCollisionManager::process");
}

void ClCollisionManager::initAll()
{
    QzCallLog::record("ClCollisionManager::initAll");
}

namespace
{
// One query against every sector's collision tree, forced at the roots.
bool walkAllSectors(ClCollisionArg& arg, void (ClWorldCollisionNode::*walk)(bool, ClCollisionArg&, bool, bool))
{
    ClWorldCollisionNode::beginCollision(arg, 0);
    for (int s = 0; s < ClWorld::getSectorCount(); ++s)
    {
        if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(s))
        {
            (root->*walk)(true, arg, true, true);
        }
    }
    ClWorldCollisionNode::endCollision();
    return arg.mIsCollision != 0;
}
} // namespace

bool ClCollisionManager::isPointCollisionAll(ClCollisionArg& arg)
{
    return walkAllSectors(arg, &ClWorldCollisionNode::isPointCollisionRecursive);
}

bool ClCollisionManager::isSweptEllipsoidCollisionAll(ClCollisionArg& arg)
{
    return walkAllSectors(arg, &ClWorldCollisionNode::isSweptEllipsoidCollisionRecursive);
}
