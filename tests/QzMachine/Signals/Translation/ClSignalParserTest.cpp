/*
 * Compiles control map texts and checks the resulting controls by translating them against fake
 * inputs. The text goes from a memory stream through the parser, which obtains nodes from the
 * factories and hands finished controls to the translator. exec() returns 0 when the text was
 * followed to its end, even if some controls could not be built, and -1 when parsing broke off.
 * Controls stay in the translator from one compile to the next, so tests clear the nodes in
 * between.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClMemoryDataStream.h"
#include "QzMachine/MachineHID/ClInputDescription.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "QzMachine/Signals/Translation/Adapters/ClBooleanProfileAdapter.h"
#include "QzMachine/Signals/Translation/ClSignalParser.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "support/ControlMaps.h"
#include "support/LogLines.h"
#include "support/SignalNodes.h"

namespace
{
// A game's factory: store values as device reads on channel 9, so tests can see them.
class GameFactory : public ClAdapterFactory
{
public:
    ClFloatSource* createPersistentStoreFloatAdapter(const char* key) const override
    {
        // A key other than this exact one gives null, and the parser then leaves the control out.
        // The two stores know different keys, so "PB:/Game/Speed" fails although "PF:/Game/Speed"
        // works.
        return std::strcmp(key, "/Game/Speed") == 0 ? createFloatAdapter(9, QzMakeSymbol(key)) : nullptr;
    }
    ClBooleanSource* createPersistentStoreBooleanAdapter(const char* key) const override
    {
        return std::strcmp(key, "/Story/Done") == 0 ? createBooleanAdapter(9, QzMakeSymbol(key)) : nullptr;
    }
};

// A profile whose only set entry is "InvertYAxis".
class InvertedProfile : public ClDummyProfile
{
public:
    InvertedProfile() { setBool("InvertYAxis", true); }
};

// One map body for a single section.
std::string section(const std::string& signals)
{
    // The text has one Signals section, which is channel 0, so tests can set its inputs without
    // naming a channel.
    std::string text = "Remote [ \"Wii Remote\" ] = { Signals [ \"Main\" ] = { ";
    text += signals;
    text += " } }";
    return text;
}

class SignalParserTest : public testing::Test
{
protected:
    // This factory is separate from the one in SignalNodes and has to be given the allocator
    // itself; without one it creates nothing.
    void SetUp() override { mFactory.mpAllocator = &n.mAllocator; }

    int compile(const std::string& text)
    {
        // The stream and parser end with this call, while the controls remain in mTranslator for
        // the checks that follow.
        ClMemoryDataStream stream(text.data(), static_cast<unsigned int>(text.size()));
        ClSignalParser parser(&stream, &mFactory, &n.mAllocator, &mTranslator);
        return parser.exec();
    }

    bool has(const char* control) const { return mTranslator.getSource(QzMakeSymbol(control)) != nullptr; }

    // The control's value in one translation of the current signals.
    float value(const char* control)
    {
        FakeSignalSink sink;
        // Translates the whole set of controls, not just the named one, so each call also moves
        // filters with state on by one step.
        mTranslator.translate(&n.mSource, &sink);
        return sink.mValues[QzMakeSymbol(control)].mValue;
    }

    bool isBoolean(const char* control)
    {
        // This is a full translation too, with the same effect on filters that keep state.
        FakeSignalSink sink;
        mTranslator.translate(&n.mSource, &sink);
        return sink.mValues[QzMakeSymbol(control)].mIsBoolean;
    }

    // Must be declared before mTranslator, which is constructed with its allocator; members are
    // built in declaration order and destroyed in reverse.
    SignalNodes n;
    GameFactory mFactory;
    ClSignalTranslator mTranslator{&n.mAllocator};
};
} // namespace

TEST_F(SignalParserTest, SectionsAreChannels)
{
    // The position of a Signals section gives the channel: "Remote" comes first and reads channel
    // 0, "Nunchuk" reads channel 1.
    ASSERT_EQ(compile("Remote [ \"Wii Remote\" ] = {\n"
                      "  Name = \"Remote and Nunchuk\"\n"
                      "  Signals [ \"Remote\" ] = { Jump = \"B:a\"  Tilt = \"F:accel_x\" }\n"
                      "  Signals [ \"Nunchuk\" ] = { Crouch = \"B:z\"  MoveX = \"F:fs_x\" }\n"
                      "}\n"),
              0);
    n.mSource.learn("a");
    n.mSource.learn("accel_x");
    n.mSource.learn("z");
    n.mSource.learn("fs_x");
    n.mSource.set("z", 1.0f, 1);
    n.mSource.set("fs_x", 0.5f, 1);
    EXPECT_EQ(value("Crouch"), 1.0f);
    // Controls are translated newest first.
    EXPECT_EQ(n.mSource.takeLog(), "fs_x@1 z@1 accel_x a");
    // This runs a second translation, so the log had to be taken before it.
    EXPECT_EQ(value("MoveX"), 0.5f);
}

TEST_F(SignalParserTest, EveryKindOfExpression)
{
    // The prefix selects the source: B and F read the device as boolean or float, E a named event,
    // PF and PB the persistent store, RB the profile. Bare numbers become constants.
    ASSERT_EQ(compile(section("Const = 2 "
                              "Half = -0.5 "
                              "Jump = \"B:a\" "
                              "Axis = \"F:stick_y\" "
                              "Delta = \"E:CLOCK_DELTA\" "
                              "Speed = \"PF:/Game/Speed\" "
                              "Done = \"PB:/Story/Done\" "
                              "Invert = \"RB:InvertYAxis\" "
                              "Look = SWITCH(\"RB:InvertYAxis\", \"F:stick_y\", MULTIPLY(\"F:stick_y\", -1)) "
                              "Dead = NORMALIZE(\"F:fs_x\", 0.2, 1.0) "
                              "Fire = AND(\"B:b\", 1) "
                              "Near = COMPARE(\"F:stick_y\", 0.5, 0) "
                              "Held = CACHE(\"F:stick_y\", \"B:b\") "
                              "Spin = HEADING(\"F:fs_x\", \"F:stick_y\") "
                              "Len = MAGNITUDE(POW(\"F:fs_x\", 2), ABS(\"F:stick_y\")) "
                              "Sum = ADD(INTEGRAL(\"F:fs_x\"), DERIVATIVE(\"F:fs_x\")) "
                              "Edge = DEBOUNCE(OR(\"B:a\", NOT(\"B:b\"))) "
                              "Hold = LATCH(XOR(\"B:a\", \"B:b\"), RESET(\"B:a\", \"B:b\"))")),
              0);
    const char* controls[] = {"Const", "Half", "Jump", "Axis", "Delta", "Speed", "Done", "Invert", "Look",
                              "Dead",  "Fire", "Near", "Held", "Spin",  "Len",   "Sum",  "Edge",   "Hold"};
    for (const char* control : controls)
    {
        EXPECT_TRUE(has(control)) << control;
    }
    // The count covers finished controls; the filters and adapters nested inside an expression are
    // not counted.
    EXPECT_EQ(mTranslator.getNodeCount(), std::size(controls));

    n.mSource.set("stick_y", 0.25f);
    n.mSource.set("fs_x", -0.6f);
    // GameFactory turns the store key into a device read on channel 9, so the stored value is
    // supplied there.
    n.mSource.set("/Game/Speed", 3.0f, 9);
    EXPECT_EQ(value("Const"), 2.0f);
    EXPECT_EQ(value("Half"), -0.5f);
    EXPECT_EQ(value("Speed"), 3.0f);
    // The magnitude 0.6 is scaled between the limits, (0.6 - 0.2) / (1.0 - 0.2) = 0.5, and the
    // sign of the input is kept.
    EXPECT_FLOAT_EQ(value("Dead"), -0.5f);
    EXPECT_EQ(value("Near"), 1.0f);
    EXPECT_TRUE(isBoolean("Done"));
    EXPECT_FALSE(isBoolean("Delta"));
    EXPECT_TRUE(isBoolean("Fire"));

    ClBooleanProfileAdapter::setActiveProfile(nullptr);
    // Without a profile the condition reads false and SWITCH takes its second operand, stick_y
    // itself. With the entry set it takes the third, the negated value.
    EXPECT_EQ(value("Look"), 0.25f);
    InvertedProfile profile;
    ClBooleanProfileAdapter::setActiveProfile(&profile);
    EXPECT_EQ(value("Invert"), 1.0f);
    EXPECT_EQ(value("Look"), -0.25f);
    // The profile is a local of this test, so the shared pointer is cleared before it goes away.
    ClBooleanProfileAdapter::setActiveProfile(nullptr);

    // The NORMALIZE limits are constants: its only input is the axis.
    unsigned char buffer[32];
    ClInputDescription description;
    description.setBuffer(buffer, sizeof(buffer));
    EXPECT_EQ(description.build(&mTranslator, QzMakeSymbol("Dead")), 1u);
    EXPECT_EQ(description.getEntry(0).mName, QzMakeSymbol("fs_x"));
}

TEST_F(SignalParserTest, FailedExpressionsLeaveOnlyTheirControlOut)
{
    // Operand kinds are not converted: DEBOUNCE and NOT refuse floats, ADD and ABS refuse
    // booleans. A number fits either kind, so SWITCH accepts 1 as its condition, but CACHE fails
    // on a float reading as its second operand.
    const struct
    {
        const char* mExpression;
        bool mBuilt;
    } cases[] = {
        {"DEBOUNCE(\"B:a\")", true},
        {"DEBOUNCE(\"F:accel_x\")", false},
        {"ADD(\"B:a\", 1)", false},
        {"ABS(NOT(\"B:a\"))", false},
        {"NOT(\"E:CLOCK_DELTA\")", false},
        {"\"E:JUMP\"", false},
        {"\"PF:/Unknown\"", false},
        {"\"PB:/Game/Speed\"", false},
        {"NOT(\"PF:/Game/Speed\")", false},
        {"\"X:a\"", false},
        {"\"QQ:a\"", false},
        {"\"PF:\"", false},
        {"\"F:\"", false},
        {"SWITCH(1, 2, 3)", true},
        {"CACHE(2, \"F:x\")", false},
        {"(", false},
    };
    for (const auto& c : cases)
    {
        mTranslator.clearNodes();
        // The controls on either side show that the parser stepped over the whole failed
        // expression and picked up again at the next name.
        std::string signals = "Before = \"B:a\" Test = ";
        signals += c.mExpression;
        signals += " After = \"B:b\"";
        const std::string text = section(signals);
        EXPECT_EQ(compile(text), 0) << c.mExpression;
        EXPECT_TRUE(has("Before")) << c.mExpression;
        EXPECT_EQ(has("Test"), c.mBuilt) << c.mExpression;
        EXPECT_TRUE(has("After")) << c.mExpression;
    }
}

TEST_F(SignalParserTest, PunctuationIsTakenOnTrust)
{
    // Punctuation is consumed without checking which mark it is. ADD < "F:x" = 2 > builds the same
    // node as ADD("F:x", 2), so 0.5 gives 2.5.
    EXPECT_EQ(compile("Map ( \"Wii Remote\" ) , [ Signals < S > , ( Jump , \"B:a\" Fall = ADD < \"F:x\" = 2 > } }"), 0);
    n.mSource.set("a", 1.0f);
    n.mSource.set("x", 0.5f);
    EXPECT_EQ(value("Jump"), 1.0f);
    EXPECT_EQ(value("Fall"), 2.5f);
}

TEST_F(SignalParserTest, SectionWordsAndUnknownKeywords)
{
    // Unknown words around a Signals section are passed over.
    EXPECT_EQ(compile("Map [ D ] = { Extra Signals [ S ] = { A = \"B:a\" } Other }"), 0);
    EXPECT_TRUE(has("A"));
    mTranslator.clearNodes();
    // Inside a section an unknown filter word ends the compile: A was already added and stays, and
    // C is never reached.
    EXPECT_EQ(compile(section("A = \"B:a\" B = WIGGLE(\"B:a\") C = \"B:c\"")), -1);
    EXPECT_TRUE(has("A"));
    EXPECT_FALSE(has("B"));
    EXPECT_FALSE(has("C"));
}

TEST_F(SignalParserTest, SequenceLists)
{
    // Builds a SEQUENCE whose SET holds setCount different buttons, followed by one more control
    // that shows whether the text stayed in step.
    auto sequence = [](int setCount)
    {
        std::string set;
        for (int i = 0; i < setCount; ++i)
        {
            set += i ? ", \"B:b" : "\"B:b";
            set += std::to_string(i);
            set += '"';
        }
        std::string text = "Code = SEQUENCE(\"B:guard\", SET(";
        text += set;
        text += "), STEPS(\"B:b0\", \"B:b1\")) Next = \"B:n\"";
        return text;
    };
    EXPECT_EQ(compile(section(sequence(63))), 0);
    EXPECT_TRUE(has("Code"));
    mTranslator.clearNodes();
    // One button above the largest accepted set of 63. The control is dropped, but the list is
    // still read to its end, so the result is 0 and Next is built.
    EXPECT_EQ(compile(section(sequence(64))), 0);
    EXPECT_FALSE(has("Code"));
    EXPECT_TRUE(has("Next"));

    // The first three rows break the structure with a wrong list word or a missing comma. The last
    // four are well formed but have an element of the wrong kind or an empty list.
    const char* broken[] = {
        "Code = SEQUENCE(\"B:g\", LIST(\"B:a\"), STEPS(\"B:a\"))",
        "Code = SEQUENCE(\"B:g\", SET(\"B:a\"), STAGES(\"B:a\"))",
        "Code = SEQUENCE(\"B:g\", SET(\"B:a\" \"B:b\"), STEPS(\"B:a\"))",
        "Code = SEQUENCE(\"B:g\", SET(\"F:a\"), STEPS(\"B:a\"))",
        "Code = SEQUENCE(\"F:g\", SET(\"B:a\"), STEPS(\"B:a\"))",
        "Code = SEQUENCE(\"B:g\", SET(), STEPS(\"B:a\"))",
        "Code = SEQUENCE(\"B:g\", SET(\"B:a\"), STEPS())",
    };
    for (const char* text : broken)
    {
        mTranslator.clearNodes();
        std::string signals = text;
        signals += " Next = \"B:n\"";
        // The result is not checked here, because rows with broken structure need not keep the
        // text in step. The loop below checks it for the other four.
        compile(section(signals));
        EXPECT_FALSE(has("Code")) << text;
    }
    // Failed elements and empty lists still leave the text in step.
    for (const char* text : {broken[3], broken[4], broken[5], broken[6]})
    {
        mTranslator.clearNodes();
        std::string signals = text;
        signals += " Next = \"B:n\"";
        EXPECT_EQ(compile(section(signals)), 0) << text;
        EXPECT_TRUE(has("Next")) << text;
    }
}

TEST_F(SignalParserTest, SequenceFromTheMapRecognisesItsPresses)
{
    // The clock is on manual time and is not advanced, so no time passes between the presses.
    OSHostSetManualTime(true);
    ClClock::initialize();
    ASSERT_EQ(compile(section("Code = SEQUENCE(1, SET(\"B:a\", \"B:b\"), STEPS(\"B:a\", \"B:b\", \"B:a\"))")), 0);
    // The null entries are translations with no button down, which separate one press from the
    // next.
    const char* presses[] = {"a", nullptr, "b", nullptr, "a"};
    float last = 0.0f;
    for (const char* press : presses)
    {
        // Releases the previous button, so at most one is down in a translation.
        n.mSource.clear();
        if (press)
        {
            n.mSource.set(press, 1.0f);
        }
        // One call is one step of the sequence. Only the value after the last press counts, and it
        // must be 1 in that same translation.
        last = value("Code");
    }
    EXPECT_EQ(last, 1.0f);
}

TEST_F(SignalParserTest, CutOrBrokenTextsEndWithAnError)
{
    const std::string full = "Remote [ \"Wii Remote\" ] = { Name = \"R\" Signals [ \"Main\" ] = { "
                             "Jump = DEBOUNCE(\"B:a\") "
                             "Code = SEQUENCE(\"B:g\", SET(\"B:a\", \"B:b\"), STEPS(\"B:a\", \"B:b\")) "
                             "Look = NORMALIZE(\"F:y\", 0.2, 1.0) } }";
    // The whole text has to compile first; otherwise the failures below would not prove that the
    // cut caused them.
    ASSERT_EQ(compile(full), 0);
    // Covers the empty text and goes up to the text that lacks just its final brace, which is
    // still an error.
    for (size_t length = 0; length < full.size(); ++length)
    {
        mTranslator.clearNodes();
        EXPECT_EQ(compile(full.substr(0, length)), -1) << full.substr(0, length);
    }
    // Trust in punctuation has limits: an unclosed string, an unquoted source, a stray # and bytes
    // outside ASCII each end the compile.
    const char* broken[] = {
        "Remote [ D ] = { Signals [ S ] = { Jump = \"B:a",
        "Remote [ D ] = { Signals [ S ] = { Jump = F:a",
        "Remote [ D ] = { Signals [ S ] = { Jump = \"B:a\" # }",
        "\xC3\xA9\xC3\xA9 Signals",
    };
    for (const char* text : broken)
    {
        mTranslator.clearNodes();
        EXPECT_EQ(compile(text), -1) << text;
    }
}

TEST_F(SignalParserTest, NestingBeyondTheLimitEndsTheCompileWithAnError)
{
    // A depth of 2 gives NOT(NOT("B:a")). Later shows whether parsing went on after the nested
    // expression.
    const auto nested = [](int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
        {
            text += "NOT(";
        }
        text += "\"B:a\"";
        for (int i = 0; i < depth; ++i)
        {
            text += ")";
        }
        return section("Deep = " + text + " Later = \"B:b\"");
    };
    struct Case
    {
        int depth;
        // The limit itself is accepted and one level more is not. The very deep text must end with
        // the same error instead of being followed all the way down.
        int result;
    } cases[] = {{ClSignalParser::scMaxFilterDepth, 0}, {ClSignalParser::scMaxFilterDepth + 1, -1}, {9700, -1}};
    for (const Case& c : cases)
    {
        mTranslator.clearNodes();
        // Empties the log, so that the count below covers this compile alone.
        ClDevConsole::reset();
        EXPECT_EQ(compile(nested(c.depth)), c.result) << c.depth;
        EXPECT_EQ(has("Deep"), c.result == 0) << c.depth;
        EXPECT_EQ(has("Later"), c.result == 0) << c.depth;
        // The error appears once, not once for each open level. The 64 in the text is
        // scMaxFilterDepth and has to change along with it.
        EXPECT_EQ(logCount("ClSignalParser: {rERROR}: filters nested deeper than 64"), c.result == 0 ? 0 : 1)
            << c.depth;
    }
}

TEST_F(SignalParserTest, WithoutAllocatorNothingIsBuilt)
{
    mFactory.mpAllocator = nullptr;
    // Adapters and filters take their memory from separate allocators, so both are removed.
    QzFilterFactory::setAllocator(nullptr);
    // A node that cannot be created only drops its control; the text itself is in order, so the
    // result is still 0.
    EXPECT_EQ(compile(section("Jump = DEBOUNCE(\"B:a\") Fire = \"B:b\"")), 0);
    EXPECT_EQ(mTranslator.getNodeCount(), 0u);
}

TEST_F(SignalParserTest, LargestMapFitsAControllersEightKilobytes)
{
    ClLinearAllocator<8192> budget;
    // Draws on the 8192-byte budget and keeps a record of the requests. Both factories, the parser
    // and the translator are given this one allocator, so the whole map has to fit into it
    // together.
    RecordingAllocator allocator(budget);
    mFactory.mpAllocator = &allocator;
    QzFilterFactory::setAllocator(&allocator);
    ClSignalTranslator translator(&allocator);
    ClMemoryDataStream stream(scLargestControlMap, static_cast<unsigned int>(std::strlen(scLargestControlMap)));
    ClSignalParser parser(&stream, &mFactory, &allocator, &translator);
    ASSERT_EQ(parser.exec(), 0);
    // The result of 0 would not reveal a full budget, since failed nodes just leave their controls
    // out. The count shows that none is missing.
    EXPECT_EQ(translator.getNodeCount(), 31u);
    // Every node holds pointers: none is placed at less than their alignment.
    for (const RecordingAllocator::Request& r : allocator.mRequests)
    {
        ASSERT_NE(r.mpBlock, nullptr);
        EXPECT_GE(r.mAlignment, alignof(void*));
    }
    // Puts the memory used into the test report, where it can be compared with the budget.
    RecordProperty("bytes", static_cast<int>(allocator.usedBytes()));
}
