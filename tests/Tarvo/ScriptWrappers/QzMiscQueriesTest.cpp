/*
 * Tests query natives that compare counters, measure distances, find the nearest character and
 * read sprite positions. The fixture builds six script objects and binds each to a native object;
 * a test then places them with place(), which can also make them visible to the searches. Handles
 * go in and come out as script references, so an expected object is written h(i) and a null answer
 * is 0. Null and out-of-image handles are tried next to the valid ones.
 */
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameObjs/Misc/ClCounterObj.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/NativeCallHarness.h"

namespace
{
using W = std::vector<uint32_t>;

uint32_t f(float v)
{
    return NativeCallHarness::word(v);
}

// Strings groups of argument words together, so a vector's three words can stand between or next
// to single ones in a call.
W join(std::initializer_list<W> parts)
{
    W out;
    for (const W& p : parts)
    {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

W vec(const ClVector3d& v)
{
    return {f(v.x), f(v.y), f(v.z)};
}

// Script objects "a" to "f": two counters, then three plain objects that may
// be given a collision sphere and a targetable attribute, then one with three
// words of script variables.
class QzMiscQueriesTest : public ScriptTest
{
protected:
    static constexpr int scObjects = 6;

    void SetUp() override
    {
        ScriptTest::SetUp();
        // The collision manager is one shared object, so whatever it still holds is dropped before
        // the pool of eight is made.
        mCollision.reset();
        mCollision.removeAll();
        mCollision.initializePool(8);
        mCollision.initAll();
        ScriptImageBuilder& b = mHarness.mBuilder;
        const int cls = b.addClass("Thing", "ClScriptObj");
        for (int i = 0; i < scObjects; ++i)
        {
            const std::string name(1, static_cast<char>('a' + i));
            // The class name given here must agree with the object made in bind: ClCounterObj for
            // the first two, ClScriptObj for the others. Only the last object gets script
            // variables, three words for a position.
            sRefs[i] = b.addObject(cls, name, i < 2 ? "ClCounterObj" : "ClScriptObj", i == 5 ? 3 : 0);
        }
        // The name exists as a string in the image but belongs to no playlist collection, so the
        // failure comes from the lookup and not from an unknown symbol.
        b.addString("NoSuchMusic");
        struct Decl
        {
            const char* mpName;
            int mWords, mResults;
        };
        for (const Decl& d : {Decl{"sauCompareCounterValue", 3, 1}, Decl{"sauCompareCounters", 3, 1},
                              Decl{"sauDoesObjectExist", 1, 1}, Decl{"sauCalcDistance", 2, 1},
                              Decl{"sauGetDistanceToCharacter", 4, 1}, Decl{"sauAddVibrationRequest", 4, 1},
                              Decl{"sauGetNearestCharacter", 7, 1}, Decl{"sauGetNearestCharacterToMe", 6, 1},
                              Decl{"sauGetNearestCharacterInCone", 7, 1}, Decl{"sauGetSpriteInitialPosition", 1, 3},
                              Decl{"sauGetSpriteAIObjPosition", 1, 3}, Decl{"sauPlaylistLoad", 2, 0}})
        {
            mHarness.declare(d.mpName, d.mWords, d.mResults);
        }
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        for (ClScriptObj* object : sObjects)
        {
            // The targetable attributes are members of the fixture, while the objects only point
            // to them. They are detached here so that no object is left holding a pointer into a
            // destroyed fixture.
            for (ClTargetableAttrib& t : mTargetables)
            {
                if (t.mpOwner == object)
                {
                    object->removeAttribute(&t);
                }
            }
        }
        mCollision.reset();
        mCollision.removeAll();
        ScriptTest::TearDown();
    }

    static void bind()
    {
        QzRegMiscWrappers();
        for (int i = 0; i < scObjects; ++i)
        {
            ClScriptObj* object = i < 2 ? QzMakeScriptObject<ClCounterObj>() : QzMakeScriptObject();
            // An identity matrix gives every object a known facing: its second row is (0, 1, 0),
            // the direction the cone test counts on.
            object->mLocation.mMatrix.loadIdentity();
            ClScript::initializeObject(ClScript::refToHeader(sRefs[i]), object);
            sObjects[i] = object;
        }
    }

    // Object i stands at p; with a mask it is found by the collision queries.
    void place(int i, const ClVector3d& p, uint32_t mask = 0, bool targetable = true)
    {
        sObjects[i]->setPosition(p);
        if (mask == 0)
        {
            // Without a mask the object only gets a position. The distance tests need no more, and
            // the cone test uses it to keep the origin out of its own search.
            return;
        }
        ClCollisionAttrib* a = mCollision.allocateFromPool();
        // On an empty pool this leaves place() but not the calling test, which continues with the
        // failure recorded.
        ASSERT_NE(a, nullptr);
        a->setSphere(0.5f);
        a->mMask = mask;
        mCollision.addAttribute(a, sObjects[i], false);
        if (targetable)
        {
            // Left out when targetable is false: the object then has a collision sphere that a
            // search can meet, but the nearest-character natives must pass it over.
            sObjects[i]->addAttribute(&mTargetables[i]);
        }
    }

    // A reference serves as the handle, both as an argument and as the expected answer.
    static uint32_t h(int i) { return static_cast<uint32_t>(sRefs[i]); }
    uint32_t call(const char* name, const W& words) { return mHarness.invoke(name, words).at(0); }
    float callFloat(const char* name, const W& words) { return NativeCallHarness::asFloat(call(name, words)); }

    static inline int sRefs[scObjects];
    static inline ClScriptObj* sObjects[scObjects];
    ClCollisionManager& mCollision = ClCollisionManager::smManager;
    ClTargetableAttrib mTargetables[scObjects];
    NativeCallHarness mHarness{&bind};
};

TEST_F(QzMiscQueriesTest, CountersCompareByCodeAndOtherObjectsAnswerFalse)
{
    static_cast<ClCounterObj*>(sObjects[0])->mCount = 3;
    static_cast<ClCounterObj*>(sObjects[1])->mCount = 5;
    struct Case
    {
        int mValue, mCode;
        uint32_t mExpected;
    };
    // The counter's count (3) is the first quantity.
    const Case cases[] = {{5, 0, 1}, {3, 1, 1}, {3, 2, 1}, {5, 2, 0}, {3, 3, 1}, {5, 4, 0},
                          {2, 4, 1}, {5, 7, 0}, {-1, 4, 1}, {5, -1, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(call("sauCompareCounterValue", {h(0), static_cast<uint32_t>(c.mValue), static_cast<uint32_t>(c.mCode)}),
                  c.mExpected)
            << c.mValue << " " << c.mCode;
    }
    // The first counter is the left side: 3 < 5 holds, the swapped 5 < 3 does not, and 5 > 3 does.
    EXPECT_EQ(call("sauCompareCounters", {h(0), h(1), 0u}), 1u);
    EXPECT_EQ(call("sauCompareCounters", {h(1), h(0), 0u}), 0u);
    EXPECT_EQ(call("sauCompareCounters", {h(1), h(0), 4u}), 1u);
    // Null, plain objects and stray handles are not counters.
    for (const W& words : {W{0u, 5u, 0u}, W{h(2), 5u, 0u}, W{0x7FFFFFF0u, 5u, 0u}})
    {
        EXPECT_EQ(call("sauCompareCounterValue", words), 0u);
    }
    EXPECT_EQ(call("sauCompareCounters", {h(0), h(2), 0u}), 0u);
    EXPECT_EQ(call("sauCompareCounters", {0u, h(1), 0u}), 0u);
}

TEST_F(QzMiscQueriesTest, DistancesAndExistenceAnswerZeroForNull)
{
    // The offset between the two is (3, 4, 0), so the distance is 5. The point used further down,
    // (1, 2, 5), differs from object 2 only by 2 in z.
    place(2, ClVector3d(1.0f, 2.0f, 3.0f));
    place(3, ClVector3d(4.0f, 6.0f, 3.0f));
    EXPECT_FLOAT_EQ(callFloat("sauCalcDistance", {h(2), h(3)}), 5.0f);
    EXPECT_FLOAT_EQ(callFloat("sauCalcDistance", {h(2), 0u}), 0.0f);
    EXPECT_FLOAT_EQ(callFloat("sauCalcDistance", {0u, h(3)}), 0.0f);
    EXPECT_FLOAT_EQ(callFloat("sauGetDistanceToCharacter", join({{h(2)}, vec(ClVector3d(1.0f, 2.0f, 5.0f))})), 2.0f);
    EXPECT_FLOAT_EQ(callFloat("sauGetDistanceToCharacter", join({{0u}, vec(ClVector3d(1.0f, 2.0f, 5.0f))})), 0.0f);
    EXPECT_EQ(call("sauDoesObjectExist", {h(2)}), 1u);
    EXPECT_EQ(call("sauDoesObjectExist", {0u}), 0u);
    EXPECT_EQ(call("sauDoesObjectExist", {0x7FFFFFF0u}), 0u);
}

TEST_F(QzMiscQueriesTest, AMissingPlayerOrPlaylistIsRefused)
{
    // Neither number belongs to a player, and the answer is -1 as a word. 0 would not do as a
    // refusal if it can be a valid request number.
    for (uint32_t player : {7u, 0xFFFFFFFFu})
    {
        EXPECT_EQ(call("sauAddVibrationRequest", {player, 0u, f(1.0f), f(0.5f)}), 0xFFFFFFFFu) << player;
    }
    // An unknown collection, and no text at all.
    for (uint32_t name : {static_cast<uint32_t>(QzMakeSymbol("NoSuchMusic")), 0u})
    {
        mHarness.invoke("sauPlaylistLoad", {1u, name});
    }
    // Each of the two calls logs the line once. The 1 at its end is the playlist number passed as
    // the first word.
    EXPECT_EQ(logCount("Could not find the playlist asset requested: 1"), 2);
}

TEST_F(QzMiscQueriesTest, NearestCharacterKeepsTargetablesOfTheChosenFactions)
{
    // Seen from the origin, object 2 is 3 away with mask 0x1, and object 3 is 2 away with mask
    // 0x2. The first faction flag selects 0x1 and the second 0x2.
    place(2, ClVector3d(3.0f, 0.0f, 0.0f), 0x1);
    place(3, ClVector3d(0.0f, 2.0f, 0.0f), 0x2);
    place(4, ClVector3d(1.0f, 0.0f, 0.0f), 0x1, false); // nearest, but not targetable
    struct Case
    {
        ClVector3d mAt;
        float mRadius;
        bool mF0, mF1;
        int mExpected; // -1 for null
    };
    // With both factions object 3 wins, 2 against 3; with the first alone object 2 is left. At
    // radius 2.5 the 0.5 sphere of object 2 reaches in only as far as 3 - 0.5 = 2.5, and that
    // touch is not enough. With no faction chosen nothing qualifies, whatever the distance.
    const Case cases[] = {
        {ClVector3d(0.0f, 0.0f, 0.0f), 10.0f, true, true, 3},
        {ClVector3d(0.0f, 0.0f, 0.0f), 10.0f, true, false, 2},
        {ClVector3d(0.0f, 0.0f, 0.0f), 2.5f, true, false, -1},
        {ClVector3d(0.0f, 0.0f, 0.0f), 10.0f, false, false, -1},
    };
    for (const Case& c : cases)
    {
        const uint32_t expected = c.mExpected < 0 ? 0u : h(c.mExpected);
        EXPECT_EQ(call("sauGetNearestCharacter",
                       join({vec(c.mAt), {f(c.mRadius), c.mF0 ? 1u : 0u, c.mF1 ? 1u : 0u, 0u, 0u}})),
                  expected)
            << c.mRadius << " " << c.mF0 << c.mF1;
    }
    // Around an object the object itself is never the answer; a null self answers null.
    EXPECT_EQ(call("sauGetNearestCharacterToMe", {h(3), f(10.0f), 1u, 1u, 0u, 0u}), h(2));
    EXPECT_EQ(call("sauGetNearestCharacterToMe", {0u, f(10.0f), 1u, 1u, 0u, 0u}), 0u);
}

TEST_F(QzMiscQueriesTest, TheConeLooksAlongItsAxisAndAWholeTurnSeesAll)
{
    // The origin faces +y (its matrix's second row); one target ahead, one nearer behind.
    place(2, ClVector3d(0.0f, 0.0f, 0.0f));
    place(3, ClVector3d(0.0f, 5.0f, 0.0f), 0x1);
    place(4, ClVector3d(0.0f, -2.0f, 0.0f), 0x1);
    struct Case
    {
        uint32_t mToward;
        int mAngle;
        float mRadius;
        int mExpected;
    };
    // A null toward handle means the origin's own facing. At 90 degrees that finds object 3 ahead,
    // although object 4 is nearer; at 360 the direction no longer matters and object 4 wins.
    // Aiming at object 4 turns the cone round to it. With radius 4 object 3, 5 units off, is out
    // of reach and object 4 is behind, so the answer is null.
    const Case cases[] = {
        {0u, 90, 10.0f, 3},    {0u, 360, 10.0f, 4}, {h(4), 90, 10.0f, 4},
        {0u, 90, 4.0f, -1},    {h(3), 10, 10.0f, 3},
    };
    for (const Case& c : cases)
    {
        const uint32_t expected = c.mExpected < 0 ? 0u : h(c.mExpected);
        EXPECT_EQ(call("sauGetNearestCharacterInCone",
                       {h(2), c.mToward, f(c.mRadius), static_cast<uint32_t>(c.mAngle), 1u, 0u, 0u}),
                  expected)
            << c.mAngle << " " << c.mRadius;
    }
    EXPECT_EQ(call("sauGetNearestCharacterInCone", {0u, 0u, f(10.0f), 360u, 1u, 0u, 0u}), 0u);
    // Same full circle, but with no faction chosen, so even the targets in reach are not answered.
    EXPECT_EQ(call("sauGetNearestCharacterInCone", {h(2), 0u, f(10.0f), 360u, 0u, 0u, 0u}), 0u);
}
TEST_F(QzMiscQueriesTest, SpritePositionsComeFromTheObjectOrItsScriptVariables)
{
    const float xyz[3] = {1.5f, -2.0f, 8.0f};
    for (int i = 0; i < 3; ++i)
    {
        // The three floats are written as big-endian words straight after the object header, 4
        // bytes apart, which is where sauGetSpriteInitialPosition reads x, y and z.
        QzWriteBE32(ClScript::refToPtr(sRefs[5] + static_cast<int>(sizeof(ClObjHeader)) + 4 * i), f(xyz[i]));
    }
    EXPECT_EQ(mHarness.invoke("sauGetSpriteInitialPosition", {h(5)}), W({f(1.5f), f(-2.0f), f(8.0f)}));
    // For sauGetSpriteAIObjPosition the position comes from the native object, so it is set with
    // place() and no script variable is involved.
    place(2, ClVector3d(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(mHarness.invoke("sauGetSpriteAIObjPosition", {h(2)}), W({f(4.0f), f(5.0f), f(6.0f)}));
    // Null, and a handle past the image, answer the origin.
    for (uint32_t handle : {0u, 0x7FFFFFF0u})
    {
        EXPECT_EQ(mHarness.invoke("sauGetSpriteInitialPosition", {handle}), W({0u, 0u, 0u})) << handle;
        EXPECT_EQ(mHarness.invoke("sauGetSpriteAIObjPosition", {handle}), W({0u, 0u, 0u})) << handle;
    }
}
} // namespace
