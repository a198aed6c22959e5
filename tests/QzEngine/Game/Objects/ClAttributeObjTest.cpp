/*
 * Checks how objects hold attributes and how a manager adds and removes them, either at once or
 * through queues drained by processQueues(). An attribute can sit in two linked lists, its
 * manager's and its owner's, each with its own next pointer, and new entries go to the front of
 * both. Two helpers flatten these lists into vectors so that their order can be compared. The
 * remaining tests cover the object's placement: its position, its matrix and the angles read back
 * from that matrix.
 */
#include "QzEngine/Game/Objects/ObjectTestSupport.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "QzMath/MathExpect.h"

namespace
{
class ClTestManager : public ClAttributeManager
{
public:
    ClTestManager() : ClAttributeManager(eAttribTargetable) {}

    std::vector<ClAttribute*> managed() const
    {
        std::vector<ClAttribute*> list;
        // Follows the manager's own links, so attributes still waiting in the addition queue do
        // not appear.
        for (ClAttribute* a = mpAttributes; a; a = a->mpManagerNextAttrib)
        {
            list.push_back(a);
        }
        return list;
    }
};

std::vector<ClAttribute*> ownedBy(const ClAttributeObj& o)
{
    std::vector<ClAttribute*> list;
    // Walks the enabled attributes only; disabled ones hang on mpDisabledAttributes.
    for (ClAttribute* a = o.mpAttributes; a; a = a->mpOwnerNextAttrib)
    {
        list.push_back(a);
    }
    return list;
}

class ClAttributeObjTest : public ObjectTest
{
protected:
    ClTestManager mManager;
    ClAttributeObj mOwner;
    ClAttribute mA{eAttribTargetable};
    ClAttribute mB{eAttribTargetable};
    ClAttribute mC{eAttribTargetable};
};
} // namespace

TEST_F(ClAttributeObjTest, ConstructionStartsAtTheOriginWithNothingAttached)
{
    EXPECT_EQ(mOwner.mpRTTI, &ClAttributeObj::msRTTI);
    expectNear(mOwner.mLocation.mMatrix, identityMatrix(), 0.0f);
    // An index of -1 means not registered, as a registered object has an index of 0 or more.
    EXPECT_EQ(mOwner.mCollisionRegistrationIndex, -1);
    EXPECT_EQ(mOwner.mDrawRegistrationIndex, -1);
    EXPECT_EQ(mOwner.mSectorIndex, 0);
    EXPECT_EQ(mOwner.mpTransformNode, nullptr);
    EXPECT_EQ(mOwner.getOwner(), nullptr);
}

TEST_F(ClAttributeObjTest, LocationSettersDeriveTheMatrix)
{
    mOwner.setPosition(ClVector3d(1, 2, 3));
    mOwner.setRotation(ClVector3d(0.1f, 0.2f, 0.3f));
    expectNear(mOwner.mLocation.mPosition, ClVector3d(1, 2, 3), 0.0f);
    expectNear(mOwner.mLocation.getRotation(), ClVector3d(0.1f, 0.2f, 0.3f), 1e-5f);

    // setHeading() drops the x and y angles set above and turns about z alone. Heading 0 faces -y,
    // so a quarter turn faces +x.
    mOwner.setHeading(1.5707964f);
    expectNear(mOwner.mLocation.getRotation(), ClVector3d(0, 0, 1.5707964f), 1e-5f);
    expectNear(mOwner.getFacing(), ClVector3d(1, 0, 0), 1e-6f);
    expectNear(mOwner.mLocation.mPosition, ClVector3d(1, 2, 3), 0.0f);

    const ClMatrix locked = mOwner.mLocation.mMatrix;
    // With the heading locked, setHeading() must leave the matrix exactly as it was, hence the
    // tolerance of 0.
    mOwner.mLocation.mbHeadingLocked = true;
    mOwner.setHeading(0.5f);
    expectNear(mOwner.mLocation.mMatrix, locked, 0.0f);
}

