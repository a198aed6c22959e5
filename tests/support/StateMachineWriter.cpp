/*
 * Collects rules and states in two lists and turns them into one blob. The add calls return list
 * indices, by which states name their rules and targets name their states; they are stored
 * unchecked, so a target may name a state added later. The blob is written front to back: where a
 * record needs an offset not yet known, its word is reserved and patched once the data is placed.
 * Writing leaves the writer unchanged, so it can be repeated.
 */
#include "support/StateMachineWriter.h"

#include "support/ImageBytes.h"

StateMachineWriter::Aux& StateMachineWriter::Aux::integer(int32_t value)
{
    QzImageAppend32(mBytes, static_cast<uint32_t>(value));
    return *this;
}

StateMachineWriter::Aux& StateMachineWriter::Aux::real(float value)
{
    QzImageAppendFloat(mBytes, value);
    return *this;
}

StateMachineWriter::Aux& StateMachineWriter::Aux::boolean(bool value)
{
    return integer(value ? 1 : 0);
}

StateMachineWriter::Aux& StateMachineWriter::Aux::text(const std::string& value)
{
    mBytes.insert(mBytes.end(), value.begin(), value.end());
    // The terminator goes in before the padding, so "walk" takes 5 bytes and grows to 8. The
    // padding keeps the next item on a 4-byte boundary.
    mBytes.push_back(0);
    QzImagePad(mBytes, 4);
    return *this;
}

int StateMachineWriter::addRule(const std::string& text, std::vector<Target> targets, std::vector<Node> nodes,
                                int start, int branchType)
{
    maRule.push_back({text, std::move(targets), std::move(nodes), start, branchType});
    return static_cast<int>(maRule.size()) - 1;
}

int StateMachineWriter::addState(const std::string& name, int type, std::vector<int> rules, const Aux& aux,
                                 float minTime, float maxTime)
{
    maState.push_back({name, type, std::move(rules), aux.mBytes, minTime, maxTime});
    return static_cast<int>(maState.size()) - 1;
}

void StateMachineWriter::setMutex(int state, bool mutex)
{
    // at() throws on an index no state has, negative ones included, since the cast makes them
    // huge.
    maState.at(static_cast<size_t>(state)).mbMutex = mutex;
}

