/*
 * Tests how scripts and native objects reach each other: activation events, native methods called
 * from compiled script, and the class checks on both ways in. A test writes a "Run" handler,
 * start() loads the image and binds native objects to the script objects "a" and "b", and run()
 * executes the handler. Results come back through the script globals at mResult, through sNotes,
 * or in the native objects. Whatever belongs in the image has to be added to mB before start().
 */
#include <cmath>

#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"

namespace
{
using R = ScriptCode::Reg;

// Overrides a method that the base class registers for scripts, to show that a script call arrives
// at the override. It passes the call on, so the sector is still set.
class SectorObj : public ClScriptObj
{
public:
    void sauSetSector() override
    {
        mOverrideSeen = true;
        ClScriptObj::sauSetSector();
    }
    bool mOverrideSeen = false;
};

class DoorObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    // Runs after the base constructor, so the object is known by this class in later checks.
    DoorObj() { mpRTTI = &msRTTI; }
    void sauOpen() { mOpened = 42; }
    int mOpened = 0;
};
// The second entry links to the base class, which lets a DoorObj also pass where a ClScriptObj is
// asked for.
const ClRTTI DoorObj::msRTTI = {"DoorObj", &ClScriptObj::msRTTI};

// A class "Crate" built on the native class by its second name, with the
// engine's methods in its table, and two objects.
class ClScriptObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mB.addNative("Note");
        mCls = mB.addClass("Crate", "ClScriptObj");
        for (const char* m : {"sauSetPosition", "sauSetRotation", "sauSetSector", "sauGetPosition", "sauGetRotation",
                              "sauGetSector", "sauIsActive", "sauIsObjectActive", "sauGetFacing"})
        {
            mB.addMethod(mCls, m);
        }
        // The handlers leave a 1 or a 2 in sNotes, so both the number and the order of the events
        // can be checked.
        mB.addHandler(mCls, 0, "Activate", ScriptCode().pushInt(1).native("Note", 1).ret(1, 0));
        mB.addHandler(mCls, 0, "Deactivate", ScriptCode().pushInt(2).native("Note", 1).ret(1, 0));
        mA = mB.addObject(mCls, "a");
        mOther = mB.addObject(mCls, "b");
        // Four words: the tests put a vector of 12 bytes at offset 0 and a flag at offset 12.
        mResult = mB.addGlobals(4);
    }

    // Loads with the handler "Run" and binds a native object to "a" (and "b").
    void start(const ScriptCode& run, ClScriptObj* a, ClScriptObj* b = nullptr)
    {
        mB.addHandler(mCls, 0, "Run", ScriptCode(run).ret(1, 0));
        loadWithNote(mB);
        ClScriptObj::registerScriptMethods();
        ClScript::initializeObject(header(mA), a);
        ClScript::initializeObject(header(mOther), b);
    }

    ScriptImageBuilder mB;
    int mCls = 0, mA = 0, mOther = 0, mResult = 0;
};

// Repeated calls send nothing: two activations and two deactivations leave just 1 and 2.
TEST_F(ClScriptObjTest, ActivationSendsOneEventEachWay)
{
    ClScriptObj* a = QzMakeScriptObject();
    start(ScriptCode(), a);
    a->activate();
    a->activate();
    EXPECT_TRUE(a->isActive());
    a->deactivate();
    a->deactivate();
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(sNotes, std::vector<int>({1, 2}));

    // Not bound to a script header, so it changes its state but has no handler to call.
    ClScriptObj* loose = QzMakeScriptObject();
    loose->activate();
    EXPECT_TRUE(loose->isActive());
    EXPECT_EQ(sNotes.size(), 2u);
}