// The angles are worked out when read: whether or not anyone read them
// between stores, they are the last stored matrix's, bit for bit.
TEST_F(ClAttributeObjTest, RotationIsTheLastStoredMatrixsAnglesWhenEverRead)
{
    std::vector<ClMatrix> matrices;
    for (const ClVector3d& r : {ClVector3d(0.3f, 2.0f, 1.0f), ClVector3d(-0.7f, 0.1f, -2.9f),
                                ClVector3d(0.0f, 1.5707964f, 0.0f), ClVector3d(1.2f, -0.4f, 3.1f)})
    {
        ClMatrix m;
        m.fastCreateRotationMatrix(r.x, r.y, r.z);
        m.translate(r);
        matrices.push_back(m);
    }
    // Rounding past 1 in the sine.
    matrices[2]._13 = -1.0000001f;
    // Compares raw bits, because == would take -0.0 for 0.0 and would call a NaN different from
    // itself.
    const auto bits = [](const ClVector3d& v)
    {
        std::vector<uint32_t> b(3);
        std::memcpy(b.data(), v.v, sizeof(uint32_t) * 3);
        return b;
    };
    for (bool readEach : {false, true})
    {
        // Each round gets a new object, so angles read in one round cannot serve the other.
        ClAttributeObj o;
        for (const ClMatrix& m : matrices)
        {
            o.setMatrix(m);
            if (readEach)
            {
                EXPECT_EQ(bits(o.mLocation.getRotation()), bits(m.getEulerAngles()));
            }
        }
        const ClVector3d last = matrices.back().getEulerAngles();
        EXPECT_EQ(bits(o.mLocation.getRotation()), bits(last)) << "read each: " << readEach;
        // A write to the matrix alone leaves the angles of the last store.
        o.mLocation.mMatrix = matrices.front();
        EXPECT_EQ(bits(o.mLocation.getRotation()), bits(last));
        // Called on the location, this changes the angles and leaves the matrix alone. The
        // setPosition() below stores the matrix again with a new translation, so the angles then
        // come from matrices.front() and the z of 2 is gone.
        o.mLocation.setRotation(ClVector3d(0.0f, 0.0f, 2.0f));
        EXPECT_EQ(o.mLocation.getRotation().z, 2.0f);
        o.setPosition(ClVector3d(1, 2, 3));
        EXPECT_EQ(bits(o.mLocation.getRotation()), bits(matrices.front().getEulerAngles()));
    }
}

TEST_F(ClAttributeObjTest, FindGivesTheNewestEnabledAttributeOfAType)
{
    ClAttribute draw1(eAttribDraw);
    ClAttribute draw2(eAttribDraw);
    ClAttribute hidden(eAttribPhysics);
    mOwner.addAttribute(&draw1);
    mOwner.addAttribute(&draw2);
    // Placed on the disabled list by hand, with its owner set, to show that lookups skip that list
    // while removeAttribute() still searches it.
    hidden.mpOwner = &mOwner;
    mOwner.mpDisabledAttributes = &hidden;
    EXPECT_EQ(mOwner.findAttribute(eAttribDraw), &draw2);
    EXPECT_FALSE(mOwner.hasAttribute(eAttribPhysics));

    mOwner.removeAttribute(&hidden);
    EXPECT_EQ(mOwner.mpDisabledAttributes, nullptr);
    EXPECT_EQ(hidden.mpOwner, nullptr);
}

TEST_F(ClAttributeObjTest, AQueuedAdditionEndsLikeAnImmediateOne)
{
    mManager.addAttribute(&mA, &mOwner, false);
    mManager.addAttribute(&mB, &mOwner, true);
    mManager.addAttribute(&mC, &mOwner, true);
    // Queued additions touch neither list until the queues are processed.
    EXPECT_EQ(mManager.managed(), (std::vector<ClAttribute*>{&mA}));
    EXPECT_EQ(ownedBy(mOwner), (std::vector<ClAttribute*>{&mA}));

    // The drain takes mC first, which turns {mA} into {mC, mA}, and then mB, which gives {mB, mC,
    // mA}.
    mManager.processQueues();
    // Newest queued is added first, so it ends up behind the older one.
    EXPECT_EQ(mManager.managed(), (std::vector<ClAttribute*>{&mB, &mC, &mA}));
    EXPECT_EQ(ownedBy(mOwner), (std::vector<ClAttribute*>{&mB, &mC, &mA}));
    EXPECT_EQ(mB.mpAttributeManager, &mManager);
    EXPECT_EQ(mB.mpOwner, &mOwner);

    // An owned attribute is not added again.
    ClAttributeObj other;
    // The call is dropped. Moving mA to the other owner here would leave it linked in mOwner's
    // list as well.
    mManager.addAttribute(&mA, &other, false);
    EXPECT_EQ(mA.mpOwner, &mOwner);
}

