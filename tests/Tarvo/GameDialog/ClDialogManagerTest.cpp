/*
 * Runs conversations from database rows through the dialog manager, the on-screen dialog box and a
 * script object that notes the events it hears. Each test builds a graph of start, line, branch
 * and decision rows, activates it between a hero and an NPC, then alternates dialog ticks with
 * simulated presses. Checks fall on the line shown, the speakers' AI inputs, the camera, the sound
 * cue and the order of the noted events. Those events reach the script a tick after the box
 * closes, so the tests tick once more before they compare.
 */
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameDialog/ClDialogManager.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "support/LevelCharacters.h"
#include "Tarvo/GameUI2/ClDialogWidget.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "support/DbWriter.h"
#include "support/StoreWriter.h"
#include "support/StringsWriter.h"
#include "support/SoundBanks.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

namespace
{
using R = ScriptCode::Reg;
using Value = DbWriter::Value;
using S = QzDialogManagement;

// The values that go in a conversation row's TYPE column.
enum eType
{
    BRANCH = 0,
    DECISION = 1,
    START = 2,
    STRING = 3
};

// The trigger object notes 100 when aborted, 200 when closed, 300 for a player
// switch and the index of an option fired.
constexpr int scAborted = 100, scClosed = 200, scSwitch = 300;

// Line ids and their texts (the first is 9 characters long, the second 10).
const std::map<std::string, std::string> scaLines = {
    {"L_NINE", "Nine char"}, {"L_TEN", "Ten chars!"},     {"L_LAST", "Farewell, friend"}, {"L_YES", "Yes indeed"},
    {"L_NO", "No, not now"}, {"Q_ASK", "Will you help?"}, {"L_OTHER", "Another line"},
};

// Sets up all that a conversation touches: store, strings, AI constants, script trigger, two
// characters, sound, dialog box and camera. Most of it is global state, so TearDown resets it
// again piece by piece.
class ClDialogManagerTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClPersistentStore::hostReset();
        ASSERT_TRUE(mDisc.startFileLayer());
        mDisc.addFile(
            "ww/db/store.bin",
            StoreWriter().addWord("/Story/Chapter", 3).addWord("/Items/Tooth", 0).addBool("/Flag", false).build());
        ClPersistentStore::initializeAll();