TEST_F(ClScriptObjTest, ScriptMethodsActOnTheCalledObject)
{
    SectorObj* a = QzMakeScriptObject<SectorObj>();
    ClScriptObj* b = QzMakeScriptObject();
    // Globals are addressed by a signed 16-bit offset from the base register, so mResult has to
    // fit in that range.
    const int16_t g = static_cast<int16_t>(mResult);
    // The object is pushed first and counts as an argument, hence 4 for a position of three
    // floats. The returned vector is popped as one block of 12 bytes.
    start(ScriptCode()
              .pushInt(mA)
              .pushFloat(1.0f)
              .pushFloat(2.0f)
              .pushFloat(3.0f)
              .method("Crate", "sauSetPosition", 4)
              .pushInt(mA)
              .pushInt(6)
              .method("Crate", "sauSetSector", 2)
              .pushInt(mA)
              .method("Crate", "sauGetPosition", 1)
              .popBlock(R::BASE, g, 12)
              .pushInt(mA)
              .pushInt(mOther)
              .method("Crate", "sauIsObjectActive", 2)
              .store(R::BASE, static_cast<int16_t>(g + 12)),
          a, b);
    b->activate();
    EXPECT_TRUE(run(mA));
    EXPECT_EQ(a->mLocation.mPosition.y, 2.0f);
    EXPECT_EQ(a->mSectorIndex, 6);
    EXPECT_TRUE(a->mOverrideSeen);
    EXPECT_EQ(word(mResult), floatBits(1.0f));
    // The third float, z, lies 8 bytes into the vector.
    EXPECT_EQ(word(mResult + 8), floatBits(3.0f));
    EXPECT_EQ(word(mResult + 12), 1u);
}

// The facing is the unit vector (cos, sin) of the heading. Reference 0 names no object and counts
// as inactive.
TEST_F(ClScriptObjTest, FacingAndActivityOfOtherObjects)
{
    ClScriptObj* a = QzMakeScriptObject();
    const int16_t g = static_cast<int16_t>(mResult);
    start(ScriptCode()
              .pushInt(mA)
              .method("Crate", "sauGetFacing", 1)
              .popBlock(R::BASE, g, 12)
              .pushInt(mA)
              .pushInt(0)
              .method("Crate", "sauIsObjectActive", 2)
              .store(R::BASE, static_cast<int16_t>(g + 12)),
          a);
    a->setHeading(0.5f);
    EXPECT_TRUE(run(mA));
    // Script memory is big-endian, so the floats are read through QzReadBEFloat and not directly.
    EXPECT_FLOAT_EQ(QzReadBEFloat(ClScript::refToPtr(mResult)), std::cos(0.5f));
    EXPECT_FLOAT_EQ(QzReadBEFloat(ClScript::refToPtr(mResult + 4)), std::sin(0.5f));
    EXPECT_EQ(word(mResult + 12), 0u);
}

// The 77 lies under the call on the stack. As the call returns no value, the store takes the 77,
// which also shows that the argument was removed.
TEST_F(ClScriptObjTest, MethodOnAnObjectWithoutNativeCounterpartReturnsNothing)
{
    start(ScriptCode()
              .pushInt(77)
              .pushInt(mOther)
              .method("Crate", "sauGetSector", 1)
              .store(R::BASE, static_cast<int16_t>(mResult)),
          QzMakeScriptObject());
    EXPECT_TRUE(run(mA));
    EXPECT_EQ(word(mResult), 77u);
    EXPECT_EQ(logCount("Object type had no native counterpart: b"), 1);
}

// A script that rewrites its header's native object slot reaches no object:
// not another object's, not one forged in script memory, not a loose one.
TEST_F(ClScriptObjTest, NativeCallsReachOnlyTheObjectBoundToTheHeader)
{
    ClScriptObj* a = QzMakeScriptObject();
    ClScriptObj* b = QzMakeScriptObject();
    ClScriptObj* loose = QzMakeScriptObject();
    // The native object's slot lies 16 bytes into the script object's header.
    const int16_t slot = static_cast<int16_t>(mA + 16);
    // The script copies the word at mResult into its own slot and then calls a method, so each
    // value is tried by setting that word before a run.
    start(ScriptCode()
              .load(R::BASE, static_cast<int16_t>(mResult))
              .store(R::BASE, slot)
              .pushInt(mA)
              .pushInt(6)
              .method("Crate", "sauSetSector", 2),
          a, b);
    // In order: another bound object, an object bound to no header, an address inside script
    // memory, and an address inside the right object but not at its start.
    const uint32_t forged[] = {QzToAddress(b), QzToAddress(loose), QzToAddress(ClScript::refToPtr(mResult + 4)),
                               QzToAddress(a) + 8};
    for (uint32_t value : forged)
    {
        // Clears the log, so the message is counted for each value separately.
        ClDevConsole::reset();
        setWord(mResult, value);
        EXPECT_TRUE(run(mA));
        EXPECT_EQ(logCount("was not bound to it"), 1) << std::hex << value;
    }
    EXPECT_EQ(a->mSectorIndex, 0);
    EXPECT_EQ(b->mSectorIndex, 0);
    EXPECT_EQ(loose->mSectorIndex, 0);

    // The slot put back, the call reaches the bound object again.
    setWord(mResult, QzToAddress(a));
    EXPECT_TRUE(run(mA));
    EXPECT_EQ(a->mSectorIndex, 6);
}