std::vector<uint8_t> StateMachineWriter::write(Layout* layout) const
{
    // Strings: the state names, then the rule texts.
    std::vector<std::string> strings;
    for (const State& state : maState)
    {
        strings.push_back(state.mName);
    }
    for (const Rule& rule : maRule)
    {
        strings.push_back(rule.mText);
    }
    std::vector<uint8_t> out(8, 0);
    QzImageAppend32(out, static_cast<uint32_t>(strings.size()));
    const size_t stringOffsets = out.size();
    out.resize(out.size() + 4 * strings.size());
    const size_t stringLength = out.size();
    out.resize(out.size() + 4);
    for (size_t i = 0; i < strings.size(); ++i)
    {
        QzImageWrite32(out, static_cast<uint32_t>(stringOffsets + 4 * i), static_cast<uint32_t>(out.size()));
        out.insert(out.end(), strings[i].begin(), strings[i].end());
        out.push_back(0);
    }
    QzImagePad(out, 4);
    // The length leaves out its own word but counts the padding: the sample's five strings take 33
    // bytes, padded to 36, and 36 is stored.
    QzImageWrite32(out, static_cast<uint32_t>(stringLength), static_cast<uint32_t>(out.size() - stringLength - 4));

    QzImageAppend32(out, static_cast<uint32_t>(maRule.size()));
    const size_t ruleOffsets = out.size();
    out.resize(out.size() + 4 * maRule.size());
    const size_t ruleLength = out.size();
    out.resize(out.size() + 4);
    std::vector<uint32_t> ruleAt;
    for (size_t i = 0; i < maRule.size(); ++i)
    {
        const Rule& rule = maRule[i];
        const uint32_t at = static_cast<uint32_t>(out.size());
        ruleAt.push_back(at);
        QzImageWrite32(out, static_cast<uint32_t>(ruleOffsets + 4 * i), at);
        QzImageAppend32(out, static_cast<uint32_t>(i));
        QzImageAppend32(out, static_cast<uint32_t>(rule.mBranchType));
        QzImageAppend32(out, static_cast<uint32_t>(rule.maTarget.size()));
        QzImageAppend32(out, 0); // targets, written below
        // The rule texts follow all the state names in the string table: with two states, rule 0
        // has string 2.
        QzImageAppend32(out, static_cast<uint32_t>(maState.size() + i));
        // Size of the node array in bytes, not a node count: three nodes give 12.
        QzImageAppend32(out, static_cast<uint32_t>(4 * rule.maNode.size()));
        QzImageAppend32(out, static_cast<uint32_t>(rule.mStart));
        for (const Node& node : rule.maNode)
        {
            // The opcode fills bits 13 to 15, the negations bits 10 and 9, and the value the low 9
            // bits, so a value of 512 or more loses its upper bits. The sample's root, opcode 3
            // with mNot2 set, becomes 0x6200; its test of input 4, opcode 2, becomes 0x4004.
            const uint16_t bits = static_cast<uint16_t>((node.mOpcode & 7) << 13 | (node.mNot1 ? 0x400 : 0) |
                                                        (node.mNot2 ? 0x200 : 0) | (node.mValue & 0x1ff));
            const size_t n = out.size();
            out.resize(n + 4);
            QzImageWrite16(out, static_cast<uint32_t>(n), bits);
            out[n + 2] = node.mChild1;
            out[n + 3] = node.mChild2;
        }
    }
    QzImageWrite32(out, static_cast<uint32_t>(ruleLength), static_cast<uint32_t>(out.size() - ruleLength - 4));

    QzImageAppend32(out, static_cast<uint32_t>(maState.size()));
    const size_t stateOffsets = out.size();
    out.resize(out.size() + 4 * maState.size());
    std::vector<uint32_t> stateAt;
    for (size_t i = 0; i < maState.size(); ++i)
    {
        stateAt.push_back(static_cast<uint32_t>(out.size()));
        QzImageWrite32(out, static_cast<uint32_t>(stateOffsets + 4 * i), stateAt.back());
        // All the 40-byte records are reserved before any rule list or aux data is appended, which
        // keeps them adjacent.
        out.resize(out.size() + 40);
    }
    std::vector<uint32_t> auxAt;
    for (size_t i = 0; i < maState.size(); ++i)
    {
        const State& state = maState[i];
        const uint32_t at = stateAt[i];
        // The names lead the string table in state order, so i is both the state's number and the
        // index of its name.
        QzImageWrite32(out, at, static_cast<uint32_t>(i));
        QzImageWrite32(out, at + 4, static_cast<uint32_t>(i));
        QzImageWrite32(out, at + 8, static_cast<uint32_t>(state.mType));
        QzImageWrite32(out, at + 12, state.mbMutex ? 1u : 0u);
        QzImageWrite32(out, at + 16, QzImageFloatBits(state.mMinTime));
        QzImageWrite32(out, at + 20, QzImageFloatBits(state.mMaxTime));
        QzImageWrite32(out, at + 24, static_cast<uint32_t>(state.mAux.size()));
        QzImageWrite32(out, at + 28, static_cast<uint32_t>(state.maRule.size()));
        QzImageWrite32(out, at + 32, static_cast<uint32_t>(out.size()));
        for (int rule : state.maRule)
        {
            QzImageAppend32(out, static_cast<uint32_t>(rule));
        }
        // A state without aux data still gets an offset, that of whatever comes next, with a size
        // of 0.
        auxAt.push_back(static_cast<uint32_t>(out.size()));
        QzImageWrite32(out, at + 36, auxAt.back());
        out.insert(out.end(), state.mAux.begin(), state.mAux.end());
    }
    for (size_t i = 0; i < maRule.size(); ++i)
    {
        // Fills the word left at 0 in the rule record, 12 bytes in. The targets follow all the aux
        // bytes, so their place is known only now.
        QzImageWrite32(out, ruleAt[i] + 12, static_cast<uint32_t>(out.size()));
        for (const Target& target : maRule[i].maTarget)
        {
            QzImageAppend32(out, static_cast<uint32_t>(target.mState));
            QzImageAppendFloat(out, target.mWeight);
            QzImageAppend32(out, target.mFlags);
        }
    }
    if (layout)
    {
        *layout = {ruleAt, stateAt, auxAt};
    }
    return out;
}

StateMachineWriter StateMachineWriter::sample()
{
    StateMachineWriter writer;
    // Node 0: input 4 and not input 5.
    const int toRun = writer.addRule("IN_4 && !IN_5", {{1, 2.0f, 1}}, {{3, 0, 1, 2, false, true}, {2, 4}, {2, 5}});
    const int nowhere = writer.addRule("IN_6", {{-1, 1.0f}}, {{2, 6}});
    const int back = writer.addRule("TRUE", {{0, 1.0f}}, {{1}});
    // The targets above name Run as 1 and Idle as 0, so these two calls must keep their order.
    // Idle's aux data is 20 bytes: 4 for the integer, 4 for the float, 8 for the padded text and 4
    // for the flag.
    writer.addState("Idle", 1, {toRun, nowhere}, Aux().integer(-7).real(0.5f).text("walk").boolean(true), 0.5f, 2.0f);
    writer.addState("Run", 2, {back});
    return writer;
}
