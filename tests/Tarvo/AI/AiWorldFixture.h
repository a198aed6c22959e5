/*
 * Sets up characters that can find and target one another without loading a world. The collision
 * and targetable managers are global, so the fixture empties them both before and after a test.
 * character() makes a character, gives it its own targeting and enters it in both managers. Target
 * messages sent to it are noted and then passed on to the normal handling. Teardown cuts the links
 * between characters and managers first and destroys the characters afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/ClTarget.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "support/MachineFixtures.h"

// A character standing in the collision manager's find queries, targetable,
// with its own targeting; it notes the target messages it hears.
class AiCharacter final : public ClCharacterObj
{
public:
    struct Heard
    {
        // Compared by address and never followed by the comparison, so a note can still be
        // compared after its object is gone.
        const ClAttributeObj* mpObj;
        TARGET_MSG_TYPE mType;
        bool operator==(const Heard& o) const { return mpObj == o.mpObj && mType == o.mType; }
    };

    bool handleMessage(const ClMsg* msg) override
    {
        // Noted before the base class acts on it, so messages that the handling itself sets off
        // come later in mHeard.
        if (msg->mType == MSG_TARGET)
        {
            const auto* target = static_cast<const ClMsgTarget*>(msg);
            mHeard.push_back({target->mpObj, target->mType});
        }
        return ClCharacterObj::handleMessage(msg);
    }
    bool isHumanControlled() const override { return mbHuman; }
    bool isPlayable() const override { return mbHuman; }

    // An AI script object whose "OnAiDoAttack" events are counted.
    void giveAiScript()
    {
        // The character owns the AI object through mAI, while mpAI is a plain pointer to it. The
        // script and the objective are members, so nothing here needs freeing, but mpAI must be
        // cleared before the character is destroyed.
        mAI = std::make_unique<ClAIObj>();
        mAI->mpCharacter = this;
        mpAI = mAI.get();
        mScript.mpOwner = this;
        mAI->mpScriptObj = &mScript;
        mAttackObjective.mType = ClObjectiveObj::OBJECTIVE_ATTACK;
        mAI->mpObjective = &mAttackObjective;
    }
    // The count is kept in the AI's objective counter; without giveAiScript() it reads 0.
    int attacksHeard() const { return mAI ? mAI->mObjectiveCounter : 0; }

    std::vector<Heard> mHeard;
    bool mbHuman = false;
    ClTargeting mOwnTargeting;
    std::unique_ptr<ClAIObj> mAI;
    ClAiScriptObj mScript;
    ClObjectiveObj mAttackObjective;
};

// The collision and targetable managers over no world, the target pool and
// the targeting statics fresh, and characters made in place.
class AiWorldTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClMathUtil::resetGenerators();
        mCollision.reset();
        mCollision.removeAll();
        // character() draws its collision volumes from this pool, so it must be filled before the
        // first one is made.
        mCollision.initializePool(40);
        mCollision.initAll();
        ClTargetableManager::smManager.removeAll();
        ClTarget::initializePools();
        ClTargeting::staticReset();
    }
    void TearDown() override
    {
        // These links are cut while all the characters are still alive. Clearing mpAI matters
        // because mAI, a member of the derived class, is destroyed before the base part of the
        // character, which would otherwise be left with a dangling pointer.
        for (auto& c : mCharacters)
        {
            c->mTargetableAttrib.mTargetMeList.clear();
            c->mpAI = nullptr;
        }
        // The managers hold attributes that belong to the characters, so they are emptied before
        // mCharacters is.
        ClTargetableManager::smManager.removeAll();
        mCollision.reset();
        mCollision.removeAll();
        mCharacters.clear();
        ClTargeting::staticReset();
        ClTarget::initializePools();
    }

    // Alive, in the find queries by its faction's class bit, vision range 20
    // all round, targetable by anyone.
    AiCharacter& character(const ClVector3d& at, int faction, float heading = 0.0f)
    {
        // Held by pointer, so the reference returned here stays valid when the vector grows with
        // later characters.
        mCharacters.push_back(std::make_unique<AiCharacter>());
        AiCharacter& c = *mCharacters.back();
        c.setPosition(at);
        c.setHeading(heading);
        c.mCharacterStats.mHP = 10;
        c.mCharacterStats.mFaction = faction;
        c.mCharacterStats.mVisionRange = 20.0f;
        c.mCharacterStats.mVisionCone = 360.0f;
        c.mbIsTargetable = true;
        c.mbTargetableByPlayers = true;
        c.mpTargeting = &c.mOwnTargeting;
        c.mOwnTargeting.initialize(&c);
        c.mTargetableAttrib.mTargetMeList.initialize(&c);
        c.mTargetableAttrib.mFactionID = faction;
        c.mTargetableAttrib.mpTargeting = &c.mOwnTargeting;
        ClTargetableManager::smManager.addAttribute(&c.mTargetableAttrib, &c, false);
        ClCollisionAttrib* volume = mCollision.allocateFromPool();
        // A fatal assertion needs a function returning void, so this one only records the failure
        // and the test below guards the use of the volume.
        EXPECT_NE(volume, nullptr);
        if (volume)
        {
            volume->setSphere(0.5f);
            // Faction 0 gets bit 1, faction 1 gets bit 2 and all others share bit 4, so factions 2
            // and 3 look alike to a query by mask.
            volume->mMask = faction == 0 ? 1u : faction == 1 ? 2u : 4u;
            mCollision.addAttribute(volume, &c, false);
        }
        return c;
    }

    ClCollisionManager& mCollision = ClCollisionManager::smManager;
    std::vector<std::unique_ptr<AiCharacter>> mCharacters;
};
