/*
 * Checks the transform graph from its pools up to the objects that use it. Nodes are created by
 * the manager, linked with attachToNode() or attachToBone(), and hand their world matrix down to
 * their children, while leaves tie objects to nodes. The later tests go through ClAttributeObj,
 * whose location and sector follow the graph. Most checks compare world placement before and after
 * a change of parent, since attaching, moving and releasing entries must keep matrices and links
 * consistent.
 */
#include "QzEngine/Game/Objects/ObjectTestSupport.h"

#include <string>
#include <vector>

#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"
#include "QzMath/MathExpect.h"

namespace
{
ClMatrix translation(float x, float y, float z)
{
    ClMatrix m;
    m.loadIdentity();
    m.translate(x, y, z);
    return m;
}

// The heading is in radians about z. The offset is added after the rotation, so it is not turned
// by it: the matrix places its origin exactly at x, y, z.
ClMatrix rotatedAt(float heading, float x, float y, float z)
{
    ClMatrix m;
    m.fastCreateRotationMatrix(0.0f, 0.0f, heading);
    m.translate(x, y, z);
    return m;
}

class ClTransformGraphTest : public ObjectTest
{
protected:
    ClTransformGraphManager& graph() { return ClTransformGraphManager::instance(); }
};

// Records the walk and answers a chosen code at chosen places.
class ClScriptedVisitor : public ClTransformGraphVisitor
{
public:
    int visit(ClTransformNode* node) override { return answer(node, "n"); }
    int visit(ClTransformLeaf* leaf) override { return answer(leaf, "l"); }

    // Compared by address alone, so one field can name a node or a leaf; nullptr matches neither
    // and lets the walk run through.
    const void* mpAt = nullptr;
    int mAnswer = eVisitContinue;
    std::vector<const void*> mVisited;

private:
    int answer(const void* p, const char*)
    {
        mVisited.push_back(p);
        return p == mpAt ? mAnswer : eVisitContinue;
    }
};
} // namespace

TEST_F(ClTransformGraphTest, PoolsRefuseTheExtraEntryWithAWarningAndReuseReleasedOnes)
{
    std::vector<ClTransformNode*> nodes;
    std::vector<ClTransformLeaf*> leaves;
    // Fills both pools to the last entry, so that the creates after the loop must fail and a later
    // create can only return a released entry.
    for (unsigned int i = 0; i < ClTransformGraphManager::scPoolSize; ++i)
    {
        nodes.push_back(graph().createTransformNode("n"));
        leaves.push_back(graph().createTransformLeaf(nullptr));
        ASSERT_NE(nodes.back(), nullptr);
        ASSERT_NE(leaves.back(), nullptr);
        if (i > 0)
        {
            EXPECT_EQ(nodes[i] - nodes[i - 1], 1) << "entries in index order";
            EXPECT_EQ(leaves[i] - leaves[i - 1], 1);
        }
    }
    // The name passed in has to appear in the warning, so that the log tells which node found no
    // room.
    EXPECT_EQ(graph().createTransformNode("Crate07"), nullptr);
    EXPECT_NE(lastLogLine().find("Crate07"), std::string::npos);
    EXPECT_EQ(graph().createTransformLeaf(nullptr), nullptr);
    EXPECT_NE(lastLogLine().find("WARNING"), std::string::npos);
    EXPECT_EQ(graph().getNodeCount(), ClTransformGraphManager::scPoolSize);

    graph().releaseTransformNode(nodes[17]);
    graph().releaseTransformNode(nodes[17]); // a second release changes nothing
    graph().releaseTransformLeaf(leaves[200]);
    EXPECT_EQ(graph().getNodeCount(), ClTransformGraphManager::scPoolSize - 1);
    EXPECT_EQ(graph().createTransformNode("n"), nodes[17]);
    EXPECT_EQ(graph().createTransformLeaf(nullptr), leaves[200]);
    // Had the second release of entry 17 counted as well, the pool would have room for one more
    // node here.
    EXPECT_EQ(graph().createTransformNode("n"), nullptr);

    graph().reset();
    EXPECT_EQ(graph().getNodeCount(), 0u);
    // After a reset entries are handed out from the start of the pool again.
    EXPECT_EQ(graph().createTransformNode("n"), nodes[0]);
}

