// State-machine blobs: the input is one kind byte (odd: a behavior blob) and
// the blob, loaded as the one asset "asset" of an inline wad; every state, its
// rules, targets and expression nodes are then walked and its aux data read
// item by item. Then the machine of the blob's kind runs it for a character for
// 64 frames beside the other machine without states, the inputs of each frame
// drawn by a generator seeded from the input.
#include <algorithm>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "Tarvo/StateMachine/ClActionStateMachineData.h"
#include "Tarvo/StateMachine/ClBehaviorStackMachine.h"
#include "Tarvo/StateMachine/ClBehaviorStackMachineData.h"
#include "Tarvo/StateMachine/ClInputs.h"
#include "support/AiConstantsWriter.h"
#include "Tarvo/GameAssets/ClActionStateAsset.h"
#include "Tarvo/GameAssets/ClBehaviorStateAsset.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/StateMachineWriter.h"
#include "support/WadWriter.h"

namespace
{
// Visits the nodes a machine's evaluation would reach (the loader has made
// each expression a tree inside the blob).
unsigned int walkExpression(const ClBoolExpData* nodes, unsigned int index, unsigned int depth)
{
    const ClBoolExpData& node = nodes[index];
    unsigned int sum = node.getValue() + node.getType() + depth;
    const unsigned int opcode = node.getOpcode();
    if (opcode >= ClBoolExpData::OP_AND && opcode != ClBoolExpData::OP_FALSE_TOO)
    {
        sum += walkExpression(nodes, node.mBoolExp1Index, depth + 1);
        if (opcode != ClBoolExpData::OP_SINGLE)
        {
            sum += walkExpression(nodes, node.mBoolExp2Index, depth + 1);
        }
    }
    return sum;
}

void walk(const ClStateMachineData& data)
{
    volatile unsigned int sum = 0;
    for (int s = 0; s < data.mNumStates; ++s)
    {
        const ClStateData* state = data.getState(s);
        sum = sum + static_cast<unsigned char>(state->mpName.get()[0]);
        for (int r = 0; r < state->mNumRules.get(); ++r)
        {
            const ClRuleData* rule = state->mappRules.get()[r].get();
            sum = sum + static_cast<unsigned char>(rule->mpExpressionString.get()[0]);
            sum = sum + walkExpression(rule->getExpression(), rule->mExpressionStartIndex.get(), 0);
            for (int t = 0; t < rule->mNumToStates.get(); ++t)
            {
                if (const ClStateData* target = rule->mpToStates.get()[t].mpState.get())
                {
                    sum = sum + target->mStateIndex.get();
                }
            }
        }
        unsigned char* aux = state->mpAuxData.get();
        int left = static_cast<int>(state->mAuxDataLen.get());
        char text[32];
        for (int item = 0; left > 0 && item < 64; ++item)
        {
            int integer = 0;
            if (item % 3 == 2 && !ClStateData::eatString(&aux, &left, text, sizeof(text)) &&
                !ClStateData::eatInteger(&aux, &left, &integer))
            {
                break;
            }
            float real = 0.0f;
            if (item % 3 != 2 && !ClStateData::eatFloat(&aux, &left, &real))
            {
                break;
            }
            sum = sum + integer;
        }
    }
}

// The constants with every name the code uses, in a wad of their own.
void bindConstants()
{
    WadWriter wad;
    AssetMapWriter map;
    AiConstantsWriter::full().addTo(wad, map);
    QzFuzz::writeDiscFile("ww/Wads/FuzzAi.wad", wad.add("FuzzAiMap", "AssetMap", map.write()).writeInline());
    QzAssetRepository::loadWad("FuzzAi");
    ClAiConstants::staticInitialize();
    ClActionStateMachineData::staticInitialize();
    ClBehaviorStackMachineData::staticInitialize();
}

void unbindConstants()
{
    ClBehaviorStackMachineData::staticTerminate();
    ClActionStateMachineData::staticTerminate();
    ClAiConstants::staticTerminate();
    QzAssetRepository::unloadWad("FuzzAi");
}

// 64 frames of both machines, as a character's frame runs them.
void runMachines(ClStateMachineData* data, bool behavior, uint32_t seed)
{
    void* block = ClMemory::allocate(sizeof(ClCharacterObj), alignof(ClCharacterObj));
    if (!block)
    {
        return;
    }
    auto* character = new (block) ClCharacterObj();
    ClInputs inputs;
    ClActionStateMachine actions;
    ClBehaviorStackMachine behaviors;
    for (ClStateMachine* m : {static_cast<ClStateMachine*>(&actions), static_cast<ClStateMachine*>(&behaviors)})
    {
        m->mpInputs = &inputs;
        m->mpCharacterObj = character;
    }
    // Each machine makes the records its own codes expect, so the blob runs in
    // the machine of its kind, as a character's are; the other has no states.
    ClStateMachineData* actionData = behavior ? nullptr : data;
    ClStateMachineData* behaviorData = behavior ? data : nullptr;
    if (!actions.setup(actionData, &ClActionStateMachineData::actionInstanceAllocator) ||
        !behaviors.setup(behaviorData, &ClBehaviorStackMachineData::behaviorInstanceAllocator))
    {
        return;
    }
    character->mpCurActionStateMachine = &actions;
    ClMathUtil::resetGenerators();
    for (int frame = 0; frame < 64; ++frame)
    {
        inputs.clearInputs(nullptr);
        for (unsigned int id = 0; id < inputs.getNumInputs(); ++id)
        {
            seed = seed * 1664525u + 1013904223u;
            inputs.setInput(id, (seed >> 28) == 0);
        }
        behaviors.handleStateEnter();
        actions.handleStateEnter();
        actions.tick(1.0f / 30.0f);
        behaviors.tick(1.0f / 30.0f);
        behaviors.evaluate();
        actions.evaluate();
    }
}

void run(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return;
    }
    const bool behavior = data[0] & 1;
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad", QzFuzzWadAround(behavior ? "BehaviorStateMachine" : "ActionStateMachine",
                                                              std::vector<uint8_t>(data + 1, data + size)));
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        InAsset* asset = QzAssetRepository::getAsset(QzMakeSymbol("asset"));
        ClStateMachineData* machine = nullptr;
        if (auto* a = dynamic_cast<ClActionStateAsset*>(asset))
        {
            machine = a->getData();
        }
        else if (auto* b = dynamic_cast<ClBehaviorStateAsset*>(asset))
        {
            machine = b->getData();
        }
        if (machine)
        {
            walk(*machine);
            uint32_t seed = 2166136261u;
            for (size_t i = 0; i < size; ++i)
            {
                seed = (seed ^ data[i]) * 16777619u;
            }
            bindConstants();
            runMachines(machine, behavior, seed);
            unbindConstants();
        }
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<uint8_t> seed(uint8_t kind, const std::vector<uint8_t>& blob)
{
    std::vector<uint8_t> out(blob.size() + 1);
    out[0] = kind;
    std::copy(blob.begin(), blob.end(), out.begin() + 1);
    return out;
}

