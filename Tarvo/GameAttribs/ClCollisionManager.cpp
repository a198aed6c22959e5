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

bool ClCollisionManager::isPointCollisionAll(ClCollisionArg& arg)
{
    ClWorldCollisionNode::beginCollision(arg, 0);
    for (int s = 0; s < ClWorld::getSectorCount(); ++s)
    {
        if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(s))
        {
            root->isPointCollisionRecursive(true, arg, true, true);
        }
    }
    ClWorldCollisionNode::endCollision();
    return arg.mIsCollision != 0;
}

bool ClCollisionManager::isSweptEllipsoidCollisionAll(ClCollisionArg& arg)
{
    ClWorldCollisionNode::beginCollision(arg, 0);
    ClWorldCollisionNode::endCollision();
    return false;
}