TEST_F(ClTransformGraphTest, AttachingAndReparentingKeepWorldPlacement)
{
    ClTransformNode* a = graph().createTransformNode("a");
    ClTransformNode* b = graph().createTransformNode("b");
    ClTransformNode* child = graph().createTransformNode("child");
    a->setWorldSpaceMatrix(translation(10, 0, 0));
    b->setWorldSpaceMatrix(rotatedAt(1.0f, -4, 2, 3));
    child->setWorldSpaceMatrix(translation(1, 0, 0));

    // A free node's matrix becomes its offset from the first parent.
    child->attachToNode(a);
    expectNear(child->mAccumulatedMatrix.getTranslation(), ClVector3d(11, 0, 0), 1e-5f);

    // Moving to another parent keeps it where it is.
    child->attachToNode(b);
    expectNear(child->mAccumulatedMatrix, translation(11, 0, 0), 1e-4f);
    // Same heading, but 10 further along z. The child keeps its offset from b, so it goes from z 0
    // to z 10.
    b->setWorldSpaceMatrix(rotatedAt(1.0f, -4, 2, 13));
    expectNear(child->mAccumulatedMatrix.getTranslation(), ClVector3d(11, 0, 10), 1e-4f);

    // Detaching keeps the world matrix.
    const ClMatrix before = child->mAccumulatedMatrix;
    child->attachToNode(nullptr);
    EXPECT_EQ(child->mpParent, nullptr);
    EXPECT_EQ(b->mpChildNodeList, nullptr);
    // The tolerance is zero because detaching must take over the world matrix unchanged, not
    // compute it anew.
    expectNear(child->mAccumulatedMatrix, before, 0.0f);
}

TEST_F(ClTransformGraphTest, ANodeIsNeverAttachedUnderItself)
{
    ClTransformNode* top = graph().createTransformNode("top");
    ClTransformNode* middle = graph().createTransformNode("middle");
    ClTransformNode* bottom = graph().createTransformNode("bottom");
    middle->attachToNode(top);
    bottom->attachToNode(middle);
    // Under itself, under its child, under its grandchild: by node or by bone.
    for (ClTransformNode* under : {top, middle, bottom})
    {
        SCOPED_TRACE(under == top ? "itself" : under == middle ? "its child" : "its grandchild");
        // Each of these links would close a loop, and handing matrices down from parent to child
        // would then never end.
        top->attachToNode(under);
        EXPECT_EQ(top->mpParent, nullptr);
        EXPECT_NE(lastLogLine().find("under itself"), std::string::npos);
        top->attachToBone(under, 0);
        EXPECT_EQ(top->mpParent, nullptr);
    }
    // The refused calls must leave the existing links as they were.
    EXPECT_EQ(bottom->mpParent, middle);
    EXPECT_EQ(middle->mpParent, top);
    top->setWorldSpaceMatrix(translation(1, 2, 3)); // the walk down still ends
    expectNear(bottom->mAccumulatedMatrix.getTranslation(), ClVector3d(1, 2, 3), 1e-5f);
}

TEST_F(ClTransformGraphTest, ABoneAttachmentFollowsTheBone)
{
    ClTransformNode* body = graph().createTransformNode("body");
    ClTransformNode* sword = graph().createTransformNode("sword");
    // The node reads this array in place: the changes made to bones below show up at the next
    // update(). The array therefore has to outlive the node's use of it.
    ClMatrix bones[2] = {translation(0, 0, 1), rotatedAt(0.5f, 0, 1, 2)};
    body->setBoneArray(2, bones);
    body->setWorldSpaceMatrix(translation(5, 0, 0));

    sword->attachToBone(body, 1);
    ClMatrix expected = bones[1];
    expected.multMatrix(body->mAccumulatedMatrix);
    expectNear(sword->mAccumulatedMatrix, expected, 1e-5f);

    // The figure moves the bone and updates its node.
    bones[1] = rotatedAt(-0.25f, 2, 0, 1);
    body->update();
    expected = bones[1];
    expected.multMatrix(body->mAccumulatedMatrix);
    expectNear(sword->mAccumulatedMatrix, expected, 1e-5f);

    // A world placement is kept relative to the bone.
    bones[1] = translation(2, 0, 1);
    body->update();
    sword->setWorldSpaceMatrix(translation(6, 1, 1));
    expectNear(sword->mAccumulatedMatrix, translation(6, 1, 1), 1e-5f);
    bones[1] = translation(0, 0, 3);
    body->update();
    // With the body at x 5, the bone stood at (7, 0, 1) and the sword at (-1, 1, 0) from it. The
    // bone is now at (5, 0, 3), which puts the sword at (4, 1, 3).
    expectNear(sword->mAccumulatedMatrix.getTranslation(), ClVector3d(6, 1, 1) + ClVector3d(-2, 0, 2), 1e-4f);

    // A bone the skeleton does not have reads as the parent itself.
    sword->attachToBone(body, 9);
    expectNear(sword->mAccumulatedMatrix, body->mAccumulatedMatrix, 0.0f);
}

