/*
 * Assembles small script bodies by hand, runs them on the script machine and checks the words they
 * leave in global and object memory. A test puts code, classes and objects into the image builder,
 * loads that image, and only then sets variables or samples the stack top and runs a handler.
 * Because the builder and the machine both keep state, table-driven tests start each row on a
 * fresh pair. The later tests cover native functions, debugger records and code that must be
 * stopped, where the log is checked as well as memory.
 */
#include <cmath>
#include <limits>

#include "QzEngine/Game/Script/ClDebugCallStack.h"
#include "QzMachine/Memory/QzAddress.h"
#include "ScriptFixture.h"

namespace
{
using R = ScriptCode::Reg;
constexpr int32_t scMin = std::numeric_limits<int32_t>::min();
constexpr int32_t scMax = std::numeric_limits<int32_t>::max();

// One object "obj" of class "T" with four variables; a handler "Run" made from
// the given body, which leaves one word that goes to the global `mResult`.
class ClScriptInterpreterTest : public ScriptTest
{
protected:
    // Copies the body and appends the ending, so callers leave out the final return. With
    // storeResult the body must end with its answer on top of the stack; pass false when it stores
    // its own results or never ends. The object gets four variables, which the tests address at
    // byte offsets 36, 40, 44 and 48. Call this before load().
    void build(const ScriptCode& body, bool storeResult = true)
    {
        mCls = mB.addClass("T");
        ScriptCode code = body;
        if (storeResult)
        {
            // The global's address is used as a signed 16-bit offset from the base register, so it
            // has to fit in that range.
            code.store(R::BASE, static_cast<int16_t>(mResult));
        }
        // Takes off one argument, the object the handler runs on, and leaves no result.
        code.ret(1, 0);
        mB.addHandler(mCls, 0, "Run", code);
        mObj = mB.addObject(mCls, "obj", "", 4);
    }

    uint32_t result() const { return word(mResult); }

    // A fresh machine and image for the next case of a table.
    void startCase()
    {
        // The machine is cleared before the builder is replaced, and mResult is taken anew because
        // its address belongs to the image being built. Without a new builder, the next build()
        // would add a second "T" and "obj" to the old image.
        ClScript::reset();
        mB = ScriptImageBuilder();
        mResult = mB.addGlobals(4);
    }

