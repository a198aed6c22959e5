/*
 * Drives the controller layer from simulated remotes up to controls, prompts, listeners, rumble
 * and the HUD's pointer. A test sets the state of a port, and frames() then carries it through the
 * pad host, the input devices and the controllers, after which the test reads the port's control
 * state or what its listeners recorded. Control maps and fonts are written into wads on the test
 * disc, and a map is chosen by the type id of the connected device. Much of what is touched is
 * global, so the fixture resets it around a test, and tests that hand local objects to the HUD,
 * the players or the controllers have their own clean-up at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/LogLines.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/EngineGUI/ClControlledProfileValue.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineHID/ClControlMapAsset.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/InControllerPlayers.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/MachineHID/InInputDevice.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "QzMachine/MachineHID/InScreenPointer.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/FontWriter.h"
#include "support/TestDisc.h"
#include "support/TextFixtures.h"
#include "support/HudZoo.h"
#include "support/WadWriter.h"
#include "support/MachineFixtures.h"
#include "support/Symbol.h"

namespace
{
// Controls for type id 1-1-1-0, which a remote without attachment has here. "B:" reads an input as
// a boolean and "F:" as a float. DEBOUNCE makes attack true in the tick where B goes down and
// false again while it stays held, whereas jump follows A for as long as it is held.
const char* const scRemoteMap = "Device[\"1-1-1-0\"] = {\n"
                                "  Name = \"Remote\"\n"
                                "  Signals[\"remote\"] = {\n"
                                "    jump = \"B:a\"\n"
                                "    attack = DEBOUNCE(\"B:b\")\n"
                                "    tilt = \"F:accel_x\"\n"
                                "    aim_x = \"F:pointer_x\"\n"
                                "    HUD_SELECT = \"B:a\"\n"
                                "  }\n"
                                "}\n";

// The last part of the id is 1 with a nunchuk attached. This map shares jump with the plain
// remote's but reads it from another button, adds move_x and leaves attack out, so a test can tell
// from the controls which of the two maps is in force.
const char* const scNunchukMap = "Device[\"1-1-1-1\"] = {\n"
                                 "  Signals[\"remote\"] = {\n"
                                 "    jump = \"B:fs_c\"\n"
                                 "    move_x = ADD(\"F:fs_x\", 0.25)\n"
                                 "    HUD_SELECT = \"B:plus\"\n"
                                 "  }\n"
                                 "}\n";

// Gives a connected remote whose data format matches its kind. Tests pass a default WPADHostState
// instead of calling this when they want the port unplugged.
WPADHostState remote(uint8_t kind = WPAD_DEV_CORE, uint32_t buttons = 0)
{
    WPADHostState s;
    s.mConnected = true;
    s.mDevType = kind;
    s.mButtons = buttons;
    s.mDataFormat = kind == WPAD_DEV_NUNCHUK ? WPAD_FMT_NUNCHUK_ACC_DPD : WPAD_FMT_CORE_ACC_DPD;
    return s;
}

// Players by port: whether the port has one and whether it is active.
class FakePlayers final : public InControllerPlayers
{
public:
    // What comes back is no real player but the address of the port's maActive flag, cast to the
    // player type. This works as long as the code under test treats the pointer as a handle and
    // puts its questions to this interface; reading a member through it would read past a bool.
    // The port is checked against 4 before it is used as an index, so a higher port finds nobody.
    ClPlayer* findPlayer(const ClInputController& controller) const override
    {
        const unsigned int port = controller.getPort();
        return port < 4 && maHas[port] ? reinterpret_cast<ClPlayer*>(const_cast<bool*>(&maActive[port])) : nullptr;
    }
    // Undoes the cast in findPlayer: the player's address is the address of the flag, so a change
    // to maActive shows at the next call.
    bool isActive(const ClPlayer& player) const override { return *reinterpret_cast<const bool*>(&player); }
    const InProfile* getProfile(const ClPlayer&) const override { return nullptr; }

    bool maHas[4] = {};
    bool maActive[4] = {};
};

// Keeps the ports in the order the notices came, so that a test can check who was heard, how often
// and in which sequence.
class PortRecorder final : public ClListener<ClControlState>
{
public:
    void notify(const ClControlState& state) override { mPorts.push_back(state.mPort); }
    std::vector<unsigned int> mPorts;
};

class SourceCounter final : public ClListener<ClDeviceSource>
{
public:
    void notify(const ClDeviceSource&) override { ++mCount; }
    int mCount = 0;
};

class PauseBlocker final : public ClValidator<ClControlState>
{
public:
    eTristateValue validate(ClControlState& state) override
    {
        // The flag is noted before it is cleared. The controls live on from tick to tick, so
        // seeing true here in a later tick means that the false written below was reset in
        // between.
        mSawPauseAllowed = state.mAllowPause;
        state.mAllowPause = false;
        return VALUE_FALSE;
    }
    bool mSawPauseAllowed = false;
};

std::string utf8(std::initializer_list<uint32_t> codepoints)
{
    return QzUtf8(codepoints);
}

// A null string turns into "", which lets prompts be compared as plain strings. A test that has to
// tell null from empty must look at get() itself.
std::string text(ClUtf8Ptr p)
{
    return p.get() ? reinterpret_cast<const char*>(p.get()) : "";
}

class ClInputControllerTest : public DiscTest
{
protected:
    // An eighth is exact in binary floating point, so adding up steps brings in no rounding.
    static constexpr float scDt = 0.125f;

    // Manual time goes on before the clock is initialized. The controllers are reset but left
    // uninitialized, because the tests first have to put their wads and players in place, and one
    // test looks at the state before initialize().
    void SetUp() override
    {
        OSHostSetManualTime(true);
        DiscTest::SetUp();
        QzAssetRepository::setLocales("ww");
        ClClock::initialize();
        WPADHostReset();
        QzControllerManagement::hostReset();
        ASSERT_TRUE(InInputDeviceManager::instance().initialize());
        InAssetRetriever::smpRetriever = nullptr;
    }
    // Controllers go before the devices they read. The retriever has to be cleared here because it
    // may point to a local of the test body, which has already ended by now.
    void TearDown() override
    {
        for (const std::string& wad : mWads)
        {
            QzAssetRepository::unloadWad(wad.c_str());
        }
        InAssetRetriever::smpRetriever = nullptr;
        QzControllerManagement::hostReset();
        InInputDeviceManager::instance().terminate();
        WPADHostReset();
        DiscTest::TearDown();
        OSHostSetManualTime(false);
    }

    // Writes one wad with a ControlMap asset and a collection for every pair, ties them together
    // with an asset map and loads it. The pairs "remote" and "nunchuk" give the assets remoteMap
    // and nunchukMap and the collections remoteControls0 and nunchukControls1; the running number
    // keeps collections apart even if a name comes twice.
    void addControlWad(const std::string& wad, const std::vector<std::pair<std::string, std::string>>& maps)
    {
        WadWriter writer;
        AssetMapWriter assetMap;
        int i = 0;
        for (const auto& map : maps)
        {
            const std::string asset = map.first + "Map";
            writer.add(asset, "ControlMap", map.second);
            assetMap.addCollection(map.first + "Controls" + std::to_string(i++), "ControlMap", {{"controlMap", asset}});
        }
        writer.add(wad + "Assets", "AssetMap", assetMap.write());
        mDisc.addFile("ww/Wads/" + wad + ".wad", writer.writeInline());
        ASSERT_TRUE(QzAssetRepository::loadWad(wad.c_str()));
        // Noted after the assertion, which leaves this function on failure, so TearDown unloads
        // just the wads that were really loaded.
        mWads.push_back(wad);
    }

    // A "Small" font whose only icon is the A button's.
    void addPromptFont()
    {
        FontWriter font = FontWriter::rasterise({12, false, true});
        // The rasterised font has more named icons than the first. Cutting them off makes the
        // other buttons fall back to their plain names in prompts.
        font.maNamed.resize(1);
        ASSERT_EQ(font.maNamed[0].mName, "wii_a");
        WadWriter writer;
        AssetMapWriter assetMap;
        writer.add("SmallFont", "Font", font.write());
        assetMap.addCollection("Small", "Font", {{"font", "SmallFont"}});
        writer.add("FontsAssets", "AssetMap", assetMap.write());
        mDisc.addFile("ww/Wads/Fonts.wad", writer.writeInline());
        ASSERT_TRUE(QzAssetRepository::loadWad("Fonts"));
        mWads.push_back("Fonts");
    }

    // Runs whole frames. The first time step stays scDt whatever is passed, so a gameDt of 0 gives
    // a frame in which real time goes on while the game stands still.
    void frames(int count, float gameDt = scDt)
    {
        for (int i = 0; i < count; ++i)
        {
            // The order matters: the pad host takes the new state, the devices read it and the
            // controllers translate it. A state set before frames(1) therefore reaches the
            // controls within that one call.
            WPADHostAdvanceFrame();
            InInputDeviceManager::instance().tick(scDt, gameDt);
            QzControllerManagement::tick(scDt, gameDt);
        }
    }

    // Frames until the port's device is connected (the settling time).
    void connect(unsigned int port, const WPADHostState& state)
    {
        WPADHostSetState(int32_t(port), state);
        // A device takes some frames to settle, so the wait is bounded at 20. The controllers tick
        // during it, and listeners already added may record notices before the test gets to its
        // own frames. If the port is connected already, no frame runs and the new state waits for
        // the next one.
        for (int i = 0; i < 20 && !InInputDeviceManager::instance().getInputDevice(port)->isConnected(); ++i)
        {
            frames(1);
        }
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(InInputDeviceManager::instance().getInputDevice(port)->isConnected());
    }

    std::vector<std::string> mWads;
};
} // namespace

TEST_F(ClInputControllerTest, BeforeInitializeThereAreNoControllers)
{
    // SetUp has reset the manager without initializing it, so lookups must give null in this
    // state.
    EXPECT_EQ(QzControllerManagement::getMaxControllers(), 0u);
    EXPECT_EQ(QzControllerManagement::getController(0), nullptr);
    QzControllerManagement::initialize();
    EXPECT_EQ(QzControllerManagement::getMaxControllers(), 4u);
    EXPECT_EQ(QzControllerManagement::getController(3)->getPort(), 3u);
    EXPECT_EQ(QzControllerManagement::getController(4), nullptr);
    const InInputDevice* device = InInputDeviceManager::instance().getInputDevice(2);
    EXPECT_EQ(QzControllerManagement::findController(device), QzControllerManagement::getController(2));
}

TEST_F(ClInputControllerTest, TheControlMapOfTheDeviceTypeComesFromTheWadAndFollowsTheAttachment)
{
    addControlWad("Controls", {{"remote", scRemoteMap}, {"nunchuk", scNunchukMap}});
    QzControllerManagement::initialize();
    ClInputController& controller = *QzControllerManagement::getController(0);
    WPADHostState state = remote(WPAD_DEV_CORE, WPAD_BUTTON_A);
    state.mAcc[0] = -0.5f;
    state.mPointer[0] = 0.5f;
    state.mPointerValid = 2;
    connect(0, state);
    const ClControlState& controls = controller.getControls();
    // A was down before the remote connected, and a plain button does not need to see the press
    // itself.
    EXPECT_TRUE(controls.getBooleanValue(symbol("jump")));
    EXPECT_FALSE(controls.getBooleanValue(symbol("attack")));
    // B joins A, which stays held, so the next frame holds the rise that DEBOUNCE reports.
    state.mButtons |= WPAD_BUTTON_B;
    WPADHostSetState(0, state);
    frames(1);
    EXPECT_TRUE(controls.getBooleanValue(symbol("attack")));
    EXPECT_FLOAT_EQ(controls.getFloatValue(symbol("tilt")), -0.5f);
    // 0.5 + 0.5 x 0.45 on screen, then mapped to -1 ... 1.
    EXPECT_FLOAT_EQ(controls.getFloatValue(symbol("aim_x")), 0.45f);
    frames(1);
    EXPECT_FALSE(controls.getBooleanValue(symbol("attack"))); // a rising edge only

    // The attachment arrives without unplugging the remote, and C takes the place of both A and B.
    state = remote(WPAD_DEV_NUNCHUK, WPAD_BUTTON_C);
    state.mStick[0] = 0.5f;
    WPADHostSetState(0, state);
    // getIndex() is negative while the controls have no such name. Since move_x is in the
    // nunchuk's map alone, a valid index shows that the map was exchanged; the wait is bounded as
    // in connect().
    for (int i = 0; i < 20 && controls.getIndex(symbol("move_x")) < 0; ++i)
    {
        frames(1);
    }
    EXPECT_TRUE(controls.getBooleanValue(symbol("jump")));
    // The stick's 0.5 plus the 0.25 that ADD brings in.
    EXPECT_FLOAT_EQ(controls.getFloatValue(symbol("move_x")), 0.75f);
    // The new map has no attack, and a name without an entry reads false.
    EXPECT_FALSE(controls.getBooleanValue(symbol("attack")));
}

// An edge belongs to the tick it rises in: controls are translated every tick
// whoever listens, so a press that rose before a listener came (a button held
// through the start-up before the front end asks for "HUD_CONTINUE") is not
// heard while it stays held, where the plain button is; the next press is.
TEST_F(ClInputControllerTest, ARiseNobodyHeardIsGoneWhileTheButtonStaysHeld)
{
    // Samples both controls in the same notice. A and B are pressed together below, so any
    // difference between the two lists comes from DEBOUNCE.
    class Heard final : public ClListener<ClControlState>
    {
    public:
        void notify(const ClControlState& state) override
        {
            mEdge.push_back(state.getBooleanValue(symbol("attack")));
            mHeld.push_back(state.getBooleanValue(symbol("jump")));
        }
        std::vector<bool> mEdge;
        std::vector<bool> mHeld;
    };
    addControlWad("Controls", {{"remote", scRemoteMap}});
    QzControllerManagement::initialize();
    ClInputController& controller = *QzControllerManagement::getController(0);
    connect(0, remote());
    WPADHostSetState(0, remote(WPAD_DEV_CORE, WPAD_BUTTON_A | WPAD_BUTTON_B));
    // The rise falls into the first of these three frames, before there is a listener.
    frames(3);
    Heard heard;
    controller.addControlListener(heard);
    frames(3);
    EXPECT_EQ(heard.mEdge, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(heard.mHeld, (std::vector<bool>{true, true, true}));
    // B has to be up for a frame, or the press after it would not be a rise.
    WPADHostSetState(0, remote());
    frames(1);
    WPADHostSetState(0, remote(WPAD_DEV_CORE, WPAD_BUTTON_B));
    frames(2);
    // Three frames held, one released, then true in the frame of the new press and false in the
    // one after it.
    EXPECT_EQ(heard.mEdge, (std::vector<bool>{false, false, false, false, true, false}));
    // heard is a local and ends before TearDown resets the controllers, so it is taken out here.
    controller.removeControlListener(heard);
}

TEST_F(ClInputControllerTest, WithoutAMapEveryControlIsOffAndTheSelectPromptStays)
{
    // The wad holds a map for the nunchuk's type alone, so the plain remote on port 1 matches
    // none.
    addControlWad("Controls", {{"nunchuk", scNunchukMap}});
    QzControllerManagement::initialize();
    ClInputController& controller = *QzControllerManagement::getController(1);
    connect(1, remote(WPAD_DEV_CORE, WPAD_BUTTON_A));
    frames(1);
    EXPECT_FALSE(controller.getControls().getBooleanValue(symbol("jump")));
    EXPECT_EQ(controller.getControls().getEntryCount(), 0u);
    // The select prompt has a glyph of its own to fall back on. Other controls have nothing to
    // show without a map and give a null string.
    EXPECT_EQ(text(controller.getInputDescription(symbol("HUD_SELECT"))), utf8({0xF080}));
    EXPECT_EQ(controller.getInputDescription(symbol("jump")).get(), nullptr);
}

TEST_F(ClInputControllerTest, PromptsNameTheButtonsThroughTheFont)
{
    WadFontRetriever retriever;
    InAssetRetriever::smpRetriever = &retriever;
    addPromptFont();
    addControlWad("Controls", {{"remote", scRemoteMap}});
    QzControllerManagement::initialize();
    ClInputController& controller = *QzControllerManagement::getController(0);
    connect(0, remote());
    frames(1);
    // U+F000 lies in Unicode's private use area and is where this font has its one named icon, the
    // A button's.
    EXPECT_EQ(text(controller.getInputDescription(symbol("jump"))), utf8({0xF000}));
    // This font has no icon for B, so the prompt shows the input's bare name, as it does for the
    // accelerometer axis below.
    EXPECT_EQ(text(controller.getInputDescription(symbol("attack"))), "b");
    EXPECT_EQ(text(controller.getInputDescription(symbol("tilt"))), "accel_x");
    EXPECT_EQ(text(controller.getInputDescription(symbol("HUD_SELECT"))), utf8({0xF000}));
    // The map lost: the select prompt is the select glyph again.
    WPADHostSetState(0, WPADHostState());
    frames(1);
    frames(1);
    // With the map in force the prompt was the A button's icon, so going back to 0xF080 shows that
    // the old map's text was dropped.
    EXPECT_EQ(text(controller.getInputDescription(symbol("HUD_SELECT"))), utf8({0xF080}));
}

TEST_F(ClInputControllerTest, TheHudSeesInputOfAControllerManagerBuiltUnderItsLivingManagers)
{
    addControlWad("Controls", {{"remote", scRemoteMap}});
    // The HUD managers start before the controllers, and live through their reset.
    QzHudManagement::hostResetElements();
    ClEmptyWidget notice;
    ASSERT_TRUE(QzHudManagement::registerNamedElement("notice", &notice, QzHudManagement::eManager1));
    // The focus has to be held before the controllers exist, since the rounds below check that a
    // newly built manager still feels it.
    ASSERT_TRUE(QzHudManagement::pushFocusRequest("notice", 3));
    // The first round builds the controllers under HUD managers that already live; the second
    // tears them down and builds them again while the same HUD managers and focus holder stay.
    for (int round = 0; round < 2; ++round)
    {
        QzControllerManagement::hostReset();
        QzControllerManagement::initialize();
        // False means that this HUD manager existed already. The call is still needed, because it
        // joins the living manager to the new controllers.
        EXPECT_FALSE(QzHudManagement::initialize(QzHudManagement::eManager1));
        connect(0, remote());
        frames(1);
        // The focus holder takes movement away from the game.
        EXPECT_FALSE(QzControllerManagement::getController(0)->getControls().mAllowCharacterMovement) << round;
        // Unplugged so that connect() in the next round has to wait for a fresh connection instead
        // of returning at once.
        WPADHostSetState(0, WPADHostState());
        frames(2);
    }
    // The registry holds the address of notice, a local, so it is emptied before the test ends.
    QzHudManagement::hostResetElements();
}

TEST_F(ClInputControllerTest, ValidatorsAndListenersRouteByPlayerActivity)
{
    addControlWad("Controls", {{"remote", scRemoteMap}});
    FakePlayers players;
    players.maHas[0] = players.maActive[0] = true; // port 0: an active player
    players.maHas[2] = true;                       // port 2: an inactive player
    QzControllerManagement::setPlayers(&players);
    QzControllerManagement::initialize();
    PortRecorder active;
    PortRecorder inactive;
    PauseBlocker blocker;
    SourceCounter sources;
    QzControllerManagement::addActiveDeviceListener(sources);
    QzControllerManagement::addActiveControllerListener(active);
    // Added twice on purpose: the single entry for port 0 checked below shows that a repeated
    // listener is still told once a tick.
    QzControllerManagement::addActiveControllerListener(active);
    QzControllerManagement::addInactiveControllerListener(inactive);
    QzControllerManagement::addActiveControllerValidator(blocker);
    connect(0, remote());
    connect(1, remote());
    connect(2, remote());
    // Port 3 stays empty: nobody hears it.
    active.mPorts.clear();
    inactive.mPorts.clear();
    frames(1);
    EXPECT_EQ(active.mPorts, (std::vector<unsigned int>{0}));
    EXPECT_GT(sources.mCount, 0);
    EXPECT_NE(QzControllerManagement::getController(0)->getControls().getPlayer(), nullptr);
    EXPECT_EQ(QzControllerManagement::getController(1)->getControls().getPlayer(), nullptr);
    // Port 1 has no player and port 2 an inactive one. Both count as inactive, and they are told
    // in port order.
    EXPECT_EQ(inactive.mPorts, (std::vector<unsigned int>{1, 2}));
    EXPECT_TRUE(blocker.mSawPauseAllowed); // every tick starts with all flags set
    // The validator's change outlives the tick and can be read afterwards. Port 1 keeps its flag
    // because the validator was added for active controllers.
    EXPECT_FALSE(QzControllerManagement::getController(0)->getControls().mAllowPause);
    EXPECT_TRUE(QzControllerManagement::getController(1)->getControls().mAllowPause);

    // Two changes at once: port 0 moves over to the inactive side and port 1 is unplugged.
    players.maActive[0] = false;
    WPADHostSetState(1, WPADHostState());
    frames(1);
    frames(1);
    // The list was not cleared, so it starts with the earlier 1, 2 and gains 0, 2 in both frames.
    // An unplugged port is not told to anybody.
    EXPECT_EQ(inactive.mPorts, (std::vector<unsigned int>{1, 2, 0, 2, 0, 2}));
    // Port 0 no longer passes the validator for active controllers, so the flag set at the start
    // of the tick stays.
    EXPECT_TRUE(QzControllerManagement::getController(0)->getControls().mAllowPause);
    QzControllerManagement::removeActiveControllerListener(active);
    QzControllerManagement::removeInactiveControllerListener(inactive);
    QzControllerManagement::removeActiveControllerValidator(blocker);
    // players is a local as well, and the manager must let go of it before it ends.
    QzControllerManagement::setPlayers(nullptr);
}

TEST_F(ClInputControllerTest, RumbleRunsTheMotorAndPausesWhileTheClockIsFrozen)
{
    QzControllerManagement::initialize();
    ClInputController& controller = *QzControllerManagement::getController(0);
    // An id of 0 stands for a request that was not taken. This one has a type value of 3 and comes
    // before a remote is connected.
    EXPECT_EQ(controller.addVibrationRequest(static_cast<ClInputController::RequestType>(3), 1.0f, 1.0f), 0u);
    connect(0, remote());
    EXPECT_NE(controller.addVibrationRequest(ClInputController::REQUEST_RUMBLE, 1.0f, 10.0f), 0u);
    frames(1);
    EXPECT_EQ(WPADHostGetMotor(0), 1);

    // Freezing takes both steps: the request with a tick of the clock, and a game step of 0 handed
    // to the frame.
    const ClClock::RequestId freeze = ClClock::addFreezeRequest();
    ClClock::tick();
    frames(1, 0.0f);
    EXPECT_EQ(WPADHostGetMotor(0), 0);
    ClClock::removeFreezeRequest(freeze);
    ClClock::tick();
    frames(1);
    // The motor runs again without a new request, so the freeze paused the old one and did not
    // drop it.
    EXPECT_EQ(WPADHostGetMotor(0), 1);
    QzControllerManagement::clearVibrationRequests();
    // Clearing reaches the motor with the next frame.
    frames(1);
    EXPECT_EQ(WPADHostGetMotor(0), 0);
}

TEST_F(ClInputControllerTest, ADevelopmentMapFileReplacesTheAssetMap)
{
    // A loose file on the disc. No wad is loaded, so the controller starts without any map.
    mDisc.addFile("dev/remote.map", scRemoteMap);
    QzControllerManagement::initialize();
    ClInputController& controller = *QzControllerManagement::getController(0);
    connect(0, remote(WPAD_DEV_CORE, WPAD_BUTTON_A));
    // A is held, yet without a map there is no jump to read.
    EXPECT_FALSE(controller.getControls().getBooleanValue(symbol("jump")));
    EXPECT_TRUE(controller.updateTranslatorFromFile("dev/remote.map"));
    frames(1);
    EXPECT_TRUE(controller.getControls().getBooleanValue(symbol("jump")));

    // A file that cannot be opened gives false and one line in the log, and the translator in use
    // is left alone.
    EXPECT_FALSE(controller.updateTranslatorFromFile("dev/missing.map"));
    EXPECT_EQ(logCount("*** {rError:} Couldn't open controller mapping (dev/missing.map). ***"), 1);
    frames(1);
    EXPECT_TRUE(controller.getControls().getBooleanValue(symbol("jump"))); // the map stays
}

// The focus player's pointer highlights what lies under it, anew only once it
// has moved 3 pixels; what it leaves is told.
TEST_F(ClInputControllerTest, ThePointerHighlightsWhatItCoversOnceItMovesThreePixels)
{
    addControlWad("Controls", {{"remote", scRemoteMap}});
    // HUD elements, cursors and players are global and not covered by SetUp, so this test resets
    // them itself, before and after.
    QzHudManagement::hostResetElements();
    ClCursorWidget::hostReset();
    QzControllerManagement::initialize();
    // The living HUD managers join the new controller manager.
    EXPECT_FALSE(QzHudManagement::initialize(QzHudManagement::eManager1));
    QzPlayerManagement::hostReset();
    QzPlayerManagement::initialize(2);
    ClInputController& controller = *QzControllerManagement::getController(0);
    ClPlayer* player = QzPlayerManagement::findPlayer(QzHudManagement::getFocusPlayerIndex());
    ASSERT_NE(player, nullptr);
    player->setController(&controller);
    // The pointer that highlights is the focus player's, so that player needs the controller and
    // has to count as human.
    player->setHuman(true);

    // A screen-wide button holding the focus, with a small one in its middle.
    ZooWidget screen;
    ClTriggerDecorator screenTrigger(&screen);
    RecordingAction screenSeen;
    screenTrigger.addAction(&screenSeen);
    screenTrigger.setFlags(ClTriggerDecorator::scFlagHighlightable);
    ZooWidget middle;
    middle.setWidth(0.1f);
    middle.setHeight(0.1f);
    ClTriggerDecorator middleTrigger(&middle);
    RecordingAction middleSeen;
    middleTrigger.addAction(&middleSeen);
    middleTrigger.setFlags(ClTriggerDecorator::scFlagHighlightable);
    // The small button becomes a child of the large one and lies at its centre, so a resting
    // pointer covers both.
    screen.addChild(&middleTrigger, nullptr);
    ASSERT_TRUE(QzHudManagement::registerNamedElement("menu", &screen, QzHudManagement::eManager1));
    ASSERT_TRUE(QzHudManagement::pushFocusRequest("menu", 1));
    ClCursorWidget cursor;
    ASSERT_TRUE(QzHudManagement::registerNamedElement("cursor1", &cursor, QzHudManagement::eManager1));

    WPADHostState state = remote();
    state.mPointerValid = 2;
    connect(0, state);
    ASSERT_NE(controller.findScreenPointer(), nullptr);
    // The cursor is tied to the pointer of port 0, which is why it is registered after the remote
    // has connected.
    ASSERT_TRUE(ClCursorWidget::registerCursorWidget("cursor1", 0, controller.findScreenPointer(), 0));
    // Counts the notices with the highlight bit set, whatever other bits they carry. The recorded
    // masks pile up over the whole test, so the checks below compare counts from before and after
    // a move.
    const auto highlights = [](const RecordingAction& action) {
        int count = 0;
        for (int mask : action.maMasks)
        {
            count += (mask & MASK_HIGHLIGHT) != 0;
        }
        return count;
    };
    frames(2);
    EXPECT_TRUE(cursor.isShown());
    const int screenBefore = highlights(screenSeen);
    EXPECT_GE(screenBefore, 1);
    EXPECT_GE(highlights(middleSeen), 1) << "the pointer starts in the middle";

    // The pointer's pixels per unit of the remote's reading, from a small move.
    const float width = QzHudDisplay::getDisplayWidth();
    const float x0 = controller.findScreenPointer()->getScreenX() * width;
    state.mPointer[0] = 0.01f;
    WPADHostSetState(0, state);
    frames(1);
    const float perUnit = (controller.findScreenPointer()->getScreenX() * width - x0) / 0.01f;
    ASSERT_GT(perUnit, 0.0f);
    // Back to the centre, from where both steps are counted.
    state.mPointer[0] = 0.0f;
    WPADHostSetState(0, state);
    frames(1);
    const int settled = highlights(screenSeen);

    struct Step
    {
        float mPixels;
        bool mRecomputed;
    } const steps[] = {{2.0f, false}, {5.5f, true}};
    // The readings are absolute, so the steps do not add up. The first lies 2 pixels from the
    // centre, below the 3 needed. The second lies 5.5 from the centre and 3.5 from the first step,
    // which is over 3 from either place.
    for (const Step& s : steps)
    {
        const int before = highlights(screenSeen);
        state.mPointer[0] = s.mPixels / perUnit;
        WPADHostSetState(0, state);
        frames(1);
        EXPECT_EQ(highlights(screenSeen) > before, s.mRecomputed) << s.mPixels;
    }
    EXPECT_GE(settled, screenBefore);

    // Far off the middle button: it hears it is left.
    state.mPointer[0] = 0.9f;
    WPADHostSetState(0, state);
    frames(1);
    ASSERT_FALSE(middleSeen.maMasks.empty());
    // The last mask has to be the unhighlight bit alone: leaving is told by itself and not along
    // with another event.
    EXPECT_EQ(middleSeen.maMasks.back(), MASK_UNHIGHLIGHT);

    // The widgets, decorators and the cursor are locals known to these registries by address, so
    // the registries are emptied while they still exist.
    ClCursorWidget::hostReset();
    QzPlayerManagement::hostReset();
    QzHudManagement::hostResetElements();
}

// A control map may read a profile setting; a boolean set through the HUD's
// profile value tells the player's controller, whose prompts follow at once.
TEST_F(ClInputControllerTest, ABooleanProfileChangeFromTheHudRebuildsThePlayersPrompts)
{
    class SecondProfile final : public ClDummyProfile
    {
    public:
        uint8_t getIndex() const override { return 1; }
    } profile;
    WadFontRetriever retriever;
    InAssetRetriever::smpRetriever = &retriever;
    addPromptFont();
    // SWITCH picks between two inputs by a profile's boolean: false gives its second argument, the
    // A button, and true the third, B. The font has an icon for A and none for B, so the prompt
    // tells which way the switch stands.
    addControlWad("Controls", {{"remote", "Device[\"1-1-1-0\"] = {\n"
                                          "  Name = \"Remote\"\n"
                                          "  Signals[\"remote\"] = {\n"
                                          "    jump = SWITCH(\"RB:SwapJump\", \"F:a\", \"F:b\")\n"
                                          "  }\n"
                                          "}\n"}});
    QzControllerManagement::initialize();
    QzPlayerManagement::hostReset();
    QzPlayerManagement::initialize(2);
    ClPlayer* player = QzPlayerManagement::findPlayer(2);
    ASSERT_NE(player, nullptr);
    player->setController(QzControllerManagement::getController(0));
    player->setProfile(&profile);
    ClInputController& controller = *QzControllerManagement::getController(0);
    connect(0, remote());
    frames(1);
    EXPECT_EQ(text(controller.getInputDescription(symbol("jump"))), utf8({0xF000}));

    // Written straight to the profile, the setting changes but no controller hears of it, and the
    // prompt keeps its old text.
    profile.setBool(ClHashedString("SwapJump"), true);
    EXPECT_EQ(text(controller.getInputDescription(symbol("jump"))), utf8({0xF000})) << "the profile alone tells nobody";
    // Put back so that the set(true) below is a real change from false.
    profile.setBool(ClHashedString("SwapJump"), false);
    // The 2 is the index of the player whose profile is read and written, the one given the
    // controller above.
    ClControlledProfileValue<bool> swap(ClHashedString("SwapJump"), 2);
    swap.set(true);
    EXPECT_TRUE(swap.get());
    // No frame runs between set() and this check, so the prompts are rebuilt inside the call.
    EXPECT_EQ(text(controller.getInputDescription(symbol("jump"))), "b");
    swap.set(false);
    EXPECT_EQ(text(controller.getInputDescription(symbol("jump"))), utf8({0xF000}));
    // The player is still bound to profile, a local of this test, so the players are dropped
    // before it ends.
    QzPlayerManagement::hostReset();
}
