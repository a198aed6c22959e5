/*
 * Checks a state machine blob and turns it, in place, from offsets and indices into addresses,
 * then reads aux items and evaluates rule expressions from it. fixup first has checkBlob walk the
 * string, rule and state tables and everything they name, without changing a byte, and only then
 * rewrites the fields. The rewriting adds the base address to each field, so it must happen once
 * per field; ClImageSpans gathers the byte ranges to prove that records do not overlap. The
 * evaluator has no bounds checks for nodes and leans on checkExpression having accepted the tree.
 */
#include "Tarvo/StateMachine/ClStateMachineData.h"

#include <cstring>

#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMath/QzString.h"
#include "Tarvo/StateMachine/ClInputs.h"

namespace
{
// Where the three offset tables start and how many entries each holds.
struct ClBlobTables
{
    uint32_t mStrings = 0;
    uint32_t mNumStrings = 0;
    uint32_t mRules = 0;
    uint32_t mNumRules = 0;
    uint32_t mStates = 0;
    uint32_t mNumStates = 0;
};

// A signed count at `at` and its array of offsets right behind it.
bool readTable(const ClImageView& image, uint32_t at, const char* what, uint32_t& table, uint32_t& count)
{
    const QzBE<int32_t>* word = image.at<QzBE<int32_t>>(at);
    if (!word)
    {
        return image.fail("the %s count at 0x%x lies outside the %u bytes", what, at, image.size());
    }
    // The sign is tested before the cast, as a negative count would turn into a huge unsigned one.
    if (word->get() < 0 || !image.containsArray(at + 4, static_cast<uint32_t>(word->get()), 4))
    {
        return image.fail("%d %s at 0x%x do not fit in %u bytes", word->get(), what, at, image.size());
    }
    // With a count of 3 at 0x8 the table starts at 0xc and ends at 0x18, where the area behind it
    // begins.
    table = at + 4;
    count = static_cast<uint32_t>(word->get());
    return true;
}

// The area behind a table: a length word and that many bytes.
bool skipArea(const ClImageView& image, uint32_t& at, const char* what)
{
    const QzBE<uint32_t>* length = image.at<QzBE<uint32_t>>(at);
    if (!length || !image.contains(at + 4, length->get()))
    {
        return image.fail("the %s area at 0x%x does not fit in %u bytes", what, at, image.size());
    }
    // Steps over the length word and the bytes: from 0x18 with a length of 0x20, the next table's
    // count lies at 0x3c.
    at += 4 + length->get();
    return true;
}

uint32_t offsetAt(const ClImageView& image, uint32_t table, uint32_t index)
{
    // Does not test the pointer it gets, so the index must lie in a table whose extent was already
    // checked.
    return image.at<QzBE<uint32_t>>(table + 4 * index)->get();
}

bool checkIndex(const ClImageView& image, int32_t index, uint32_t count, const char* what, uint32_t at)
{
    if (index < 0 || static_cast<uint32_t>(index) >= count)
    {
        return image.fail("%s index %d at 0x%x is not one of %u", what, index, at, count);
    }
    return true;
}

// The expression must be a tree inside the blob: each node reached once, so
// an evaluation visits at most the 256 nodes its byte indices can name.
bool checkExpression(const ClImageView& image, uint32_t rule, const ClRuleData& head, ClImageSpans& spans)
{
    // The nodes follow the rule's header directly, four bytes each, and no count of them is
    // stored; the extent has to be found by walking.
    const uint32_t nodes = rule + sizeof(ClRuleData);
    const int32_t start = head.mExpressionStartIndex.get();
    if (start < 0 || start >= static_cast<int32_t>(ClRuleData::scMaxNodes))
    {
        return image.fail("the expression of the rule at 0x%x starts at node %d", rule, start);
    }
    // Rejects loops as well as shared nodes. A loop would make the recursive evaluation run
    // without end.
    bool visited[ClRuleData::scMaxNodes] = {};
    uint8_t pending[ClRuleData::scMaxNodes];
    uint32_t numPending = 0;
    uint32_t last = 0;
    // An explicit stack takes the place of recursion, so a bad blob cannot use up the call stack
    // during the check.
    pending[numPending++] = static_cast<uint8_t>(start);
    while (numPending > 0)
    {
        const uint32_t index = pending[--numPending];
        if (visited[index])
        {
            return image.fail("node %u of the rule at 0x%x is reached twice", index, rule);
        }
        visited[index] = true;
        const ClBoolExpData* node = image.at<ClBoolExpData>(nodes + 4 * index);
        if (!node)
        {
            return image.fail("node %u of the rule at 0x%x lies outside the %u bytes", index, rule, image.size());
        }
        last = index > last ? index : last;
        const unsigned int opcode = node->getOpcode();
        // These opcodes have no children, so their index bytes are ignored whatever they hold.
        if (opcode < ClBoolExpData::OP_AND || opcode == ClBoolExpData::OP_FALSE_TOO)
        {
            continue;
        }
        // A tree of at most 256 nodes never has more pending than that.
        if (numPending + 2 > ClRuleData::scMaxNodes)
        {
            return image.fail("the expression of the rule at 0x%x has too many nodes", rule);
        }
        // OP_SINGLE uses the first child alone; following its second index could reject a valid
        // rule.
        if (opcode != ClBoolExpData::OP_SINGLE)
        {
            pending[numPending++] = node->mBoolExp2Index;
        }
        pending[numPending++] = node->mBoolExp1Index;
    }
    // Covers node 0 up to the highest one reached. If nodes 0, 1 and 4 are used, the span is 20
    // bytes and takes in the unused nodes 2 and 3.
    return spans.addRead(nodes, nodes + 4 * (last + 1));
}

bool checkRule(const ClImageView& image, const ClBlobTables& tables, uint32_t index, ClImageSpans& spans)
{
    const uint32_t at = offsetAt(image, tables.mRules, index);
    const ClRuleData* rule = image.at<ClRuleData>(at);
    if (!rule)
    {
        return image.fail("rule %u at 0x%x lies outside the %u bytes", index, at, image.size());
    }
    const int32_t numTargets = rule->mNumToStates.get();
    // Until fixup has rewritten it, raw() yields an offset from the start of the blob, not an
    // address.
    const uint32_t targets = rule->mpToStates.raw();
    if (numTargets < 0 || !image.containsArray(targets, static_cast<uint32_t>(numTargets), sizeof(ClToState)))
    {
        return image.fail("%d targets of rule %u at 0x%x do not fit", numTargets, index, targets);
    }
    for (int32_t t = 0; t < numTargets; ++t)
    {
        const uint32_t entry = targets + t * sizeof(ClToState);
        const int32_t state = static_cast<int32_t>(image.at<ClToState>(entry)->mpState.raw());
        // An index of -1 is allowed and stands for a target without a state; fixup turns it into a
        // null address.
        if (state != -1 && !checkIndex(image, state, tables.mNumStates, "target state", entry))
        {
            return false;
        }
    }
    if (!checkIndex(image, static_cast<int32_t>(rule->mpExpressionString.raw()), tables.mNumStrings,
                    "expression string", at + 16))
    {
        return false;
    }
    // The header and the targets are claimed as written because fixup changes fields in both,
    // while the nodes are claimed as read.
    return checkExpression(image, at, *rule, spans) && spans.addWritten(at, at + sizeof(ClRuleData)) &&
           spans.addWritten(targets, targets + numTargets * sizeof(ClToState));
}

bool checkState(const ClImageView& image, const ClBlobTables& tables, uint32_t index, ClImageSpans& spans)
{
    const uint32_t at = offsetAt(image, tables.mStates, index);
    const ClStateData* state = image.at<ClStateData>(at);
    if (!state)
    {
        return image.fail("state %u at 0x%x lies outside the %u bytes", index, at, image.size());
    }
    // The machines index their per-state arrays with it.
    if (state->mStateIndex.get() != static_cast<int32_t>(index))
    {
        return image.fail("state %u at 0x%x calls itself %d", index, at, state->mStateIndex.get());
    }
    if (!checkIndex(image, static_cast<int32_t>(state->mpName.raw()), tables.mNumStrings, "name string", at))
    {
        return false;
    }
    const uint32_t aux = state->mpAuxData.raw();
    const uint32_t auxLength = state->mAuxDataLen.get();
    if (!image.contains(aux, auxLength))
    {
        return image.fail("%u aux bytes of state %u at 0x%x do not fit", auxLength, index, aux);
    }
    const int32_t numRules = state->mNumRules.get();
    const uint32_t rules = state->mappRules.raw();
    if (numRules < 0 || !image.containsArray(rules, static_cast<uint32_t>(numRules), 4))
    {
        return image.fail("%d rules of state %u at 0x%x do not fit", numRules, index, rules);
    }
    for (int32_t r = 0; r < numRules; ++r)
    {
        // A state's list holds indices into the blob's rule table, not offsets, so the bound is
        // the number of rules.
        const int32_t rule = static_cast<int32_t>(offsetAt(image, rules, static_cast<uint32_t>(r)));
        if (!checkIndex(image, rule, tables.mNumRules, "rule", rules + 4 * r))
        {
            return false;
        }
    }
    // The state and its rule list are rewritten by fixup; the aux bytes stay as they are and are
    // decoded on demand.
    return spans.addWritten(at, at + sizeof(ClStateData)) && spans.addWritten(rules, rules + 4 * numRules) &&
           spans.addRead(aux, aux + auxLength);
}

bool checkBlob(const ClImageView& image, ClBlobTables& tables, ClImageSpans& spans)
{
    // Relocation adds this address to every offset, so a blob without one cannot be fixed up.
    if (!image.address())
    {
        return image.fail("the blob does not lie in console memory");
    }
    // The string count sits behind the first 8 bytes, which are not looked at here.
    uint32_t at = 8;
    if (!readTable(image, at, "strings", tables.mStrings, tables.mNumStrings))
    {
        return false;
    }
    // Each table's place follows from the end of the area before it, so the three have to be read
    // in this order.
    at = tables.mStrings + 4 * tables.mNumStrings;
    if (!skipArea(image, at, "string") || !readTable(image, at, "rules", tables.mRules, tables.mNumRules))
    {
        return false;
    }
    at = tables.mRules + 4 * tables.mNumRules;
    if (!skipArea(image, at, "rule") || !readTable(image, at, "states", tables.mStates, tables.mNumStates))
    {
        return false;
    }
    // The results of these calls are not tested one by one; the isFull test further down catches a
    // span that found no room.
    spans.addWritten(tables.mStrings, tables.mStrings + 4 * tables.mNumStrings);
    spans.addWritten(tables.mRules, tables.mRules + 4 * tables.mNumRules);
    spans.addWritten(tables.mStates, tables.mStates + 4 * tables.mNumStates);
    for (uint32_t i = 0; i < tables.mNumStrings; ++i)
    {
        const uint32_t offset = offsetAt(image, tables.mStrings, i);
        const char* text = image.string(offset);
        if (!text)
        {
            return image.fail("string %u at 0x%x does not end within the %u bytes", i, offset, image.size());
        }
        // The extra byte takes in the terminator.
        spans.addRead(offset, offset + static_cast<uint32_t>(std::strlen(text)) + 1);
    }
    for (uint32_t i = 0; i < tables.mNumRules; ++i)
    {
        if (!checkRule(image, tables, i, spans))
        {
            // A full span list makes the check return false without a message of its own, so one
            // is supplied here.
            return spans.isFull() ? image.fail("too many records to check") : false;
        }
    }
    for (uint32_t i = 0; i < tables.mNumStates; ++i)
    {
        if (!checkState(image, tables, i, spans))
        {
            return spans.isFull() ? image.fail("too many records to check") : false;
        }
    }
    uint32_t shared = 0;
    if (spans.isFull())
    {
        return image.fail("too many records to check");
    }
    // Two table entries naming the same rule, say, would have its fields relocated twice and leave
    // addresses with the base added two times over.
    if (!spans.areApart(shared))
    {
        return image.fail("records share the bytes at 0x%x", shared);
    }
    return true;
}

void relocate(QzBE<uint32_t>& field, QzAddress base)
{
    // An offset of 0x40 with a base of 0x80001000 becomes 0x80001040. A second call on the same
    // field would spoil it.
    field.set(base + field.get());
}

// The address an index of one of the relocated tables names.
void replaceByEntry(QzBE<uint32_t>& field, const QzBEAddr<const void>* table)
{
    // Copies the entry as it stands, so the table must already hold addresses; before its
    // relocation this would store a bare offset.
    field.set(table[field.get()].raw());
}
} // namespace