TEST_F(ClTransformGraphTest, VisitorCodesStopOrSkip)
{
    // root: leaf L1, leaf L2, child node C (leaf L3, grandchild G (leaf L4)), child node D.
    ClTransformNode* root = graph().createTransformNode("root");
    ClTransformNode* c = graph().createTransformNode("c");
    ClTransformNode* g = graph().createTransformNode("g");
    ClTransformNode* d = graph().createTransformNode("d");
    ClTransformLeaf* l[4];
    for (ClTransformLeaf*& leaf : l)
    {
        leaf = graph().createTransformLeaf(nullptr);
    }
    // A new child or leaf goes to the front of its list, so they are attached in reverse: d before
    // c and l[1] before l[0] gives the walk order l[0], l[1], c, d.
    d->attachToNode(root);
    c->attachToNode(root);
    g->attachToNode(c);
    l[1]->attachToNode(root);
    l[0]->attachToNode(root);
    l[2]->attachToNode(c);
    l[3]->attachToNode(g);

    struct Case
    {
        const char* what;
        const void* at;
        int answer;
        int result;
        std::vector<const void*> visited;
    };
    // Answer 0 ends the whole walk and is what accept() returns. Answer 1 leaves out everything
    // below that place, yet the walk goes on with the siblings and returns 2. A node's leaves are
    // visited before its child nodes.
    const Case cases[] = {
        {"continue everywhere", nullptr, 2, 2, {root, l[0], l[1], c, l[2], g, l[3], d}},
        {"skip below the root", root, 1, 2, {root}},
        {"skip below c", c, 1, 2, {root, l[0], l[1], c, d}},
        {"stop at the root", root, 0, 0, {root}},
        {"stop at a leaf", l[0], 0, 0, {root, l[0]}},
        {"stop deep down", l[2], 0, 0, {root, l[0], l[1], c, l[2]}},
    };
    for (const Case& k : cases)
    {
        ClScriptedVisitor v;
        v.mpAt = k.at;
        v.mAnswer = k.answer;
        EXPECT_EQ(root->accept(&v), k.result) << k.what;
        EXPECT_EQ(v.mVisited, k.visited) << k.what;
    }
    // The search begins at the node itself, so the leaf on g is found first. Once g and c have no
    // leaf it climbs to the root, whose first leaf is l[0].
    EXPECT_EQ(g->getTransformLeafOfNearestAncestor(), l[3]);
    l[3]->attachToNode(nullptr);
    l[2]->attachToNode(nullptr);
    EXPECT_EQ(g->getTransformLeafOfNearestAncestor(), l[0]);
}

