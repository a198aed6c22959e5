/*
 * Follows script code from a list of entry offsets and turns each instruction it reaches into a
 * ClScriptOp. A first pass collects the instructions in a growing vector with targets kept as
 * offsets; a second copies them into a block of fixed address and turns those offsets into
 * pointers. mDecoded carries over from one decode to the next, so later passes link into earlier
 * blocks. at depends on an earlier decode for the image and handlers it uses when decoding on
 * demand.
 */
#include "QzEngine/Game/Script/ClScriptCode.h"

#include <new>

#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzMath/QzBE.h"

namespace
{
// Conditional jumps and calls are left out because execution can go on after them. The range test
// relies on the link and fault kinds being consecutive (73 to 76).
bool endsRun(uint8_t kind)
{
    return kind == OP_RETURN || kind == OP_JUMP ||
           (kind >= ClScriptOp::KIND_LINK && kind <= ClScriptOp::KIND_FAULT_LENGTH);
}

// The operations on the two top words.
bool isBinary(uint8_t kind)
{
    return (kind >= OP_ADD && kind <= OP_MOD) || (kind >= OP_FADD && kind <= OP_FDIV) ||
           (kind >= OP_AND && kind <= OP_FGE);
}
} // namespace

// Frees the blocks, so pointers obtained from at must no longer be in use; at then returns null
// until the next decode.
void ClScriptCode::reset()
{
    *this = ClScriptCode();
}

