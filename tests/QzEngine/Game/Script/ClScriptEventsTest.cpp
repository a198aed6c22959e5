/*
 * Assembles small script images in memory, loads them into the static script machine, and checks
 * event dispatch, native binding, object creation, saved memory and suspended threads. Handlers
 * are written as byte code that mostly reports through the native "Note", whose numbers collect in
 * sNotes, so a test reads which code ran and in what order. An image is built, then loaded, then
 * its natives are registered by name, and only then are events sent. Natives, factories and
 * allocators are plain functions, so what they record lives in file-level variables that the tests
 * reset themselves.
 */
#include <new>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Memory/QzAddress.h"
#include "ScriptFixture.h"

namespace
{
using R = ScriptCode::Reg;

// A handler that notes a number and, with arguments, each argument word.
ScriptCode noting(int id, int argumentWords = 0)
{
    ScriptCode c;
    c.pushInt(id).native("Note", 1);
    for (int i = 0; i < argumentWords; ++i)
    {
        // Arguments lie below the frame, with the last one at -4. For five words the offsets run
        // -20, -16, -12, -8, -4, so the notes come out in the order the words were pushed.
        c.load(R::FRAME, static_cast<int16_t>(-4 * (argumentWords - i))).native("Note", 1);
    }
    return c.ret(static_cast<int16_t>(1 + argumentWords), 0);
}

class ClScriptEventsTest : public ScriptTest
{
protected:
    // Registering the name in the constructor makes "Note" the first entry of the natives table.
    // The tests that patch that table directly count on this.
    ClScriptEventsTest() { mB.addNative("Note"); }

    ScriptImageBuilder mB;
};

TEST_F(ClScriptEventsTest, EventsGoToTheCurrentStateThenStateZero)
{
    const int cls = mB.addClass("Guard");
    mB.addStates(cls, 4);
    mB.addHandler(cls, 0, "OnHit", noting(0));
    mB.addHandler(cls, 3, "OnSee", noting(3));
    mB.addHandler(cls, 2, "OnHit", noting(2));
    mB.addHandler(cls, 0, "Jump", ScriptCode().setState(7).ret(1, 0));
    const int obj = mB.addObject(cls, "guard");
    loadWithNote(mB);
    ClObjHeader* h = header(obj);

    struct Case
    {
        uint16_t mState;
        bool mWaiting;
        const char* mpEvent;
        bool mHandled;
        int mNote;
    };
    const Case cases[] = {
        {3, false, "OnHit", true, 0}, // state 3 has none: the default state answers
        {2, false, "OnHit", true, 2},   {3, false, "OnSee", true, 3},
        {2, false, "OnSee", false, -1}, {3, true, "OnSee", false, -1}, // waiting: only state 0
        {2, true, "OnHit", true, 0},    {9, false, "OnHit", true, 0},  // beyond the state count
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mState << " " << c.mpEvent << " waiting " << c.mWaiting);
        sNotes.clear();
        // State and waiting flag are written straight into the loaded header, so the cases do not
        // depend on each other or on a script that changes state.
        h->mCurrentState = c.mState;
        h->setFlag(ClObjHeader::scWaiting, c.mWaiting);
        EXPECT_EQ(ClScript::handleEvent(h, c.mpEvent), c.mHandled);
        EXPECT_EQ(sNotes, c.mHandled ? std::vector<int>{c.mNote} : std::vector<int>{});
    }
    h->setFlag(ClObjHeader::scWaiting, false);
    EXPECT_TRUE(ClScript::handleEvent(h, "Jump"));
    // The class has four states, yet the script's 7 is stored as it is. Dispatch has to cope with
    // such a state, as the case with state 9 shows.
    EXPECT_EQ(h->mCurrentState.get(), 7);
    // State 0 does have a handler for this event, so the null shows that the lookup covers just
    // the state asked for. Falling back to state 0 is done by handleEvent().
    EXPECT_EQ(ClScript::getEventHandler(h, 7, QzMakeSymbol("OnHit")), nullptr);
    EXPECT_FALSE(ClScript::handleEvent(nullptr, "OnHit"));
}

