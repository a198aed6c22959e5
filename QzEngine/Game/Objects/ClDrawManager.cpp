/*
 * Finds what each camera can see and calls the owners' draw functions. process walks the tree of
 * each sector in the camera mask; drawObjectsRecursive tests a node's box, draws its objects for
 * the cameras that pass and then goes down to its children, while drawObjectsForNode does the last
 * test per object. The two camera flags, the count of cameras still in play and the light list are
 * shared along the walk, so each level puts back what it changed before returning. Adding and
 * removing attributes also registers and unregisters them, unless the call is deferred.
 */
#include "QzEngine/Game/Objects/ClDrawManager.h"

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/World/ClCameraList.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Dev/QzCallLog.h"

ClDrawManager ClDrawManager::smManager;
const ClCamera* ClDrawManager::smpCurCamera = nullptr;

void ClDrawManager::initializePool(int n)
{
    QzCallLog::record("ClDrawManager::initializePool");
    // Qualified because the unqualified name would call this method again.
    ClAttributePool<ClDrawAttrib>::initializePool(n);
}

ClDrawManager::ClDrawManager()
    : ClAttributeManager(eAttribDraw), ClAttributePool<ClDrawAttrib>("ClDrawManager"), mPotentiallyValidCameraCount(0)
{
}

void ClDrawManager::addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred)
{
    ClAttributeManager::addAttribute(attribute, owner, deferred);
    if (!deferred)
    {
        static_cast<ClDrawAttrib*>(attribute)->init();
    }
}

void ClDrawManager::removeAttribute(ClAttribute* attribute, bool deferred)
{
    if (!attribute->mpOwner)
    {
        return;
    }
    if (!deferred)
    {
        // Comes before the base call because registration works with an index kept in the owner.
        static_cast<ClDrawAttrib*>(attribute)->release();
    }
    ClAttributeManager::removeAttribute(attribute, deferred);
}

void ClDrawManager::reset()
{
    QzCallLog::record("ClDrawManager::reset");
    for (ClAttribute* a = mpAttributes; a; a = a->mpManagerNextAttrib)
    {
        // Attributes leave their nodes while the list can still be followed; the base reset comes
        // after.
        static_cast<ClDrawAttrib*>(a)->release();
    }
    ClAttributeManager::reset();
}

void ClDrawManager::process()
{
    QzCallLog::record("ClDrawManager::process");
    ClCameraList::preDrawObjects();
    const uint32_t mask = ClCameraList::getCameraSectorMask();
    // The walk lowers and restores this count; at zero no subtree is entered.
    mPotentiallyValidCameraCount = ClCameraList::getCameraCount();
    ClDynamicLightManager::ClEngineLightList lights;
    lights.initialize();
    ClDynamicLightManager::addSceneLightsToList(&lights);
    for (int s = 0; s < 32; ++s)
    {
        if (mask & (1u << s))
        {
            if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(s))
            {
                drawObjectsRecursive(root, s, &lights);
            }
        }
    }
    processQueues();
    returnPendingToPool();
}

void ClDrawManager::drawObjectsRecursive(ClWorldCollisionNode* node, int sector,
                                         ClDynamicLightManager::ClEngineLightList* lights)
{
    ClCameraList::ClCameraNode* culled[scMaxCamerasPerCall];
    ClCameraList::ClCameraNode* whole[scMaxCamerasPerCall];
    int culledCount = 0;
    int wholeCount = 0;
    if (node->mRegisteredDrawCount.get() != 0)
    {
        for (ClCameraList::ClCameraNode* c = ClCameraList::getCameraListForSector(sector); c; c = c->mpNext)
        {
            // A cleared flag means a node above was outside this camera's view, so nothing below
            // is tested for it.
            if (!c->mbFlag0)
            {
                continue;
            }
            ClShaderSystem::SetCamera(c->mCamera, true);
            // 2 stands for wholly visible. A camera with mbFlag1 set saw all of a node above, so
            // the box test is skipped and this value stays.
            int visibility = 2;
            if (!c->mbFlag1)
            {
                int flags = 0;
                visibility = c->mCamera.mFrustum.isBoundingBoxVisible(node->mMinimum.get(), node->mMaximum.get(), flags,
                                                                      c->mCamera.mWorldToViewMatrix);
            }
            // The camera list keeps at most scMaxCamerasPerCall cameras a
            // sector, so the marks always fit.
            if (visibility == 0)
            {
                if (culledCount < scMaxCamerasPerCall)
                {
                    culled[culledCount++] = c;
                    c->mbFlag0 = 0;
                    --mPotentiallyValidCameraCount;
                }
                continue;
            }
            // Only the node that sets mbFlag1 records the camera, so a deeper node cannot clear it
            // while siblings still depend on it.
            if (visibility == 2 && !c->mbFlag1 && wholeCount < scMaxCamerasPerCall)
            {
                whole[wholeCount++] = c;
                c->mbFlag1 = 1;
            }
            drawObjectsForNode(node, c->mCamera, sector, lights);
        }
    }
    // With two cameras, one culled here leaves 1 and the children are visited; both culled leaves
    // 0 and the subtree is skipped. A node with no objects of its own tests no camera, yet still
    // leads to its children.
    if (mPotentiallyValidCameraCount > 0 && node->mChildNodesDrawCount.get() > 0)
    {
        const int children = node->mChildNodeCount.get();
        for (int i = 0; i < children && i < ClWorldCollisionNode::scMaxChildren; ++i)
        {
            if (ClWorldCollisionNode* child = node->mapChildNode[i].get())
            {
                ClVector3d minimum = child->mMinimum.get();
                ClVector3d maximum = child->mMaximum.get();
                ClDynamicLightManager::ClListElement* saved[ClDynamicLightManager::scMaxLights];
                const int removed = ClDynamicLightManager::pushLightState(minimum, maximum, lights, saved);
                drawObjectsRecursive(child, sector, lights);
                // Restored before the next child, which has to start from this node's lights.
                ClDynamicLightManager::popLightState(removed, saved, lights);
            }
        }
    }
    mPotentiallyValidCameraCount += culledCount;
    for (int i = 0; i < culledCount; ++i)
    {
        culled[i]->mbFlag0 = 1;
    }
    for (int i = 0; i < wholeCount; ++i)
    {
        whole[i]->mbFlag1 = 0;
    }
}

void ClDrawManager::drawObjectsForNode(ClWorldCollisionNode* node, const ClCamera& camera, int,
                                       ClDynamicLightManager::ClEngineLightList* lights)
{
    for (ClNodeObjectList::ClListElement* e = node->mpDrawRoot.get(); e;)
    {
        // Taken first: a draw function may unregister its own object.
        ClNodeObjectList::ClListElement* next = e->mpNext;
        ClDrawAttrib* attrib = static_cast<ClDrawAttrib*>(e->mpObject);
        int clip = 0;
        if (attrib && attrib->mpOwner && attrib->mpFunc && attrib->isVisible(&camera, &clip))
        {
            if (attrib->mpSetLightsFunc)
            {
                (attrib->mpOwner->*attrib->mpSetLightsFunc)(lights);
            }
            (attrib->mpOwner->*attrib->mpFunc)(const_cast<ClCamera&>(camera), clip);
        }
        e = next;
    }
}
