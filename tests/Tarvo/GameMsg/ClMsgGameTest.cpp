/*
 * Checks the game message records: the name each kind gets from the table, the kind and size a
 * record carries, and which records reach a script. The script tests build a small image whose
 * handlers report through the native Note, so sNotes shows what ran. Messages go in through
 * handleMessage on the receiver, or straight through handleByScript.
 */
#include "Tarvo/GameMsg/ClMsgGame.h"

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"

namespace
{
using R = ScriptCode::Reg;

// A null mpName means that the kind must have no name.
struct KindName
{
    int16_t mType;
    const char* mpName;
};

// A record of a kind the game never builds, to reach any row of the table.
class ClAnyGameMsg : public ClMsgGame
{
public:
    explicit ClAnyGameMsg(int16_t type) : ClMsgGame(type, sizeof(ClAnyGameMsg)) {}
};

TEST(ClMsgGameNames, EveryKindHasItsTableName)
{
    // The last four rows lie outside the named kinds: 29 and 30 come after 28, and -1 and -32768,
    // the lowest int16_t, lie below 0. They must give null rather than a read outside the table.
    const KindName cases[] = {
        {0, "BASE"},
        {6, "EXPLOSION"},
        {10, "RUDI_RUVO"},
        {11, "STRUCK"},
        {12, "STRUCK_BY_WEAPON"},
        {13, "STRUCK_BY_PROJECTILE"},
        {14, "STRUCK_BY_SPLASH_DAMAGE"},
        {15, "STRUCK_BY_SHOULDER_CHARGE"},
        {16, "STRUCK_BY_COCKROACH"},
        {17, "STRUCK_BY_DEVICE"},
        {18, "STRUCK_BY_LINK_ATTACK"},
        {19, "HEALTH_BY_OBJ"},
        {20, "ATTACKED"},
        {21, "TARGET"},
        {22, "BODY_PART_HIT"},
        {23, "BODY_PART_HIT_BY_WEAPON"},
        {24, "PROJECTILE_STRIKE"},
        {25, "PROJECTILE_SHOT_AT"},
        {26, "WEAPON_SWUNG_AT"},
        {27, "ON_ENTER_ACTION"},
        {28, "ON_EXIT_ACTION"},
        {29, nullptr},
        {30, nullptr},
        {-1, nullptr},
        {-32768, nullptr},
    };
    for (const KindName& c : cases)
    {
        SCOPED_TRACE(c.mType);
        ClAnyGameMsg msg(c.mType);
        if (c.mpName)
        {
            EXPECT_STREQ(msg.getName(), c.mpName);
        }
        else
        {
            EXPECT_EQ(msg.getName(), nullptr);
        }
    }
}

TEST(ClMsgGameNames, RecordsCarryTheirKindSizeAndSetName)
{
    ClMsgStruckByWeapon weapon;
    EXPECT_EQ(weapon.mType, MSG_STRUCK_BY_WEAPON);
    // The size is that of the whole derived record, not of its base.
    EXPECT_EQ(weapon.mSize, static_cast<int16_t>(sizeof(ClMsgStruckByWeapon)));
    EXPECT_STREQ(weapon.getName(), "STRUCK_BY_WEAPON");
    weapon.setName("OnSwordHit");
    EXPECT_STREQ(weapon.getName(), "OnSwordHit");
    // setName replaces the text and the hash together, so a lookup by either finds the new name.
    EXPECT_EQ(weapon.mHashName, QzMakeSymbol("OnSwordHit"));

    ClMsgProjectileStruckNearby nearby;
    EXPECT_EQ(nearby.mType, MSG_PROJECTILE_STRUCK_NEARBY);
    EXPECT_EQ(nearby.getName(), nullptr);

    // The target record's own type hides the kind only by name.
    ClMsgTarget target;
    target.mType = TARGET_REMOVE_RANGED;
    EXPECT_EQ(static_cast<const ClMsg&>(target).mType, MSG_TARGET);
    EXPECT_STREQ(target.getName(), "TARGET");

    ClMsgExplosion explosion;
    EXPECT_EQ(explosion.mType, ClMsg::MSG_EXPLOSION);
    EXPECT_STREQ(explosion.getName(), "EXPLOSION");
}

// A receiver "r" whose script handles every game kind's name, so an event
// raised by mistake would show.
class ClMsgGameTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mB.addNative("Note");
        const int cls = mB.addClass("Thing");
        // This handler has a different name from the table's "PROJECTILE_STRIKE", which gets a
        // handler of its own below that notes -1. It notes 24 as a marker, then three 4-byte
        // arguments from frame offsets -12, -8 and -4, which are x, y and z of the strike
        // position.
        mB.addHandler(cls, 0, "OnProjectileStrike",
                      ScriptCode()
                          .pushInt(24)
                          .native("Note", 1)
                          .load(R::FRAME, -12)
                          .native("Note", 1)
                          .load(R::FRAME, -8)
                          .native("Note", 1)
                          .load(R::FRAME, -4)
                          .native("Note", 1)
                          .ret(4, 0));
        for (const char* name : {"STRUCK", "STRUCK_BY_WEAPON", "ATTACKED", "TARGET", "EXPLOSION", "PROJECTILE_STRIKE"})
        {
            mB.addHandler(cls, 0, name, ScriptCode().pushInt(-1).native("Note", 1).ret(1, 0));
        }
        mR = mB.addObject(cls, "r");
        mLate = mB.addObject(cls, "late", "", 0, true, true);
        // Natives, classes, handlers and objects must all be in the builder before the image is
        // loaded, and header is used only after that.
        loadWithNote(mB);
        mpR = QzMakeScriptObject();
        // Only "r" is initialised; "late" is left as it is, for the test that needs such a header.
        ClScript::initializeObject(header(mR), mpR);
    }

    ScriptImageBuilder mB;
    int mR = 0, mLate = 0;
    ClScriptObj* mpR = nullptr;
};

