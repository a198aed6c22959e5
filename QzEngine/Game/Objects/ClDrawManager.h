#pragma once
#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "QzEngine/Game/Objects/ClAttributePool.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"

class ClCamera;
class ClWorldCollisionNode;

// Draws, once per drawn frame, every registered object that a camera of its
// sector sees. Each sector's collision tree is walked from its root; a node's
// box is tested once per camera, cameras that cannot see a node are dropped for
// the subtree below it, and cameras that see it whole are not tested again.
class ClDrawManager : public ClAttributeManager, public ClAttributePool<ClDrawAttrib>
{
public:
    // Culled and wholly-seeing cameras remembered per node of the walk.
    static constexpr int scMaxCamerasPerCall = 4;

    static ClDrawManager smManager;
    // The view the level draws the frame with.
    static const ClCamera* smpCurCamera;

    ClDrawManager();

    void initializePool(int n);

    void addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred) override;
    void removeAttribute(ClAttribute* attribute, bool deferred) override;
    // Unregisters every attribute, then empties the list.
    void reset() override;

    void process();
    // The lights of the list reach the node's objects; each child sees only
    // those that reach its box.
    void drawObjectsRecursive(ClWorldCollisionNode* node, int sector, ClDynamicLightManager::ClEngineLightList* lights);
    void drawObjectsForNode(ClWorldCollisionNode* node, const ClCamera& camera, int sector,
                            ClDynamicLightManager::ClEngineLightList* lights);

    int mPotentiallyValidCameraCount;
};