void ClScriptCode::decode(const uint8_t* image, uint32_t imageSize, uint32_t codeOffset, const uint32_t* entries,
                          uint32_t entryCount, HandlerTable handlers)
{
    mpImage = image;
    mImageSize = imageSize;
    mCodeOffset = codeOffset;
    mpHandlers = handlers;

    // Runs of instructions, each ended by one that does not fall through;
    // targets are offsets until every run is decoded.
    std::vector<ClScriptOp> ops;
    std::vector<uint32_t> targets;
    std::unordered_map<uint32_t, uint32_t> indexOf;
    std::vector<uint32_t> work(entries, entries + entryCount);
    auto known = [&](uint32_t offset) { return mDecoded.count(offset) || indexOf.count(offset); };
    while (!work.empty())
    {
        uint32_t offset = work.back();
        work.pop_back();
        if (known(offset))
        {
            continue;
        }
        for (;;)
        {
            ClScriptOp op{};
            op.mOffset = offset;
            uint32_t target = 0;
            if (known(offset))
            {
                // The run has met code already decoded and ends in a link to it. The link gets no
                // entry in indexOf, since its offset already names the real instruction.
                op.mKind = ClScriptOp::KIND_LINK;
                target = offset;
            }
            else if (offset >= mImageSize)
            {
                // A backward jump past the image's start wraps to a huge offset and lands here
                // too.
                op.mKind = ClScriptOp::KIND_FAULT_OUTSIDE;
            }
            else
            {
                const uint8_t* ip = mpImage + offset;
                op.mOpcode = static_cast<uint8_t>(ip[0] >> 2);
                op.mRegister = static_cast<uint8_t>(ip[0] & 3);
                op.mLength = scaScriptOpLength[op.mOpcode];
                op.mKind = op.mOpcode;
                if (op.mLength == 0)
                {
                    op.mKind = ClScriptOp::KIND_FAULT_OPCODE;
                }
                else if (op.mLength > mImageSize - offset)
                {
                    op.mKind = ClScriptOp::KIND_FAULT_LENGTH;
                }
                else if (op.mLength >= 3)
                {
                    op.mA = static_cast<int16_t>(QzReadBE16(ip + 1));
                    if (op.mLength == 5)
                    {
                        op.mB = static_cast<int16_t>(QzReadBE16(ip + 3));
                    }
                }
            }
            switch (op.mKind)
            {
            case OP_SUSPEND:
            case OP_STORE_IMMEDIATE:
            case OP_LINE:
            case OP_PUSH_CALL:
                // The low half is stored first, each half big-endian: operand bytes 56 78 12 34
                // give 0x12345678.
                op.mA = static_cast<int32_t>((uint32_t(QzReadBE16(mpImage + offset + 3)) << 16) |
                                             QzReadBE16(mpImage + offset + 1));
                if (op.mKind == OP_STORE_IMMEDIATE && op.mRegister == 3)
                {
                    op.mKind = ClScriptOp::KIND_PUSH_IMMEDIATE;
                }
                break;
            case OP_LOAD:
                op.mKind = static_cast<uint8_t>(ClScriptOp::KIND_LOAD + op.mRegister);
                break;
            case OP_STORE:
                op.mKind = static_cast<uint8_t>(ClScriptOp::KIND_STORE + op.mRegister);
                break;
            case OP_JUMP_IF_TRUE:
            case OP_JUMP_IF_FALSE:
            case OP_JUMP:
                // Relative to the jump's own first byte: at offset 100, A = -20 leads to 80.
                target = offset + static_cast<uint32_t>(op.mA);
                work.push_back(target);
                break;
            case OP_CALL:
                // A counts words from the code segment: with codeOffset 0x200, A = 3 leads to
                // 0x20C.
                target = mCodeOffset + static_cast<uint32_t>(op.mA) * 4u;
                work.push_back(target);
                break;
            default:
                break;
            }
            if (op.mKind != ClScriptOp::KIND_LINK)
            {
                indexOf[offset] = static_cast<uint32_t>(ops.size());
            }
            ops.push_back(op);
            targets.push_back(target);
            if (endsRun(op.mKind))
            {
                break;
            }
            offset += op.mLength;
        }
    }
    if (ops.empty())
    {
        return;
    }
    // A push of an immediate runs with the operation that consumes it. The
    // operation stays decoded on its own for code that jumps to it.
    for (size_t i = 0; i + 1 < ops.size(); ++i)
    {
        // A push falls through, so the next element is the instruction that follows it, or a link,
        // which isBinary rejects.
        if (ops[i].mKind == ClScriptOp::KIND_PUSH_IMMEDIATE && isBinary(ops[i + 1].mKind))
        {
            ops[i].mKind = static_cast<uint8_t>(ClScriptOp::KIND_IMMEDIATE_OPERATION + ops[i + 1].mKind - OP_ADD);
        }
    }

    std::unique_ptr<ClScriptOp[]> block(new (std::nothrow) ClScriptOp[ops.size()]);
    if (!block)
    {
        // Nothing has entered mDecoded yet, so at reports the failure as null.
        return;
    }
    for (size_t i = 0; i < ops.size(); ++i)
    {
        ClScriptOp& op = block[i];
        op = ops[i];
        op.mpHandler = mpHandlers[op.mKind];
        const bool linked = op.mKind == ClScriptOp::KIND_LINK || op.mKind == OP_CALL || op.mKind == OP_JUMP_IF_TRUE ||
                            op.mKind == OP_JUMP_IF_FALSE || op.mKind == OP_JUMP;
        if (!linked)
        {
            continue;
        }
        const auto local = indexOf.find(targets[i]);
        // Each target was either queued as work or already known, and the queue has been drained,
        // so the lookup in mDecoded cannot miss.
        op.mpTarget = local != indexOf.end() ? &block[local->second] : mDecoded.at(targets[i]);
    }
    for (const auto& [offset, index] : indexOf)
    {
        mDecoded[offset] = &block[index];
    }
    mInstructionCount += ops.size();
    // Moving the unique_ptr leaves the array where it is, so the pointers just stored in mDecoded
    // stay valid.
    maBlocks.push_back(std::move(block));
}

const ClScriptOp* ClScriptCode::at(uint32_t offset)
{
    auto it = mDecoded.find(offset);
    if (it == mDecoded.end() && mpHandlers)
    {
        decode(mpImage, mImageSize, mCodeOffset, &offset, 1, mpHandlers);
        it = mDecoded.find(offset);
    }
    return it != mDecoded.end() ? it->second : nullptr;
}
