#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ClScriptHeader.h"

// Assembles script code. Calls name their targets (natives, methods,
// functions); the image builder resolves them to word indices when it lays the
// image out. Jumps go to labels.
class ScriptCode
{
public:
    enum Reg
    {
        BASE = 0,
        THIS = 1,
        FRAME = 2,
        TOP = 3,
    };

    ScriptCode& ret(int16_t argumentWords, int16_t resultWords)
    {
        return op5(OP_RETURN, 0, argumentWords, resultWords);
    }
    ScriptCode& call(const std::string& function, int16_t argumentWords);
    ScriptCode& native(const std::string& name, int16_t argumentWords)
    {
        return named(OP_CALL_NATIVE, name, argumentWords);
    }
    ScriptCode& method(const std::string& cls, const std::string& name, int16_t argumentWords);
    ScriptCode& latent(const std::string& name, int16_t argumentWords)
    {
        return named(OP_CALL_LATENT, name, argumentWords);
    }
    ScriptCode& latentMethod(const std::string& cls, const std::string& name, int16_t argumentWords);
    ScriptCode& allocator(const std::string& name, int16_t argumentWords)
    {
        return named(OP_CALL_ALLOCATOR, name, argumentWords);
    }
    // A native call through an explicit word index of the code segment.
    ScriptCode& callSlot(eScriptOp opcode, int16_t wordIndex, int16_t argumentWords)
    {
        return op5(opcode, 0, wordIndex, argumentWords);
    }
    ScriptCode& drop(int16_t words) { return op3(OP_DROP, 0, words); }
    ScriptCode& reserve(int16_t words) { return op3(OP_RESERVE, 0, words); }
    ScriptCode& pushThis() { return op1(OP_PUSH_THIS); }
    ScriptCode& suspend(uint32_t argumentWords) { return opI(OP_SUSPEND, 0, argumentWords); }
    ScriptCode& pushBlock(Reg r, int16_t a, int16_t bytes) { return op5(OP_PUSH_BLOCK, r, a, bytes); }
    ScriptCode& popBlock(Reg r, int16_t a, int16_t bytes) { return op5(OP_POP_BLOCK, r, a, bytes); }
    ScriptCode& storeImm(Reg r, uint32_t value) { return opI(OP_STORE_IMMEDIATE, r, value); }
    ScriptCode& pushInt(int32_t value) { return storeImm(TOP, static_cast<uint32_t>(value)); }
    ScriptCode& pushFloat(float value);
    ScriptCode& pushBlockIndexed(Reg r, int16_t a, int16_t bytes) { return op5(OP_PUSH_BLOCK_INDEXED, r, a, bytes); }
    ScriptCode& popBlockIndexed(Reg r, int16_t a, int16_t bytes) { return op5(OP_POP_BLOCK_INDEXED, r, a, bytes); }
    ScriptCode& add() { return op1(OP_ADD); }
    ScriptCode& sub() { return op1(OP_SUB); }
    ScriptCode& mul() { return op1(OP_MUL); }
    ScriptCode& div() { return op1(OP_DIV); }
    ScriptCode& mod() { return op1(OP_MOD); }
    ScriptCode& neg() { return op1(OP_NEG); }
    ScriptCode& inc() { return op1(OP_INC); }
    ScriptCode& dec() { return op1(OP_DEC); }
    ScriptCode& fadd() { return op1(OP_FADD); }
    ScriptCode& fsub() { return op1(OP_FSUB); }
    ScriptCode& fmul() { return op1(OP_FMUL); }
    ScriptCode& fdiv() { return op1(OP_FDIV); }
    ScriptCode& fneg() { return op1(OP_FNEG); }
    ScriptCode& finc() { return op1(OP_FINC); }
    ScriptCode& fdec() { return op1(OP_FDEC); }
    ScriptCode& lnot() { return op1(OP_NOT); }
    ScriptCode& land() { return op1(OP_AND); }
    ScriptCode& lor() { return op1(OP_OR); }
    // The comparisons, OP_NE to OP_FGE.
    ScriptCode& compare(eScriptOp opcode) { return op1(opcode); }
    ScriptCode& jumpIfTrue(const std::string& label) { return jump(OP_JUMP_IF_TRUE, label); }
    ScriptCode& jumpIfFalse(const std::string& label) { return jump(OP_JUMP_IF_FALSE, label); }
    ScriptCode& jump(const std::string& label) { return jump(OP_JUMP, label); }
    ScriptCode& jumpBy(eScriptOp opcode, int16_t offset) { return op3(opcode, 0, offset); }
    ScriptCode& setState(uint16_t state) { return op3(OP_SET_STATE, 0, static_cast<int16_t>(state)); }
    ScriptCode& ftoi() { return op1(OP_FTOI); }
    ScriptCode& itof() { return op1(OP_ITOF); }
    ScriptCode& makeRef(Reg r, int16_t a) { return op3(OP_MAKE_REF, r, a); }
    // A reference to the word at the register + a (the reference adds to the top word).
    ScriptCode& pushRef(Reg r, int16_t a) { return pushInt(0).makeRef(r, a); }
    ScriptCode& line(uint32_t number) { return opI(OP_LINE, 0, number); }
    ScriptCode& nop() { return op1(OP_NOP); }
    // The five-byte no-operations, OP_NOP5 and OP_NOP5_OTHER.
    ScriptCode& nop5(eScriptOp opcode = OP_NOP5) { return opI(opcode, 0, 0); }
    ScriptCode& popCall() { return op1(OP_POP_CALL); }
    ScriptCode& pushCall(uint32_t id) { return opI(OP_PUSH_CALL, 0, id); }
    ScriptCode& load(Reg r, int16_t a) { return op3(OP_LOAD, r, a); }
    ScriptCode& store(Reg r, int16_t a) { return op3(OP_STORE, r, a); }
    ScriptCode& loadIndexed(Reg r, int16_t a) { return op3(OP_LOAD_INDEXED, r, a); }
    ScriptCode& storeIndexed(Reg r, int16_t a) { return op3(OP_STORE_INDEXED, r, a); }
    ScriptCode& label(const std::string& name);
    ScriptCode& raw(std::initializer_list<uint8_t> bytes);

