#pragma once
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"

class ClAttributeObj;

// Hands out transform nodes and leaves from two fixed pools, started over
// before each level load and on respawn.
class ClTransformGraphManager
{
public:
    static constexpr unsigned int scPoolSize = 384;

    // Constructed on first use.
    static ClTransformGraphManager& instance();

    // Every entry free again, handed out in index order. Callers must have let go
    // of every node and leaf; nobody is told.
    void reset();

    // Null, with a warning, when all nodes are in use. The name is only reported.
    ClTransformNode* createTransformNode(const char* name);
    ClTransformLeaf* createTransformLeaf(ClAttributeObj* object);
    // Null does nothing. Callers detach the node or leaf first.
    void releaseTransformNode(ClTransformNode* node);
    void releaseTransformLeaf(ClTransformLeaf* leaf);

    unsigned int getNodeCount() const { return mNodes.mCount; }
    unsigned int getLeafCount() const { return mLeaves.mCount; }

private:
    // Free and used lists over the indices of one pool.
    struct ClPoolLists
    {
        short maPrevious[scPoolSize];
        short maNext[scPoolSize];
        unsigned int mCount;
        short mFreeHead;
        short mUsedHead;

        void reset();
        // -1 when every entry is in use.
        int take();
        void give(int index);
    };

    ClTransformGraphManager();

    ClTransformNode maNodePool[scPoolSize];
    ClTransformLeaf maLeafPool[scPoolSize];
    ClPoolLists mNodes;
    ClPoolLists mLeaves;
};
