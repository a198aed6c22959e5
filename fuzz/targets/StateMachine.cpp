// State-machine blobs: the input is one kind byte (odd: a behavior blob) and
// the blob, loaded as the one asset "asset" of an inline wad; every state, its
// rules, targets and expression nodes are then walked and its aux data read
// item by item.
#include <algorithm>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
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

void run(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return;
    }
    const bool behavior = data[0] & 1;
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad",
                          QzFuzzWadAround(behavior ? "BehaviorStateMachine" : "ActionStateMachine", std::vector<uint8_t>(data + 1, data + size)));
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        InAsset* asset = QzAssetRepository::getAsset(QzMakeSymbol("asset"));
        const ClStateMachineData* machine = nullptr;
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
    return {seed(0, StateMachineWriter::sample().write()), seed(1, StateMachineWriter::sample().write()),
            seed(0, empty.write()), seed(1, deep.write())};
}
} // namespace

TARVO_FUZZ_TARGET(StateMachine, QzFuzzStartAssets, run, seeds)
