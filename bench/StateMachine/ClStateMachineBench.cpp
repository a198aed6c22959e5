// The decision step of 100 characters, each with a behavior machine of 16
// states and an action machine of 40, every state with four rules of 10 to 30
// nodes: the machines evaluating the blob's packed nodes in place, against
// the same expressions unpacked into native structs under a plain evaluator.
// The characters stay in their states, so both sides do the same walk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameAssets/ClActionStateAsset.h"
#include "Tarvo/GameAssets/ClBehaviorStateAsset.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "Tarvo/StateMachine/ClActionStateMachineData.h"
#include "Tarvo/StateMachine/ClBehaviorStackMachine.h"
#include "Tarvo/StateMachine/ClBehaviorStackMachineData.h"
#include "Tarvo/StateMachine/ClInputs.h"
#include "support/AiConstantsWriter.h"
#include "support/StateMachineWriter.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

namespace
{
using Node = StateMachineWriter::Node;
constexpr int scCharacters = 100;
constexpr int scBehaviorStates = 16;
constexpr int scActionStates = 40;
constexpr int scRulesPerState = 4;
// Bounds both the inputs that leaves read and the inputs each character gets set, so no leaf reads
// one that was left out.
constexpr unsigned int scInputsUsed = 200;

// A linear congruential generator with a fixed seed: every run builds the same trees, inputs and
// starting states. One instance serves the whole setup, so adding or moving a single draw changes
// everything generated after it.
struct Random
{
    uint32_t mSeed = 12345;
    uint32_t next(uint32_t range)
    {
        mSeed = mSeed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped. The result lies in 0 to range - 1, and range must not be 0.
        return (mSeed >> 8) % range;
    }
};

// A random tree of exactly `size` nodes appended to `nodes`; its root's index.
uint8_t growTree(std::vector<Node>& nodes, int size, Random& random)
{
    // The node's slot is taken before its children are grown, so a parent always has a lower index
    // than its children and the root of a fresh list is node 0. Indices are 8 bits wide; the trees
    // here stop at 30 nodes.
    const uint8_t at = static_cast<uint8_t>(nodes.size());
    nodes.push_back(Node{});
    if (size == 1)
    {
        nodes[at] = Node{2, random.next(scInputsUsed)};
        return at;
    }
    if (size == 2)
    {
        // Two nodes can't form a binary operation, which needs three, so this size becomes a
        // one-child node. The slot is written by index after the recursion because push_back may
        // have moved the vector's storage.
        const uint8_t child = growTree(nodes, 1, random);
        nodes[at] = Node{7, 0, child, 0, random.next(2) == 0, false};
        return at;
    }
    // Leaves at least one node for each side. For size 10 the draw is 0 to 7, so left is 1 to 8
    // and right, 9 - left, is 8 to 1. With left at 3 the left child sits at at + 1 and the right
    // one at at + 4.
    const int left = 1 + static_cast<int>(random.next(static_cast<uint32_t>(size - 2)));
    const uint8_t a = growTree(nodes, left, random);
    const uint8_t b = growTree(nodes, size - 1 - left, random);
    // The opcode is 3, 4 or 5, and each child gets its own coin toss for being negated.
    nodes[at] = Node{3 + random.next(3), 0, a, b, random.next(2) == 0, random.next(2) == 0};
    return at;
}

// The plain form: one struct per node with pointers to its children.
struct NativeNode
{
    unsigned int mOp;
    unsigned int mValue;
    // Each flag negates the result of one child before the operation, not the result of this node.
    bool mNot1, mNot2;
    // Both point into the vector that holds this node. On a leaf they carry no meaning, and the
    // evaluator doesn't follow them.
    const NativeNode* mpA;
    const NativeNode* mpB;
};

bool evaluateNative(const NativeNode* n, const bool* inputs)
{
    switch (n->mOp)
    {
    case 1:
        return true;
    case 2:
        return inputs[n->mValue];
    case 3:
    case 4:
    case 5:
    {
        // Comparing with the flag negates when it is set: true != true gives false, true != false
        // stays true. Both children are evaluated before the operator is applied, so a false left
        // side of an "and" doesn't save the walk of the right side.
        const bool a = evaluateNative(n->mpA, inputs) != n->mNot1;
        const bool b = evaluateNative(n->mpB, inputs) != n->mNot2;
        // 3 is and, 4 is or, 5 is exclusive or.
        return n->mOp == 3 ? a && b : (n->mOp == 4 ? a || b : a != b);
    }
    case 7:
        // One child only; mpB and mNot2 are not read.
        return evaluateNative(n->mpA, inputs) != n->mNot1;
    default:
        return false;
    }
}

struct NativeRule
{
    const NativeNode* mpRoot;
    int mTarget;
};

struct NativeMachine
{
    // The rules and the nodes' child pointers aim into these inner buffers, so none may grow once
    // filled. A copied machine would still point into the nodes of the original.
    std::vector<std::vector<NativeNode>> maNodes; // per rule
    std::vector<std::vector<NativeRule>> maStates;

