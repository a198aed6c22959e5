/*
 * Checks run-time class tests, unique ids, object naming and the object repository: entering,
 * walking, searching and leaving. The objects are locals of each test, linked into one static
 * repository through their own next and previous pointers, so a walk hands back the very addresses
 * that were added. Order of addition matters, because walks and name searches are expected to
 * start at the newest object. Two helpers support the registration test: a manager for trigger
 * attributes and an object that registers its attribute from the initialisation hook.
 */
#include "QzEngine/Game/Objects/ObjectTestSupport.h"

#include <vector>

#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{
class ClTestManager : public ClAttributeManager
{
public:
    ClTestManager() : ClAttributeManager(eAttribTrigger) {}
};

// Registers one attribute when it enters the repository.
class ClRegisteringObj : public ClAttributeObj
{
public:
    explicit ClRegisteringObj(ClAttributeManager* manager) : mpManager(manager), mAttribute(eAttribTrigger) {}
    // Entering the repository is expected to call this hook; a test may also call it by hand to
    // register without entering.
    void initializeAttributes() override { mpManager->addAttribute(&mAttribute, this, false); }

    // Not owned: the manager must outlive the object's registration with it.
    ClAttributeManager* mpManager;
    ClAttribute mAttribute;
};

// Another class spelled like an engine class: records count, not names.
const ClRTTI saFakeAttributeObjRTTI = {"ClAttributeObj", &ClObject::msRTTI};

class ClObjRepositoryTest : public ObjectTest
{
};
} // namespace

TEST_F(ClObjRepositoryTest, KindTestsFollowTheBaseChainByAddress)
{
    ClAttributeObj plain;
    ClTestProp prop;
    ClTestDoor door;
    struct Case
    {
        const ClObject* object;
        const ClRTTI* c;
        bool expected;
    };
    // A test against the object's own class or a base succeeds, and one against a derived class
    // fails. The last row has a matching name and a plausible base but another address, so it must
    // fail.
    const Case cases[] = {
        {&door, &ClTestDoor::msRTTI, true},      {&door, &ClTestProp::msRTTI, true},
        {&door, &ClAttributeObj::msRTTI, true},  {&door, &ClObject::msRTTI, true},
        {&prop, &ClTestDoor::msRTTI, false},     {&prop, &ClTestProp::msRTTI, true},
        {&plain, &ClTestProp::msRTTI, false},    {&plain, &ClObject::msRTTI, true},
        {&door, &saFakeAttributeObjRTTI, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.object->isKindOf(c.c), c.expected) << c.object->mpRTTI->mpName << " as " << c.c->mpName;
    }
    EXPECT_STREQ(door.mpRTTI->mpName, "ClTestDoor");
}

TEST_F(ClObjRepositoryTest, UniqueIdsAreNeverReusedOrZero)
{
    ClAttributeObj a;
    ClAttributeObj b;
    EXPECT_NE(a.mUniqueID, 0u);
    // The counter is raised before use, so it ends equal to the last id given. Another object
    // constructed between these two would break the difference of one.
    EXPECT_EQ(b.mUniqueID, a.mUniqueID + 1);
    EXPECT_EQ(b.mUniqueID, ClObject::msUniqueIDCounter);
}

TEST_F(ClObjRepositoryTest, NamesAreCopiedToTheHeapAndHashed)
{
    ClAttributeObj o;
    char name[] = "Lever01";
    o.setNameWithAlloc(name);
    // Changing the caller's buffer after the call shows that the object holds its own copy.
    name[0] = 'X';
    ASSERT_NE(o.mpObjName, nullptr);
    EXPECT_STREQ(o.mpObjName, "Lever01");
    EXPECT_EQ(o.mObjHashName, QzMakeSymbol("Lever01"));
    // Eight bytes are the seven characters and the terminator.
    EXPECT_TRUE(QzIsConsoleMemory(o.mpObjName, 8));

    // With memory locked the copy cannot be allocated, and the hash must then stay null too, so
    // that name and hash never disagree.
    ClMemory::lock();
    ClAttributeObj refused;
    refused.setNameWithAlloc("Lever02");
    ClMemory::unlock();
    EXPECT_EQ(refused.mpObjName, nullptr);
    EXPECT_EQ(refused.mObjHashName, SYMBOL_NULL);
}