TEST_F(ClScriptEventsTest, EventArgumentsFollowTheObjectReference)
{
    const int cls = mB.addClass("Target");
    // Notes the object reference and the four argument words.
    mB.addHandler(cls, 0, "OnHit", noting(1, 5));
    const int obj = mB.addObject(cls, "target");
    loadWithNote(mB);
    const uint32_t top = ClScript::getRegister(ClScript::REG_TOP);
    // The 2 counts parameters, not words: the integer takes one word and the vector three. With
    // the object reference in front, the handler sees five words, and the floats arrive as their
    // raw bits.
    EXPECT_TRUE(
        ClScript::handleEvent(header(obj), "OnHit", 2, ClScriptParam(7), ClScriptParam(ClVector3d(1.0f, 2.0f, 3.0f))));
    EXPECT_EQ(sNotes, std::vector<int>({1, obj, 7, static_cast<int>(floatBits(1.0f)), static_cast<int>(floatBits(2.0f)),
                                        static_cast<int>(floatBits(3.0f))}));
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_TOP), top);
}

std::vector<std::string> sCreated;
std::vector<ClAttributeObj*> sRegistered;
// Null means that the type is unknown. postRegInit() then logs it and goes on with the object
// lacking a native side, as "odd" shows below.
ClScriptObj* factory(SYMBOL type)
{
    if (type != QzMakeSymbol("ClScriptObj"))
    {
        return nullptr;
    }
    sCreated.push_back("ClScriptObj");
    // The object is built in place on the engine's heap, with the size and alignment of its type,
    // so a plain delete must not be used on it.
    return new (ClMemory::allocate(sizeof(ClScriptObj), alignof(ClScriptObj))) ClScriptObj();
}
void repository(ClAttributeObj* o)
{
    sRegistered.push_back(o);
}

TEST_F(ClScriptEventsTest, PostRegInitCreatesNativeObjectsAndSendsInit)
{
    // The last argument is the state the objects start in. The Init handler sits in state 2 only,
    // so its notes prove that the state is set before the event is sent.
    const int cls = mB.addClass("Lamp", "", 2);
    mB.addStates(cls, 3);
    mB.addHandler(cls, 2, "Init", noting(2));
    const int lamp = mB.addObject(cls, "lamp", "ClScriptObj");
    const int plain = mB.addObject(cls, "plain");
    const int odd = mB.addObject(cls, "odd", "ClNoSuchType");
    const int later = mB.addObject(cls, "later", "ClScriptObj", 0, true, true);
    loadWithNote(mB);

    // Neither callback has been supplied yet. The factory is checked first and the repository
    // second, each with its own log line. The failed calls must not send Init, or the notes
    // counted at the end would exceed three.
    EXPECT_FALSE(ClScript::postRegInit(false));
    EXPECT_EQ(logCount("Object Factory method was not supplied to ClScript"), 1);
    ClScript::setObjectFactoryCB(&factory);
    EXPECT_FALSE(ClScript::postRegInit(false));
    EXPECT_EQ(logCount("Object Repository method was not supplied to ClScript"), 1);
    ClScript::setObjectRepositoryCB(&repository);
    sCreated.clear();
    sRegistered.clear();
    EXPECT_TRUE(ClScript::postRegInit(false));

    // One native object comes out of four script objects: "plain" names no type, "odd" names an
    // unknown one, and "later" is dynamic and left for an allocator.
    EXPECT_EQ(sCreated.size(), 1u);
    ASSERT_EQ(sRegistered.size(), 1u);
    ClScriptObj* o = ClScript::getNativeObject(header(lamp));
    ASSERT_EQ(o, sRegistered[0]);
    EXPECT_EQ(o->mpObjHeader, header(lamp));
    EXPECT_STREQ(o->mpObjName, "lamp");
    EXPECT_EQ(o->mObjHashName, QzMakeSymbol("lamp"));
    EXPECT_EQ(logCount("Unknown native object type requested: ClNoSuchType"), 1);
    // A missing native object does not stop initialization. All three get their state, the address
    // of their name and their Init event.
    for (int ref : {lamp, plain, odd})
    {
        EXPECT_TRUE(header(ref)->isInitialized());
        EXPECT_EQ(header(ref)->mCurrentState.get(), 2);
        EXPECT_STREQ(static_cast<const char*>(QzFromAddress(header(ref)->mpName.get())),
                     ClScript::getObjectName(header(ref)));
    }
    EXPECT_EQ(ClScript::getNativeObject(header(plain)), nullptr);
    EXPECT_FALSE(header(later)->isInitialized());
    EXPECT_EQ(sNotes, std::vector<int>({2, 2, 2}));

    // Broadcasts skip dynamic objects too.
    sNotes.clear();
    ClScript::broadcastEvent("Init");
    EXPECT_EQ(sNotes.size(), 3u);
}