    // The target of the state's first true rule, or -1.
    int decide(int state, const bool* inputs) const
    {
        // Rules are tried in the order they were added and the first true one ends the search, so
        // that order is part of the result. The state must be a valid index, as nothing checks it.
        for (const NativeRule& rule : maStates[size_t(state)])
        {
            if (evaluateNative(rule.mpRoot, inputs))
            {
                return rule.mTarget;
            }
        }
        // agree() uses the same -1 for a machine that has chosen no next state, so the two results
        // compare directly.
        return -1;
    }
};

// Both forms of one machine's rules.
StateMachineWriter buildMachine(int numStates, int type, int branchType, Random& random, NativeMachine& native)
{
    StateMachineWriter writer;
    // One inner vector per rule: 64 for the behavior machine, 160 for the action machine.
    native.maNodes.reserve(size_t(numStates * scRulesPerState));
    for (int s = 0; s < numStates; ++s)
    {
        std::vector<int> rules;
        native.maStates.emplace_back();
        for (int r = 0; r < scRulesPerState; ++r)
        {
            std::vector<Node> nodes;
            // next(21) gives 0 to 20, so a tree has 10 to 30 nodes.
            growTree(nodes, 10 + static_cast<int>(random.next(21)), random);
            // Any state can be drawn, the rule's own state included.
            const int target = static_cast<int>(random.next(static_cast<uint32_t>(numStates)));
            rules.push_back(writer.addRule("r", {{target}}, nodes, 0, branchType));
            // Sized in full before it is filled: children come after their parent, so the loop
            // takes the addresses of elements it has yet to write, and those must not move.
            std::vector<NativeNode>& plain = native.maNodes.emplace_back(nodes.size());
            for (size_t i = 0; i < nodes.size(); ++i)
            {
                plain[i] = {nodes[i].mOpcode, nodes[i].mValue,          nodes[i].mNot1,
                            nodes[i].mNot2,   &plain[nodes[i].mChild1], &plain[nodes[i].mChild2]};
            }
            // growTree puts the root first, so node 0 is where evaluation starts.
            native.maStates.back().push_back({&plain[0], target});
        }
        writer.addState("S" + std::to_string(s), type, rules);
    }
    return writer;
}

struct Character
{
    ClInputs* mpInputs;
    ClBehaviorStackMachine* mpBehaviors;
    ClActionStateMachine* mpActions;
    // The two indices tell the native side which rules to walk. They stay right only while the
    // library machines remain in the states they were reset to.
    int mBehaviorState;
    int mActionState;
};

// Builds both machines in both forms, loads the packed form through a wad, and sets up the
// characters. agree() then has to pass before either side may be timed.
class DecisionBench
{
public:
    DecisionBench()
    {
        QzBenchOSInit();
        ClMemory::initialize();
        ClMemoryArena1::initialize();
        mDisc.startFileLayer();
        const AiConstantsWriter constants = AiConstantsWriter::full();
        using C = ClAiConstants;
        Random random;
        const StateMachineWriter behaviors = buildMachine(
            scBehaviorStates, constants.id(C::eBehaviorTypes, "BEHAVIOR_LOITER"), 1, random, mNativeBehaviors);
        const StateMachineWriter actions =
            buildMachine(scActionStates, constants.id(C::eActionTypes, "ACTION_NONE"), 0, random, mNativeActions);
        WadWriter wad;
        AssetMapWriter map;
        // The constants travel in the same wad as the machines whose type ids were taken from
        // them, so the blobs and the loaded tables agree. This is also why the staticInitialize
        // calls come after the load.
        constants.addTo(wad, map);
        wad.add("Smt", "BehaviorStateMachine", behaviors.write(), 32);
        wad.add("Loiter", "ActionStateMachine", actions.write(), 32);
        map.addCollection("Bench", "Character", {{"ai_smt", "Smt"}, {"BEHAVIOR_LOITER", "Loiter"}});
        mDisc.addFile("ww/Wads/Bench.wad", wad.add("BenchMap", "AssetMap", map.write()).writeInline());
        QzAssetRepository::setLocales("ww");
        mbReady = QzBenchLoadWad("Bench");
        ClAiConstants::staticInitialize();
        ClActionStateMachineData::staticInitialize();
        ClBehaviorStackMachineData::staticInitialize();
        const ClAssetCollection* bench = QzAssetRepository::getAssetCollection("Bench");
        auto* behaviorAsset = bench ? bench->getAsset<ClBehaviorStateAsset>("ai_smt") : nullptr;
        auto* actionAsset = bench ? bench->getAsset<ClActionStateAsset>("BEHAVIOR_LOITER") : nullptr;
        // Evaluated left to right, so getData is reached only on assets that were found. On
        // failure the loop below makes no characters and never touches the assets.
        mbReady = mbReady && behaviorAsset && actionAsset && behaviorAsset->getData() && actionAsset->getData();
        for (int i = 0; mbReady && i < scCharacters; ++i)
        {
            Character c{};
            c.mpInputs = new (ClMemory::allocate(sizeof(ClInputs), 16)) ClInputs();
            for (unsigned int id = 0; id < scInputsUsed; ++id)
            {
                // Each input is true with a chance of one in four, about 50 of the 200.
                c.mpInputs->setInput(id, random.next(4) == 0);
            }
            c.mpBehaviors = new (ClMemory::allocate(sizeof(ClBehaviorStackMachine), 16)) ClBehaviorStackMachine();
            c.mpActions = new (ClMemory::allocate(sizeof(ClActionStateMachine), 16)) ClActionStateMachine();
            // All characters share the two data blobs but have machines and inputs of their own.
            // Each machine gets its data, then its inputs, then its starting state, and only then
            // is that state entered.
            c.mpBehaviors->setup(behaviorAsset->getData(), &ClBehaviorStackMachineData::behaviorInstanceAllocator);
            c.mpActions->setup(actionAsset->getData(), &ClActionStateMachineData::actionInstanceAllocator);
            c.mpBehaviors->mpInputs = c.mpInputs;
            c.mpActions->mpInputs = c.mpInputs;
            c.mBehaviorState = static_cast<int>(random.next(scBehaviorStates));
            c.mActionState = static_cast<int>(random.next(scActionStates));
            // reset takes a state's name, so the drawn index is looked up first; the index itself
            // is kept for the native side.
            c.mpBehaviors->reset(behaviorAsset->getData()->getState(c.mBehaviorState)->getName());
            c.mpActions->reset(actionAsset->getData()->getState(c.mActionState)->getName());
            c.mpBehaviors->handleStateEnter();
            c.mpActions->handleStateEnter();
            maCharacters.push_back(c);
        }
        mbReady = mbReady && agree();
    }