    ScriptImageBuilder mB;
    // Must stay declared after mB: members are initialized in declaration order, and this
    // initializer calls into the builder.
    int mResult = mB.addGlobals(4);
    int mCls = 0;
    int mObj = 0;
};

// One table row. The expected value is the raw 32-bit word, so negative integers are written as
// casts and floats as their bit patterns.
struct Case
{
    const char* mpName;
    ScriptCode mCode;
    uint32_t mExpected;
};

// Pushes x first, which leaves y on top as the right-hand operand: ints(-7, 2).div() means -7 / 2.
ScriptCode ints(int32_t x, int32_t y)
{
    return ScriptCode().pushInt(x).pushInt(y);
}

ScriptCode floats(float x, float y)
{
    return ScriptCode().pushFloat(x).pushFloat(y);
}

TEST_F(ClScriptInterpreterTest, ArithmeticComparesAndConversions)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows pin down results that plain C++ arithmetic would leave undefined or cut off. For
    // instance 0x10001 * 0x10001 is 0x100020001, of which the low 32 bits 0x00020001 remain, and
    // the minimum divided by -1 wraps back to the minimum with remainder 0. With NaN only "not
    // equal" is true. In the jump row the condition 1 is popped and the push of 100 is skipped, so
    // 10 + 20 gives 30; running that push would give 120.
    const Case cases[] = {
        {"add wraps", ints(scMax, 1).add(), static_cast<uint32_t>(scMin)},
        {"sub wraps", ints(scMin, 1).sub(), static_cast<uint32_t>(scMax)},
        {"mul keeps low bits", ints(0x10001, 0x10001).mul(), 0x00020001u},
        {"div rounds toward zero", ints(-7, 2).div(), static_cast<uint32_t>(-3)},
        {"rem", ints(-7, 2).mod(), static_cast<uint32_t>(-1)},
        {"div by zero", ints(5, 0).div(), 0u},
        {"rem by zero", ints(5, 0).mod(), 0u},
        {"min div -1", ints(scMin, -1).div(), static_cast<uint32_t>(scMin)},
        {"min rem -1", ints(scMin, -1).mod(), 0u},
        {"neg min", ScriptCode().pushInt(scMin).neg(), static_cast<uint32_t>(scMin)},
        {"inc wraps", ScriptCode().pushInt(scMax).inc(), static_cast<uint32_t>(scMin)},
        {"dec", ScriptCode().pushInt(0).dec(), 0xFFFFFFFFu},
        {"signed lt", ints(-1, 1).compare(OP_LT), 1u},
        {"signed gt", ints(scMin, scMax).compare(OP_GT), 0u},
        {"le equal", ints(4, 4).compare(OP_LE), 1u},
        {"ge", ints(3, 4).compare(OP_GE), 0u},
        {"ne", ints(3, 4).compare(OP_NE), 1u},
        {"eq", ints(3, 4).compare(OP_EQ), 0u},
        {"not", ScriptCode().pushInt(7).lnot(), 0u},
        {"and", ints(7, 0).land(), 0u},
        {"or", ints(7, 0).lor(), 1u},
        {"fadd", floats(1.5f, 2.25f).fadd(), floatBits(3.75f)},
        {"fsub", floats(1.5f, 2.25f).fsub(), floatBits(-0.75f)},
        {"fmul", floats(1.5f, -2.0f).fmul(), floatBits(-3.0f)},
        {"fdiv", floats(1.0f, 4.0f).fdiv(), floatBits(0.25f)},
        {"fneg", ScriptCode().pushFloat(2.0f).fneg(), floatBits(-2.0f)},
        {"finc", ScriptCode().pushFloat(2.0f).finc(), floatBits(3.0f)},
        {"fdec", ScriptCode().pushFloat(2.0f).fdec(), floatBits(1.0f)},
        {"fne with NaN", floats(nan, nan).compare(OP_FNE), 1u},
        {"feq with NaN", floats(nan, 1.0f).compare(OP_FEQ), 0u},
        {"flt with NaN", floats(nan, 1.0f).compare(OP_FLT), 0u},
        {"fge with NaN", floats(1.0f, nan).compare(OP_FGE), 0u},
        {"flt", floats(-1.0f, 1.0f).compare(OP_FLT), 1u},
        {"fle", floats(1.0f, 1.0f).compare(OP_FLE), 1u},
        {"fgt", floats(1.0f, 1.0f).compare(OP_FGT), 0u},
        {"ftoi toward zero", ScriptCode().pushFloat(-2.7f).ftoi(), static_cast<uint32_t>(-2)},
        {"ftoi NaN", ScriptCode().pushFloat(nan).ftoi(), 0u},
        {"ftoi saturates up", ScriptCode().pushFloat(1e10f).ftoi(), static_cast<uint32_t>(scMax)},
        {"ftoi saturates down", ScriptCode().pushFloat(-1e10f).ftoi(), static_cast<uint32_t>(scMin)},
        {"itof", ScriptCode().pushInt(-5).itof(), floatBits(-5.0f)},
        {"make reference", ScriptCode().pushInt(8).makeRef(R::BASE, 100), 108u},
        // A push runs with the operation after it; a jump to the operation finds it alone.
        {"jump past a push to its operation",
         ScriptCode().pushInt(10).pushInt(20).pushInt(1).jumpIfTrue("add").pushInt(100).label("add").add(), 30u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        startCase();
        build(c.mCode);
        ASSERT_TRUE(load(mB));
        // Sampled after loading and compared after the run, to show that the handler leaves
        // neither its argument nor temporaries behind.
        const uint32_t top = ClScript::getRegister(ClScript::REG_TOP);
        EXPECT_TRUE(run(mObj));
        // Bits are compared, not float values, which works because the float operands and results
        // in the table are exactly representable.
        EXPECT_EQ(result(), c.mExpected);
        EXPECT_EQ(ClScript::getRegister(ClScript::REG_TOP), top);
    }
}

TEST_F(ClScriptInterpreterTest, DecodesBaseRegisterAndOperands)
{
    // E9 00 24: load with base register 1 (this) and A = 36, the first variable.
    // 33 56 78 12 34: store immediate through the stack top, I = 0x12345678.
    build(ScriptCode()
              .raw({0xE9, 0x00, 0x24})
              .store(R::BASE, static_cast<int16_t>(mResult + 4))
              .raw({0x33, 0x56, 0x78, 0x12, 0x34}));
    ASSERT_TRUE(load(mB));
    setWord(mObj + 36, 0xCAFE);
    EXPECT_TRUE(run(mObj));
    EXPECT_EQ(word(mResult + 4), 0xCAFEu);
    EXPECT_EQ(result(), 0x12345678u);
}

TEST_F(ClScriptInterpreterTest, JumpsAreRelativeToTheInstruction)
{
    // Sums 1..10 in the object's first variable; a jump of 3 falls through.
    build(ScriptCode()
              .pushInt(0)
              .store(R::THIS, 36)
              .pushInt(10)
              .store(R::THIS, 40)
              .jumpBy(OP_JUMP, 3)
              .label("loop")
              .load(R::THIS, 40)
              .jumpIfFalse("end")
              .load(R::THIS, 36)
              .load(R::THIS, 40)
              .add()
              .store(R::THIS, 36)
              .load(R::THIS, 40)
              .dec()
              .store(R::THIS, 40)
              .jump("loop")
              .label("end")
              .load(R::THIS, 36));
    ASSERT_TRUE(load(mB));
    EXPECT_TRUE(run(mObj));
    EXPECT_EQ(result(), 55u);
}

TEST_F(ClScriptInterpreterTest, BlocksMoveWholeWordsAndCopyBytes)
{
    // The 8-byte push leaves two words but the 6-byte pop removes only one, hence the drop.
    // Indexed forms take a byte index from the top of the stack and add it to the offset: 36 + 4
    // is variable 1, and mResult + 8 is the third global. For storeIndexed the index lies above
    // the value. The last load leaves its word on the stack, and the final check of the top shows
    // that it does not outlive the run.
    build(ScriptCode()
              // Push the two words of variables 0-1, pop 6 bytes into variables 2-3.
              .pushBlock(R::THIS, 36, 8)
              .popBlock(R::THIS, 44, 6)
              .drop(1)
              // Indexed: push variable (index 4 bytes) = variable 1, pop it into global 1.
              .pushInt(4)
              .pushBlockIndexed(R::THIS, 36, 4)
              .pushInt(4)
              .popBlockIndexed(R::BASE, static_cast<int16_t>(mResult), 4)
              .pushInt(0x77)
              .pushInt(8)
              .storeIndexed(R::BASE, static_cast<int16_t>(mResult))
              .pushInt(8)
              .loadIndexed(R::BASE, static_cast<int16_t>(mResult)),
          false);
    ASSERT_TRUE(load(mB));
    setWord(mObj + 36, 0x11223344);
    setWord(mObj + 40, 0x55667788);
    setWord(mObj + 44, 0);
    setWord(mObj + 48, 0xAAAAAAAA);
    const uint32_t top = ClScript::getRegister(ClScript::REG_TOP);
    EXPECT_TRUE(run(mObj));
    EXPECT_EQ(word(mObj + 44), 0x55667788u);
    // The fifth and sixth bytes land in the high half of this word, so only the low half must
    // still hold its old value.
    EXPECT_EQ(word(mObj + 48) & 0xFFFF, 0xAAAAu); // 6 bytes copied, the stack moved one word
    EXPECT_EQ(word(mResult + 4), 0x55667788u);
    EXPECT_EQ(word(mResult + 8), 0x77u);
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_TOP), top);
}