        // AI ids and the lines, from one wad.
        QzStringRegistry::initialize(4);
        StringCollectionWriter lines(2);
        for (const auto& [id, text] : scaLines)
        {
            lines.add(id, text);
        }
        const std::string constants = "enum e\n{\nNONE,\nINP_IO,\nINP_CONVERSATION_SPEAK,\n"
                                      "INP_CONVERSATION_SPEAK_SHORT,\nBEHAVIOR_TAKE_DAMAGE\n};\n";
        mDisc.addFile("ww/Wads/DialogTest.wad", WadWriter()
                                                    .add("consts", "AiConstants", constants)
                                                    .add("lines", "Strings", lines.write(), 32)
                                                    .writeInline());
        QzAssetRepository::setLocales("ww");
        QzAssetRepository::loadWad("DialogTest");
        const auto* asset = dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("consts")));
        ASSERT_NE(asset, nullptr);
        // One enum serves for both inputs and behaviours. Ids are looked up by name, so the tests
        // do not depend on the numbers. This must come before the AIs are made.
        ClAiConstants::manualInitialize(ClAiConstants::eInputs, asset);
        ClAiConstants::manualInitialize(ClAiConstants::eBehaviorTypes, asset);

        mB.addNative("Note");
        const int cls = mB.addClass("Trigger");
        const auto noting = [](int value) { return ScriptCode().pushInt(value).native("Note", 1).ret(1, 0); };
        mB.addHandler(cls, 0, "onConversationAborted", noting(scAborted));
        mB.addHandler(cls, 0, "onConversationClosed", noting(scClosed));
        mB.addHandler(cls, 0, "onConversationPlayerSwitch", noting(scSwitch));
        // Unlike the others, this handler notes its argument, not a constant: firing the second
        // option notes 1.
        mB.addHandler(cls, 0, "onConversationOptionFired", ScriptCode().load(R::FRAME, -4).native("Note", 1).ret(2, 0));
        mTriggerRef = mB.addObject(cls, "trigger");
        // The image is complete before it loads: the trigger's class, handlers and object are
        // already in it, and its reference is turned into a header afterwards.
        loadWithNote(mB);
        mpTrigger = QzMakeScriptObject();
        ClScript::initializeObject(header(mTriggerRef), mpTrigger);

        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(1);
        ClCharacterManager::reset();
        // The rows are loaded before the characters, which are made from them by name. Jack and
        // Orrin are their kinds; \"hero\" and \"smith\" are their own names, and start rows can
        // ask for either.
        EnemyRow jack;
        jack.mName = "Jack";
        jack.mFaction = 0;
        EnemyRow orrin;
        orrin.mName = "Orrin";
        orrin.mFaction = 1;
        ASSERT_TRUE(LevelCharacters::loadEnemies({jack, orrin}));
        mpHero = character("hero", "Jack", true);
        // The AIs take their input count from the constants bound above.
        mHeroAI = std::make_unique<ClAIObj>();
        mNpcAI = std::make_unique<ClAIObj>();
        // The character gets a bare pointer; the fixture owns the AI.
        mpHero->mpAI = mHeroAI.get();
        QzPlayerManagement::findPlayer(1)->setHuman(true);
        QzPlayerManagement::findPlayer(1)->setCharacter(mpHero->getEngineCharacter());
        // Lets a test see the dialog turn the hero's alpha adjustment off and on again.
        mpHero->addAttribute(&mHeroDraw);
        mpNpc = character("smith", "Orrin");
        mpNpc->mpAI = mNpcAI.get();
        mpSound = std::make_unique<SoundBanks>(&mDisc);
        // Cue 5 is the one that the story graph's AUDIO_MAP names.
        ASSERT_TRUE(mpSound->load(SoundBanks::silentBank(90, {5})));
        QzHudManagement::hostResetElements();
        // The level's box, its elements from the interface memory.
        mpWidget = std::make_unique<ClDialogWidget>();
        // Activation depends on this element: with the box unregistered it is refused.
        ASSERT_TRUE(
            QzHudManagement::registerNamedElement("dialog", mpWidget->getTopLayer(), QzHudManagement::eManager0));
        QzDialogManagement::initialize();
        loadCamera();
    }

    void TearDown() override
    {
        // The conversation is reset first, while the box, characters and AIs it refers to still
        // exist.
        QzDialogManagement::reset();
        QzHudManagement::hostResetElements();
        for (const char* table : {"ConversationDB", "ItemDB", "CameraDB", "EnemyDB"})
        {
            ClDB::unload(QzMakeSymbol(table));
        }
        ClAiConstants::staticTerminate();
        QzAssetRepository::unloadWad("DialogTest");
        ClCharacterManager::reset();
        QzPlayerManagement::hostReset();
        // The sound banks were given the disc, so they go before the file layer stops.
        mpSound.reset();
        ClPersistentStore::hostReset();
        TestDisc::stopFileLayer();
        ScriptTest::TearDown();
    }

    ClCharacterObj* character(const char* name, const char* enemyName, bool player = false)
    {
        if (player)
        {
            return LevelCharacters::make<ClPlayerObj>(enemyName, ClVector3d(0, 0, 0), name);
        }
        return LevelCharacters::make(enemyName, ClVector3d(0, 0, 0), name);
    }

    // Unloads any table of that name first, so a test can load a new one in its place again and
    // again.
    bool loadTable(const char* name, const std::vector<uint8_t>& image)
    {
        ClDB::unload(QzMakeSymbol(name));
        uint8_t* block = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(image.size()), 32));
        std::memcpy(block, image.data(), image.size());
        return ClDB::load(QzMakeSymbol(name), block, uint32_t(image.size()), ClMemory::getAllocator());
    }

    void loadCamera()
    {
        ASSERT_TRUE(loadTable("CameraDB", DbWriter()
                                              .row()
                                              .setString("NAME", "DialogCamera")
                                              .setString("COMPONENT0", "RelativePosition")
                                              .setString("COMPONENT1", "CameraSettings")
                                              .setFloat("CAMERASETTINGS_FOV", 60.0f)
                                              .write()));
        // Ties the item name Tooth to the store word that holds its count, so a branch can ask for
        // the item by name.
        ASSERT_TRUE(loadTable(
            "ItemDB",
            DbWriter().row().setString("NAME", "Tooth").setString("COUNT_STORE_NAME", "/Items/Tooth").write()));
    }

    // The conversation table, then the level's graphs built again.
    void build(const DbWriter& rows)
    {
        // The old graphs are dropped and new ones made from the table just loaded. A failed load
        // returns here, with no graphs built from it.
        ASSERT_TRUE(loadTable("ConversationDB", rows.write()));
        QzDialogManagement::reset();
        QzDialogManagement::postLoadInit();
    }

    static void set(const char* key, int value)
    {
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)), unsigned(value));
    }

    // The name of the line the widget shows ("" for none).
    std::string shown() const
    {
        // Looks the line up by its text, so no two entries of scaLines may share one.
        for (const auto& entry : scaLines)
        {
            if (mpWidget->getText() && entry.second == mpWidget->getText())
            {
                return entry.first;
            }
        }
        return "";
    }

    // What the player does: waits for the prompt, picks answer `option` when
    // one is asked (-1 picks none) and presses select.
    void confirm(int option)
    {
        // Ticks the HUD but not the dialog, so the box can finish showing its text while the
        // conversation stands still. The prompt has 240 frames, or 4 seconds, to appear.
        for (int frame = 0; frame < 240 && !mpWidget->isPromptVisible(); ++frame)
        {
            QzHudManagement::tick(1.0f / 60.0f, 1.0f / 60.0f);
        }
        ASSERT_TRUE(mpWidget->isPromptVisible());
        // A plain line has no list to choose from, so the option is passed over there and select
        // alone moves on.
        if (option >= 0 && mpWidget->mbShowingOptions)
        {
            ASSERT_TRUE(mpWidget->mpListWidget->setSelectedListItem(mpWidget->mpListWidget->getChildByIndex(option)));
        }
        ClTriggerDecorator::triggerElement(mpWidget->getTopLayer(), MASK_SELECT);
    }

    // Ticks, confirming (with `option`) after every frame, until the trigger
    // hears how it ended; the lines shown in order.
    std::vector<std::string> runToEnd(int option, int limit = 60)
    {
        std::vector<std::string> lines;
        // The limit ends the loop for a conversation that never finishes.
        for (int frame = 0; frame < limit && QzDialogManagement::isActivated(); ++frame)
        {
            QzDialogManagement::tick(1.0f / 60.0f, 1.0f / 60.0f);
            // A line stays up over several ticks, so it is added when it differs from the last one
            // noted. A graph showing the same line twice running would list it once.
            if (!shown().empty() && (lines.empty() || lines.back() != shown()))
            {
                lines.push_back(shown());
            }
            // The tick may have ended the conversation, and then no prompt would come for confirm
            // to wait for.
            if (QzDialogManagement::isActivated())
            {
                confirm(option);
            }
        }
        // One more tick, since the closing events come a tick after the box shuts.
        QzDialogManagement::tick(1.0f / 60.0f, 1.0f / 60.0f);
        return lines;
    }

    static int id(const char* name) { return ClAiConstants::stringToId(ClAiConstants::eInputs, name); }

    TestDisc mDisc{testing::TempDir()};
    std::unique_ptr<SoundBanks> mpSound;
    ScriptImageBuilder mB;
    int mTriggerRef = 0;
    ClScriptObj* mpTrigger = nullptr;
    ClCharacterObj* mpHero = nullptr;
    ClCharacterObj* mpNpc = nullptr;
    std::unique_ptr<ClAIObj> mHeroAI;
    std::unique_ptr<ClAIObj> mNpcAI;
    ClDrawAttrib mHeroDraw;
    std::unique_ptr<ClDialogWidget> mpWidget;
};