// A method of a game class runs only on objects of that class.
TEST_F(ClScriptObjTest, MethodsRunOnlyOnObjectsOfTheirClass)
{
    // The method name must be in the class table before start() loads the image.
    mB.addMethod(mCls, "sauOpen");
    DoorObj* a = QzMakeScriptObject<DoorObj>();
    ClScriptObj* b = QzMakeScriptObject();
    // "b" is called first: the refused call must not stop the handler, or mOpened would stay 0.
    start(ScriptCode().pushInt(mOther).method("Crate", "sauOpen", 1).pushInt(mA).method("Crate", "sauOpen", 1), a, b);
    // Registered under the script class "Crate", which both objects share; the check therefore has
    // to use the native class DoorObj.
    auto* open = new (ClMemory::allocate(sizeof(ClNativeMethod<DoorObj>), 16)) ClNativeMethod<DoorObj>();
    open->setMethod(&DoorObj::sauOpen);
    ClScript::getSlotForMethod("Crate", "sauOpen", open);
    EXPECT_TRUE(run(mA));
    EXPECT_EQ(logCount("Method of class \"DoorObj\" called on \"b\", of class \"ClScriptObj\""), 1);
    EXPECT_EQ(a->mOpened, 42);
}

TEST_F(ClScriptObjTest, ResolveReferenceChecksTheClassAndAWrapperMeansThePlayer)
{
    ClScriptObjWrapper* a = QzMakeScriptObject<ClScriptObjWrapper>();
    start(ScriptCode(), a);
    // No player object yet: the wrapper stands for nothing.
    EXPECT_EQ(resolveReference(header(mA), &ClScriptObj::msRTTI), nullptr);
    ClScriptObj* player = QzMakeScriptObject();
    DoorObj* door = QzMakeScriptObject<DoorObj>();
    // The door derives from ClScriptObj as well, so the class check alone would not rule it out;
    // the wrapper has to yield the object at index 1.
    QzPlayerObjectManagement::setPlayerObject(door, 0);
    QzPlayerObjectManagement::setPlayerObject(player, 1);
    EXPECT_EQ(resolveReference(header(mA), &ClScriptObj::msRTTI), player);
    // The class is checked on the player the wrapper stands for, not on the wrapper.
    EXPECT_EQ(resolveReference(header(mA), &ClScriptObjWrapper::msRTTI), nullptr);
    // "b" has no native object yet, so its header resolves to null, as does a null header.
    EXPECT_EQ(resolveReference(header(mOther), &ClScriptObj::msRTTI), nullptr);
    EXPECT_EQ(resolveReference(nullptr, &ClScriptObj::msRTTI), nullptr);
    ClScriptObj* plain = QzMakeScriptObject();
    ClScript::initializeObject(header(mOther), plain);
    EXPECT_EQ(resolveReference(header(mOther), &ClScriptObj::msRTTI), plain);
    EXPECT_EQ(resolveReference(header(mOther), &ClScriptObjWrapper::msRTTI), nullptr);
    // The player table is global and would otherwise keep pointers to these objects for later
    // tests.
    QzPlayerObjectManagement::reset();
    EXPECT_EQ(QzPlayerObjectManagement::getPlayerObject(1), nullptr);
}
} // namespace