// With the stack top as base, a pop block moves the top first and copies
// relative to the moved top: here the popped word lands on the word below it.
TEST_F(ClScriptInterpreterTest, BlockPopsThroughTheStackTopUseTheMovedTop)
{
    // In both rows the 3 is popped and copied over the 2, leaving 1 + 3 = 4. If the address were
    // taken before the top moved, the 3 would be copied onto itself and the sum would be 1 + 2 =
    // 3.
    const Case cases[] = {
        {"pop block", ScriptCode().pushInt(1).pushInt(2).pushInt(3).popBlock(R::TOP, -4, 4).add(), 4u},
        {"pop block indexed",
         ScriptCode().pushInt(1).pushInt(2).pushInt(3).pushInt(-4).popBlockIndexed(R::TOP, 0, 4).add(), 4u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        startCase();
        build(c.mCode);
        ASSERT_TRUE(load(mB));
        EXPECT_TRUE(run(mObj));
        EXPECT_EQ(result(), c.mExpected);
    }
}

TEST_F(ClScriptInterpreterTest, ScriptCallSwitchesThisAndReturnsResults)
{
    // f(object, x) answers x * 2 and notes its own first variable.
    mB.addNative("Note");
    // The arguments lie just below the frame, the last one at -4, so this loads x. The closing ret
    // takes off both arguments and leaves one result.
    mB.addFunction("f", ScriptCode().load(R::THIS, 36).native("Note", 1).load(R::FRAME, -4).pushInt(2).mul().ret(2, 1));
    const int other = mB.addObject(mB.addClass("U"), "other", "", 1);
    // The call's result 42 stays on the stack while pushThis and the store run above it, so the
    // second global shows which object is current after the call.
    build(ScriptCode().pushInt(other).pushInt(21).call("f", 2).pushThis().store(R::BASE,
                                                                                static_cast<int16_t>(mResult + 4)));
    loadWithNote(mB);
    setWord(other + 36, 99);
    EXPECT_TRUE(run(mObj));
    EXPECT_EQ(result(), 42u);
    EXPECT_EQ(static_cast<int>(word(mResult + 4)), mObj);
    EXPECT_EQ(sNotes, std::vector<int>({99}));
}

// Code is decoded from the event handlers at load; code that none of them
// reaches is decoded when a run first enters it.
TEST_F(ClScriptInterpreterTest, CodeNoHandlerReachesRunsWhenEntered)
{
    mB.addNative("Note");
    mB.addFunction("lonely", ScriptCode().pushInt(7).native("Note", 1).ret(0, 0));
    build(ScriptCode().pushInt(0));
    loadWithNote(mB);
    const uint32_t top = ClScript::getRegister(ClScript::REG_TOP);
    ClScript::pushFrame();
    // Offset 0 is the start of "lonely", because it was added before build() adds the handler.
    // Nothing calls it, so it is entered directly here, on the frame pushed just before.
    ClScript::execute(ClScript::getCodeSegment(), 0);
    EXPECT_EQ(sNotes, std::vector<int>({7}));
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_TOP), top);
    EXPECT_EQ(logCount("the script thread stops"), 0);
}

