/*
 * Tests the players' three-slot sprite inventory: selecting, using and capturing sprites, the
 * cheat loadout, cleaning up after a load and tracking sprites in use. Slots, selection and scores
 * live in the store, so the tests mostly fill it directly, call the inventory and read the store
 * again. The inventory is a single shared instance and the allowed powers are a static mask, so
 * the fixture puts both back around each test. Small script classes stand in for the players' own
 * scripts, to record a power's start or refuse it.
 */
#include "Tarvo/GameCharacter/ClSpriteInventory.h"

#include <string>
#include <vector>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "SpriteStoreFixture.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/StateMachine/ClAiInputs.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/Level/ClLevel.h"

namespace
{
// One bit per power: clearing bit 4 bars sprites of type 4, as the tests below do with 1u << 4.
constexpr uint32_t scAllPowers = 0xFFFFFFFFu;

// Two players (numbers 1 and 2) whose scripts note the SpriteDB id that
// "SpritePowerStart" carries; the second player's script refuses the start.
class ClSpriteInventoryTest : public SpriteStoreFixture
{
protected:
    void SetUp() override
    {
        SpriteStoreFixture::SetUp();
        // The flag tells the two levels apart: "story" is a single-player level and "MGArena1" a
        // multiplayer one, which changes scoring and the full-inventory hint.
        ASSERT_TRUE(loadTable("LevelDB", writeLevelPowersRows({{"story", false, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
                                                               {"MGArena1", true, {1, 1, 1, 1, 1, 1, 1, 1, 1}}})));
        ScriptImageBuilder b;
        b.addNative("Note");
        b.addNative("Refuse");
        const int kid = b.addClass("Kid");
        const int sulk = b.addClass("Sulk");
        const int first = b.addObject(kid, "first");
        const int second = b.addObject(sulk, "second");
        using R = ScriptCode::Reg;
        // The handler passes its argument on to Note, so sNotes shows both that the power's script
        // ran and with which id.
        b.addHandler(kid, 0, "SpritePowerStart", ScriptCode().load(R::FRAME, -4).native("Note", 1).ret(2, 0));
        b.addHandler(sulk, 0, "SpritePowerStart",
                     ScriptCode().load(R::FRAME, -4).native("Note", 1).native("Refuse", 0).ret(2, 0));
        loadWithNote(b);
        // The refusal travels through a flag on the inventory, not through the handler's return
        // value; both handlers return alike.
        ClScript::regNativeFunc("Refuse", [] { ClSpriteInventory::instance().setSpritePowerStartFailed(); });
        QzPlayerManagement::hostReset();
        // The engine's players must exist before makePlayer, which looks one up by number and uses
        // the result unchecked.
        QzPlayerManagement::initialize(4);
        ClCharacterManager::reset();
        mpOne = makePlayer(1, header(first));
        mpTwo = makePlayer(2, header(second));
        // The mask is set before initialize, because initialize empties slots whose power it bars.
        ClLevel::smAllowedSpritePowers = scAllPowers;
        setLevel("story");
        inventory().reset();
        inventory().initialize();
    }
    void TearDown() override
    {
        ClLevel::smAllowedSpritePowers = scAllPowers;
        inventory().reset();
        // The inventory outlives the test, so a refusal left standing could reach the next one. It
        // is cleared by hand in addition to the reset.
        inventory().mbSpritePowerStartFailed = false;
        ClCharacterManager::reset();
        QzPlayerManagement::hostReset();
        SpriteStoreFixture::TearDown();
    }

    static ClSpriteInventory& inventory() { return ClSpriteInventory::instance(); }

    ClPlayerObj* makePlayer(unsigned int number, ClObjHeader* script)
    {
        auto* p = QzMakeScriptObject<ClPlayerObj>();
        ClScript::initializeObject(script, p);
        QzPlayerManagement::findPlayer(number)->setCharacter(p->getEngineCharacter());
        // Health starts at 10 of 100, alive but low, so that a healing power shows as a jump to
        // 100.
        p->mCharacterStats.mHP = 10;
        p->mCharacterStats.mMaxHP = 100;
        return p;
    }

    // Types and ids of a player index's slots from the store.
    static std::vector<int> types(int p)
    {
        std::vector<int> t;
        for (int s = 0; s < 3; ++s)
        {
            t.push_back(get(key(p, s, "type").c_str()));
        }
        return t;
    }
    // Builds a slot's store path. Player and slot both count from 0, so player number 1 is p = 0.
    static std::string key(int p, int s, const char* what)
    {
        return "/Player/SpriteInventory/Player" + std::to_string(p) + "/Slot" + std::to_string(s) + "/" + what;
    }
    // Writes the slots straight to the store, with no capture, score or check of the type. That
    // lets a test set up states such as a type without a row. An empty slot has -1 for both type
    // and id; a filled one gets the id 100 + slot.
    static void fill(int p, const std::vector<int>& slotTypes, int selected)
    {
        for (int s = 0; s < 3; ++s)
        {
            set(key(p, s, "type").c_str(), slotTypes[size_t(s)]);
            set(key(p, s, "id").c_str(), slotTypes[size_t(s)] == -1 ? -1 : 100 + s);
        }
        set(("/Player/SpriteInventory/Player" + std::to_string(p) + "/SelectedSlot").c_str(), selected);
    }

    ClPlayerObj* mpOne = nullptr;
    ClPlayerObj* mpTwo = nullptr;
};

TEST_F(ClSpriteInventoryTest, PlayersAreIndexedByTheirNumber)
{
    EXPECT_EQ(inventory().getPlayerIndex(*mpOne), 0);
    EXPECT_EQ(inventory().getPlayerIndex(*mpTwo), 1);
    // A player object not tied to an engine player falls back to index 0, the same as player 1.
    ClPlayerObj loose;
    EXPECT_EQ(inventory().getPlayerIndex(loose), 0);
}

TEST_F(ClSpriteInventoryTest, SelectionWalksTheFilledSlotsInEitherDirection)
{
    struct Case
    {
        std::vector<int> mTypes;
        int mSelected;
        bool mForward;
        int mExpected;
    };
    const Case cases[] = {
        {{1, -1, 2}, 2, true, 0},    // wraps forward
        {{-1, -1, 2}, 2, true, 2},   // only itself: nothing changes
        {{1, 2, 3}, -1, true, 0},    // none selected: forward tries 0 first
        {{1, 2, 3}, -1, false, 1},   // and backward tries 1, 0, 2
        {{-1, -1, 3}, -1, false, 2}, //
        {{1, 2, -1}, 0, false, 1},   // backward skips the empty slot
        {{-1, -1, -1}, 1, true, -1}, // nothing held: no selection
    };
    for (const Case& c : cases)
    {
        fill(0, c.mTypes, c.mSelected);
        inventory().chooseNewSelected(mpOne, true, c.mForward);
        EXPECT_EQ(inventory().getSelectedSlot(*mpOne), c.mExpected) << c.mSelected << " " << c.mForward;
    }
}

TEST_F(ClSpriteInventoryTest, UsingTheSelectedSpriteStartsItsPowerAndReleasesIt)
{
    fill(0, {-1, 1, 2}, 1);
    EXPECT_TRUE(inventory().useSprite(mpOne));
    EXPECT_EQ(sNotes, std::vector<int>{1});
    EXPECT_EQ(mpOne->mCharacterStats.mHP, 100); // the health power
    EXPECT_EQ(types(0), (std::vector<int>{-1, -1, 2}));
    EXPECT_EQ(get(key(0, 1, "id").c_str()), -1);
    // Using a sprite moves the selection on: slot 1 is empty now, and slot 2 is the next filled
    // one going forward.
    EXPECT_EQ(inventory().getSelectedSlot(*mpOne), 2);
    // The second player's script refuses: the sprite stays where it was.
    fill(1, {1, -1, -1}, 0);
    EXPECT_FALSE(inventory().useSprite(mpTwo));
    EXPECT_EQ(types(1), (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(inventory().getSelectedSlot(*mpTwo), 0);
    EXPECT_EQ(mpTwo->mCharacterStats.mHP, 10);
}

TEST_F(ClSpriteInventoryTest, EachHumanPlayersButtonsUseOrTurnItsSelectionTheUseButtonFirst)
{
    AiConstantsWriter constants = AiConstantsWriter::full();
    AiConstantsOnDisc tables;
    // The input ids come from these tables, so they are loaded before the buttons are looked up,
    // and unloaded at the end.
    tables.load(constants, mDisc);
    ClAiInputs inputs;
    ClAIObj ai(mpOne);
    ai.mpInputs = &inputs;
    // The AI object and its inputs are locals of this test, so the player's pointer is cleared
    // again before they are destroyed.
    mpOne->mpAI = &ai;
    QzPlayerManagement::findPlayer(1)->setHuman(true);
    ClCharacterManager::addToActiveList(mpOne);
    ClCharacterManager::addToActiveList(mpTwo); // not human: its slots never change
    const auto id = [&](const char* name) { return unsigned(constants.id(ClAiConstants::eInputs, name)); };
    const unsigned use = id("INP_USER_USE_SPRITE_POWER");
    const unsigned next = id("INP_USER_CHANGE_SPRITE_POWER");
    const unsigned prev = id("INP_USER_CHANGE_SPRITE_POWER_PREV");
    struct Case
    {
        const char* mName;
        std::vector<unsigned> mPressed;
        bool mUsable;
        std::vector<int> mTypes;
        int mSelected;
    };
    const Case cases[] = {
        {"next", {next}, true, {1, 2, 3}, 1},
        {"previous", {prev}, true, {1, 2, 3}, 2},
        {"use", {use}, true, {-1, 2, 3}, 1},
        {"use wins over next", {use, next}, true, {-1, 2, 3}, 1},
        {"sprites not usable", {use, next}, false, {1, 2, 3}, 0},
        {"nothing pressed", {}, true, {1, 2, 3}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        fill(0, {1, 2, 3}, 0);
        fill(1, {1, 2, 3}, 0);
        // All three buttons are released first, since the same inputs object serves all the cases.
        for (unsigned input : {use, next, prev})
        {
            inputs.setInput(input, false);
        }
        for (unsigned input : c.mPressed)
        {
            inputs.setInput(input, true);
        }
        inventory().mbSpritesUsable = c.mUsable;
        inventory().tickInstance();
        EXPECT_EQ(types(0), c.mTypes);
        EXPECT_EQ(inventory().getSelectedSlot(*mpOne), c.mSelected);
        EXPECT_EQ(types(1), (std::vector<int>{1, 2, 3}));
    }
    // Put back by hand, because the shared inventory carries this switch over to later tests.
    inventory().mbSpritesUsable = true;
    mpOne->mpAI = nullptr;
    tables.unload();
}

TEST_F(ClSpriteInventoryTest, UseIsRefusedWhenDeadEmptyOrWithoutPowersAndSpentWhenThePowerIsBarred)
{
    fill(0, {1, -1, -1}, 0);
    mpOne->mCharacterStats.mHP = 0;
    EXPECT_FALSE(inventory().useSprite(mpOne));
    mpOne->mCharacterStats.mHP = 10;
    // With no powers allowed at all, use is refused and the sprite is kept. That differs from a
    // mask that bars only the selected power, which uses the sprite up further down.
    ClLevel::smAllowedSpritePowers = 0;
    EXPECT_FALSE(inventory().useSprite(mpOne));
    fill(0, {9, -1, -1}, 0); // no such row
    ClLevel::smAllowedSpritePowers = scAllPowers;
    EXPECT_FALSE(inventory().useSprite(mpOne));
    // Slot 0 holds a usable sprite here, but nothing is selected, and use does not pick one
    // itself.
    fill(0, {1, -1, -1}, -1);
    EXPECT_FALSE(inventory().useSprite(mpOne));
    EXPECT_TRUE(sNotes.empty());
    // A power the level bars is used up without effect.
    fill(0, {4, 1, -1}, 0);
    // Only bit 4 is cleared, so other powers remain allowed. Use reports success, empties slot 0
    // and selects slot 1, but the script never hears of it.
    ClLevel::smAllowedSpritePowers = scAllPowers & ~(1u << 4);
    EXPECT_TRUE(inventory().useSprite(mpOne));
    EXPECT_TRUE(sNotes.empty());
    EXPECT_EQ(types(0), (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(inventory().getSelectedSlot(*mpOne), 1);
}

TEST_F(ClSpriteInventoryTest, ACaptureFillsTheFirstEmptySlotRecordsTheIdAndScores)
{
    fill(0, {3, -1, -1}, 0);
    EXPECT_TRUE(inventory().addSprite(mpOne, 555, 1));
    EXPECT_EQ(types(0), (std::vector<int>{3, 1, -1}));
    EXPECT_EQ(get(key(0, 1, "id").c_str()), 555);
    // The new sprite becomes the selected one, although slot 0 already held the selection.
    EXPECT_EQ(inventory().getSelectedSlot(*mpOne), 1);
    EXPECT_TRUE(inventory().hasBeenCaptured(555));
    EXPECT_TRUE(inventory().isInInventory(555));
    EXPECT_FALSE(inventory().isAllowedToLive(555));
    EXPECT_EQ(get("/SpriteCaptures/TotalCaught"), 1);
    EXPECT_EQ(get("/Player/Player1Score"), 10);
    EXPECT_EQ(get("/Player/Player1SpritesCapturedArena"), 1);
    EXPECT_FALSE(flag("/SpriteCaptures/ThreeSpriteMaxWarningGiven"));
    // The last slot fills: the hint is given once.
    EXPECT_TRUE(inventory().addSprite(mpOne, 556, 2));
    EXPECT_TRUE(flag("/SpriteCaptures/ThreeSpriteMaxWarningGiven"));
    // A full inventory refuses the sprite and leaves its id out of the captures, yet the score
    // still rises: 10 from the first catch plus 30 from the two of type 2, this one included.
    EXPECT_FALSE(inventory().addSprite(mpOne, 557, 2));
    EXPECT_FALSE(inventory().hasBeenCaptured(557));
    EXPECT_EQ(get("/Player/Player1Score"), 40); // scored even without room
    // With the respawn flag caught sprites live on.
    QzStore::writeBool(QzMakeSymbol("/Player/SpriteInventory/AllowCapturedSpritesToRespawn"), true);
    EXPECT_TRUE(inventory().isAllowedToLive(555));
}

TEST_F(ClSpriteInventoryTest, ArenasScoreOnlyWithRoomNeverWarnAndEmptyAtReset)
{
    setLevel("MGArena1");
    fill(1, {1, 2, -1}, 0);
    inventory().mbSpriteStoringActive = false;
    // With storing off, the catch still counts as a success and scores, though a slot is free and
    // stays empty.
    EXPECT_TRUE(inventory().addSprite(mpTwo, 700, 3));
    EXPECT_EQ(types(1), (std::vector<int>{1, 2, -1})); // only scored
    EXPECT_EQ(get("/Player/Player2Score"), 20);
    inventory().mbSpriteStoringActive = true;
    EXPECT_TRUE(inventory().addSprite(mpTwo, 701, 3));
    // The last slot has just filled, which in the story level raises this hint.
    EXPECT_FALSE(flag("/SpriteCaptures/ThreeSpriteMaxWarningGiven"));
    EXPECT_EQ(get("/Player/Player2Score"), 40);
    EXPECT_FALSE(inventory().addSprite(mpTwo, 702, 3));
    EXPECT_EQ(get("/Player/Player2Score"), 40); // full in a multiplayer level: no score
    // Catches 700 and 701 count, 700 without ever being stored; the refused 702 does not.
    EXPECT_EQ(get("/Player/Player2SpritesCapturedArena"), 2);
    inventory().reset();
    EXPECT_TRUE(inventory().mbSpriteStoringActive);
    EXPECT_EQ(types(1), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(inventory().getSelectedSlot(*mpTwo), -1);
}

TEST_F(ClSpriteInventoryTest, TheLoadoutCheatNeedsTheStoryAndClosesGaps)
{
    ClLevel::smAllowedSpritePowers = scAllPowers & ~(1u << 2);
    // The call is refused until the story index is set, and the slots stay as they were.
    EXPECT_FALSE(ClSpriteInventory::cheat(*mpOne, 9, 1, 3));
    EXPECT_EQ(types(0), (std::vector<int>{-1, -1, -1}));
    set("/Story/Index", 3010);
    EXPECT_TRUE(ClSpriteInventory::cheat(*mpOne, 9, 1, 3)); // no such row
    EXPECT_EQ(types(0), (std::vector<int>{1, 3, -1}));
    // Cheated sprites have a type but no id, so an id of -1 does not prove a slot empty; the type
    // does.
    EXPECT_EQ(get(key(0, 0, "id").c_str()), -1);
    EXPECT_EQ(inventory().getSelectedSlot(*mpOne), 0);
    // None of the three is usable, yet the call returns true: it replaces the whole loadout, so
    // the earlier 1 and 3 are gone too.
    EXPECT_TRUE(ClSpriteInventory::cheat(*mpOne, 2, 9, 2)); // the dash is barred here
    EXPECT_EQ(types(0), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(inventory().getSelectedSlot(*mpOne), -1);
}

TEST_F(ClSpriteInventoryTest, PostLoadEmptiesSlotsOfBarredPowersAndSelectsAHeldOne)
{
    fill(0, {2, 3, 1}, 0);
    ClLevel::smAllowedSpritePowers = scAllPowers & ~(1u << 2);
    inventory().initialize();
    // Slots keep their places here; only the cheat moves sprites up to close gaps. The selection
    // leaves the emptied slot 0 for slot 1.
    EXPECT_EQ(types(0), (std::vector<int>{-1, 3, 1}));
    EXPECT_EQ(get(key(0, 0, "id").c_str()), -1);
    EXPECT_EQ(inventory().getSelectedSlot(*mpOne), 1);
}

TEST_F(ClSpriteInventoryTest, InFlightSpritesAreKeptByPowerEightEach)
{
    const ClSpriteRecord* whirly = ClSpriteDB::instance().getRecordByID(4);
    const ClSpriteRecord* healer = ClSpriteDB::instance().getRecordByID(1);
    std::vector<ClSpritePowerObj*> sprites;
    // Nine sprites of one record stand at x = 0 to 8 and one healer at x = 9, so index and
    // position agree.
    for (int i = 0; i < 10; ++i)
    {
        auto* s = QzMakeScriptObject<ClSpritePowerObj>();
        s->mpSpriteRecord = i < 9 ? whirly : healer;
        s->mLocation.mPosition = ClVector3d(float(i), 0.0f, 0.0f);
        inventory().registerSpriteInUse(s);
        sprites.push_back(s);
    }
    // The sprite at x = 8 would be nearer to 8.4, so getting the one at 7 proves that it was
    // turned away.
    EXPECT_EQ(inventory().getNearestInUse(4, ClVector3d(8.4f, 0.0f, 0.0f)), sprites[7]); // the ninth is not kept
    // The healer was registered at exactly this point and still is not found, so registering does
    // not keep sprites of every power.
    EXPECT_EQ(inventory().getNearestInUse(1, ClVector3d(9.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(inventory().getNearestInUse(5, ClVector3d(0.0f, 0.0f, 0.0f)), nullptr);
    inventory().unregisterSpriteInUse(sprites[7]);
    // Freeing a place does not bring in the ninth sprite; it would have to be registered again.
    EXPECT_EQ(inventory().getNearestInUse(4, ClVector3d(8.4f, 0.0f, 0.0f)), sprites[6]);
    inventory().reset();
    EXPECT_EQ(inventory().getNearestInUse(4, ClVector3d(0.0f, 0.0f, 0.0f)), nullptr);
}
} // namespace
