/*
 * Runs the utility natives with raw argument words and compares the result words, or the last log
 * line for those that print. Most tests use the harness's call, which takes name, arguments and
 * result count together. Tests that need script objects build the image first, then copy it into a
 * second harness whose bind function sets up what the script needs. The random generators are
 * shared by the whole program, so each test starts and ends by resetting them.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMath/ClMathUtil.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/NativeCallHarness.h"

namespace
{
using W = std::vector<uint32_t>;

uint32_t f(float v)
{
    return NativeCallHarness::word(v);
}

// Puts the text in the image's string table and returns its symbol, which is the word a native
// takes for a text. An id that was not added this way reads as a null text.
uint32_t str(ScriptImageBuilder& b, const char* text)
{
    b.addString(text);
    return QzMakeSymbol(text);
}

W vec(float x, float y, float z)
{
    return {f(x), f(y), f(z)};
}

// Joins argument groups in the order given, which must be the native's own argument order.
W join(std::initializer_list<W> parts)
{
    W out;
    for (const W& p : parts)
    {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

class QzUtilWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Makes each test draw from the start of the random stream, whichever tests ran before it.
        ClMathUtil::resetGenerators();
    }
    void TearDown() override
    {
        ClMathUtil::resetGenerators();
        ScriptTest::TearDown();
    }

    // Reads each result word's bits as a float. The list has as many entries as words came back,
    // so callers check its size before indexing.
    std::vector<float> floats(const std::string& name, const W& words, int results)
    {
        std::vector<float> out;
        for (uint32_t w : mHarness.call(name, words, results).mWords)
        {
            out.push_back(NativeCallHarness::asFloat(w));
        }
        return out;
    }

    NativeCallHarness mHarness{&QzRegUtilWrappers};
};

TEST_F(QzUtilWrappersTest, PrintingFormatsItsValuesAndANullTextPrintsEmpty)
{
    struct Case
    {
        const char* mpNative;
        W mTail; // the words after the label
        const char* mpLine;
    };
    // Floats print with two decimals, and a null reference prints as address 0 with an empty name.
    const Case cases[] = {
        {"sauPrintInt", {static_cast<uint32_t>(-7)}, "lbl -7"},
        {"sauPrintFloat", {f(1.5f)}, "lbl 1.50"},
        {"sauPrintVector", vec(1.0f, -2.0f, 0.25f), "lbl (1.00 -2.00 0.25)"},
        {"sauPrintRef", {0u}, "lbl 0x0 ('')"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpNative);
        // Each case gets an empty image, so the label has to be added again afterwards.
        mHarness.mBuilder = ScriptImageBuilder();
        W words = {str(mHarness.mBuilder, "lbl")};
        words.insert(words.end(), c.mTail.begin(), c.mTail.end());
        ASSERT_TRUE(mHarness.call(c.mpNative, words, 0).mLoaded);
        EXPECT_EQ(lastLogLine(), c.mpLine);
    }
    // An id the string table lacks reads as a null text.
    mHarness.mBuilder = ScriptImageBuilder();
    // The id 12345 was never added. The label prints as nothing, but the space after it stays.
    mHarness.call("sauPrintInt", {12345u, 3u}, 0);
    EXPECT_EQ(lastLogLine(), " 3");
}

TEST_F(QzUtilWrappersTest, RandRangeIntStaysInsideItsBoundsWithoutOverflow)
{
    struct Case
    {
        int mLow, mHigh;
    };
    // When high is not above low the answer is high: {3, 3} gives 3 and {5, 2} gives 2. In the
    // last case high minus low is 4294967295, which does not fit an int.
    const Case cases[] = {{3, 3}, {5, 2}, {0, 1}, {-4, 4},
                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mLow) + ".." + std::to_string(c.mHigh));
        for (int i = 0; i < 20; ++i)
        {
            const auto r = mHarness.call("sauRandRangeInt",
                                         {static_cast<uint32_t>(c.mLow), static_cast<uint32_t>(c.mHigh)}, 1);
            ASSERT_EQ(r.mWords.size(), 1u);
            const int v = static_cast<int>(r.mWords[0]);
            if (c.mHigh <= c.mLow)
            {
                EXPECT_EQ(v, c.mHigh);
            }
            else
            {
                EXPECT_GE(v, c.mLow);
                EXPECT_LE(v, c.mHigh);
            }
        }
    }
}

TEST_F(QzUtilWrappersTest, RandomStreamsRepeatFromTheirSeed)
{
    const auto first = floats("sauRandRange", {f(10.0f), f(20.0f)}, 1);
    // The first draw came right after SetUp's reset, so a second reset must give exactly the same
    // float.
    ClMathUtil::resetGenerators();
    EXPECT_EQ(floats("sauRandRange", {f(10.0f), f(20.0f)}, 1), first);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GE(first[0], 10.0f);
    EXPECT_LE(first[0], 20.0f);
}

TEST_F(QzUtilWrappersTest, BoxAndEllipsoidPositionsStayInsideTheirVolume)
{
    // Position, rotation, then width, height and depth. Width 4 runs along x, height 2 along z and
    // depth 6 along y.
    const W volume = join({vec(10.0f, 20.0f, 5.0f), vec(0.0f, 0.0f, 0.0f), {f(4.0f), f(2.0f), f(6.0f)}});
    for (int i = 0; i < 30; ++i)
    {
        const auto box = floats("sauRandomPositionFromBox", volume, 3);
        ASSERT_EQ(box.size(), 3u);
        EXPECT_NEAR(box[0], 10.0f, 2.0f + 1e-4f);
        EXPECT_NEAR(box[1], 20.0f, 3.0f + 1e-4f);
        // The position is the middle of the base, not of the volume, so z runs from 5 up to 7.
        EXPECT_GE(box[2], 5.0f - 1e-4f);
        EXPECT_LE(box[2], 7.0f + 1e-4f);
        const auto e = floats("sauRandomPositionFromEllipsoid", volume, 3);
        ASSERT_EQ(e.size(), 3u);
        // Half-axes 2 (x), 3 (y), 1 (z) around the centre raised by 1.
        const float dx = (e[0] - 10.0f) / 2.0f, dy = (e[1] - 20.0f) / 3.0f, dz = (e[2] - 6.0f) / 1.0f;
        // Each offset is divided by its half-axis, so a point on the surface sums to 1; the small
        // margin allows for rounding.
        EXPECT_LE(dx * dx + dy * dy + dz * dz, 1.0f + 1e-3f);
    }
}

TEST_F(QzUtilWrappersTest, OrderedPositionsWalkTheGridAndAnEmptyGridAnswersTheCentre)
{
    struct Case
    {
        int mColumns, mRows, mIndex;
        std::vector<float> mExpected;
    };
    // A 4 by 4 box around (1, 10) with two columns and two rows has cells 2 wide, and the answer
    // is a cell's centre. Index 2 is past the first row, so it falls in column 0, row 1: x = 1 - 2
    // + 1 = 0 and y = 10 - 2 + 3 = 11. With no columns or no rows there is no cell size, and the
    // centre comes back.
    const Case cases[] = {
        {2, 2, 0, {0.0f, 9.0f, 3.0f}},
        {2, 2, 1, {2.0f, 9.0f, 3.0f}},
        {2, 2, 2, {0.0f, 11.0f, 3.0f}},
        {0, 2, 1, {1.0f, 10.0f, 3.0f}},
        {2, 0, 1, {1.0f, 10.0f, 3.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mIndex);
        const W words = join({vec(1.0f, 10.0f, 3.0f), vec(0.0f, 0.0f, 0.0f),
                              {f(4.0f), f(4.0f), static_cast<uint32_t>(c.mColumns), static_cast<uint32_t>(c.mRows),
                               static_cast<uint32_t>(c.mIndex)}});
        const auto got = floats("sauOrderedPositionFromBox", words, 3);
        ASSERT_EQ(got.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(got[i], c.mExpected[i], 1e-4f) << i;
        }
    }
}

TEST_F(QzUtilWrappersTest, APointIsConstrainedIntoTheUprightQuad)
{
    // A quad 4 wide and 2 high standing on the origin in the x-z plane.
    const W quad = join({vec(0.0f, 0.0f, 0.0f), vec(0.0f, 0.0f, 0.0f), {f(4.0f), f(2.0f)}});
    // The point is already within the quad's width and height, so only y changes, from 5 to the
    // quad's plane at 0.
    const auto inside = floats("sauConstrainPointToQuad", join({quad, vec(1.0f, 5.0f, 1.0f)}), 3);
    // x 9 is held to half the width, 2, and z -1 to the bottom edge, 0, since the quad spans z 0
    // to 2.
    const auto outside = floats("sauConstrainPointToQuad", join({quad, vec(9.0f, -3.0f, -1.0f)}), 3);
    ASSERT_EQ(inside.size(), 3u);
    ASSERT_EQ(outside.size(), 3u);
    EXPECT_NEAR(inside[0], 1.0f, 1e-4f);
    EXPECT_NEAR(inside[1], 0.0f, 1e-4f);
    EXPECT_NEAR(inside[2], 1.0f, 1e-4f);
    EXPECT_NEAR(outside[0], 2.0f, 1e-4f);
    EXPECT_NEAR(outside[1], 0.0f, 1e-4f);
    EXPECT_NEAR(outside[2], 0.0f, 1e-4f);
}

TEST_F(QzUtilWrappersTest, EventsCarryTheirArgumentsInDeclaredOrder)
{
    // The receiver notes the words its handler receives.
    ScriptImageBuilder& b = mHarness.mBuilder;
    b.addNative("Note");
    const int cls = b.addClass("Receiver");
    // The handler finds its first argument at -8 and its second at -4 from the frame. It notes the
    // integer as it is and turns the float into an integer first, so a swapped pair would not note
    // 7 and 3.
    b.addHandler(cls, 0, "Two",
                 ScriptCode().load(ScriptCode::Reg::FRAME, -8).native("Note", 1).load(ScriptCode::Reg::FRAME, -4)
                     .ftoi().native("Note", 1).ret(2, 0));
    const int receiver = b.addObject(cls, "receiver");
    const uint32_t event = str(b, "Two");
    // The handler calls Note, which the fixture's own harness does not register, so this test
    // binds its own set of natives.
    auto bind = [] {
        QzRegUtilWrappers();
        ClScript::regNativeFunc("Note", &ScriptTest::note);
    };
    NativeCallHarness harness{bind};
    // The receiver's reference and the event's symbol came from this image, so the second harness
    // must run the same one.
    harness.mBuilder = b;
    harness.call("sauSendEventWithIntFloat", {static_cast<uint32_t>(receiver), event, 7u, f(3.0f)}, 0);
    EXPECT_EQ(sNotes, std::vector<int>({7, 3}));
    // A null receiver does nothing.
    sNotes.clear();
    harness.call("sauSendEventWithIntFloat", {0u, event, 7u, f(3.0f)}, 0);
    EXPECT_TRUE(sNotes.empty());
}

TEST_F(QzUtilWrappersTest, MathAndBitsAnswerTheirFunction)
{
    struct Case
    {
        const char* mpNative;
        W mWords;
        uint32_t mExpected;
    };
    // The bit index wraps at 64, not at 32: 64 and -64 both read bit 0, while 32 lies above the
    // 32-bit value and reads 0. A wrap at 32 would answer 1 for {5, 32}.
    const Case cases[] = {
        {"sauReadBit", {5u, 0u}, 1u},
        {"sauReadBit", {5u, 1u}, 0u},
        {"sauReadBit", {5u, 2u}, 1u},
        {"sauReadBit", {5u, 64u}, 1u},
        {"sauReadBit", {5u, 32u}, 0u},
        {"sauReadBit", {0x80000000u, 31u}, 1u},
        {"sauReadBit", {1u, static_cast<uint32_t>(-64)}, 1u},
        {"sauSin", {f(0.5f)}, f(std::sin(0.5f))},
        {"sauCos", {f(0.5f)}, f(std::cos(0.5f))},
        {"sauTan", {f(0.5f)}, f(std::tan(0.5f))},
        {"sauATan2", {f(1.0f), f(-1.0f)}, f(std::atan2(1.0f, -1.0f))},
        {"sauGetHash", {12345u}, 0u}, // a null text
        {"sauGetObjSectorIndex", {0u}, 0u},
        {"sauRegObjForCoopEvents", {0u}, 0u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpNative);
        const auto r = mHarness.call(c.mpNative, c.mWords, 1);
        ASSERT_EQ(r.mWords.size(), 1u);
        // Compares whole words, so the trigonometric results must equal the standard float
        // functions bit for bit, with no tolerance.
        EXPECT_EQ(r.mWords[0], c.mExpected);
    }
}

TEST_F(QzUtilWrappersTest, ANullObjectAnswersZeroOrTheVectorUnchanged)
{
    EXPECT_EQ(floats("sauGetObjPosition", {0u}, 3), std::vector<float>({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(floats("sauGetObjRotation", {0u}, 3), std::vector<float>({0.0f, 0.0f, 0.0f}));
    // With no object there is no transform to apply, so the input vector comes back as it was, for
    // both matrix forms.
    EXPECT_EQ(floats("sauLocalToWorld4x3", join({{0u}, vec(1.0f, 2.0f, 3.0f)}), 3),
              std::vector<float>({1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(floats("sauLocalToWorld3x3", join({{0u}, vec(1.0f, 2.0f, 3.0f)}), 3),
              std::vector<float>({1.0f, 2.0f, 3.0f}));
    const uint32_t hello = str(mHarness.mBuilder, "hello");
    const auto hash = mHarness.call("sauGetHash", {hello}, 1);
    ASSERT_EQ(hash.mWords.size(), 1u);
    // For a text in the string table the hash is the symbol itself; an id missing from the table
    // gives 0 instead.
    EXPECT_EQ(hash.mWords[0], static_cast<uint32_t>(QzMakeSymbol("hello")));
}

TEST_F(QzUtilWrappersTest, FacingIsTheHalfPlaneInFrontWithinTheAngle)
{
    // The object stands at the origin unturned: it faces -y.
    ScriptImageBuilder& b = mHarness.mBuilder;
    const int cls = b.addClass("Thing", "ClScriptObj");
    // Static so that the bind lambda, which captures nothing, can reach them. The references are
    // set before load, and the lambda fills in the target's object.
    static int sObject, sTarget;
    sObject = b.addObject(cls, "object", "ClScriptObj");
    sTarget = b.addObject(cls, "target", "ClScriptObj");
    static ClScriptObj* sTargetObj;
    NativeCallHarness harness{[] {
        QzRegUtilWrappers();
        ClScriptObj* object = QzMakeScriptObject();
        object->mLocation.mMatrix.loadIdentity();
        object->mLocation.mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
        ClScript::initializeObject(ClScript::refToHeader(sObject), object);
        sTargetObj = QzMakeScriptObject();
        ClScript::initializeObject(ClScript::refToHeader(sTarget), sTargetObj);
    }};
    harness.mBuilder = b;
    harness.declare("sauIsObjectFacingObject", 3, 1);
    ASSERT_TRUE(harness.load());
    struct Case
    {
        ClVector3d mTarget;
        float mAngle;
        uint32_t mExpected;
    };
    // The angle counts to either side of the facing direction, and the limit itself is outside.
    // (3, -3) is 45 degrees off, so 30 refuses it and 60 accepts it. At 90, (3, -0.1) is about 88
    // degrees off and passes, while (5, 0) is exactly 90 and fails.
    const Case cases[] = {
        {ClVector3d(0.0f, -5.0f, 0.0f), 90.0f, 1u}, {ClVector3d(3.0f, -0.1f, 0.0f), 90.0f, 1u},
        {ClVector3d(5.0f, 0.0f, 0.0f), 90.0f, 0u},  {ClVector3d(0.0f, 5.0f, 0.0f), 90.0f, 0u},
        {ClVector3d(3.0f, -3.0f, 0.0f), 30.0f, 0u}, {ClVector3d(3.0f, -3.0f, 0.0f), 60.0f, 1u},
    };
    for (const Case& c : cases)
    {
        // Moves the live native object between calls, so one loaded image serves every case.
        sTargetObj->mLocation.mPosition = c.mTarget;
        EXPECT_EQ(harness.invoke("sauIsObjectFacingObject",
                                 {static_cast<uint32_t>(sObject), static_cast<uint32_t>(sTarget), f(c.mAngle)})
                      .at(0),
                  c.mExpected)
            << c.mTarget.x << " " << c.mTarget.y << " " << c.mAngle;
    }
    // A null object faces nothing, even with a valid target.
    EXPECT_EQ(harness.invoke("sauIsObjectFacingObject", {0u, static_cast<uint32_t>(sTarget), f(90.0f)}).at(0), 0u);
}
} // namespace