bool ClStateMachineData::fixup(const ClImageView& image, ClImageSpans& spans)
{
    ClBlobTables tables;
    // Everything is checked before the first write, so a rejected blob keeps its bytes and this
    // object keeps its members.
    if (!checkBlob(image, tables, spans))
    {
        return false;
    }
    const QzAddress base = image.address();
    auto* strings = reinterpret_cast<QzBEAddr<const char>*>(image.base() + tables.mStrings);
    auto* rules = reinterpret_cast<QzBEAddr<ClRuleData>*>(image.base() + tables.mRules);
    auto* states = reinterpret_cast<QzBEAddr<ClStateData>*>(image.base() + tables.mStates);
    // All three tables are relocated before any record, because rules name states and strings, and
    // states name strings and rules.
    for (uint32_t i = 0; i < tables.mNumStrings; ++i)
    {
        relocate(strings[i].mValue, base);
    }
    for (uint32_t i = 0; i < tables.mNumRules; ++i)
    {
        relocate(rules[i].mValue, base);
    }
    for (uint32_t i = 0; i < tables.mNumStates; ++i)
    {
        relocate(states[i].mValue, base);
    }
    // Views of the same three tables without their element types, so that one replaceByEntry
    // serves them all.
    const auto* stringTable = reinterpret_cast<const QzBEAddr<const void>*>(strings);
    const auto* ruleTable = reinterpret_cast<const QzBEAddr<const void>*>(rules);
    const auto* stateTable = reinterpret_cast<const QzBEAddr<const void>*>(states);
    for (uint32_t i = 0; i < tables.mNumRules; ++i)
    {
        ClRuleData* rule = rules[i].get();
        // Has to come before the get() on the next line, which needs an address rather than an
        // offset.
        relocate(rule->mpToStates.mValue, base);
        ClToState* targets = rule->mpToStates.get();
        for (int32_t t = 0; t < rule->mNumToStates.get(); ++t)
        {
            if (static_cast<int32_t>(targets[t].mpState.raw()) == -1)
            {
                // From here on a target without a state is address 0 instead of -1.
                targets[t].mpState.setRaw(0);
            }
            else
            {
                replaceByEntry(targets[t].mpState.mValue, stateTable);
            }
        }
        replaceByEntry(rule->mpExpressionString.mValue, stringTable);
    }
    for (uint32_t i = 0; i < tables.mNumStates; ++i)
    {
        ClStateData* state = states[i].get();
        replaceByEntry(state->mpName.mValue, stringTable);
        relocate(state->mpAuxData.mValue, base);
        // As with the targets, the list pointer is relocated first and its entries are replaced
        // through it afterwards.
        relocate(state->mappRules.mValue, base);
        QzBEAddr<ClRuleData>* ruleList = state->mappRules.get();
        for (int32_t r = 0; r < state->mNumRules.get(); ++r)
        {
            replaceByEntry(ruleList[r].mValue, ruleTable);
        }
    }
    mNumStrings = static_cast<int>(tables.mNumStrings);
    mappStringTable = strings;
    mNumRules = static_cast<int>(tables.mNumRules);
    mappRules = rules;
    mNumStates = static_cast<int>(tables.mNumStates);
    mappStates = states;
    // Both views of the same start are kept: the pointer used by this program and the console
    // address that the blob's fields are based on.
    mpBlob = image.base();
    mBlobAddress = base;
    return true;
}