// Returns the writer while the new row is still open, so a case can chain further conditions onto
// it.
DbWriter& startRow(DbWriter& rows, int id, int next)
{
    return rows.row().setInt("ID", id).setInt("TYPE", START).setInt("NEXT", next);
}

// The row has no NEXT, so the conversation ends after this line.
void lineRow(DbWriter& rows, int id, const char* line)
{
    rows.row().setInt("ID", id).setInt("TYPE", STRING).set("STRING_MAP", Value::strings({line}));
}

// A start, three lines with the player first, a branch on holding at most two
// teeth, then a decision (next) or a last line (sibling).
DbWriter storyGraph()
{
    DbWriter rows;
    rows.row().setInt("ID", 1).setInt("TYPE", START).setInt("NEXT", 2).setInt("ATTRIBS", 1);
    // Three lines but one cue: the second and third bring no sound of their own.
    rows.row()
        .setInt("ID", 2)
        .setInt("TYPE", STRING)
        .setInt("NEXT", 3)
        .set("STRING_MAP", Value::strings({"L_NINE", "L_TEN", "L_LAST"}))
        .set("AUDIO_MAP", Value::ints({5}));
    // NEXT is taken when the branch passes and SIBLING when it does not: 2 teeth lead to row 4, 3
    // teeth to row 5. \"Unknown\" has no row in the item table and does not stop the branch from
    // passing.
    rows.row()
        .setInt("ID", 3)
        .setInt("TYPE", BRANCH)
        .setInt("NEXT", 4)
        .setInt("SIBLING", 5)
        .set("ITEMS_REQUIRED", Value::strings({"Tooth", "Unknown"}))
        .set("ITEM_COUNTS", Value::ints({2, 0}));
    // The options' places in the list, 0 and 1, are the numbers the trigger will note.
    rows.row()
        .setInt("ID", 4)
        .setInt("TYPE", DECISION)
        .setString("STRING", "Q_ASK")
        .set("STRING_MAP", Value::strings({"OPT_A", "OPT_B"}));
    rows.row().setInt("ID", 5).setInt("TYPE", STRING).set("STRING_MAP", Value::strings({"L_NO"}));
    return rows;
}
} // namespace