std::vector<std::vector<uint8_t>> seeds()
{
    StateMachineWriter empty;
    StateMachineWriter deep;
    // A chain of single-child nodes down to an input test.
    std::vector<StateMachineWriter::Node> chain;
    for (uint8_t i = 0; i < 20; ++i)
    {
        chain.push_back({7, 0, static_cast<uint8_t>(i + 1), 0, i % 2 == 0, false});
    }
    chain.push_back({2, 9});
    deep.addState("Only", 0, {deep.addRule("deep", {{0, 1.0f}, {-1, 0.5f, 2}}, chain)},
                  StateMachineWriter::Aux().text("a longer text item").integer(3));
    // Behaviors that replace, push and return through a decision state.
    const AiConstantsWriter names = AiConstantsWriter::full();
    using C = ClAiConstants;
    const int loiter = names.id(C::eBehaviorTypes, "BEHAVIOR_LOITER");
    const int decision = names.id(C::eBehaviorTypes, "BEHAVIOR_DECISION");
    StateMachineWriter stack;
    auto on = [&](const char* input)
    { return StateMachineWriter::on(static_cast<unsigned int>(names.id(C::eInputs, input))); };
    stack.addState("Loiter", loiter,
                   {stack.addRule("push", {{1, 1.0f}, {2, 2.0f}}, on("INP_JUMP"), 0, 1),
                    stack.addRule("decide", {{3}}, on("INP_RUN"), 0, 0)},
                   {}, 0.0f, 1.0f);
    stack.addState("Combat", names.id(C::eBehaviorTypes, "BEHAVIOR_COMBAT"),
                   {stack.addRule("return", {}, on("INP_RETURN"), 0, 2)});
    stack.addState("ATTACK_SUCCESS", loiter, {stack.addRule("back", {{0}}, on("INP_BLOCK"), 0, 0)});
    stack.addState("Decide", decision, {stack.addRule("either", {{0}, {1}}, on("INP_EVADE"))});
    return {seed(0, StateMachineWriter::sample().write()),
            seed(1, StateMachineWriter::sample().write()),
            seed(0, empty.write()),
            seed(1, deep.write()),
            seed(1, stack.write()),
            seed(0, stack.write())};
}
} // namespace

TARVO_FUZZ_TARGET(StateMachine, QzFuzzStartAssets, run, seeds)
