/*
 * Finds a node by id in a draw tree and hangs streamed data on it or takes it off. The attach and
 * detach methods all go through getNode, so they change the first match in depth-first order and
 * return false, changing nothing, when the id is absent.
 */
#include "QzEngine/Graphics/World/ClWorldNode.h"

#include "QzEngine/Graphics/World/ClWorldDrawData.h"

ClWorldNode* ClWorldNode::getNode(uint32_t id)
{
    if (mNodeId == id)
    {
        return this;
    }
    for (int i = 0; i < mChildCount; ++i)
    {
        if (ClWorldNode* child = mapChild[i].get())
        {
            if (ClWorldNode* found = child->getNode(id))
            {
                return found;
            }
        }
    }
    return nullptr;
}

bool ClWorldNode::attachDrawDataRecursive(ClWorldDrawData* data, uint32_t id)
{
    ClWorldNode* node = getNode(id);
    if (!node)
    {
        return false;
    }
    node->mpDrawData.set(data);
    // Only bit 0 changes, because the remaining bits hold the draw stamp.
    node->mFlags = node->mFlags | scFlagDrawDataAttached;
    return true;
}

bool ClWorldNode::detachDrawDataRecursive(uint32_t id)
{
    ClWorldNode* node = getNode(id);
    if (!node)
    {
        return false;
    }
    node->mpDrawData.setRaw(0);
    node->mFlags = node->mFlags & ~scFlagDrawDataAttached;
    return true;
}

bool ClWorldNode::attachGeometryInstanceRecursive(uint32_t id, int slot, const void* instance)
{
    ClWorldNode* node = getNode(id);
    if (!node || slot < 0 || slot >= node->mGeometrySlotCount || !node->mpGeometrySlots.get())
    {
        // The slot array may be absent even when the count allows the slot, so both are checked
        // before the write.
        return false;
    }
    node->mpGeometrySlots.get()[slot].setRaw(QzToAddress(instance));
    return true;
}

bool ClWorldNode::attachGrassInstanceRecursive(uint32_t id, int slot, const void* instance)
{
    ClWorldNode* node = getNode(id);
    if (!node || slot < 0 || slot >= node->mGrassSlotCount || !node->mpGrassSlots.get())
    {
        return false;
    }
    node->mpGrassSlots.get()[slot].setRaw(QzToAddress(instance));
    return true;
}
