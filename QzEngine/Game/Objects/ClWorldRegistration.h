#pragma once
#include "QzMath/ClVector3d.h"

class ClAttribute;
class ClAttributeObj;
class ClWorldCollisionNode;

// Keeps an attribute registered in the smallest world collision node that holds
// its world box: down the tree as the box shrinks into a child, from the root
// again when it leaves its node or its owner changes sector. Collision and draw
// attributes share it; each names its own fields and its owner's index.
class ClWorldRegistration
{
public:
    ClWorldRegistration(ClAttribute& attribute, const ClVector3d& minimum, const ClVector3d& maximum,
                        ClWorldCollisionNode*& node, int& sectorIndex, int ClAttributeObj::*ownerIndex)
        : mAttribute(attribute), mMinimum(minimum), mMaximum(maximum), mpNode(node), mSectorIndex(sectorIndex),
          mOwnerIndex(ownerIndex)
    {
    }

    // The box lies inside the node's, boundaries included.
    bool fullyContained(const ClWorldCollisionNode* node) const;
    // The owner's sector when its root holds the box, else the first other
    // sector whose root does, else the owner's.
    int findContainingSectorIndex() const;
    void findContainingNodeRecursive(ClWorldCollisionNode* node);
    // Only into a loaded world, and only when not registered yet.
    void registerObject();
    void unregisterObject();
    void updateRegistration();

private:
    ClAttributeObj* owner() const;

    ClAttribute& mAttribute;
    const ClVector3d& mMinimum;
    const ClVector3d& mMaximum;
    ClWorldCollisionNode*& mpNode;
    int& mSectorIndex;
    int ClAttributeObj::*mOwnerIndex;
};