TEST_F(ClScriptEventsTest, PostRegInitTruePopsTheTemporaryHeapOnly)
{
    const int obj = mB.addObject(mB.addClass("C"), "c", "ClScriptObj");
    loadWithNote(mB);
    // The temporary heap works inside this static buffer, so comparing addresses with its bounds
    // tells which heap served an allocation.
    alignas(16) static uint8_t temp[256];
    unsigned int left = sizeof(temp);
    ClMemory::pushTempHeap(temp, &left, "test");
    ClScript::setObjectFactoryCB(&factory);
    ClScript::setObjectRepositoryCB(&repository);
    // Both callbacks are supplied, so initialization could run. With true the call only takes the
    // temporary heap off again: the object stays uninitialized and the next allocation comes from
    // outside the buffer.
    EXPECT_TRUE(ClScript::postRegInit(true));
    EXPECT_FALSE(header(obj)->isInitialized());
    void* p = ClMemory::allocate(16, 16);
    EXPECT_TRUE(p < static_cast<void*>(temp) || p >= static_cast<void*>(temp + sizeof(temp)));
}

int sAllocated = 0;
ClScriptObj* allocate(ClObjHeader* h)
{
    ++sAllocated;
    ClScriptObj* o = new (ClMemory::allocate(sizeof(ClScriptObj), alignof(ClScriptObj))) ClScriptObj();
    // The allocator makes the native object and leaves the header to initializeObject(). After
    // this the test finds the header initialized and its Init event sent.
    ClScript::initializeObject(h, o);
    return o;
}

TEST_F(ClScriptEventsTest, NativeAllocatorFillsADynamicHeader)
{
    mB.addNative("Spawn");
    const int cls = mB.addClass("Crate", "", 1);
    mB.addStates(cls, 2);
    mB.addHandler(cls, 1, "Init", noting(5));
    const int crate = mB.addObject(cls, "crate", "", 0, true, true);
    const int spawner = mB.addObject(mB.addClass("Spawner"), "spawner");
    const int result = mB.addGlobals(2);
    // Class indexes follow the order of addClass(), so 1 is "Spawner". The script calls the
    // allocator once with the crate and once with a null reference, and stores the results in two
    // neighbouring global words, 4 bytes apart.
    mB.addHandler(1, 0, "Run",
                  ScriptCode()
                      .pushInt(crate)
                      .allocator("Spawn", 1)
                      .store(R::BASE, static_cast<int16_t>(result))
                      .pushInt(0)
                      .allocator("Spawn", 1)
                      .store(R::BASE, static_cast<int16_t>(result + 4))
                      .ret(1, 0));
    loadWithNote(mB);
    ClScript::regNativeAllocator("Spawn", &allocate);
    sAllocated = 0;
    EXPECT_TRUE(run(spawner));
    EXPECT_EQ(sAllocated, 1); // a null header is refused before the allocator
    EXPECT_EQ(word(result), 1u);
    EXPECT_EQ(word(result + 4), 0u);
    EXPECT_TRUE(header(crate)->isInitialized());
    EXPECT_EQ(sNotes, std::vector<int>({5}));
}

TEST_F(ClScriptEventsTest, SavedScriptMemoryRoundTrips)
{
    const int g = mB.addGlobals(2);
    mB.addClass("C");
    loadWithNote(mB);
    // Nothing has been saved yet, so there is nothing to restore and the call reports false. After
    // clearSavedState() the same answer comes back and the 5 written in between stays.
    EXPECT_FALSE(ClScript::restoreState());
    setWord(g, 11);
    setWord(g + 4, 22);
    ASSERT_TRUE(ClScript::saveState(ClMemory::getAllocator()));
    EXPECT_EQ(logCount("Allocating"), 1);
    setWord(g, 99);
    setWord(g + 4, 98);
    EXPECT_TRUE(ClScript::restoreState());
    EXPECT_EQ(word(g), 11u);
    EXPECT_EQ(word(g + 4), 22u);
    EXPECT_TRUE(ClScript::clearSavedState());
    setWord(g, 5);
    EXPECT_FALSE(ClScript::restoreState());
    EXPECT_EQ(word(g), 5u);
}