// Lives outside the fixture because the native is a plain function and has no access to the test
// object.
int sArgs[3];
void threeArgs()
{
    for (int& a : sArgs)
    {
        ClScript::getParam(a);
    }
    // Starts nonzero so that a read past the end which left it untouched would show: the result
    // would be 123 + 6 = 129 instead of 6.
    int extra = 123;
    ClScript::getParam(extra); // past the last argument
    ClScript::returnValue(extra);
    // This second result lands above the first, and the script's add folds the two into the single
    // word that build() stores.
    ClScript::returnValue(sArgs[0] + sArgs[1] + sArgs[2]);
}

TEST_F(ClScriptInterpreterTest, NativesReadArgumentsInOrderAndLeaveResults)
{
    mB.addNative("Three");
    build(ScriptCode().pushInt(1).pushInt(2).pushInt(3).native("Three", 3).add());
    ASSERT_TRUE(load(mB));
    ClScript::regNativeFunc("Three", &threeArgs);
    EXPECT_TRUE(run(mObj));
    EXPECT_EQ(sArgs[0], 1);
    EXPECT_EQ(sArgs[2], 3);
    // Also covers the middle argument, which has no check of its own: with 1, 3 and the 0, the sum
    // is 6 only if it was 2.
    EXPECT_EQ(result(), 6u); // 0 for the read past the end, plus 6
}

TEST_F(ClScriptInterpreterTest, UnboundNativeIsReportedOnceAndPushesNothing)
{
    mB.addNative("Missing");
    // The argument 1 must still be taken off, with no result put in its place; only then does the
    // appended store find the 5.
    build(ScriptCode().pushInt(5).pushInt(1).native("Missing", 1));
    ASSERT_TRUE(load(mB));
    EXPECT_TRUE(run(mObj));
    EXPECT_EQ(result(), 5u);
    // The second run meets the same unbound slot, yet the log count below must stay at 1.
    EXPECT_TRUE(run(mObj));
    EXPECT_EQ(logCount("\"Missing\", which nothing registered"), 1);
}

TEST_F(ClScriptInterpreterTest, DebuggerLineAndCallList)
{
    // Two calls are pushed and one popped, so the entry for function 5 remains in the list after
    // the run. The final push gives the appended store its word.
    build(ScriptCode().line(77).pushCall(5).nop5().pushCall(6).nop5(OP_NOP5_OTHER).popCall().nop().pushInt(0), true);
    ASSERT_TRUE(load(mB));
    EXPECT_TRUE(run(mObj));
    EXPECT_EQ(ClScript::getCurrentLine(), 77);
    ClLinkedList& calls = ClDebugCallStack::getCallList();
    ASSERT_EQ(calls.getElementCount(), 1);
    EXPECT_EQ(static_cast<ClDebugCallStack::ClCallInfo*>(calls.getFirstElement())->mFunctionId, 5);
}