TEST_F(ClDialogManagerTest, ConversationRunsLineByLineToItsDecisionAndReportsTheOption)
{
    build(storyGraph());
    ASSERT_TRUE(QzDialogManagement::activate(mpTrigger, mpNpc));
    EXPECT_TRUE(mpWidget->isOpen());
    EXPECT_EQ(mHeroAI->mpConversationTarget, mpNpc);
    // The dialog camera: the right-hand place is clear.
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ClDialogManager* manager = QzDialogManagement::getManager();
    ASSERT_EQ(camera->getComponentStack(), &manager->mDialogCamera);
    // The table's field of view is 60 degrees; the camera holds half of it.
    EXPECT_FLOAT_EQ(manager->mDialogCamera.mComponentCameraSettings.mFOV, 30.0f);
    EXPECT_FLOAT_EQ(manager->mDialogCamera.mComponentRelativePosition.getLocalOffsetPosition().x, 1.4f);
    EXPECT_EQ(manager->mDialogCamera.mComponentRelativePosition.cameraSubject, mpHero);
    EXPECT_FALSE(mHeroDraw.mEnableAlphaAdjust);

    struct Line
    {
        const char* mpId;
        ClCharacterObj* mpSpeaker;
        bool mShort;
    };
    // Speakers take turns. The nine characters of the first line count as short speech, the ten of
    // the second do not.
    const Line lines[] = {{"L_NINE", mpHero, true}, {"L_TEN", mpNpc, false}, {"L_LAST", mpHero, false}};
    // Cue 5 of bank 90 is the first line's only: it plays on through the others.
    int sfx = 0;
    for (const Line& line : lines)
    {
        // Cleared for each line, or a speak input left from the line before would be taken for a
        // new one.
        mpHero->clearInputs();
        mpNpc->clearInputs();
        QzDialogManagement::tick(0.1f, 0.1f); // shows the line
        EXPECT_EQ(shown(), line.mpId);
        EXPECT_TRUE(line.mpSpeaker->isInputSet(id("INP_CONVERSATION_SPEAK"))) << line.mpId;
        EXPECT_EQ(line.mpSpeaker->isInputSet(id("INP_CONVERSATION_SPEAK_SHORT")), line.mShort) << line.mpId;
        ClCharacterObj* listener = line.mpSpeaker == mpHero ? mpNpc : mpHero;
        EXPECT_FALSE(listener->isInputSet(id("INP_CONVERSATION_SPEAK"))) << line.mpId;
        // Keeps the first line's handle; the later lines must still have that one, with no second
        // cue started.
        sfx = sfx ? sfx : manager->mSfxHandle;
        EXPECT_EQ(manager->mSfxHandle, sfx) << line.mpId;
        EXPECT_TRUE(ClAudio::isCuePlaying(sfx)) << line.mpId;
        EXPECT_EQ(ClAudioData::getCueCount(), 1) << line.mpId;
        confirm(-1);
        EXPECT_TRUE(mpHero->isInputSet(id("INP_IO")));
        QzDialogManagement::tick(0.1f, 0.1f); // the input is seen
        // The tick that sees the press still shows the old line. The next one comes with the tick
        // at the top of the loop.
        EXPECT_EQ(shown(), line.mpId);
    }
    // Past the last line the branch passes at once (no teeth held) to the decision.
    QzDialogManagement::tick(0.1f, 0.1f);
    QzDialogManagement::tick(0.1f, 0.1f);
    EXPECT_EQ(shown(), "Q_ASK");
    EXPECT_TRUE(mpWidget->mbShowingOptions);
    EXPECT_EQ(mpWidget->getShownOptionCount(), 2u);
    // Already set while the options are on show, before an answer is confirmed.
    EXPECT_TRUE(manager->mStatus & S::DSTATUS_OPTION_SELECTED);

    // A close takes three frames: the input, the end of the graph, the events.
    confirm(1);
    QzDialogManagement::tick(0.1f, 0.1f);
    QzDialogManagement::tick(0.1f, 0.1f);
    EXPECT_FALSE(mpWidget->isOpen());
    EXPECT_EQ(camera->getComponentStack(), nullptr);
    // The box and camera have gone, but the script has heard nothing yet.
    EXPECT_TRUE(sNotes.empty());
    QzDialogManagement::tick(0.1f, 0.1f);
    // The order is part of the check: the option, then the player switch, then the close.
    EXPECT_EQ(sNotes, std::vector<int>({1, scSwitch, scClosed}));
    EXPECT_EQ(mHeroAI->mpConversationTarget, nullptr);
    EXPECT_TRUE(mHeroDraw.mEnableAlphaAdjust);
    SoundBanks::advance(100); // the stopped cue goes once it is done
    SoundBanks::advance(0);
    EXPECT_EQ(ClAudioData::getCueCount(), 0);
    // A further tick must not send the events again.
    QzDialogManagement::tick(0.1f, 0.1f);
    EXPECT_EQ(sNotes.size(), 3u);
}