// Scripts can write the header's saved-memory size: saving and restoring keep
// to the size the image was loaded with.
TEST_F(ClScriptEventsTest, SavedScriptMemoryKeepsTheSizeCheckedAtLoad)
{
    int g = 0;
    int obj = 0;
    // The image is built twice, as the offset the script needs is known only from a finished
    // layout. Changing the 16-bit offset does not move anything, so the layout of the first build
    // holds for the second.
    auto make = [&](int16_t sizeRef)
    {
        ScriptImageBuilder b;
        g = b.addGlobals(1);
        obj = b.addObject(b.addClass("C"), "c");
        b.addHandler(0, 0, "Grow", ScriptCode().pushInt(0x7FFFFF00).store(R::BASE, sizeRef).ret(1, 0));
        b.build();
        return b;
    };
    const uint32_t memoryBase = make(0).layout().mStackMem + 4;
    // Offset 40 of the image is the header's size word, as the assertion after the run confirms.
    // Subtracting the start of the script memory turns it into a negative reference from BASE,
    // through which the script reaches its own header.
    ASSERT_TRUE(load(make(static_cast<int16_t>(40 - int32_t(memoryBase)))));
    const int size = mpImage->mStackSize.get();
    EXPECT_TRUE(run(obj, "Grow"));
    ASSERT_EQ(mpImage->mStackSize.get(), 0x7FFFFF00);
    setWord(g, 11);
    ASSERT_TRUE(ClScript::saveState(ClMemory::getAllocator()));
    EXPECT_EQ(logCount("Allocating " + std::to_string(size) + " bytes for saveState"), 1);
    setWord(g, 99);
    // The word is now far smaller than the saved memory. The global must still return to 11, so
    // restoring cannot be going by the header either.
    mpImage->mStackSize = 0x10;
    EXPECT_TRUE(ClScript::restoreState());
    EXPECT_EQ(word(g), 11u);
}

int sLatentCalls = 0;
void latentWait(ClScriptObj*)
{
    ++sLatentCalls;
}

TEST_F(ClScriptEventsTest, LatentCallSuspendsAndResumeContinuesAtAnotherDepth)
{
    mB.addNative("Wait");
    const int cls = mB.addClass("Walker");
    // Arguments: (object, x). Keeps a local, waits, then notes x and the local
    // and returns x + 1 into the resumer's frame.
    mB.addHandler(cls, 0, "Go",
                  ScriptCode()
                      .pushInt(40)
                      .latent("Wait", 0)
                      .suspend(2)
                      .load(R::FRAME, -4)
                      .native("Note", 1)
                      .load(R::FRAME, 4)
                      .native("Note", 1)
                      .load(R::FRAME, -4)
                      .inc()
                      .ret(2, 1));
    mB.addHandler(cls, 0, "Poke", noting(7));
    const int obj = mB.addObject(cls, "walker");
    loadWithNote(mB);
    ClScript::regLatentFunc("Wait", &latentWait);
    sLatentCalls = 0;
    ClObjHeader* h = header(obj);
    const uint32_t top = ClScript::getRegister(ClScript::REG_TOP);

    // The event counts as handled although its thread is suspended. Its frame is copied away and
    // the stack top returns to where it was, so other events can run in between.
    EXPECT_TRUE(ClScript::handleEvent(h, "Go", 1, ClScriptParam(3)));
    EXPECT_EQ(sLatentCalls, 1);
    EXPECT_TRUE(h->isWaiting());
    EXPECT_TRUE(sNotes.empty());
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_TOP), top);
    EXPECT_TRUE(ClScript::handleEvent(h, "Poke")); // state 0 still answers while waiting

    // Resume deeper in the stack than the suspension happened.
    const uint32_t frame = ClScript::getRegister(ClScript::REG_FRAME);
    // The top is moved up by 64 bytes, so the frame is restored at a different address. Loads
    // relative to the frame must still find the argument 3 and the local 40.
    ClScript::setRegister(ClScript::REG_TOP, top + 64);
    sNotes.clear();
    EXPECT_TRUE(ClScript::resumeEvent(h));
    EXPECT_EQ(sNotes, std::vector<int>({3, 40}));
    EXPECT_FALSE(h->isWaiting());
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_TOP), top + 64);
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_FRAME), frame);
    EXPECT_EQ(QzReadBE32(QzFromAddress(top + 64)), 4u); // the result, at the resumer's stack top

    // Nothing saved any more: a second resume is ignored with a warning.
    EXPECT_FALSE(ClScript::resumeEvent(h));
    EXPECT_EQ(logCount("holds no suspended thread"), 1);
}