TEST_F(ClTransformGraphTest, AttachedObjectsFollowTheirParentAndItsSector)
{
    ClAttributeObj cart;
    ClAttributeObj crate;
    ClAttributeObj lamp;
    cart.setPosition(ClVector3d(10, 0, 0));
    crate.setPosition(ClVector3d(1, 0, 0));
    crate.attachToObject(&cart);
    lamp.attachToObject(&crate);
    EXPECT_EQ(crate.getOwner(), &cart);
    EXPECT_EQ(lamp.getOwner(), &crate);
    EXPECT_EQ(cart.getOwner(), nullptr);
    expectNear(crate.mLocation.mPosition, ClVector3d(11, 0, 0), 1e-5f);

    cart.setMatrix(rotatedAt(1.5707964f, 10, 0, 0));
    // A quarter turn of the cart takes the crate's offset from (1, 0, 0) to (0, 1, 0). The lamp
    // has no offset of its own and so shares the crate's position.
    expectNear(crate.mLocation.mPosition, ClVector3d(10, 1, 0), 1e-5f);
    EXPECT_NEAR(crate.mLocation.getRotation().z, 1.5707964f, 1e-5f);
    expectNear(lamp.mLocation.mPosition, ClVector3d(10, 1, 0), 1e-5f);

    // Setting the position of an attached object goes through the graph.
    crate.setPosition(ClVector3d(0, 0, 4));
    expectNear(crate.mLocation.mPosition, ClVector3d(0, 0, 4), 1e-5f);
    cart.setPosition(ClVector3d(20, 0, 0));
    // The crate's offset was worked out again when its position was set, so the cart's move by 10
    // along x carries it from x 0 to x 10.
    expectNear(crate.mLocation.mPosition, ClVector3d(10, 0, 4), 1e-4f);

    // The sector goes down through every level of attachment, not just to direct children.
    cart.setSectorIndex(3);
    EXPECT_EQ(crate.mSectorIndex, 3);
    EXPECT_EQ(lamp.mSectorIndex, 3);
    ClAttributeObj elsewhere;
    elsewhere.setSectorIndex(8);
    // Attaching takes over the new parent's sector at once, without waiting for it to change.
    lamp.attachToObject(&elsewhere);
    EXPECT_EQ(lamp.mSectorIndex, 8);

    lamp.attachToObject(nullptr);
    EXPECT_EQ(lamp.getOwner(), nullptr);
    lamp.destroy();
    EXPECT_EQ(lamp.mpTransformNode, nullptr);
    EXPECT_EQ(lamp.mpTransformLeaf, nullptr);
}

TEST_F(ClTransformGraphTest, AttachingWithoutFreeEntriesLeavesTheObjectFree)
{
    ClAttributeObj parent;
    ClAttributeObj child;
    // The parent needs its node and leaf before the loop below uses up the remaining leaves.
    ASSERT_TRUE(parent.createTransforms());
    // Leave no leaf, so the child gets a node but cannot complete its pair.
    while (graph().createTransformLeaf(nullptr))
    {
    }
    const unsigned int nodesBefore = graph().getNodeCount();
    // All three ways of attaching need the pair. When the leaf is missing, the node already taken
    // must go back to the pool, or the count checked below would grow.
    child.attachToObject(&parent);
    child.attachToBone(&parent, 0);
    child.attachToNode(parent.mpTransformNode);
    EXPECT_EQ(child.mpTransformNode, nullptr);
    EXPECT_EQ(child.mpTransformLeaf, nullptr);
    EXPECT_EQ(graph().getNodeCount(), nodesBefore);
    EXPECT_NE(lastLogLine().find("WARNING"), std::string::npos);

    // Without a node the position is written straight to the object's location, hence the exact
    // comparison.
    child.setPosition(ClVector3d(2, 3, 4));
    expectNear(child.mLocation.mPosition, ClVector3d(2, 3, 4), 0.0f);
}

TEST_F(ClTransformGraphTest, DestroyingAParentSetsItsAttachedObjectsFree)
{
    ClAttributeObj cart;
    ClAttributeObj crate;
    cart.setPosition(ClVector3d(10, 0, 0));
    crate.setPosition(ClVector3d(1, 0, 0));
    crate.attachToObject(&cart);
    cart.destroy();
    // The crate keeps its own node and loses just the link to the parent, so its world position of
    // 10 + 1 = 11 stays.
    EXPECT_EQ(crate.mpTransformNode->mpParent, nullptr);
    EXPECT_EQ(crate.getOwner(), nullptr);
    expectNear(crate.mLocation.mPosition, ClVector3d(11, 0, 0), 1e-5f);

    // The cart's node goes to the next object; moving that one leaves the
    // crate where it is.
    ClAttributeObj barrel;
    barrel.setPosition(ClVector3d(-5, 0, 0));
    ASSERT_TRUE(barrel.createTransforms());
    barrel.setPosition(ClVector3d(-50, 0, 0));
    expectNear(crate.mLocation.mPosition, ClVector3d(11, 0, 0), 1e-5f);
    // A child list left over from the cart would make the barrel drag the crate along.
    EXPECT_EQ(barrel.mpTransformNode->mpChildNodeList, nullptr);
}