bool ClStateData::eatInteger(unsigned char** pData, int* pDataLen, int* pValue)
{
    // With 10 bytes left, two reads succeed and the third finds 2 and fails. A failure leaves the
    // value, the position and the length as they were.
    if (*pDataLen < 4)
    {
        return false;
    }
    *pValue = reinterpret_cast<const QzBE<int32_t>*>(*pData)->get();
    *pData += 4;
    *pDataLen -= 4;
    return true;
}

bool ClStateData::eatFloat(unsigned char** pData, int* pDataLen, float* pValue)
{
    if (*pDataLen < 4)
    {
        return false;
    }
    *pValue = reinterpret_cast<const QzBE<float>*>(*pData)->get();
    *pData += 4;
    *pDataLen -= 4;
    return true;
}

bool ClStateData::eatBoolean(unsigned char** pData, int* pDataLen, bool* pValue)
{
    int word = 0;
    // A boolean takes up a whole four-byte word, and any nonzero word counts as true.
    if (!eatInteger(pData, pDataLen, &word))
    {
        return false;
    }
    *pValue = word != 0;
    return true;
}

bool ClStateData::eatString(unsigned char** pData, int* pDataLen, char* pValue, int maxSize)
{
    if (*pDataLen <= 0 || maxSize <= 0)
    {
        return false;
    }
    // The search stops at the end of the aux bytes, so a string without a terminator fails instead
    // of running on into other data.
    const void* end = std::memchr(*pData, 0, static_cast<size_t>(*pDataLen));
    if (!end)
    {
        return false;
    }
    // Counts the terminator, so a string of 4 characters has a length of 5.
    const int length = static_cast<int>(static_cast<const unsigned char*>(end) - *pData) + 1;
    // Text that does not fit is refused whole, not cut short, and nothing is consumed.
    if (length > maxSize)
    {
        return false;
    }
    QzStrcpy(pValue, static_cast<unsigned int>(maxSize), reinterpret_cast<const char*>(*pData));
    // The padding of the last item may lie past the aux bytes.
    const int padded = (length + 3) & ~3;
    // A length of 5 is padded to 8, but with just 6 bytes left, 6 are consumed and the remaining
    // length ends at 0, not at -2.
    const int consumed = padded < *pDataLen ? padded : *pDataLen;
    *pData += consumed;
    *pDataLen -= consumed;
    return true;
}