TEST_F(ClScriptEventsTest, LatentCallInsideANestedScriptCallIsRefused)
{
    mB.addNative("Wait");
    mB.addFunction("helper", ScriptCode().latent("Wait", 0).suspend(1).ret(1, 0));
    const int cls = mB.addClass("C");
    // "Go" calls a helper that makes the latent call, so two script frames are open. The whole
    // thread stops there: the latent function is not entered, and the note after the call does not
    // run.
    mB.addHandler(cls, 0, "Go", ScriptCode().pushThis().call("helper", 1).pushInt(1).native("Note", 1).ret(1, 0));
    const int obj = mB.addObject(cls, "c");
    loadWithNote(mB);
    ClScript::regLatentFunc("Wait", &latentWait);
    sLatentCalls = 0;
    EXPECT_TRUE(run(obj, "Go"));
    EXPECT_EQ(sLatentCalls, 0);
    EXPECT_FALSE(header(obj)->isWaiting());
    EXPECT_EQ(logCount("latent call inside a nested script call refused"), 1);
    EXPECT_TRUE(sNotes.empty());
}

void nestedEventNative()
{
    int first = 0;
    int second = 0;
    // The event sent between the two reads runs a handler that calls a native with an argument of
    // its own. The place reached in this native's arguments must survive that. With 1 and 2 the
    // result is 1 * 10 + 2 = 12; losing the place would change it.
    ClScript::getParam(first);
    ClObjHeader* h = ClScript::getInstance(0);
    ClScript::handleEvent(h, "Inner");
    ClScript::getParam(second);
    ClScript::returnValue(first * 10 + second);
}

TEST_F(ClScriptEventsTest, ANestedEventKeepsTheNativesArguments)
{
    mB.addNative("Outer");
    const int cls = mB.addClass("C");
    const int g = mB.addGlobals(1);
    mB.addHandler(cls, 0, "Inner", ScriptCode().pushInt(9).native("Note", 1).ret(1, 0));
    mB.addHandler(
        cls, 0, "Run",
        ScriptCode().pushInt(1).pushInt(2).native("Outer", 2).store(R::BASE, static_cast<int16_t>(g)).ret(1, 0));
    const int obj = mB.addObject(cls, "c");
    loadWithNote(mB);
    ClScript::regNativeFunc("Outer", &nestedEventNative);
    EXPECT_TRUE(run(obj));
    EXPECT_EQ(word(g), 12u);
    EXPECT_EQ(sNotes, std::vector<int>({9}));
}

// Only its address is needed. The tests bind it but do not run it.
void plainNative()
{
}

TEST_F(ClScriptEventsTest, BindingByNameWarnsOnReregistration)
{
    mB.addNative("Twice");
    ScriptImageBuilder& b = mB;
    b.addClass("C");
    std::vector<uint8_t> image = b.build();
    // A second natives entry of the same name.
    const uint32_t natives = b.layout().mNatives;
    ASSERT_EQ(QzReadBE32(image.data() + natives + 4), 2u);
    // A natives entry is 12 bytes: the name symbol comes first and the bound record is at 8. This
    // overwrites the name of the first entry, so both entries now ask for "Twice".
    QzWriteBE32(image.data() + natives + 8, QzMakeSymbol("Twice"));
    ClScriptHeader* placed = QzPlaceScriptImage(image);
    ASSERT_TRUE(ClScript::loadData(placed, static_cast<unsigned int>(image.size())));
    const uint8_t* entries = reinterpret_cast<const uint8_t*>(placed) + natives + 8;

    // One registration must fill every entry with the name. The records at 8 and at 12 + 8 = 20
    // are then equal and no longer 0xFFFFFFFF, the value of an unbound entry.
    EXPECT_TRUE(ClScript::regNativeFunc("Twice", &plainNative));
    EXPECT_NE(QzReadBE32(entries + 8), 0xFFFFFFFFu);
    EXPECT_EQ(QzReadBE32(entries + 8), QzReadBE32(entries + 20));
    EXPECT_EQ(logCount("Reregistration"), 0);
    EXPECT_TRUE(ClScript::regNativeFunc("Twice", &plainNative));
    // The warning is given per entry, so two entries give two lines. Filling both the first time
    // was not a reregistration and logged nothing.
    EXPECT_EQ(logCount("{yWARNING}: Reregistration of the function \"Twice\"."), 2);
    EXPECT_TRUE(ClScript::regNativeFunc("NotInTheImage", &plainNative));
}