// The same graph is run four times without being built again, so the branch has to read the count
// afresh. With three teeth the talk ends at L_NO, and as no decision is reached, no option number
// is noted.
TEST_F(ClDialogManagerTest, BranchPassesWhenAtMostTheRequiredCountIsHeld)
{
    build(storyGraph());
    struct Case
    {
        int mHeld;
        std::vector<std::string> mLines;
        std::vector<int> mNotes;
    } const cases[] = {
        {0, {"L_NINE", "L_TEN", "L_LAST", "Q_ASK"}, {0, scSwitch, scClosed}},
        {1, {"L_NINE", "L_TEN", "L_LAST", "Q_ASK"}, {0, scSwitch, scClosed}},
        {2, {"L_NINE", "L_TEN", "L_LAST", "Q_ASK"}, {0, scSwitch, scClosed}},
        {3, {"L_NINE", "L_TEN", "L_LAST", "L_NO"}, {scSwitch, scClosed}},
    };
    for (const Case& c : cases)
    {
        set("/Items/Tooth", c.mHeld);
        // Notes pile up across conversations, so each case starts with none.
        sNotes.clear();
        ASSERT_TRUE(QzDialogManagement::activate(mpTrigger, mpNpc)) << c.mHeld;
        EXPECT_EQ(runToEnd(0), c.mLines) << c.mHeld;
        EXPECT_EQ(sNotes, c.mNotes) << c.mHeld;
    }
}