namespace
{
// The walk over a live input list; ids at or above the count read false.
// Tested in the order of the nodes' frequency: compares predict better than a
// jump table here.
bool evaluateNode(const bool* inputs, unsigned int numInputs, const ClBoolExpData* nodes, unsigned int index)
{
    const ClBoolExpData& node = nodes[index];
    const unsigned int bits = node.mBits.get();
    // The opcode sits from bit 13 up. An input node keeps its id in the low nine bits, while nodes
    // with children use 0x400 and 0x200 to negate the first and second child.
    const unsigned int opcode = bits >> 13;
    if (opcode == ClBoolExpData::OP_INPUT)
    {
        const unsigned int id = bits & 0x1ffu;
        return id < numInputs && inputs[id];
    }
    if (opcode >= ClBoolExpData::OP_AND && opcode <= ClBoolExpData::OP_XOR)
    {
        // Both children are always evaluated.
        const bool first = evaluateNode(inputs, numInputs, nodes, node.mBoolExp1Index) != ((bits & 0x400u) != 0);
        // Comparing with the flag by != inverts the child when the flag is set: true against a set
        // flag gives false, false gives true.
        const bool second = evaluateNode(inputs, numInputs, nodes, node.mBoolExp2Index) != ((bits & 0x200u) != 0);
        if (opcode == ClBoolExpData::OP_AND)
        {
            return first && second;
        }
        return opcode == ClBoolExpData::OP_OR ? first || second : first != second;
    }
    if (opcode == ClBoolExpData::OP_SINGLE)
    {
        // The same negation flag applies, so this node passes its child on either unchanged or
        // inverted.
        return evaluateNode(inputs, numInputs, nodes, node.mBoolExp1Index) != ((bits & 0x400u) != 0);
    }
    // OP_FALSE and OP_FALSE_TOO are false.
    return opcode == ClBoolExpData::OP_TRUE;
}
} // namespace

bool ClBoolExpData::evaluate(const ClInputs* pInputs, const ClBoolExpData* paBoolExp, int index)
{
    // Without inputs the count is 0 and each input reads false, yet the result can still be true,
    // through OP_TRUE or a negated input.
    return pInputs
               ? evaluateNode(pInputs->mpInputList, pInputs->mNumInputs, paBoolExp, static_cast<unsigned int>(index))
               : evaluateNode(nullptr, 0, paBoolExp, static_cast<unsigned int>(index));
}
