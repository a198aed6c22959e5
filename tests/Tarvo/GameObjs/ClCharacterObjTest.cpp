/*
 * Checks a character's gameplay state against a script image built in memory and an AI object: its
 * input bits, the table of inputs held across frames, alert and death events, possession,
 * controller mapping and the fade of a dead body. Inputs have two stages, a buffer that the
 * control map fills and live values that clearInputs replaces with that buffer, so a buffered
 * value shows only after that call. Script handlers report through the Note native into sNotes,
 * which the tests compare to learn which events arrived and in what order. The collision, service
 * and dead-list managers are static, so the tests using them prepare them first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/AI/AiInputsOnDisc.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "support/SignalNodes.h"

namespace
{
using C = ClCharacterObj;

// Inputs 0 to 5 by name; the last entry only gives the count, ids from it on are outside the table.
constexpr int scIdle = 1, scRun = 2, scJump = 3, scFall = 4, scDie = 5, scCount = 6;

// Gives each test one character wired to an AI object, with the input names bound so that ids 0 to
// 5 exist. The script builder starts empty; a test that needs handlers fills and loads it, usually
// through bindGoblin.
class ClCharacterObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // A name's position in this list is its id, so the order has to match scIdle to scDie,
        // with NONE taking 0. The AI object is made after the binding, and its input set comes out
        // with six entries.
        mInputs.bind({"NONE", "INP_IDLE", "INP_RUN", "INP_JUMP", "INP_FALLING", "INP_DIE"});
        mAI = std::make_unique<ClAIObj>();
        mpCharacter = QzMakeScriptObject<ClCharacterObj>();
        // The character only borrows this pointer; mAI in the fixture owns the object.
        mpCharacter->mpAI = mAI.get();
    }

    // Undoes SetUp in reverse: the input names go before the base fixture is torn down.
    void TearDown() override
    {
        mInputs.unbind();
        ScriptTest::TearDown();
    }

    // The held entries as (source, input, data) triples, in table order.
    std::vector<std::vector<int>> entries() const
    {
        // Only the first mNumPersistentInputs slots are read, because entries are packed at the
        // front and later slots hold nothing current.
        std::vector<std::vector<int>> out;
        for (int i = 0; i < mpCharacter->mNumPersistentInputs; ++i)
        {
            const C::ClPersistentInput& e = mpCharacter->maPersistentInputs[i];
            out.push_back({e.getType(), e.getInput(), e.mData});
        }
        return out;
    }

    // What is set among the table's inputs.
    std::vector<int> setInputs() const
    {
        std::vector<int> out;
        for (int id = 0; id < scCount; ++id)
        {
            if (mpCharacter->isInputSet(id))
            {
                out.push_back(id);
            }
        }
        return out;
    }

    // A script class whose handlers note a value each; the character is bound
    // to the object "goblin", and the reference of "boss" is returned.
    int bindGoblin(const std::vector<std::pair<const char*, int>>& events)
    {
        mB.addNative("Note");
        const int cls = mB.addClass("Goblin");
        for (const auto& [event, value] : events)
        {
            // The value noted identifies the event, not the receiver: goblin and boss share this
            // class, so the same event reaching both shows up as the same number twice.
            mB.addHandler(cls, 0, event, ScriptCode().pushInt(value).native("Note", 1).ret(1, 0));
        }
        const int self = mB.addObject(cls, "goblin");
        const int boss = mB.addObject(cls, "boss");
        loadWithNote(mB);
        // Only the goblin is bound here. A test that wants the boss to listen binds its own script
        // object to the returned reference.
        ClScript::initializeObject(header(self), mpCharacter);
        return boss;
    }

    AiInputsOnDisc mInputs;
    ScriptImageBuilder mB;
    std::unique_ptr<ClAIObj> mAI;
    ClCharacterObj* mpCharacter = nullptr;
};

TEST_F(ClCharacterObjTest, InputsLiveInTheAiSetWithinTheTable)
{
    // The AI's input set is sized from the bound names, which is why 6 and -1 below are ignored
    // and read back as not set.
    EXPECT_EQ(mAI->mpInputs->getNumInputs(), unsigned(scCount));
    mpCharacter->setInput(scRun);
    mpCharacter->setInput(scCount); // outside the table
    mpCharacter->setInput(-1);
    EXPECT_EQ(setInputs(), std::vector<int>{scRun});
    EXPECT_FALSE(mpCharacter->isInputSet(scCount));
    mpCharacter->clearInput(scRun);
    EXPECT_TRUE(setInputs().empty());

    // The latch: live values become what the control map buffered, nothing else.
    mpCharacter->setInput(scJump);
    // A buffered value is not live yet. The first clearInputs drops the jump and brings in idle
    // and 0.5; the second finds the buffer already used up, so both stages end empty.
    mAI->mpInputs->setBufferedInput(scIdle, true);
    mAI->mpInputs->setBufferedAnalogInput(0, 0.5f);
    mpCharacter->clearInputs();
    EXPECT_EQ(setInputs(), std::vector<int>{scIdle});
    EXPECT_EQ(mAI->mpInputs->getAnalogInput(0), 0.5f);
    mpCharacter->clearInputs();
    EXPECT_TRUE(setInputs().empty());
    EXPECT_EQ(mAI->mpInputs->getAnalogInput(0), 0.0f);

    // Locked, nothing changes.
    mAI->mpInputs->mInputLocked = true;
    mpCharacter->setInput(scRun);
    EXPECT_TRUE(setInputs().empty());

    // Without an AI controller there are no inputs at all.
    ClCharacterObj* bare = QzMakeScriptObject<ClCharacterObj>();
    // Neither call may touch the missing input set, and the persistent start must not leave the
    // run input reading as set.
    bare->setInput(scRun);
    bare->startPersistentInput(C::eSourceBehaviorScript, scRun);
    EXPECT_FALSE(bare->isInputSet(scRun));
    bare->clearInputs();
}

TEST_F(ClCharacterObjTest, PersistentInputsArePackedDedupedAndBounded)
{
    C* c = mpCharacter;
    c->startPersistentInput(C::eSourceBehaviorScript, scRun);
    c->startPersistentInput(C::eSourceBehaviorScript, scRun); // held already
    c->startPersistentInput(C::eSourceTimed, scJump);         // only through the timed start
    c->startPersistentInput(C::eSourcePermanent, scRun);      // another source: its own entry
    c->startPersistentInput(C::eSourceActionScript, scFall);
    // Five starts leave three entries: the repeat and the timed source without a duration add
    // nothing. An entry is identified by source and input together, so run is held twice, by
    // sources 2 and 5, while its live bit is set once.
    EXPECT_EQ(entries(), (std::vector<std::vector<int>>{{2, scRun, 0}, {5, scRun, 0}, {3, scFall, 0}}));
    EXPECT_EQ(setInputs(), (std::vector<int>{scRun, scFall}));
    // Source and input share one number, with the input in the low nine bits. Here that is 2 * 512
    // + 2 = 1026, so an input id of 512 or more would spill into the source.
    EXPECT_EQ(c->maPersistentInputs[0].mTypeInput, (2 << 9) | scRun);

    // Ids or sources that do not fit their fields are refused, not aliased onto another input.
    const std::vector<std::pair<int, int>> misfits = {
        {2, 512}, {2, 512 + scJump}, {128, scJump}, {-1, scJump}, {2, -1}};
    for (const auto& [type, input] : misfits)
    {
        // Counted as a difference, so messages logged earlier do not matter.
        const int before = logCount("does not fit");
        c->startPersistentInput(type, input);
        EXPECT_EQ(logCount("does not fit"), before + 1) << type << " " << input;
    }
    // The timed start applies the same limit on the id, so the table still holds three entries
    // afterwards.
    c->startPersistentTimedInput(512 + scJump, 1.0f);
    EXPECT_EQ(entries().size(), 3u);
    EXPECT_FALSE(c->isPersistentInputStarted(C::eSourceBehaviorScript, scJump));

    // Stopping one moves the later ones down and clears its input once.
    c->stopPersistentInput(C::eSourceBehaviorScript, scRun);
    EXPECT_EQ(entries(), (std::vector<std::vector<int>>{{5, scRun, 0}, {3, scFall, 0}}));
    EXPECT_FALSE(c->isInputSet(scRun));
    c->setInput(scRun);
    c->stopPersistentInput(C::eSourceBehaviorScript, scRun); // not held: the input stays
    EXPECT_TRUE(c->isInputSet(scRun));

    // A full table refuses quietly.
    for (int i = 0; i < C::scMaxPersistentInputs + 2; ++i)
    {
        c->startPersistentInput(C::eSourceAnimTrigger, 100 + i);
    }
    EXPECT_EQ(c->mNumPersistentInputs, C::scMaxPersistentInputs);
    // The timed start meets the same limit and adds no entry for the die input.
    c->startPersistentTimedInput(scDie, 1.0f);
    EXPECT_FALSE(c->isPersistentInputStarted(C::eSourceTimed, scDie));
}

TEST_F(ClCharacterObjTest, StoppingBySourceAndTheNonPermanentOnes)
{
    // One way of stopping, with the entries and the live inputs it should leave. The lambdas
    // capture nothing, which lets them convert to the plain function pointer mpStop.
    struct Case
    {
        const char* mpName;
        void (*mpStop)(C*);
        std::vector<std::vector<int>> mLeft;
        std::vector<int> mSet; // after the stop, of the inputs the entries had set
    } const cases[] = {
        {"source 2",
         [](C* c) { c->stopAllPersistentInputs(C::eSourceBehaviorScript); },
         {{5, scRun, 0}, {3, scFall, 0}},
         {scRun, scFall, scDie}},
        {"all", [](C* c) { c->stopAllPersistentInputs(); }, {}, {scIdle, scRun, scJump, scFall, scDie}},
        {"non-permanent", [](C* c) { c->stopAllNonPermanentPersistentInputs(); }, {{5, scRun, 0}}, {scRun, scDie}},
    };
    for (const Case& k : cases)
    {
        // Both calls are needed between cases: emptying the table leaves live bits behind, among
        // them the die input that no entry owns, and clearInputs then drops them.
        mpCharacter->stopAllPersistentInputs();
        mpCharacter->clearInputs();
        mpCharacter->startPersistentInput(C::eSourceBehaviorScript, scIdle);
        mpCharacter->startPersistentInput(C::eSourcePermanent, scRun);
        mpCharacter->startPersistentInput(C::eSourceActionScript, scFall);
        mpCharacter->startPersistentInput(C::eSourceBehaviorScript, scJump);
        mpCharacter->setInput(scDie); // set by something else
        k.mpStop(mpCharacter);
        EXPECT_EQ(entries(), k.mLeft) << k.mpName;
        EXPECT_EQ(setInputs(), k.mSet) << k.mpName;
    }
}

TEST_F(ClCharacterObjTest, TimedInputsRunOutInTruncatedFrameMilliseconds)
{
    C* c = mpCharacter;
    // A duration must be above 0 and below 65 seconds. The limit itself is refused, while 64.9 is
    // accepted further down and stored as 64900 ms.
    for (float refused : {0.0f, -1.0f, 65.0f, 100.0f})
    {
        c->startPersistentTimedInput(scJump, refused);
    }
    EXPECT_EQ(c->mNumPersistentInputs, 0);

    c->startPersistentTimedInput(scJump, 0.05f);
    c->startPersistentTimedInput(scJump, 0.02f); // shorter: the longer stays
    // This source lasts for one frame's update and carries no time, so its data stays 0.
    c->startPersistentInput(C::eSourceActionResult, scFall);
    EXPECT_EQ(entries(), (std::vector<std::vector<int>>{{4, scJump, 50}, {0, scFall, 0}}));
    EXPECT_EQ(setInputs(), (std::vector<int>{scJump, scFall}));

    // Frames at 60 Hz are 16 ms: 50, 34, 18, 2 left, then gone on the fourth.
    const std::vector<int> left = {34, 18, 2};
    for (int frame = 0; frame < 4; ++frame)
    {
        // The order matters. Clearing first removes last frame's bits, setting then makes the held
        // inputs live, and updating ages the entries last, so an input with 2 ms left still counts
        // for this whole frame.
        c->clearInputs();
        c->setPersistentInputs();
        // 1000 / 60 is 16.67 and the fraction is cut off, so each frame takes 16 ms. On the fourth
        // frame 2 - 16 falls below zero and the entry is removed, but its live bit is left until
        // the next clearInputs.
        c->updatePersistentInputs(1.0f / 60.0f);
        // The frame's result input is gone after the first update, cleared.
        EXPECT_FALSE(c->isInputSet(scFall)) << frame;
        EXPECT_TRUE(c->isInputSet(scJump)) << frame; // set for this frame, even on the last
        if (frame < 3)
        {
            EXPECT_EQ(entries(), (std::vector<std::vector<int>>{{4, scJump, left[size_t(frame)]}})) << frame;
        }
    }
    EXPECT_EQ(c->mNumPersistentInputs, 0);
    c->clearInputs();
    c->setPersistentInputs();
    EXPECT_TRUE(setInputs().empty());

    // A longer restart raises the time left.
    c->startPersistentTimedInput(scRun, 0.01f);
    // The same source and input reuse the one entry, and its 10 ms are replaced by the larger
    // 64900.
    c->startPersistentTimedInput(scRun, 64.9f);
    EXPECT_EQ(entries(), (std::vector<std::vector<int>>{{4, scRun, 64900}}));
}

TEST_F(ClCharacterObjTest, AlertEventsFireOncePerChangeOfState)
{
    const int boss = bindGoblin({{"OnAlerted", 1}, {"OnUnalerted", 2}});
    // Bound to the boss now but not yet linked to the character, so the steps below hear the
    // goblin alone.
    ClScriptObj* creator = QzMakeScriptObject();
    ClScript::initializeObject(header(boss), creator);

    // The steps run in order on one character, and each starts from the alert state the step
    // before it left.
    struct Step
    {
        const char* mpName;
        bool mAlert, mUnalert;
        std::vector<int> mNotes;
    } const steps[] = {
        {"starts unalerted", false, true, {}},
        {"alerted", true, false, {1}},
        {"still alerted", true, false, {}},
        {"unalerted", false, true, {2}},
        {"both in one frame, alerted first", true, true, {1, 2}},
        {"nothing", false, false, {}},
    };
    for (const Step& s : steps)
    {
        sNotes.clear();
        if (s.mAlert)
        {
            mpCharacter->raiseAlerted();
        }
        if (s.mUnalert)
        {
            mpCharacter->raiseUnalerted();
        }
        // The raise calls only set flags; the events are sent here, and the flags are cleared
        // whether or not anything was sent.
        mpCharacter->processOneShotScriptFlags();
        EXPECT_EQ(sNotes, s.mNotes) << s.mpName;
        EXPECT_EQ(mpCharacter->mNewOneShotScriptFlags, 0u) << s.mpName;
    }

    // The creator hears them too.
    mpCharacter->mpCreator = creator;
    // Puts the character in the unalerted state, so that the next raise is a real change; anything
    // noted on the way is dropped.
    mpCharacter->raiseUnalerted();
    mpCharacter->processOneShotScriptFlags();
    sNotes.clear();
    mpCharacter->raiseAlerted();
    mpCharacter->processOneShotScriptFlags();
    // One note comes from the goblin and one from its creator.
    EXPECT_EQ(sNotes, (std::vector<int>{1, 1}));
}

TEST_F(ClCharacterObjTest, AnAlertedCharacterTellsTheAIOfThoseAroundIt)
{
    // Each brain is its own class and notes its number on hearing the
    // nearby event (a position and a distance); the alerted one notes 100.
    mB.addNative("Note");
    constexpr int scBrains = 5;
    int brains[scBrains];
    for (int i = 0; i < scBrains; ++i)
    {
        const int cls = mB.addClass("Brain" + std::to_string(i));
        brains[i] = mB.addObject(cls, "brain" + std::to_string(i));
        mB.addHandler(cls, 0, "OnAiAlerted", ScriptCode().pushInt(100).native("Note", 1).ret(1, 0));
        mB.addHandler(cls, 0, "OnAiAlertedNearby", ScriptCode().pushInt(i).native("Note", 1).ret(5, 0));
    }
    loadWithNote(mB);

    ClCollisionManager& collision = ClCollisionManager::smManager;
    // The manager is shared by the whole program, so leftover volumes are removed before the pool
    // is made. Eight slots are enough for the five brains.
    collision.reset();
    collision.removeAll();
    collision.initializePool(8);
    collision.initAll();
    // The alerted one, one beside it, one above the cylinder, one too far, one of another faction.
    const ClVector3d at[scBrains] = {{0, 0, 0}, {5, 0, 0}, {5, 0, 9}, {25, 0, 0}, {0, -12, 0}};
    std::vector<ClCharacterObj*> characters;
    std::vector<std::unique_ptr<ClAIObj>> ais;
    for (int i = 0; i < scBrains; ++i)
    {
        characters.push_back(QzMakeScriptObject<ClCharacterObj>());
        ais.push_back(std::make_unique<ClAIObj>());
        // Only the AI script objects are bound to script headers, not the characters, so the notes
        // show that both events go to the AI's script.
        auto* script = QzMakeScriptObject<ClAiScriptObj>();
        ClCharacterObj& c = *characters.back();
        c.setPosition(at[i]);
        // The fifth one gets another faction and is still expected to hear the event: distance
        // decides, not faction.
        c.mCharacterStats.mFaction = i == 4 ? 0 : 1;
        c.mpAI = ais.back().get();
        // The links run both ways: character to AI, AI to character and script object, and script
        // object back to its owner.
        ais.back()->mpCharacter = &c;
        ais.back()->mpScriptObj = script;
        script->mpOwner = &c;
        ClScript::initializeObject(header(brains[i]), script);
        // The neighbours are found through their collision volumes, so each character needs one
        // registered under it.
        ClCollisionAttrib* volume = collision.allocateFromPool();
        ASSERT_NE(volume, nullptr);
        volume->setSphere(0.5f);
        volume->mMask = 2;
        collision.addAttribute(volume, &c, false);
    }
    sNotes.clear();
    characters[0]->raiseAlerted();
    characters[0]->processOneShotScriptFlags();
    ASSERT_FALSE(sNotes.empty());
    // The alerted one's own note must come first and stays in place. The order in which neighbours
    // are found is not promised, so the rest is sorted.
    std::sort(sNotes.begin() + 1, sNotes.end());
    // Brain 0 does not hear its own nearby event. Distances 5 and 12 are within reach, while 25 is
    // too far and a height of 9 is outside the cylinder.
    EXPECT_EQ(sNotes, (std::vector<int>{100, 1, 4}));
    // The volumes refer to characters and AIs of this test, so the shared manager is emptied
    // before they go.
    collision.reset();
    collision.removeAll();
}
} // namespace

namespace
{
// Both cases use the same character one after the other, so each has to leave it unpossessed, with
// no held inputs and no partner.
TEST_F(ClCharacterObjTest, PossessionDropsTheNonPermanentInputsAndDispossessingTellsTheScript)
{
    bindGoblin({{"OnDispossessed", 9}, {"OnPoke", 4}});

    struct Case
    {
        const char* mpName;
        bool mPure;
        std::vector<int> mNotes; // after dispossessing
    } const cases[] = {
        {"level character", false, {9}},
        {"cinematic-only", true, {}},
    };
    for (const Case& k : cases)
    {
        // The partner lives for one pass of the loop, which is why the pointer to it is cleared at
        // the end of the pass.
        ClCharacterObj partner;
        mpCharacter->mpLinkedMovePartner = &partner;
        mpCharacter->startPersistentInput(C::eSourceBehaviorScript, scRun);
        mpCharacter->startPersistentInput(C::eSourcePermanent, scJump);
        mpCharacter->mCurVelocity = ClVector3d(1, 2, 3);
        mpCharacter->mTimeInAir = 0.5f;
        mpCharacter->possess(k.mPure);
        EXPECT_TRUE(mpCharacter->isPossessed()) << k.mpName;
        EXPECT_EQ(mpCharacter->isInLinkedMove(), k.mPure) << k.mpName; // a level character's link is aborted
        EXPECT_EQ(entries(), (std::vector<std::vector<int>>{{5, scJump, 0}})) << k.mpName;
        EXPECT_FALSE(mpCharacter->isInputSet(scRun)) << k.mpName;
        EXPECT_EQ(mpCharacter->mCurVelocity.x, 0.0f) << k.mpName;
        EXPECT_EQ(mpCharacter->mTimeInAir, 0.0f) << k.mpName;

        sNotes.clear();
        // The script does handle OnPoke, so the false result comes from the possession. Had it
        // been delivered, a 4 would also stand in the notes compared below.
        EXPECT_FALSE(mpCharacter->sendEventToMe("OnPoke")) << k.mpName; // nothing while possessed
        mpCharacter->dispossess();
        EXPECT_FALSE(mpCharacter->isPossessed()) << k.mpName;
        EXPECT_FALSE(mpCharacter->mbPureRudiCharacter) << k.mpName;
        EXPECT_EQ(sNotes, k.mNotes) << k.mpName;
        // Possession kept the permanent jump entry, which would otherwise still be held when the
        // next case starts.
        mpCharacter->stopAllPersistentInputs();
        mpCharacter->mpLinkedMovePartner = nullptr;
    }
    sNotes.clear();
    EXPECT_TRUE(mpCharacter->sendEventToMe("OnPoke"));
    EXPECT_EQ(sNotes, std::vector<int>{4});
}
} // namespace

namespace
{
TEST_F(ClCharacterObjTest, IdsAreCachedOnceBoundAndLookedUpAgainAfterAReset)
{
    // The fixture's binding is fetched as an asset so that the test can unbind and bind the same
    // table itself.
    const ClAiConstantsAsset* asset =
        dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("inputs")));
    // Each constant looks its name up on first use and remembers the id until the tables are
    // reset.
    ClAiConstantId run{ClAiConstants::eInputs, "INP_RUN"};
    ClAiConstantId die{ClAiConstants::eInputs, "INP_DIE"};

    // Unbound: 0, and not kept.
    ClAiConstants::manualInitialize(ClAiConstants::eInputs, nullptr);
    EXPECT_EQ(run.get(), 0);
    ClAiConstants::manualInitialize(ClAiConstants::eInputs, asset);
    EXPECT_EQ(run.get(), scRun);
    EXPECT_EQ(die.get(), scDie);

    // Kept while the tables stay; unbinding is a reset too.
    const unsigned int generation = ClAiConstants::getIdGeneration();
    EXPECT_EQ(run.get(), scRun);
    EXPECT_EQ(ClAiConstants::getIdGeneration(), generation);
    // The remembered 2 must not survive this, so run reads 0 again.
    ClAiConstants::staticTerminate();
    EXPECT_EQ(run.get(), 0);
    ClAiConstants::manualInitialize(ClAiConstants::eInputs, asset);
    // The names have not changed, so a fresh lookup gives the same 5 as before.
    ClAiConstants::resetIds();
    EXPECT_EQ(die.get(), scDie);
}
} // namespace

namespace
{
// Surface 0 gives material 5, and so do 25, -1, 1000 and INT32_MIN. Surface 2 gives material 0, so
// a 0 is a real result and no sign of failure.
TEST(QzGroundMaterialTest, SurfacesMapToAudioMaterialsAndBadOnesToSurfaceZeros)
{
    const std::vector<std::pair<int, int>> cases = {{0, 5},   {2, 0},  {4, 16}, {15, 12},  {16, 11},
                                                    {24, 27}, {25, 5}, {-1, 5}, {1000, 5}, {INT32_MIN, 5}};
    for (const auto& [surface, material] : cases)
    {
        EXPECT_EQ(QzGetAudioGroundMaterial(surface), material) << surface;
    }
}
} // namespace

namespace
{
// Goblin and boss both handle all six events, yet each number appears once per list, so each event
// goes to one of the two. The steps share one character and build on each other: dying, coming
// back, then being torn down.
TEST_F(ClCharacterObjTest, DyingIsAnnouncedOnceAndDeathEitherResurrectsOrTearsDown)
{
    const int boss = bindGoblin(
        {{"Dying", 1}, {"Death", 2}, {"Resurrected", 3}, {"DestroyInternal", 4}, {"OnDie", 5}, {"ObjectDestroyed", 6}});
    ClScriptObj* creator = QzMakeScriptObject();
    ClScript::initializeObject(header(boss), creator);
    mpCharacter->mpCreator = creator;
    // Kept because teardown clears the character's own pointer, and the header must be checked
    // afterwards.
    ClObjHeader* const self = mpCharacter->mpObjHeader;
    mpCharacter->mCharacterStats.mMaxHP = 9;
    mpCharacter->mCharacterStats.mHP = 5;
    mpCharacter->mbTurnOffCollisionsOnDeath = true;
    mpCharacter->mWorldCollisionEnabled = true;

    sNotes.clear();
    mpCharacter->die();
    // Raised above zero so that the second call's effect shows: it still sets the hit points to 0
    // but sends no event.
    mpCharacter->mCharacterStats.mHP = 2;
    mpCharacter->die(); // a second time in the same life: no second announcement
    EXPECT_EQ(sNotes, (std::vector<int>{1, 5}));
    EXPECT_EQ(mpCharacter->mCharacterStats.mHP, 0);
    EXPECT_TRUE(mpCharacter->mKilledThisFrame);
    EXPECT_FALSE(mpCharacter->mWorldCollisionEnabled);
    EXPECT_TRUE(mpCharacter->mCharacterSeparationNever);

    // Asked to come back: a new life with full hit points.
    sNotes.clear();
    mpCharacter->mbResurrectOnDeath = true;
    mpCharacter->death();
    // No 1 or 5 here, because this life's dying was already announced by die().
    EXPECT_EQ(sNotes, (std::vector<int>{2, 3}));
    // Restored from the maximum, 9, not from the 5 it had before dying.
    EXPECT_EQ(mpCharacter->mCharacterStats.mHP, 9);
    EXPECT_FALSE(mpCharacter->mbDyingMessageSent);
    EXPECT_TRUE(mpCharacter->mWorldCollisionEnabled);

    // Else torn down: announced again for the new life, then told it goes.
    sNotes.clear();
    mpCharacter->mbResurrectOnDeath = false;
    // Called without die() first. The resurrection cleared mbDyingMessageSent, so death() makes
    // the announcement itself before going on.
    mpCharacter->death();
    EXPECT_EQ(sNotes, (std::vector<int>{1, 5, 2, 6, 4}));
    EXPECT_EQ(mpCharacter->mpObjHeader, nullptr);
    // The link is cut from both ends, so the script object no longer leads to the character.
    EXPECT_EQ(self->mpNativeObj.get(), 0u);

    // Run again each frame until freed: nothing more is told or released.
    sNotes.clear();
    mpCharacter->prepForDestroy();
    EXPECT_TRUE(sNotes.empty());
}
} // namespace

namespace
{
TEST_F(ClCharacterObjTest, AControlMapTurnsTheControllersStateIntoInputs)
{
    SignalNodes nodes;
    ClSignalTranslator map(&nodes.mAllocator);
    // The jump input follows the controller value JUMP, which stays true throughout, so only the
    // three conditions in each case decide the result.
    map.addNode(QzMakeSymbol("INP_JUMP"), nodes.mFactory.createBooleanAdapter(0, QzMakeSymbol("JUMP")));
    ClControlState state(0);
    state.updateValue(QzMakeSymbol("JUMP"), true);

    struct Case
    {
        const char* mpName;
        bool mMap;
        bool mPossessed;
        bool mAllowControl;
        bool mJumps;
    } const cases[] = {
        {"mapped", true, false, true, true},
        {"no map", false, false, true, false},
        {"possessed", true, true, true, false},
        {"control withdrawn", true, false, false, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        mpCharacter->mpControlTranslator = k.mMap ? &map : nullptr;
        mpCharacter->mbPossessed = k.mPossessed;
        state.mAllowCharacterControl = k.mAllowControl;
        // Drops what the previous case left, or a jump from the mapped case could pass for one of
        // the next.
        mAI->mpInputs->clearValues();
        // This writes to the buffer only; without the clearInputs after it no case would show a
        // jump.
        mpCharacter->getEngineCharacter()->updateInputs(state);
        mpCharacter->clearInputs(); // the latch takes what the map buffered
        EXPECT_EQ(mpCharacter->isInputSet(scJump), k.mJumps);
    }
    // The map is local to this test, so the character must not keep pointing at it.
    mpCharacter->mbPossessed = false;
    mpCharacter->mpControlTranslator = nullptr;
}
} // namespace

namespace
{
TEST_F(ClCharacterObjTest, TheBodyFadesAfterItsDelayAndJoinsTheDeadList)
{
    ClServiceManager::initialize(4, 0);
    ClCharacterManager::reset();
    mpCharacter->mDeathDelayTime = 0.5f;
    // The delay of 0.5 shifts all times: the fade starts at 0.5, ends at 0.5 + 1.0 = 1.5, and the
    // service lives until 1.5 + 2.0 = 3.5.
    mpCharacter->fadeOut(1.0f, 2.0f);
    // New services wait in a queue until the tick ends, so the lookup below would find nothing
    // before this call.
    ClServiceManager::selfObjTickEnd(); // the add queue drains
    ClService* found = nullptr;
    ASSERT_TRUE(ClServiceManager::hasServiceOfType(mpCharacter, ClFadeService::scType, &found));
    const auto* fade = static_cast<const ClFadeService*>(found);
    EXPECT_TRUE(fade->mDeathFade);
    EXPECT_EQ(fade->mStartFadeTime, 0.5f);
    EXPECT_EQ(fade->mEndFadeTime, 1.5f);
    EXPECT_EQ(fade->mAlphaStart, 1.0f);
    EXPECT_EQ(fade->mAlphaFinal, 0.0f);
    EXPECT_EQ(fade->mLifeSpan, 3.5f);
    EXPECT_EQ(ClCharacterManager::getFirstDeadCharacter(), mpCharacter);

    // With no service memory left the fade is skipped, the rest goes on.
    ClServiceManager::initialize(0, 0);
    // Taken off the list first, so that finding the character there again proves the second
    // fadeOut put it back.
    ClCharacterManager::removeFromDeadList(mpCharacter);
    mpCharacter->fadeOut(1.0f, 2.0f);
    EXPECT_EQ(ClCharacterManager::getFirstDeadCharacter(), mpCharacter);
    // The dead list is static and must not keep this test's character.
    ClCharacterManager::removeFromDeadList(mpCharacter);
}
} // namespace
