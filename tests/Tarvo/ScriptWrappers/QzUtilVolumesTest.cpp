/*
 * Checks the utility natives that pass damage and health to a single object, and the one that
 * recognises the artist user. SetUp loads an attack table with one row and two script objects; the
 * target's native object records the messages it gets, so the tests judge a native by what arrived
 * there. The records, the attack table and the developer settings outlive a test, so SetUp clears
 * the records and TearDown undoes the other two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/DbWriter.h"
#include "support/NativeCallHarness.h"

namespace
{
uint32_t f(float value)
{
    return NativeCallHarness::word(value);
}

// Lets signed values travel as argument words: -1 becomes 0xFFFFFFFF.
uint32_t u(int value)
{
    return static_cast<uint32_t>(value);
}

// Keeps the strike and health messages it receives (in statics: the object
// lives in console memory and is never destroyed).
class ClStruckObj : public ClScriptObj
{
public:
    // The message type must be tested before the cast, which is unchecked. Messages of other types
    // are accepted too, but leave no record.
    bool handleMessage(const ClMsg* msg) override
    {
        if (msg->mType == MSG_STRUCK_BY_DEVICE)
        {
            const auto* struck = static_cast<const ClMsgStruckByDevice*>(msg);
            sStrikes.push_back(struck->mDamage);
            spInstigator = struck->mpInstigator;
        }
        else if (msg->mType == MSG_HEALTH_BY_OBJ)
        {
            sHealth.push_back(static_cast<const ClMsgHealthByObj*>(msg)->mHealth);
        }
        return true;
    }
    static inline std::vector<int> sStrikes;
    static inline std::vector<int> sHealth;
    static inline ClAttributeObj* spInstigator = nullptr;
};

class QzUtilVolumesTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Being static, the lists would still hold what an earlier test received.
        ClStruckObj::sStrikes.clear();
        ClStruckObj::sHealth.clear();
        // Its area damage is the larger.
        AttackRow slash{7, "Slash", 3, "1"};
        slash.mAoeRadius = 1.0f;
        slash.mAoeDamage = 5;
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({slash})));
        ScriptImageBuilder& b = mHarness.mBuilder;
        const int cls = b.addClass("Thing");
        sAttackerRef = b.addObject(cls, "attacker");
        sTargetRef = b.addObject(cls, "target");
        // Damage takes attacker, target, attack id and two faction flags; health takes giver,
        // target and amount.
        for (const auto& [name, words, results] :
             {std::tuple{"sauApplyDamageToObject", 5, 0}, {"sauApplyHealthToObject", 3, 0},
              {"sauSetPickupOverrideTime", 2, 0}, {"sauSetPickupNotificationObj", 2, 0},
              {"sauIsPlayerArtist", 0, 1}})
        {
            mHarness.declare(name, words, results);
        }
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        ClDB::unload(QzMakeSymbol("AttackDB"));
        // Clearing is followed by initialize, just as each added setting is, so that no USER value
        // carries over to the next test.
        ClDevConfiguration::hostClearSettings();
        ClDevConfiguration::initialize();
        ScriptTest::TearDown();
    }

    // Both references are set in SetUp before load, which this function depends on. Only the
    // target gets the recording class.
    static void bind()
    {
        QzRegUtilWrappers();
        ClScript::initializeObject(header(sAttackerRef), QzMakeScriptObject());
        ClScript::initializeObject(header(sTargetRef), QzMakeScriptObject<ClStruckObj>());
    }

    static inline int sAttackerRef = 0;
    static inline int sTargetRef = 0;
    NativeCallHarness mHarness{&bind};
};
} // namespace

TEST_F(QzUtilVolumesTest, AnObjectThatIsNoCharacterIsStruckWhateverTheFactionFlags)
{
    mHarness.invoke("sauApplyDamageToObject", {u(sAttackerRef), u(sTargetRef), 7u, 0u, 0u});
    // The recorded 5 is the area damage, not the row's 3, and it arrives although both faction
    // flags are 0.
    ASSERT_EQ(ClStruckObj::sStrikes, std::vector<int>({5}));
    EXPECT_EQ(ClStruckObj::spInstigator, ClScript::getNativeObject(header(sAttackerRef)));
    // No attacker, no such attack: nothing.
    mHarness.invoke("sauApplyDamageToObject", {0u, u(sTargetRef), 7u, 1u, 1u});
    mHarness.invoke("sauApplyDamageToObject", {u(sAttackerRef), u(sTargetRef), 8u, 1u, 1u});
    mHarness.invoke("sauApplyDamageToObject", {u(sAttackerRef), u(sTargetRef), u(-1), 1u, 1u});
    EXPECT_EQ(ClStruckObj::sStrikes.size(), 1u);

    // Unlike damage, health needs no giver: a null reference in first place still delivers the 4.
    mHarness.invoke("sauApplyHealthToObject", {0u, u(sTargetRef), 4u});
    EXPECT_EQ(ClStruckObj::sHealth, std::vector<int>({4}));

    // Handles that name no pickup of the level change nothing.
    for (const uint32_t handle : {0u, 0x12345670u, static_cast<uint32_t>(sTargetRef)})
    {
        mHarness.invoke("sauSetPickupOverrideTime", {handle, f(3.0f)});
        mHarness.invoke("sauSetPickupNotificationObj", {handle, u(sTargetRef)});
    }
}

TEST_F(QzUtilVolumesTest, TheArtistUserIsKnownWithoutRegardToCase)
{
    // With no USER setting the answer is 0.
    EXPECT_EQ(mHarness.invoke("sauIsPlayerArtist", {}).at(0), 0u);
    ASSERT_TRUE(ClDevConfiguration::hostAddSetting("USER=ArTiSt"));
    ClDevConfiguration::initialize();
    EXPECT_EQ(mHarness.invoke("sauIsPlayerArtist", {}).at(0), 1u);
    // The whole name must match: "artists" merely begins with the right word. The later USER
    // setting also has to win over the earlier one.
    ASSERT_TRUE(ClDevConfiguration::hostAddSetting("USER=artists"));
    ClDevConfiguration::initialize();
    EXPECT_EQ(mHarness.invoke("sauIsPlayerArtist", {}).at(0), 0u);
}
