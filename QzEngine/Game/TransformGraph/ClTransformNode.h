#pragma once
#include "QzMath/ClMatrix.h"

class ClTransformGraphVisitor;
class ClTransformLeaf;

// One frame of the transform graph: a local matrix relative to the parent (or to
// one of the parent's bones) and the world matrix accumulated from it. Changes
// flow down to the child leaves and nodes.
class ClTransformNode
{
public:
    ClTransformNode();
    ClTransformNode(const ClTransformNode&) = delete;
    ClTransformNode& operator=(const ClTransformNode&) = delete;

    // Re-parenting keeps the world matrix; a free node's local matrix becomes
    // its offset from the new parent. Null detaches and keeps both matrices.
    // A parent that is the node itself or below it is refused with a line.
    virtual void attachToNode(ClTransformNode* parent);
    // Puts the node exactly on bone `bone` of parent (not null).
    virtual void attachToBone(ClTransformNode* parent, int bone);
    virtual void update();
    virtual void setLocalSpaceMatrix(const ClMatrix& matrix);
    virtual void setWorldSpaceMatrix(const ClMatrix& matrix);
    // 0 when the walk was stopped, otherwise the first code of a child that was
    // not 2, else 2.
    virtual int accept(ClTransformGraphVisitor* visitor);
    virtual void addChild(ClTransformLeaf* leaf);
    virtual void addChild(ClTransformNode* node);
    virtual void removeChild(ClTransformLeaf* leaf);
    virtual void removeChild(ClTransformNode* node);
    virtual void updateThisNode();
    virtual void updateChildrenNodes();

    // The skeleton of this node's object; bone matrices are relative to the
    // accumulated matrix.
    void setBoneArray(int count, ClMatrix* bones);
    // The first leaf of this node, else of the nearest ancestor that has one.
    ClTransformLeaf* getTransformLeafOfNearestAncestor();

    ClTransformNode* mpParent;
    ClTransformLeaf* mpChildLeafList;
    ClTransformNode* mpChildNodeList;
    int mNumBones;
    ClMatrix* mpBoneArray;
    int mBoneLinkIndex;
    ClTransformNode* mpSibling;
    ClMatrix mLocalMatrix;
    ClMatrix mAccumulatedMatrix;

private:
    bool wouldCycle(const ClTransformNode* parent) const;
    // The parent's world matrix, through the linked bone when there is one.
    ClMatrix parentFrame() const;
};

// a x inverse(b): a expressed in the frame b (b must be rigid).
ClMatrix computeRelativeMatrix(const ClMatrix& a, const ClMatrix& b);