TEST_F(ClMsgGameTest, OnlyTheProjectileStrikeReachesTheScript)
{
    ClMsgStruck struck;
    ClMsgStruckByWeapon weapon;
    ClMsgAttacked attacked;
    ClMsgTarget target;
    ClMsgExplosion explosion;
    ClMsg* const silent[] = {&struck, &weapon, &attacked, &target, &explosion};
    for (ClMsg* m : silent)
    {
        SCOPED_TRACE(m->getName());
        m->setReceiver(mpR);
        EXPECT_FALSE(mpR->handleMessage(m));
    }
    // Checked once after the loop, so a note left by any of the five messages fails here.
    EXPECT_TRUE(sNotes.empty());

    ClMsgProjectileStrike strike;
    strike.mStrikePosition = ClVector3d(1.0f, 2.0f, 3.0f);
    strike.setReceiver(mpR);
    // The result is false here as well, although the script runs, so only the notes tell the two
    // cases apart.
    EXPECT_FALSE(mpR->handleMessage(&strike));
    // Positions arrive as raw float bits: 1.0f is noted as 1065353216, not as 1.
    EXPECT_EQ(sNotes, std::vector<int>({24, static_cast<int>(floatBits(1.0f)), static_cast<int>(floatBits(2.0f)),
                                        static_cast<int>(floatBits(3.0f))}));
}

TEST_F(ClMsgGameTest, ProjectileStrikeSkipsAnUninitialisedHeader)
{
    ClMsgProjectileStrike strike;
    strike.setReceiver(mpR);
    // Only the header is swapped and the receiver stays the initialised object, so the refusal
    // must come from the header's state.
    strike.mpReceiverScriptHeader = header(mLate);
    EXPECT_FALSE(strike.handleByScript());
    // No receiver at all.
    ClMsgProjectileStrike loose;
    EXPECT_FALSE(loose.handleByScript());
    EXPECT_TRUE(sNotes.empty());
}
} // namespace
