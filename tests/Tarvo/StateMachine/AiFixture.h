#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMath/ClMathUtil.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/GameAssets/ClActionStateAsset.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "Tarvo/StateMachine/ClActionStateMachineData.h"
#include "Tarvo/StateMachine/ClBehaviorStackMachineData.h"
#include "support/StateMachineWriter.h"
#include "support/TestDisc.h"

// A character that records the messages its machines send it, until the
// character core drives its own frame.
class TestCharacter final : public ClCharacterObj
{
public:
    struct Message
    {
        int mType;
        int mSize;
        std::string mName; // the state's name for entry and exit messages
    };

    bool handleMessage(const ClMsg* msg) override
    {
        std::string name;
        if (msg->mType == MSG_ON_ENTER_ACTION)
        {
            name = static_cast<const ClMsgOnEnterAction*>(msg)->mpStateName;
        }
        else if (msg->mType == MSG_ON_EXIT_ACTION)
        {
            name = static_cast<const ClMsgOnExitAction*>(msg)->mpStateName;
        }
        else if (msg->getName())
        {
            name = msg->getName();
        }
        if (mpMessages)
        {
            mpMessages->push_back({msg->mType, msg->mSize, name});
        }
        return ClCharacterObj::handleMessage(msg);
    }

    // The names of the messages of one type, in order; cleared after.
    std::vector<std::string> take(int type)
    {
        std::vector<std::string> names;
        for (const Message& m : *mpMessages)
        {
            if (m.mType == type)
            {
                names.push_back(m.mName);
            }
        }
        mpMessages->clear();
        return names;
    }

    // The test's own list: the character lives in the level memory and is never destroyed.
    std::vector<Message>* mpMessages = nullptr;
};

// The AI constants with every name the code uses, the registries, and a
// character collection "Goblin" whose "ai_smt" and action blobs the tests
// write; characters made here get their AI controller over them.
class AiTest : public ScriptTest
{
protected:
    using Writer = StateMachineWriter;
    using C = ClAiConstants;

    void SetUp() override
    {
        ScriptTest::SetUp();
        ASSERT_TRUE(mDisc.startFileLayer());
        ClMathUtil::resetGenerators();
        QzSRand(1);
    }

    void TearDown() override
    {
        ClBehaviorStackMachineData::staticTerminate();
        ClActionStateMachineData::staticTerminate();
        mTables.unload();
        TestDisc::stopFileLayer();
        ScriptTest::TearDown();
    }

    // Binds the constants and registries; the behavior blob becomes the
    // collection's "ai_smt", each action blob its behavior type's item.
    void load(const Writer& behaviors, const std::map<std::string, Writer>& actions = {})
    {
        WadWriter wad;
        AssetMapWriter map;
        AssetMapWriter::Items items = {{"ai_smt", "GoblinSmt"}};
        wad.add("GoblinSmt", "BehaviorStateMachine", behaviors.write(), 32);
        for (const auto& [type, writer] : actions)
        {
            wad.add("Goblin" + type, "ActionStateMachine", writer.write(), 32);
            items.push_back({type, "Goblin" + type});
        }
        map.addCollection("Goblin", "Character", items);
        mTables.load(mConstants, mDisc, wad, map);
        ClActionStateMachineData::staticInitialize();
        ClBehaviorStackMachineData::staticInitialize();
    }

    // The relocated action blob of a behavior type's item.
    static ClActionStateMachineData* actionData(const char* type)
    {
        const ClAssetCollection* goblin = QzAssetRepository::getAssetCollection("Goblin");
        ClActionStateAsset* asset = goblin ? goblin->getAsset<ClActionStateAsset>(type) : nullptr;
        return asset ? asset->getData() : nullptr;
    }

    int inp(const char* name) const { return mConstants.id(C::eInputs, name); }
    unsigned int uinp(const char* name) const { return static_cast<unsigned int>(inp(name)); }
    int act(const char* name) const { return mConstants.id(C::eActionTypes, name); }
    int beh(const char* name) const { return mConstants.id(C::eBehaviorTypes, name); }

    TestCharacter* makeCharacter(const char* collection = "Goblin")
    {
        TestCharacter* c = QzMakeScriptObject<TestCharacter>();
        c->mpObjName = const_cast<char*>("goblin");
        c->mCollectionName = QzMakeSymbol(collection);
        c->mpMessages = &mMessages;
        c->mpAI = new (ClMemory::allocate(sizeof(ClAIObj), alignof(ClAIObj))) ClAIObj(c);
        return c;
    }

    // One frame as the character runs it: latch, persistent inputs, the
    // pending behavior and action entered; `during` sets inputs; the action
    // ticks; the AI and the action machine decide.
    void frame(TestCharacter* c, float dt = 1.0f / 30.0f, const std::function<void()>& during = {})
    {
        c->clearInputs();
        c->setPersistentInputs();
        c->updatePersistentInputs(dt);
        c->mpAI->frameInit(dt);
        if (c->mpCurActionStateMachine)
        {
            c->mpCurActionStateMachine->handleStateEnter();
        }
        if (during)
        {
            during();
        }
        if (c->mpCurActionStateMachine)
        {
            c->mpCurActionStateMachine->tick(dt);
        }
        c->mpAI->tick(dt);
        if (c->mpCurActionStateMachine)
        {
            c->mpCurActionStateMachine->evaluate();
        }
    }

    const char* curBehavior(const TestCharacter* c) const
    {
        const ClStateData* s = c->mpAI->mBehaviorStackMachine.mpCurState;
        return s ? s->getName() : "";
    }
    const char* curAction(const TestCharacter* c) const
    {
        const ClActionStateMachine* m = c->mpCurActionStateMachine;
        return m && m->mpCurState ? m->mpCurState->getName() : "";
    }
    std::vector<std::string> stack(const TestCharacter* c) const
    {
        std::vector<std::string> names;
        const ClBehaviorStackMachine& m = c->mpAI->mBehaviorStackMachine;
        for (int i = 0; i < m.mCurStackSize; ++i)
        {
            names.push_back(m.mapStateStack[i]->getName());
        }
        return names;
    }

    std::vector<TestCharacter::Message> mMessages;
    AiConstantsWriter mConstants = AiConstantsWriter::full();
    AiConstantsOnDisc mTables;
    TestDisc mDisc{testing::TempDir()};
};