TEST_F(ClAttributeObjTest, AddAndRemoveOfOneAttributeInOneFrame)
{
    struct Case
    {
        const char* what;
        bool aStartsManaged;
        bool addA, removeA, removeAFirst;
        bool aManagedAfter;
    };
    // When an addition and a removal of one attribute are queued together, the removal wins
    // whichever came first, so only the row with the addition alone leaves it managed.
    const Case cases[] = {
        {"queued add then queued remove", false, true, true, false, false},
        {"queued remove then queued add", true, true, true, true, false},
        {"queued add only", false, true, false, false, true},
        {"queued remove only", true, false, true, false, false},
    };
    for (const Case& k : cases)
    {
        ClTestManager manager;
        ClAttributeObj owner;
        ClAttribute a(eAttribTargetable), b(eAttribTargetable), c(eAttribTargetable), d(eAttribTargetable);
        // This one is managed from the start, so that its queued removal has something to take
        // out.
        manager.addAttribute(&d, &owner, false);
        if (k.aStartsManaged)
        {
            manager.addAttribute(&a, &owner, false);
        }
        // Neighbours on both queues show that the queues stay whole.
        manager.addAttribute(&b, &owner, true);
        manager.removeAttribute(&d, true);
        if (k.removeAFirst)
        {
            manager.removeAttribute(&a, true);
        }
        if (k.addA)
        {
            manager.addAttribute(&a, &owner, true);
        }
        if (k.removeA && !k.removeAFirst)
        {
            manager.removeAttribute(&a, true);
        }
        manager.addAttribute(&c, &owner, true);
        manager.processQueues();

        // Drained newest first, so the newest queued ends up behind the others.
        std::vector<ClAttribute*> expected{&b, &c};
        if (k.aManagedAfter)
        {
            // With b, a and c queued in that order, the drain puts c, then a, then b at the front.
            // The list reads b, a, c, so a belongs at position 1.
            expected.insert(expected.begin() + 1, &a);
        }
        EXPECT_EQ(manager.managed(), expected) << k.what;
        EXPECT_EQ(ownedBy(owner), expected) << k.what;
        EXPECT_EQ(a.mpOwner != nullptr, k.aManagedAfter) << k.what;
        EXPECT_EQ(d.mpOwner, nullptr) << k.what;
        EXPECT_EQ(manager.mpManagerAddAttribs, nullptr);
        EXPECT_EQ(manager.mpManagerRemoveAttribs, nullptr);
    }
}

TEST_F(ClAttributeObjTest, AnImmediateRemovalLeavesTheRemovalQueueWhole)
{
    mManager.addAttribute(&mA, &mOwner, false);
    mManager.addAttribute(&mB, &mOwner, false);
    mManager.addAttribute(&mC, &mOwner, false);
    mManager.removeAttribute(&mA, true);
    mManager.removeAttribute(&mB, true);
    mManager.removeAttribute(&mC, true);
    // The owner is stripped while its removals wait.
    mManager.removeAttribute(&mB, false);
    // In the removal queue mB stood between mA and mC. Taking it out at once must keep those two
    // queued, or the drain below would leave one of them managed.
    EXPECT_EQ(mManager.managed(), (std::vector<ClAttribute*>{&mC, &mA}));
    mManager.processQueues();
    EXPECT_TRUE(mManager.managed().empty());
    EXPECT_TRUE(ownedBy(mOwner).empty());
}

// A reset comes with the attributes' memory going: nothing queued before it is
// reached afterwards.
TEST_F(ClAttributeObjTest, AResetForgetsTheQueuesToo)
{
    mManager.addAttribute(&mA, &mOwner, false);
    mManager.removeAttribute(&mA, true);
    mManager.addAttribute(&mB, &mOwner, true);
    mManager.reset();
    mManager.processQueues();
    EXPECT_TRUE(mManager.managed().empty());
    // An attribute gets its manager when its addition is carried out, so null shows that the
    // queued addition was dropped. The pointer in mA stays set because reset() does not visit the
    // attributes.
    EXPECT_EQ(mB.mpAttributeManager, nullptr);
    EXPECT_EQ(mA.mpAttributeManager, &mManager) << "the removal was not carried out after the reset";
}

TEST_F(ClAttributeObjTest, RemoveAllForgetsWithoutTellingOwners)
{
    mManager.addAttribute(&mA, &mOwner, false);
    mManager.addAttribute(&mB, &mOwner, false);
    mManager.addAttribute(&mC, &mOwner, true);
    // Unlike reset(), this clears the manager pointer of the attributes it lets go. They stay in
    // the owner's list, so the owner has to detach them itself, as it does at the end.
    mManager.removeAll();
    EXPECT_TRUE(mManager.managed().empty());
    EXPECT_EQ(mManager.mpManagerAddAttribs, nullptr);
    EXPECT_EQ(ownedBy(mOwner), (std::vector<ClAttribute*>{&mB, &mA}));
    EXPECT_EQ(mA.mpAttributeManager, nullptr);
    // Its addition was still queued when the queue was dropped, so it never got an owner.
    EXPECT_EQ(mC.mpOwner, nullptr);

    mOwner.removeAllAttributesAndServices();
    EXPECT_TRUE(ownedBy(mOwner).empty());
    EXPECT_EQ(mA.mpOwner, nullptr);
    EXPECT_EQ(mA.mpOwnerNextAttrib, nullptr);
}