TEST_F(ClScriptInterpreterTest, RunawayCodeStopsOnlyItsThread)
{
    // mpLog is a fragment of the message that the stop must log exactly once.
    struct Runaway
    {
        const char* mpName;
        ScriptCode mCode;
        const char* mpLog;
    };
    const Runaway cases[] = {
        {"load outside", ScriptCode().load(R::THIS, -32000), "load from"},
        {"store outside", ScriptCode().pushInt(1).store(R::BASE, -32000), "store to"},
        {"indexed store outside", ScriptCode().pushInt(1).pushInt(0x7FFFFFF0).storeIndexed(R::BASE, 0), "store to"},
        {"block outside", ScriptCode().pushBlock(R::BASE, 32000, 64), "block copy"},
        {"negative block", ScriptCode().pushBlock(R::BASE, 0, -8), "block of"},
        {"jump outside", ScriptCode().jumpBy(OP_JUMP, -32000), "outside the image"},
        {"call outside", ScriptCode().callSlot(OP_CALL, -32000, 0), "outside the image"},
        {"native slot outside", ScriptCode().callSlot(OP_CALL_NATIVE, 32000, 0), "binding slot"},
        {"unknown opcode", ScriptCode().op1(OP_UNASSIGNED), "unknown opcode"},
        {"stack overflow", ScriptCode().label("l").pushInt(1).jump("l"), "stack overflow"},
        {"recursion", ScriptCode().pushThis().call("self", 1), "nested too deep"},
        {"stack underflow", ScriptCode().drop(2000).add(), "stack underflow"},
    };
    for (const Runaway& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        startCase();
        // startCase() does not clear the console, and the counts below expect exactly one message
        // for this row.
        ClDevConsole::reset();
        // Calls itself before reaching its ret, so the recursion row never unwinds by itself.
        mB.addFunction("self", ScriptCode().pushThis().call("self", 1).ret(1, 0));
        build(c.mCode);
        // A second handler on the same object, used after the stop. It stores 9 itself because
        // build() adds the ending only to "Run".
        mB.addHandler(mCls, 0, "Ok", ScriptCode().pushInt(9).store(R::BASE, static_cast<int16_t>(mResult)).ret(1, 0));
        // Room for 1024 words: the endless push loop fills it soon, and dropping 2000 words goes
        // below its start.
        mB.setStackBytes(4096);
        ASSERT_TRUE(load(mB));
        const uint32_t top = ClScript::getRegister(ClScript::REG_TOP);
        // A run whose thread is stopped still returns true, so the failure shows only in the log.
        EXPECT_TRUE(run(mObj));
        EXPECT_EQ(logCount(c.mpLog), 1);
        EXPECT_EQ(logCount("in object \"obj\", event \"Run\"; the script thread stops"), 1);
        // Whatever the stopped code had pushed or dropped, the top must be back where it was
        // before the run.
        EXPECT_EQ(ClScript::getRegister(ClScript::REG_TOP), top);
        // The machine goes on.
        EXPECT_TRUE(run(mObj, "Ok"));
        EXPECT_EQ(result(), 9u);
    }
}
} // namespace

TEST_F(ClScriptInterpreterTest, AStepBoundStopsOnlyAScriptThatRunsPastIt)
{
    // The loop keeps a single word on the stack, so it cannot end in a stack overflow and only the
    // step bound stops it. The appended ret is never reached, which is why no result is stored.
    build(ScriptCode().pushInt(1).label("top").inc().jump("top"), false);
    mB.addHandler(mCls, 0, "Count", ScriptCode().pushInt(5).store(R::BASE, static_cast<int16_t>(mResult)).ret(1, 0));
    ASSERT_TRUE(load(mB));
    ClScript::hostSetStepBound(1000);
    EXPECT_TRUE(run(mObj));
    EXPECT_EQ(logCount("step bound reached"), 1);
    // Set again so that "Count" runs under a bound too. It needs only a few steps, so the message
    // count must not rise above 1.
    ClScript::hostSetStepBound(1000);
    EXPECT_TRUE(run(mObj, "Count"));
    EXPECT_EQ(result(), 5u);
    EXPECT_EQ(logCount("step bound reached"), 1);
}