TEST_F(ClScriptEventsTest, NothingIsBoundOrAllocatedWithoutAnImage)
{
    const int before = ClMemory::getFreeSize();
    // Registration without an image reports success but has no table to fill. The unchanged free
    // size shows that no record was allocated for it.
    EXPECT_TRUE(ClScript::regNativeFunc("Note", &plainNative));
    ClScriptObj::registerScriptMethods();
    EXPECT_EQ(ClMemory::getFreeSize(), before);
    EXPECT_TRUE(ClScript::handleEvent());
    EXPECT_FALSE(ClScript::saveState(ClMemory::getAllocator()));
}
} // namespace

namespace
{
// A fresh machine and an image with the natives "Note" and "Wait", 128-byte
// thread reserves and one class "C".
ScriptImageBuilder startWaitingCase()
{
    // Resetting the machine and the log lets one test load several images in a row and count log
    // lines for each alone.
    ClScript::reset();
    ClDevConsole::reset();
    ScriptImageBuilder b;
    b.addNative("Note");
    b.addNative("Wait");
    b.setThreadReserveSize(128);
    b.addClass("C");
    return b;
}

TEST_F(ClScriptEventsTest, ThreadsThatCannotSuspendStop)
{
    struct Case
    {
        const char* mpName;
        bool mReserve;
        ScriptCode mCode;
        const char* mpLog;
    };
    // The cases are a native registered as the wrong kind, an object without a reserve, a frame
    // beyond the 128-byte reserve, and a suspension that asks for more than the stack holds. Each
    // must stop the thread and leave nothing to resume.
    const Case cases[] = {
        {"plain native called as latent", true, ScriptCode().latent("Note", 0).suspend(1),
         "does not hold a native of the called kind"},
        {"no thread reserve", false, ScriptCode().latent("Wait", 0).suspend(1), "without a thread reserve"},
        {"frame larger than the reserve", true, ScriptCode().reserve(200).latent("Wait", 0).suspend(1),
         "does not fit the thread reserve"},
        {"suspension without a frame below", true, ScriptCode().latent("Wait", 0).suspend(5000),
         "does not fit the thread reserve"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        ScriptImageBuilder b = startWaitingCase();
        const int cls = 0;
        // The shared code is copied before it is extended. The note at the end would appear if the
        // thread carried on after the failed latent call.
        b.addHandler(cls, 0, "Go", ScriptCode(c.mCode).pushInt(1).native("Note", 1).ret(1, 0));
        const int obj = b.addObject(cls, "c", "", 0, c.mReserve);
        loadWithNote(b);
        ClScript::regLatentFunc("Wait", &latentWait);
        sNotes.clear();
        const uint32_t top = ClScript::getRegister(ClScript::REG_TOP);
        EXPECT_TRUE(run(obj, "Go"));
        EXPECT_EQ(logCount(c.mpLog), 1);
        EXPECT_EQ(logCount("in object \"c\", event \"Go\"; the script thread stops"), 1);
        EXPECT_TRUE(sNotes.empty());
        EXPECT_EQ(ClScript::getRegister(ClScript::REG_TOP), top);
        EXPECT_FALSE(ClScript::resumeEvent(header(obj)));
        EXPECT_FALSE(header(obj)->isWaiting());
    }
}
} // namespace

namespace
{
TEST_F(ClScriptEventsTest, OnlyRegisteredRecordsAreCalled)
{
    mB.addNative("Forged");
    const int cls = mB.addClass("C");
    mB.addHandler(cls, 0, "Go", ScriptCode().native("Forged", 0).pushInt(1).native("Note", 1).ret(1, 0));
    const int obj = mB.addObject(cls, "c");
    loadWithNote(mB);
    // The entries start 8 bytes into the natives table. "Note" is the first, with its record at 8,
    // and "Forged" the second, with its record at 12 + 8 = 20.
    uint8_t* natives = reinterpret_cast<uint8_t*>(mpImage) + mB.layout().mNatives + 8;
    const uint32_t noteRecord = QzReadBE32(natives + 8);
    ASSERT_NE(noteRecord, 0xFFFFFFFFu);
    // A record of the image's own bytes, the one after the last made, and one half-way into it.
    for (uint32_t forged : {QzToAddress(mpImage), noteRecord + 16, noteRecord + 4})
    {
        ClDevConsole::reset();
        sNotes.clear();
        QzWriteBE32(natives + 20, forged);
        // The record address is read from the image, which can be overwritten. A call goes through
        // only for the start of a record that registration made, so an address inside such a
        // record is refused too.
        EXPECT_TRUE(run(obj, "Go"));
        EXPECT_EQ(logCount("does not hold a native of the called kind"), 1);
        EXPECT_TRUE(sNotes.empty());
    }
}
} // namespace

namespace
{
// The header's reserve size is a word the console never reads. A thread
// suspends whatever it says, and never takes more than the reserve's room up to
// what the image lays out after it.
TEST_F(ClScriptEventsTest, ThreadReservesAreBoundedByTheLayout)
{
    struct Case
    {
        const char* mpName;
        uint16_t mDeclared;
        int16_t mLocals;
        bool mSuspends;
    };
    // Four locals fit the reserve whether or not the header gives its size. 28 locals do not fit
    // when it gives 0, and 60 do not fit even when it claims 1024, because the room in the layout
    // is the limit.
    const Case cases[] = {
        {"size not given", 0, 4, true},
        {"size given", 128, 4, true},
        {"frame fills the reserve not given", 0, 28, false},
        {"size above the room before the stack", 1024, 60, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        ScriptImageBuilder b = startWaitingCase();
        const int cls = 0;
        b.addHandler(
            cls, 0, "Go",
            ScriptCode().reserve(c.mLocals).latent("Wait", 0).suspend(1).pushInt(1).native("Note", 1).ret(1, 0));
        const int obj = b.addObject(cls, "c");
        mBytes = b.build();
        // The builder fills in the header itself, so the declared size at offset 44 is replaced
        // after building and before loading.
        QzWriteBE16(mBytes.data() + 44, c.mDeclared);
        mpImage = QzPlaceScriptImage(mBytes);
        ASSERT_TRUE(ClScript::loadData(mpImage, static_cast<unsigned int>(mBytes.size())));
        ClScript::regNativeFunc("Note", &note);
        ClScript::regLatentFunc("Wait", &latentWait);
        sNotes.clear();
        EXPECT_TRUE(run(obj, "Go"));
        EXPECT_EQ(header(obj)->isWaiting(), c.mSuspends);
        EXPECT_EQ(logCount("does not fit the thread reserve"), c.mSuspends ? 0 : 1);
        EXPECT_EQ(ClScript::resumeEvent(header(obj)), c.mSuspends);
        EXPECT_EQ(sNotes, c.mSuspends ? std::vector<int>{1} : std::vector<int>{});
    }
}

// Scripts can overwrite their headers; a resume then never copies from outside the image.
TEST_F(ClScriptEventsTest, ResumeOfAnOverwrittenReserveIsIgnored)
{
    const int obj = mB.addObject(mB.addClass("C"), "c");
    loadWithNote(mB);
    ClObjHeader* h = header(obj);
    const uint32_t image = QzToAddress(mpImage);
    // The limit for the third case is taken from the loaded header, so that the case is exactly
    // one word too long whatever the builder chose.
    const uint32_t reserveSize = mpImage->mThreadReserveSize.get();
    const std::pair<uint32_t, uint32_t> cases[] = {
        {image - 4, image + 12},                    // saved words start before the image
        {image + 64, image + 64 + 16 + 1},          // not whole words
        {image + 64, image + 64 + reserveSize + 4}, // more than a reserve holds
        {image + 64, image + 64 + 8},               // too short for a frame
    };
    for (const auto& [reserve, top] : cases)
    {
        h->mpThreadReserve = reserve;
        h->mpThreadReserveTop = top;
        EXPECT_FALSE(ClScript::resumeEvent(h));
    }
    EXPECT_EQ(logCount("holds no suspended thread"), 4);
}
} // namespace
