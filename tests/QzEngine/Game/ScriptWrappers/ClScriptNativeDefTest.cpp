/*
 * Runs natives bound from a definition table and checks that they take the parameter words their
 * letters describe, answer the stated result and log the call. Scripts built for each case call
 * the native and store what is left on the stack into globals, where the test reads it. An entry
 * with a function of its own is checked to run that function instead.
 */
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"

#include <iterator>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
using R = ScriptCode::Reg;

int sOwnCalls = 0;
void own()
{
    ++sOwnCalls;
}

// The letters decide the word counts: "iv" is one word and a vector of three, so four, while "fso"
// is three. The default is given as a float and converted to the result type, so -1.0f with 'i'
// answers 0xFFFFFFFF.
constexpr ClScriptNativeDef scaTable[] = {
    {.mpName = "tInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iv", .mResult = 'i', .mDefault = -1.0f},
    {.mpName = "tFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "fso", .mResult = 'f'},
    {.mpName = "tVector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = 'v'},
    {.mpName = "tNone", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hr", .mResult = '-'},
    {.mpName = "tOwn", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &own},
};

class ClScriptNativeDefTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        sOwnCalls = 0;
        QzCallLog::enable(true);
    }
    void TearDown() override
    {
        QzCallLog::enable(false);
        ScriptTest::TearDown();
    }
};

// Each case pushes its parameters with a marker word under them, calls the
// native, and stores the top words: a native that read the wrong number of
// words or answered the wrong number would move the marker.
TEST_F(ClScriptNativeDefTest, LeastNativesReadTheirWordsAnswerTheirDefaultAndRecord)
{
    struct Case
    {
        const char* mpName;
        int mWords;
        int mResultWords;
        std::vector<uint32_t> mTop; // the words left, deepest first
    };
    // Words pushed, words answered, then the stack afterwards. The marker 77 must come first in
    // each list; a 5 there would be a parameter left unread.
    const Case cases[] = {
        {"tInt", 4, 1, {77u, 0xFFFFFFFFu}},
        {"tFloat", 3, 1, {77u, floatBits(0.0f)}},
        {"tVector", 1, 3, {77u, 0u, 0u, 0u}},
        {"tNone", 2, 0, {77u}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        ClScript::reset();
        QzCallLog::clear();
        ScriptImageBuilder b;
        // Four words hold the longest list, the marker and a vector.
        const int out = b.addGlobals(4);
        b.addNative(c.mpName);
        ScriptCode code;
        code.pushInt(77);
        for (int i = 0; i < c.mWords; ++i)
        {
            code.pushInt(5);
        }
        code.native(c.mpName, static_cast<int16_t>(c.mWords));
        // Stores pop from the top, so the last word goes first. For tInt the result goes to out +
        // 4 and then the marker to out.
        for (int i = static_cast<int>(c.mTop.size()) - 1; i >= 0; --i)
        {
            code.store(R::BASE, static_cast<int16_t>(out + 4 * i));
        }
        code.ret(0, 0);
        const int cls = b.addClass("T");
        b.addHandler(cls, 0, "Run", code);
        const int obj = b.addObject(cls, "obj");
        ASSERT_TRUE(load(b));
        // Binding follows the load, as the image declares the native by name.
        QzBindNatives<scaTable, std::size(scaTable)>();
        EXPECT_TRUE(run(obj));
        for (size_t i = 0; i < c.mTop.size(); ++i)
        {
            EXPECT_EQ(word(out + 4 * static_cast<int>(i)), c.mTop[i]) << i;
        }
        EXPECT_EQ(QzCallLog::countOf(c.mpName), 1u);
    }
}

TEST_F(ClScriptNativeDefTest, AnEntryWithItsOwnFunctionIsBoundToIt)
{
    ScriptImageBuilder b;
    b.addNative("tOwn");
    const int cls = b.addClass("T");
    b.addHandler(cls, 0, "Run", ScriptCode().native("tOwn", 0).ret(0, 0));
    const int obj = b.addObject(cls, "obj");
    ASSERT_TRUE(load(b));
    QzBindNatives<scaTable, std::size(scaTable)>();
    EXPECT_TRUE(run(obj));
    EXPECT_EQ(sOwnCalls, 1);
    // The logging native was not run in its place.
    EXPECT_EQ(QzCallLog::countOf("tOwn"), 0u);
}
} // namespace