TEST_F(ClDialogManagerTest, TheNewestStartThatAppliesChoosesTheConversation)
{
    // The level name that the LEVEL_NAME cases are matched against.
    std::strcpy(ClPersistentStore::sCurrentStore.maLevelName, "forge");
    // Start rows lead to line 90 ("L_YES") or 91 ("L_OTHER"); the store is in chapter 3.
    struct Case
    {
        const char* mpName;
        // Adds the case's start rows. The lambdas capture nothing, so they convert to a plain
        // function pointer.
        void (*mpStarts)(DbWriter&);
        const char* mpFirstLine; // null: no conversation applies
    };
    const Case cases[] = {
        {"the later of two equal starts", [](DbWriter& r) { startRow(r, 1, 90), startRow(r, 2, 91); }, "L_OTHER"},
        {"chapter 0 applies in chapter 3", [](DbWriter& r) { startRow(r, 1, 90).setInt("CHAPTER", 0); }, "L_YES"},
        {"another chapter does not", [](DbWriter& r) { startRow(r, 1, 90), startRow(r, 2, 91).setInt("CHAPTER", 2); },
         "L_YES"},
        {"NPC by unique name", [](DbWriter& r) { startRow(r, 1, 90).setString("NPC_UNIQUE_NAME", "smith"); }, "L_YES"},
        {"another NPC", [](DbWriter& r) { startRow(r, 1, 90).setString("NPC_UNIQUE_NAME", "baker"); }, nullptr},
        {"NPC and player by kind",
         [](DbWriter& r) { startRow(r, 1, 90).setString("NPC_NAME", "Orrin").setString("PLAYER_NAME", "Jack"); },
         "L_YES"},
        {"another player", [](DbWriter& r) { startRow(r, 1, 90).setString("PLAYER_NAME", "Rudy"); }, nullptr},
        {"this level", [](DbWriter& r) { startRow(r, 1, 90).setString("LEVEL_NAME", "forge"); }, "L_YES"},
        {"another level", [](DbWriter& r) { startRow(r, 1, 90).setString("LEVEL_NAME", "mill"); }, nullptr},
        {"store flag wanted set",
         [](DbWriter& r)
         { startRow(r, 1, 90).set("PSTORE_TAGS", Value::strings({"/Flag"})).set("PSTORE_VALS", Value::ints({1})); },
         nullptr},
        {"store flag wanted clear",
         [](DbWriter& r)
         { startRow(r, 1, 90).set("PSTORE_TAGS", Value::strings({"/Flag"})).set("PSTORE_VALS", Value::ints({0})); },
         "L_YES"},
        {"held count must match",
         [](DbWriter& r) {
             // Here the requirement names the store key itself, where a branch names the item.
             // None is held and 1 is asked for, so the start does not apply.
             startRow(r, 1, 90)
                 .set("ITEMS_REQUIRED", Value::strings({"/Items/Tooth"}))
                 .set("ITEM_COUNTS", Value::ints({1}));
         },
         nullptr},
        {"sprite capture only with the filter", [](DbWriter& r) { startRow(r, 1, 90).setInt("ATTRIBS", 2); }, nullptr},
    };
    for (const Case& c : cases)
    {
        DbWriter rows;
        lineRow(rows, 90, "L_YES");
        lineRow(rows, 91, "L_OTHER");
        c.mpStarts(rows);
        build(rows);
        // Empties the box, so that text left from the case before cannot pass for this one's line.
        mpWidget->setString(ClUtf8Ptr(""));
        const bool opened = QzDialogManagement::activate(mpTrigger, mpNpc);
        EXPECT_EQ(opened, c.mpFirstLine != nullptr) << c.mpName;
        if (opened)
        {
            QzDialogManagement::tick(0.1f, 0.1f);
            EXPECT_EQ(shown(), c.mpFirstLine) << c.mpName;
            // Ends the conversation before the next case replaces the table and graphs under it.
            QzDialogManagement::deactivate();
        }
    }
}

