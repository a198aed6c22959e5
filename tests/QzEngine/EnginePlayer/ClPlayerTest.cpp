/*
 * Checks how players are looked up, what they can be bound to and when they count as active. A
 * player is never without a character, profile or controller: unbound slots hold shared dummies,
 * and binding null brings the dummy back. Input runs from the simulated remote through the devices
 * and controllers to the player's listener, which hands the control state to the bound character.
 * The fixture builds these global layers in that order and takes them down in reverse.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/EngineCharacter/InCharacter.h"
#include "QzEngine/EngineCharacter/InCharacterManagerStub.h"
#include "QzEngine/EngineCharacter/QzCharacterManagement.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "support/MachineFixtures.h"

namespace
{
// Counts the control states it is fed and keeps the port of the last one. Id and playability are
// chosen freely, so two objects can share an id.
class FakeCharacter final : public InCharacter
{
public:
    FakeCharacter(uint32_t id, bool playable) : mId(id), mPlayable(playable) {}
    bool isPlayable() const override { return mPlayable; }
    uint32_t getId() const override { return mId; }
    const ClVector3d& getPosition() const override { return mPosition; }
    // Rotation and velocity answer with the position too; the tests here read the position alone.
    const ClVector3d& getRotation() const override { return mPosition; }
    const ClVector3d& getVelocity() const override { return mPosition; }
    const ClMatrix& getMatrix() const override { return mMatrix; }
    void updateInputs(const ClControlState& state) override
    {
        ++mUpdates;
        mLastPort = state.mPort;
    }

    uint32_t mId;
    bool mPlayable;
    ClVector3d mPosition{1.0f, 2.0f, 3.0f};
    ClMatrix mMatrix{};
    int mUpdates = 0;
    // 99 is no port of the four, so a 0 found here must have come from an update.
    uint32_t mLastPort = 99;
};

// Lets two profile objects carry the same index, which is what decides whether a binding is
// replaced.
class IndexedProfile final : public ClDummyProfile
{
public:
    explicit IndexedProfile(uint8_t index) : mIndex(index) {}
    uint8_t getIndex() const override { return mIndex; }
    uint8_t mIndex;
};

class NearCharacters final : public InCharacterManagerStub
{
public:
    InCharacter* getNearestActiveCharacter(const ClVector3d&, float distance) override
    {
        // Acts as if its character stood 5 units away, whatever point is asked about: a search
        // radius of 10 finds it and one of 1 does not.
        return distance >= 5.0f ? mpCharacter : nullptr;
    }
    InCharacter* mpCharacter = nullptr;
};

class ClPlayerTest : public HeapTest
{
protected:
    static constexpr float scDt = 0.125f;

    void SetUp() override
    {
        OSHostSetManualTime(true);
        HeapTest::SetUp();
        ClClock::initialize();
        WPADHostReset();
        QzControllerManagement::hostReset();
        QzPlayerManagement::hostReset();
        ASSERT_TRUE(InInputDeviceManager::instance().initialize());
        QzControllerManagement::initialize();
        // Two players, fewer than the four ports, created after the controllers they will listen
        // to.
        QzPlayerManagement::initialize(2);
    }
    void TearDown() override
    {
        QzPlayerManagement::hostReset();
        QzControllerManagement::hostReset();
        InInputDeviceManager::instance().terminate();
        WPADHostReset();
        HeapTest::TearDown();
        OSHostSetManualTime(false);
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Pad host, devices, controllers: a state set beforehand reaches the characters within
            // the same frame.
            WPADHostAdvanceFrame();
            InInputDeviceManager::instance().tick(scDt, scDt);
            QzControllerManagement::tick(scDt, scDt);
        }
    }
    void connect(unsigned int port)
    {
        WPADHostState s;
        s.mConnected = true;
        s.mDevType = WPAD_DEV_CORE;
        s.mDataFormat = WPAD_FMT_CORE_ACC_DPD;
        WPADHostSetState(int32_t(port), s);
        // Gives the remote up to 20 frames to settle and returns either way, so the checks after
        // the call have to tell whether it connected.
        for (int i = 0; i < 20 && !InInputDeviceManager::instance().getInputDevice(port)->isConnected(); ++i)
        {
            frames(1);
        }
    }
    ClInputController& port(unsigned int p) { return *QzControllerManagement::getController(p); }
};

TEST_F(ClPlayerTest, LookupsByIndexControllerAndCharacter)
{
    ASSERT_EQ(QzPlayerManagement::getMaxPlayers(), 2u);
    ClPlayer* first = QzPlayerManagement::findPlayer(1);
    ClPlayer* second = QzPlayerManagement::findPlayer(2);
    ASSERT_NE(first, nullptr);
    // Players are numbered from 1, but index 0 also finds the first one. Past the last there is
    // null.
    EXPECT_EQ(QzPlayerManagement::findPlayer(0u), first);
    EXPECT_EQ(QzPlayerManagement::findPlayer(3), nullptr);
    EXPECT_EQ(first->getIndex(), 1);
    EXPECT_EQ(second->getIndex(), 2);
    // A second initialize makes nothing new.
    QzPlayerManagement::initialize(4);
    EXPECT_EQ(QzPlayerManagement::getMaxPlayers(), 2u);

    // Unbound players hold the dummies: a character of id 0 finds the first
    // player without one; the dummy controller's port finds nobody once all
    // are bound.
    FakeCharacter noId(0, false);
    FakeCharacter hero(7, true);
    // The dummy character matches id 0, so this lookup works as a search for a player who has no
    // character yet. Once the first player is bound, the second is found.
    EXPECT_EQ(QzPlayerManagement::findPlayer(noId), first);
    EXPECT_EQ(QzPlayerManagement::findPlayer(hero), nullptr);
    first->setCharacter(&hero);
    EXPECT_EQ(QzPlayerManagement::findPlayer(noId), second);
    // Another object with the same id, and not playable, still finds the player: the id is
    // compared, not the address.
    EXPECT_EQ(QzPlayerManagement::findPlayer(FakeCharacter(7, false)), first);
    first->setController(&port(0));
    second->setController(&port(1));
    EXPECT_EQ(QzPlayerManagement::findPlayer(port(1)), second);
    EXPECT_EQ(QzPlayerManagement::findPlayer(ClPlayer::getDummyController()), nullptr);

    QzPlayerManagement::hostReset();
    EXPECT_EQ(QzPlayerManagement::getMaxPlayers(), 0u);
    EXPECT_EQ(QzPlayerManagement::findPlayer(1), nullptr);
    EXPECT_EQ(QzPlayerManagement::findPlayer(hero), nullptr);
    // The reset also takes the players out of the controller layer, which would otherwise go on
    // asking them who owns a port.
    EXPECT_EQ(QzControllerManagement::getPlayers(), nullptr);
}

TEST_F(ClPlayerTest, BindingKeepsTheBoundObjectOfTheSameIdIndexOrPort)
{
    ClPlayer& player = *QzPlayerManagement::findPlayer(1);
    EXPECT_EQ(&player.getCharacter(), &ClPlayer::getDummyCharacter());
    EXPECT_EQ(&player.getProfile(), &ClPlayer::getDummyProfile());
    EXPECT_EQ(&player.getController(), &ClPlayer::getDummyController());
    EXPECT_EQ(player.getStorageHandle(), 0u);
    EXPECT_FALSE(player.getCharacter().isPlayable());

    FakeCharacter a(5, true);
    FakeCharacter sameId(5, true);
    player.setCharacter(&a);
    player.setCharacter(&sameId);
    // The second character has the id of the first, so the call changes nothing and the old object
    // stays bound. Whoever replaces a character by a new one of the same id has to unbind the old
    // one first.
    EXPECT_EQ(&player.getCharacter(), &a);
    player.setCharacter(nullptr);
    EXPECT_EQ(&player.getCharacter(), &ClPlayer::getDummyCharacter());

    IndexedProfile p0(0);
    IndexedProfile alsoP0(0);
    IndexedProfile p1(1);
    player.setProfile(&p0);
    player.setProfile(&alsoP0);
    // Profiles follow the same rule by their index: alsoP0 is ignored, while p1 with another index
    // takes over.
    EXPECT_EQ(&player.getProfile(), &p0);
    player.setProfile(&p1);
    EXPECT_EQ(&player.getProfile(), &p1);
    player.setProfile(nullptr);
    EXPECT_EQ(&player.getProfile(), &ClPlayer::getDummyProfile());
}

TEST_F(ClPlayerTest, ActivityAndInputsFollowTheBoundController)
{
    ClPlayer& player = *QzPlayerManagement::findPlayer(1);
    FakeCharacter hero(7, true);
    player.setHuman(true);
    player.setCharacter(&hero);
    frames(2);
    // No controller yet: fed by nothing, inactive.
    EXPECT_EQ(hero.mUpdates, 0);
    EXPECT_FALSE(player.isActive());

    player.setController(&port(0));
    frames(1);
    EXPECT_FALSE(player.isActive()); // the remote is not connected
    // Human and with a playable character, but the remote is missing, so there is nothing to
    // activate.
    EXPECT_TRUE(player.checkActivate(true, hero, port(0)) == false);
    connect(0);
    EXPECT_TRUE(player.isActive());
    // The player is active now, so passing false for human would end that, while a check for
    // activation fails because there is no change to make.
    EXPECT_TRUE(player.checkDeactivate(false, hero, port(0)));
    EXPECT_FALSE(player.checkActivate(true, hero, port(0)));
    ClVector3d at;
    ASSERT_TRUE(player.getCharacterPosition(at));
    // 2 is the y of the fake's fixed position of 1, 2, 3.
    EXPECT_EQ(at.y, 2.0f);

    // The controller layer routes port 0 to this player.
    EXPECT_EQ(port(0).getControls().getPlayer(), &player);
    EXPECT_EQ(port(1).getControls().getPlayer(), nullptr);
    // connect() has already fed the character in some frames, so the count is compared from here:
    // one update for each frame.
    const int before = hero.mUpdates;
    frames(3);
    EXPECT_EQ(hero.mUpdates, before + 3);
    EXPECT_EQ(hero.mLastPort, 0u);

    // Unbinding moves the listener to the dummy, which never ticks.
    player.setController(nullptr);
    EXPECT_FALSE(player.isActive());
    const int unbound = hero.mUpdates;
    frames(3);
    EXPECT_EQ(hero.mUpdates, unbound);
    // Human is switched off before the connected remote comes back, which shows that a live
    // controller is not enough to make the player active.
    player.setHuman(false);
    player.setController(&port(0));
    EXPECT_FALSE(player.isActive());
}

TEST_F(ClPlayerTest, NearestActiveCharacterAsksTheGamesManager)
{
    FakeCharacter hero(7, true);
    NearCharacters manager;
    manager.mpCharacter = &hero;
    // Without a manager set, the search gives null instead of failing.
    EXPECT_EQ(QzCharacterManagement::getNearestActiveCharacter(ClVector3d(0, 0, 0), 10.0f), nullptr);
    InCharacterManagerStub::setInstance(&manager);
    EXPECT_EQ(QzCharacterManagement::getNearestActiveCharacter(ClVector3d(0, 0, 0), 10.0f), &hero);
    EXPECT_EQ(QzCharacterManagement::getNearestActiveCharacter(ClVector3d(0, 0, 0), 1.0f), nullptr);
    // The manager is a local, so it is taken out before it ends, and the search finds nobody
    // again.
    InCharacterManagerStub::setInstance(nullptr);
    EXPECT_EQ(QzCharacterManagement::getNearestActiveCharacter(ClVector3d(0, 0, 0), 10.0f), nullptr);
}
} // namespace