    // Both sides choose the same targets.
    bool agree()
    {
        for (Character& c : maCharacters)
        {
            for (ClStateMachine* m :
                 {static_cast<ClStateMachine*>(c.mpBehaviors), static_cast<ClStateMachine*>(c.mpActions)})
            {
                m->evaluate();
                const int chosen = m->mpNextState ? m->mpNextState->mStateIndex.get() : -1;
                // Dropping the choice keeps the machine in its state, so the timed runs walk the
                // same rules that were compared here.
                m->mpNextState = nullptr;
                const bool behavior = m == c.mpBehaviors;
                const int expected = behavior ? mNativeBehaviors.decide(c.mBehaviorState, c.mpInputs->mpInputList)
                                              : mNativeActions.decide(c.mActionState, c.mpInputs->mpInputList);
                if (chosen != expected)
                {
                    std::fprintf(stderr, "character %d %s: %d against %d\n", int(&c - maCharacters.data()),
                                 behavior ? "behavior" : "action", chosen, expected);
                    // One difference is enough: mbReady turns false and both benchmarks skip, as
                    // their times would describe different work.
                    return false;
                }
            }
        }
        return true;
    }

    // Each character's decision, kept in its states.
    void decide()
    {
        for (Character& c : maCharacters)
        {
            c.mpBehaviors->evaluate();
            // Without this the chosen state would stay pending, and the two sides could stop
            // matching.
            c.mpBehaviors->mpNextState = nullptr;
            benchmark::DoNotOptimize(c.mpActions->evaluate());
            c.mpActions->mpNextState = nullptr;
        }
    }

    // Uses the same characters, states and input arrays as decide(). The results go to
    // DoNotOptimize because nothing else uses them and the calls could otherwise be removed.
    void decideNative()
    {
        for (const Character& c : maCharacters)
        {
            benchmark::DoNotOptimize(mNativeBehaviors.decide(c.mBehaviorState, c.mpInputs->mpInputList));
            benchmark::DoNotOptimize(mNativeActions.decide(c.mActionState, c.mpInputs->mpInputList));
        }
    }

    bool mbReady = false;

private:
    TestDisc mDisc{std::filesystem::temp_directory_path().string()};
    NativeMachine mNativeBehaviors;
    NativeMachine mNativeActions;
    std::vector<Character> maCharacters;
};

DecisionBench& bench()
{
    // Never torn down: later benchmarks clear console memory under it, and an
    // unload at exit would walk a wad that is no longer there.
    static DecisionBench& sBench = *new DecisionBench;
    return sBench;
}

// One iteration is 200 decisions, two machines for each of 100 characters, and the time shown is
// for that whole step.
void BM_DecisionStep100Characters(benchmark::State& state)
{
    if (!bench().mbReady)
    {
        state.SkipWithError("the blobs did not load");
        return;
    }
    for (auto _ : state)
    {
        bench().decide();
    }
}
BENCHMARK(BM_DecisionStep100Characters);

void BM_DecisionStep100CharactersNative(benchmark::State& state)
{
    if (!bench().mbReady)
    {
        state.SkipWithError("the blobs did not load");
        return;
    }
    for (auto _ : state)
    {
        bench().decideNative();
    }
}
BENCHMARK(BM_DecisionStep100CharactersNative);
} // namespace