TEST_F(ClDialogManagerTest, ActivationNeedsTheWidgetAndUnlockedInput)
{
    build(storyGraph());
    // The two conditions are tried one at a time: first the UI is locked with the box in place,
    // then unlocked with the box unregistered.
    QzHudManagement::lockUI();
    EXPECT_FALSE(QzDialogManagement::activate(mpTrigger, mpNpc));
    QzHudManagement::unlockUI();
    QzHudManagement::unregisterNamedElement(mpWidget->getTopLayer());
    EXPECT_FALSE(QzDialogManagement::activate(mpTrigger, mpNpc));
    EXPECT_FALSE(QzDialogManagement::isActivated());
    // A refused activation must leave nothing behind, neither the dialog camera nor an active
    // conversation.
    EXPECT_EQ(ClCameraMgr::getGameCamera()->getComponentStack(), nullptr);
    EXPECT_FALSE(QzDialogManagement::flagActiveDialogInputUpdate());
}

TEST_F(ClDialogManagerTest, HurtSpeakerAbortsWithoutTheClosedEvent)
{
    build(storyGraph());
    // Either speaker being hurt is enough, so each is tried in a new conversation.
    for (ClCharacterObj* hurt : {mpHero, mpNpc})
    {
        sNotes.clear();
        ASSERT_TRUE(QzDialogManagement::activate(mpTrigger, mpNpc));
        QzDialogManagement::tick(0.1f, 0.1f);
        // Set between two ticks, so the next tick is the one that notices it and shuts the box.
        hurt->mCurBehaviorType = ClAiConstants::stringToId(ClAiConstants::eBehaviorTypes, "BEHAVIOR_TAKE_DAMAGE");
        QzDialogManagement::tick(0.1f, 0.1f);
        EXPECT_FALSE(mpWidget->isOpen());
        EXPECT_FALSE(mpWidget->isBoxVisible());
        EXPECT_EQ(ClCameraMgr::getGameCamera()->getComponentStack(), nullptr);
        EXPECT_TRUE(sNotes.empty());
        QzDialogManagement::tick(0.1f, 0.1f);
        // The abort stands alone, without the player switch or close that a finished conversation
        // notes.
        EXPECT_EQ(sNotes, std::vector<int>({scAborted}));
        EXPECT_FALSE(QzDialogManagement::isActivated());
        // Back to 0, or the hurt hero would also abort the NPC's round.
        hurt->mCurBehaviorType = 0;
    }
}