TEST_F(ClObjRepositoryTest, WalkByClassVisitsNewestFirst)
{
    ClTestProp prop1;
    ClTestDoor door1;
    ClAttributeObj plain;
    ClTestDoor door2;
    ClTestProp prop2;
    // The casts give the braced list a single element type; without them it could not be deduced.
    for (ClAttributeObj* o : {static_cast<ClAttributeObj*>(&prop1), static_cast<ClAttributeObj*>(&door1), &plain,
                              static_cast<ClAttributeObj*>(&door2), static_cast<ClAttributeObj*>(&prop2)})
    {
        ClObjRepository::addObject(o);
    }

    // Passing the last result back in continues the walk after it. A null start begins at the
    // newest object, and a null result ends the loop.
    auto walk = [](const ClRTTI* c)
    {
        std::vector<ClAttributeObj*> found;
        for (ClAttributeObj* o = ClObjRepository::walkRepository(c, nullptr); o;
             o = ClObjRepository::walkRepository(c, o))
        {
            found.push_back(o);
        }
        return found;
    };
    EXPECT_EQ(walk(&ClTestDoor::msRTTI), (std::vector<ClAttributeObj*>{&door2, &door1}));
    // Derived classes count, so both doors appear among the props.
    EXPECT_EQ(walk(&ClTestProp::msRTTI), (std::vector<ClAttributeObj*>{&prop2, &door2, &door1, &prop1}));
    EXPECT_EQ(walk(&ClAttributeObj::msRTTI).size(), 5u);
    EXPECT_TRUE(walk(&saFakeAttributeObjRTTI).empty());

    // Without a class the walk is plain iteration.
    EXPECT_EQ(ClObjRepository::walkRepository(nullptr, nullptr), &prop2);
    EXPECT_EQ(ClObjRepository::walkRepository(nullptr, &door2), &plain);
    EXPECT_EQ(ClObjRepository::walkRepository(nullptr, &prop1), nullptr);

    // One removal from the middle and one from the head: door2 becomes the head, so its previous
    // link must turn null.
    ClObjRepository::removeObject(&plain);
    ClObjRepository::removeObject(&prop2);
    EXPECT_EQ(walk(&ClAttributeObj::msRTTI), (std::vector<ClAttributeObj*>{&door2, &door1, &prop1}));
    EXPECT_EQ(door2.mpPrevious, nullptr);
    EXPECT_EQ(plain.mpNext, nullptr);
}

TEST_F(ClObjRepositoryTest, FindByNameGivesTheLastAdded)
{
    ClAttributeObj first;
    ClAttributeObj second;
    ClAttributeObj other;
    first.setNameWithAlloc("Guard");
    second.setNameWithAlloc("Guard");
    other.setNameWithAlloc("Gate");
    ClObjRepository::addObject(&first);
    ClObjRepository::addObject(&second);
    ClObjRepository::addObject(&other);
    EXPECT_EQ(ClObjRepository::getObjectByName(QzMakeSymbol("Guard")), &second);
    EXPECT_EQ(ClObjRepository::getObjectByName(QzMakeSymbol("Gate")), &other);
    EXPECT_EQ(ClObjRepository::getObjectByName(QzMakeSymbol("Nobody")), nullptr);
}

TEST_F(ClObjRepositoryTest, EnteringRegistersAndLeavingStrips)
{
    ClTestManager manager;
    ClAttributeObj parent;
    ClRegisteringObj o(&manager);
    ClObjRepository::addObject(&o);
    EXPECT_EQ(manager.mpAttributes, &o.mAttribute);
    EXPECT_TRUE(o.hasAttribute(eAttribTrigger));
    // Gives the object a parented transform node, so that removal has a link to undo. The node
    // itself must survive, as it is read afterwards.
    o.attachToObject(&parent);
    ASSERT_NE(o.mpTransformNode, nullptr);

    ClObjRepository::removeObject(&o);
    EXPECT_EQ(manager.mpAttributes, nullptr);
    EXPECT_FALSE(o.hasAttribute(eAttribTrigger));
    EXPECT_EQ(o.mpTransformNode->mpParent, nullptr);
    EXPECT_EQ(ClObjRepository::walkRepository(nullptr, nullptr), nullptr);

    // One never added is only stripped.
    ClRegisteringObj loose(&manager);
    loose.initializeAttributes();
    ClObjRepository::removeObject(&loose);
    EXPECT_EQ(manager.mpAttributes, nullptr);
    EXPECT_EQ(loose.mpNext, nullptr);
    EXPECT_EQ(loose.mpPrevious, nullptr);
}