    ScriptCode& op1(eScriptOp opcode);
    ScriptCode& op3(eScriptOp opcode, int reg, int16_t a);
    ScriptCode& op5(eScriptOp opcode, int reg, int16_t a, int16_t b);
    ScriptCode& opI(eScriptOp opcode, int reg, uint32_t value);

    // A reference to a call target, patched at layout.
    struct Fixup
    {
        uint32_t mAt;
        int mKind; // 0 function, 1 native, 2 method
        std::string mClass;
        std::string mName;
    };

    // The bytes with jumps resolved (calls still unpatched).
    std::vector<uint8_t> bytes() const;
    const std::vector<Fixup>& fixups() const { return mFixups; }

private:
    ScriptCode& named(eScriptOp opcode, const std::string& name, int16_t argumentWords);
    ScriptCode& jump(eScriptOp opcode, const std::string& label);

    std::vector<uint8_t> mBytes;
    std::vector<Fixup> mFixups;
    std::map<std::string, uint32_t> mLabels;
    std::vector<std::pair<uint32_t, std::string>> mJumps;
};

// Builds a script image laid out as the engine requires: header, natives,
// classes with states, handlers and method tables, strings, instances, the
// code segment and script memory (globals, object headers, thread reserves,
// then the stack). References are known as soon as things are added.
class ScriptImageBuilder
{
public:
    static constexpr uint32_t scHeaderSize = 36;

    // Natives are listed in the natives section in the order first named.
    void addNative(const std::string& name);
    int addClass(const std::string& name, const std::string& secondName = "", uint16_t initialState = 0);
    // The index of the class of that name, -1 for none.
    int findClass(const std::string& name) const;
    // States are created up to the one named.
    void addHandler(int cls, uint32_t state, const std::string& event, const ScriptCode& code);
    // The placed (not dynamic) objects whose class handles `event`, in the
    // order added.
    std::vector<int> objectsHandling(const std::string& event) const;
    void addStates(int cls, uint32_t count);
    void addMethod(int cls, const std::string& name);
    void addFunction(const std::string& name, const ScriptCode& code);
    // An object of a class: its reference. nativeType empty for none.
    int addObject(int cls, const std::string& name, const std::string& nativeType = "", uint32_t dataWords = 0,
                  bool threadReserve = true, bool dynamic = false);
    // Global words in script memory: the reference of the first.
    int addGlobals(uint32_t words);
    void addString(const std::string& text);

    void setStackBytes(uint32_t bytes) { mStackBytes = bytes; }
    void setThreadReserveSize(uint16_t bytes) { mReserveSize = bytes; }
    void setVersion(int32_t version) { mVersion = version; }
    void setOptions(uint16_t options) { mOptions = options; }
    // Saved script memory: by default everything before the stack.
    void setStackSize(int32_t bytes) { mStackSize = bytes; }

    std::vector<uint8_t> build() const;

    // Byte offsets of the sections in the last built image (for tests that
    // corrupt one).
    struct Layout
    {
        uint32_t mNatives, mCode, mClasses, mStrings, mInstances, mStackMem, mStackTop;
    };
    const Layout& layout() const { return mLayout; }

private:
    struct Handler
    {
        std::string mEvent;
        ScriptCode mCode;
    };
    struct Class
    {
        std::string mName, mSecondName;
        uint16_t mInitialState;
        std::vector<std::vector<Handler>> mStates;
        std::vector<std::string> mMethods;
    };
    struct Object
    {
        int mClass;
        std::string mName, mNativeType;
        uint32_t mRef;
        uint32_t mReserveRef;
        bool mDynamic;
    };

    std::vector<std::string> mNatives;
    std::vector<Class> mClasses;
    std::vector<std::pair<std::string, ScriptCode>> mFunctions;
    std::vector<Object> mObjects;
    std::vector<std::string> mStrings;
    // Script memory after the base: the first word stays unused so no reference is 0.
    uint32_t mMemoryUsed = 16;
    std::vector<std::pair<uint32_t, uint32_t>> mObjectSizes;
    uint32_t mStackBytes = 2048;
    uint16_t mReserveSize = 256;
    int32_t mVersion = 13;
    uint16_t mOptions = 0;
    int32_t mStackSize = -1;
    mutable Layout mLayout{};
};

// A copy of an image in console memory (the main heap's current frame).
ClScriptHeader* QzPlaceScriptImage(const std::vector<uint8_t>& image);
