#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The pre-decoded form of an image's code, kept on the host beside the image
// (console memory holds only what data and scripts can name). Each instruction
// is decoded once: its opcode, base register, operands, length and, for
// jumps and calls, the decoded target. An instruction that could never run
// (outside the image, an unknown opcode, one that runs past the image's end)
// decodes to a fault that stops the thread with the line the interpreter
// always gave for it. The interpreter then runs without checking fetches.
//
// Decoding follows the code from its entries: every event handler at load,
// then every call and jump target and every next instruction. A run that
// enters at an address no entry reached (a resume whose saved words a script
// rewrote, ClScript::execute) decodes from there first. Code is decoded as it
// was at load: stores into code bytes do not change what runs.
struct ClScriptOp
{
    // What the interpreter runs: the opcodes, the forms it runs apart, and faults.
    enum eKind : uint8_t
    {
        // 0-63: the opcode of the instruction.
        KIND_LOAD = 64,           // + base register
        KIND_STORE = 68,          // + base register
        KIND_PUSH_IMMEDIATE = 72, // store immediate through the stack top
        KIND_LINK = 73,           // continues at mpTarget; no instruction of the image
        KIND_FAULT_OUTSIDE = 74,
        KIND_FAULT_OPCODE = 75,
        KIND_FAULT_LENGTH = 76,
        // A push of an immediate and the two-word operation after it, run as one;
        // + the operation's opcode - OP_ADD.
        KIND_IMMEDIATE_OPERATION = 77,
        KIND_COUNT = 108,
    };

    const void* mpHandler;      // where the interpreter runs this kind
    const ClScriptOp* mpTarget; // jump, call or link target
    int32_t mA;                 // A; I for the forms with an immediate
    int32_t mB;
    uint32_t mOffset; // of the instruction from the image's first byte (wraps for a fault outside)
    uint8_t mKind;
    uint8_t mOpcode;
    uint8_t mRegister;
    uint8_t mLength;
};
static_assert(sizeof(ClScriptOp) == 32);

class ClScriptCode
{
public:
    // The interpreter's handler of each kind.
    using HandlerTable = const void* const*;

    void reset();
    // Decodes everything the entries (image offsets) reach. codeOffset is the
    // code segment's, the base of call targets.
    void decode(const uint8_t* image, uint32_t imageSize, uint32_t codeOffset, const uint32_t* entries,
                uint32_t entryCount, HandlerTable handlers);
    // The decoded instruction at an image offset, decoding from it first when
    // nothing reached it before; null only when the host has no memory left.
    const ClScriptOp* at(uint32_t offset);
    size_t getInstructionCount() const { return mInstructionCount; }

private:
    const uint8_t* mpImage = nullptr;
    uint32_t mImageSize = 0;
    uint32_t mCodeOffset = 0;
    HandlerTable mpHandlers = nullptr;
    // Decoded runs never move: a running interpreter holds pointers into them.
    std::vector<std::unique_ptr<ClScriptOp[]>> maBlocks;
    std::unordered_map<uint32_t, const ClScriptOp*> mDecoded;
    size_t mInstructionCount = 0;
};
