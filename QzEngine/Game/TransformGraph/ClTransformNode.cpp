/*
 * Keeps a tree of frames where a node's world matrix is its local matrix times its parent's frame,
 * in that order. Attaching relinks a node between child lists and then settles its matrices; a new
 * matrix runs down through updateChildrenNodes, node by node, until the leaves hand it to their
 * objects. The child lists are threaded through the children's own mpSibling, so a child can be in
 * one list at a time. Visitors walk the same lists through accept.
 */
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"

#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzMachine/Dev/ClDevConsole.h"

// Since world = local x parent, the local matrix is world x inverse(parent). With plain
// translations, a at x = 10 and b at x = 4 give x = 6.
ClMatrix computeRelativeMatrix(const ClMatrix& a, const ClMatrix& b)
{
    ClMatrix inverse = b;
    inverse.fastInverse();
    ClMatrix r = a;
    r.multMatrix(inverse);
    return r;
}

ClTransformNode::ClTransformNode()
    : mpParent(nullptr), mpChildLeafList(nullptr), mpChildNodeList(nullptr), mNumBones(0), mpBoneArray(nullptr),
      mBoneLinkIndex(-1), mpSibling(nullptr)
{
    mLocalMatrix.loadIdentity();
    mAccumulatedMatrix.loadIdentity();
}

// Needs a parent: both callers test mpParent first.
ClMatrix ClTransformNode::parentFrame() const
{
    ClMatrix frame = mpParent->mAccumulatedMatrix;
    // Bone numbers come from scripts; one the parent's skeleton does not have
    // is read as no bone.
    if (mBoneLinkIndex >= 0 && mpParent->mpBoneArray && mBoneLinkIndex < mpParent->mNumBones)
    {
        // The bone is relative to the parent, so it stands on the left: bone x parent world.
        ClMatrix bone = mpParent->mpBoneArray[mBoneLinkIndex];
        bone.multMatrix(frame);
        frame = bone;
    }
    return frame;
}

// Climbs from the wanted parent to the root; meeting this node on the way means p is the node or
// lies below it. A null p gives false, so a detach is not refused.
bool ClTransformNode::wouldCycle(const ClTransformNode* p) const
{
    // Scripts name both ends: a node under itself would make the graph's walks endless.
    for (const ClTransformNode* n = p; n; n = n->mpParent)
    {
        if (n == this)
        {
            ClDevConsole::printf("ClTransformNode: {rERROR}: refused to attach a node under itself\n");
            return true;
        }
    }
    return false;
}

void ClTransformNode::attachToNode(ClTransformNode* p)
{
    if (wouldCycle(p))
    {
        return;
    }
    ClTransformNode* const old = mpParent;
    // Unlink before linking: addChild overwrites mpSibling, and without the old value removeChild
    // could not join up the rest of the old list.
    if (old)
    {
        old->removeChild(this);
    }
    if (p)
    {
        p->addChild(this);
    }
    mpParent = p;
    // Cleared before update(), or parentFrame would apply a bone number that was meant for the old
    // parent.
    mBoneLinkIndex = -1;
    if (old && p)
    {
        mLocalMatrix = computeRelativeMatrix(mAccumulatedMatrix, p->mAccumulatedMatrix);
    }
    if (mpParent)
    {
        update();
    }
}

void ClTransformNode::attachToBone(ClTransformNode* p, int bone)
{
    if (wouldCycle(p))
    {
        return;
    }
    if (mpParent)
    {
        mpParent->removeChild(this);
    }
    p->addChild(this);
    mpParent = p;
    mLocalMatrix.loadIdentity();
    // Must be set before update(), which reads it through parentFrame. A number outside the
    // skeleton leaves the node on the parent's own frame.
    mBoneLinkIndex = bone;
    update();
}

void ClTransformNode::setLocalSpaceMatrix(const ClMatrix& m)
{
    mLocalMatrix = m;
    mAccumulatedMatrix = m;
    if (mpParent)
    {
        mAccumulatedMatrix.multMatrix(mpParent->mAccumulatedMatrix);
    }
    updateChildrenNodes();
}

void ClTransformNode::setWorldSpaceMatrix(const ClMatrix& m)
{
    if (mpParent)
    {
        // Solved against the same frame that updateThisNode multiplies by, so update() arrives
        // back at m, up to rounding, for a node on a bone too.
        mLocalMatrix = computeRelativeMatrix(m, parentFrame());
        update();
        return;
    }
    mLocalMatrix = m;
    mAccumulatedMatrix = m;
    updateChildrenNodes();
}

void ClTransformNode::update()
{
    // This node goes first, because the children multiply by its accumulated matrix.
    updateThisNode();
    updateChildrenNodes();
}

void ClTransformNode::updateThisNode()
{
    mAccumulatedMatrix = mLocalMatrix;
    if (mpParent)
    {
        mAccumulatedMatrix.multMatrix(parentFrame());
    }
}

void ClTransformNode::updateChildrenNodes()
{
    for (ClTransformLeaf* leaf = mpChildLeafList; leaf; leaf = leaf->mpSibling)
    {
        leaf->update();
    }
    for (ClTransformNode* node = mpChildNodeList; node; node = node->mpSibling)
    {
        node->update();
    }
}

// Visits the node before anything below it, and its leaves before its child nodes.
int ClTransformNode::accept(ClTransformGraphVisitor* v)
{
    const int r = v->visit(this);
    if (r == ClTransformGraphVisitor::eVisitStop)
    {
        return ClTransformGraphVisitor::eVisitStop;
    }
    // The skip is used up here; the caller sees Continue and goes on with this node's siblings.
    if (r == ClTransformGraphVisitor::eVisitSkipChildren)
    {
        return ClTransformGraphVisitor::eVisitContinue;
    }
    // mpSibling is read only after the child's visit, so a visitor must not attach or detach
    // children during the walk.
    for (ClTransformLeaf* leaf = mpChildLeafList; leaf; leaf = leaf->mpSibling)
    {
        const int c = leaf->accept(v);
        if (c != ClTransformGraphVisitor::eVisitContinue)
        {
            return c;
        }
    }
    for (ClTransformNode* node = mpChildNodeList; node; node = node->mpSibling)
    {
        const int c = node->accept(v);
        if (c != ClTransformGraphVisitor::eVisitContinue)
        {
            return c;
        }
    }
    return ClTransformGraphVisitor::eVisitContinue;
}

// Puts the leaf at the front, so the latest one added is walked first. mpParent is left to
// attachToNode.
void ClTransformNode::addChild(ClTransformLeaf* leaf)
{
    leaf->mpSibling = mpChildLeafList;
    mpChildLeafList = leaf;
}

void ClTransformNode::addChild(ClTransformNode* node)
{
    node->mpSibling = mpChildNodeList;
    mpChildNodeList = node;
}

void ClTransformNode::removeChild(ClTransformLeaf* leaf)
{
    // link points at the pointer that leads to the current leaf, so the head and a middle entry
    // are unlinked alike. A leaf that is not in the list changes nothing.
    for (ClTransformLeaf** link = &mpChildLeafList; *link; link = &(*link)->mpSibling)
    {
        if (*link == leaf)
        {
            *link = leaf->mpSibling;
            leaf->mpSibling = nullptr;
            return;
        }
    }
}

void ClTransformNode::removeChild(ClTransformNode* node)
{
    for (ClTransformNode** link = &mpChildNodeList; *link; link = &(*link)->mpSibling)
    {
        if (*link == node)
        {
            *link = node->mpSibling;
            node->mpSibling = nullptr;
            return;
        }
    }
}

// Keeps the pointer, not a copy, so the array must outlive its use here. Nodes linked to a bone
// follow at their next update.
void ClTransformNode::setBoneArray(int count, ClMatrix* bones)
{
    mNumBones = count;
    mpBoneArray = bones;
}

ClTransformLeaf* ClTransformNode::getTransformLeafOfNearestAncestor()
{
    for (ClTransformNode* n = this; n; n = n->mpParent)
    {
        if (n->mpChildLeafList)
        {
            return n->mpChildLeafList;
        }
    }
    return nullptr;
}
