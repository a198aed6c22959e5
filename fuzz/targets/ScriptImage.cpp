// Script images: the input is the image, loaded in place as the engine loads it
// (checked, then relocated); the natives the seeds name and the native class's
// methods are bound, postRegInit makes the native objects and sends "Init";
// then every instance (at most 32) gets the seeds' events, with and without
// arguments, a waiting one is resumed, and script memory is saved and
// restored. Each event runs under a bound of 20000 instructions, so a script
// that loops ends with a log line instead of hanging the run. The spline
// objects read their data blocks in place from script memory, so their
// classes are made and bound as well.
#include <algorithm>
#include <array>
#include <new>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClVector3d.h"
#include "fuzz/FuzzTarget.h"
#include "Tarvo/GameCamera/ClCameraSplineObj.h"
#include "Tarvo/GameCamera/ClPlayerSplineObj.h"
#include "support/ImageBytes.h"
#include "support/ScriptImageBuilder.h"
#include "support/SplineBlocks.h"

namespace
{
using R = ScriptCode::Reg;
constexpr uint32_t scStepBound = 20000;
// Keeps the work for one input finite even when its image claims many instances: 32 instances
// times 4 events, each sent twice, make 256 runs, so at 20000 steps the loop in run executes at
// most 5,120,000 instructions, resumes aside.
constexpr unsigned int scMaxInstances = 32;
// A seed's handler gets no direct send unless its event is named here. "Init" is left out because
// postRegInit sends it.
const char* const scaEvents[] = {"Run", "OnHit", "Go", "Poke"};

// Returns null when script memory is exhausted. The object is built in place in that memory, so it
// must not be freed with delete.
ClScriptObj* makeObject()
{
    void* memory = ClMemory::allocate(sizeof(ClScriptObj), alignof(ClScriptObj));
    return memory ? new (memory) ClScriptObj() : nullptr;
}

// T must derive from ClScriptObj, since the result goes out as a pointer to that base.
template <typename T> ClScriptObj* make()
{
    void* memory = ClMemory::allocate(sizeof(T), alignof(T));
    return memory ? new (memory) T() : nullptr;
}

// Maps the native class name an image gives to a new object, or to null for a name it does not
// know. A seed using another native class needs a branch here and its registerScriptMethods call
// in run.
ClScriptObj* factory(SYMBOL type)
{
    if (type == QzMakeSymbol("ClCameraSplineObj"))
    {
        return make<ClCameraSplineObj>();
    }
    if (type == QzMakeSymbol("ClPlayerSplineObj"))
    {
        return make<ClPlayerSplineObj>();
    }
    return type == QzMakeSymbol("ClScriptObj") ? makeObject() : nullptr;
}

void repository(ClAttributeObj*)
{
}

// Consumes one int parameter and returns nothing, matching the argument count of 1 that the seeds
// give for "Note".
void note()
{
    int value = 0;
    ClScript::getParam(value);
}

// Parameters are read in the order the script pushes them, int first, then float. For
// callsAndWaits that is 3 and 0.5, which returns 3.5.
void sum()
{
    int a = 0;
    float b = 0.0f;
    ClScript::getParam(a);
    ClScript::getParam(b);
    ClScript::returnValue(static_cast<float>(a) + b);
}

// Reads an object and a text only to exercise their conversion. The answer is a vector of three
// words, which is why the calling script follows it with drop(3).
void where()
{
    ClObjHeader* header = nullptr;
    const char* text = nullptr;
    ClScript::getParam(header);
    ClScript::getParam(text);
    ClScript::returnValue(ClVector3d(1.0f, 2.0f, 3.0f));
}

// Starts nothing that could end the wait, so a script suspended after this call goes on only when
// run resumes it.
void wait(ClScriptObj*)
{
}

// Ignores the header it is given and makes a plain ClScriptObj, or null when memory is out.
ClScriptObj* spawn(ClObjHeader*)
{
    return makeObject();
}

// The callbacks are set once here and not again in run, so they have to outlast the reset made for
// each input.
void setUp()
{
    ClScript::setObjectFactoryCB(&factory);
    ClScript::setObjectRepositoryCB(&repository);
    ClScript::initialize();
}

// Sends the event twice, so a handler that reads argument words, as "OnHit" in states does, also
// runs when none were passed. The bound is set again before each send to give the second the full
// count, whatever the first used.
void send(ClObjHeader* header, const char* event)
{
    ClScript::hostSetStepBound(scStepBound);
    ClScript::handleEvent(header, event);
    ClScript::hostSetStepBound(scStepBound);
    ClScript::handleEvent(header, event, 2, ClScriptParam(7), ClScriptParam(ClVector3d(1.0f, 2.0f, 3.0f)));
}

void run(const uint8_t* data, size_t size)
{
    // An earlier input may have left through one of the early returns below, which skip the
    // cleanup at the end, so the state is cleared here too.
    ClScript::reset();
    ClScript::clearSavedState();
    // Loading relocates the image where it lies, so it needs a writable copy rather than the const
    // input.
    void* image = ClMemory::allocate(static_cast<unsigned int>(size), 32);
    if (!image)
    {
        return;
    }
    std::copy(data, data + size, static_cast<uint8_t*>(image));
    if (!ClScript::loadData(static_cast<ClScriptHeader*>(image), static_cast<unsigned int>(size)))
    {
        return;
    }
    // Binding has to come between the load and postRegInit: the "Init" handlers that postRegInit
    // runs may already call these, as both handlers in splines do.
    ClScript::regNativeFunc("Note", &note);
    ClScript::regNativeFunc("Sum", &sum);
    ClScript::regNativeFunc("Where", &where);
    ClScript::regLatentFunc("Wait", &wait);
    ClScript::regNativeAllocator("Spawn", &spawn);
    ClScriptObj::registerScriptMethods();
    ClCameraSplineObj::registerScriptMethods();
    ClPlayerSplineObj::registerScriptMethods();
    // Needed before postRegInit as well, since an image's "Init" handler can loop just as any
    // other can.
    ClScript::hostSetStepBound(scStepBound);
    ClScript::postRegInit(false);

    // The count is taken once, so the loop's range stays fixed whatever the events do.
    const unsigned int count = ClScript::getInstanceCount();
    for (unsigned int i = 0; i < count && i < scMaxInstances; ++i)
    {
        ClObjHeader* header = ClScript::getInstance(i);
        for (const char* event : scaEvents)
        {
            send(header, event);
        }
        // Checked after all four events. One resume runs the code behind the suspend; if that
        // waits again, it is not resumed a second time.
        if (header && header->isWaiting())
        {
            ClScript::hostSetStepBound(scStepBound);
            ClScript::resumeEvent(header);
        }
    }
    ClScript::hostSetStepBound(scStepBound);
    ClScript::broadcastEvent("Run");
    // Restoring is tried only when the save succeeded.
    if (ClScript::saveState(ClMemory::getAllocator()))
    {
        ClScript::restoreState();
    }
    ClScript::hostSetStepBound(0);
    ClScript::clearSavedState();
    ClScript::reset();
}

// Notes its number, then each argument word.
ScriptCode noting(int id, int argumentWords = 0)
{
    ScriptCode c;
    c.pushInt(id).native("Note", 1);
    for (int i = 0; i < argumentWords; ++i)
    {
        // Argument words lie just below the frame, the last at -4. With five words the offsets run
        // -20, -16, -12, -8, -4, so they are noted from first to last.
        c.load(R::FRAME, static_cast<int16_t>(-4 * (argumentWords - i))).native("Note", 1);
    }
    // A handler drops one word more than its arguments: noting(3) ends with ret(1, 0), noting(0,
    // 5) with ret(6, 0).
    return c.ret(static_cast<int16_t>(1 + argumentWords), 0);
}

// "Go" moves an object to state 3, where "Run" has its handler. Since run sends "Run" before "Go",
// the broadcast at the end is the "Run" that follows the change.
std::vector<uint8_t> states()
{
    ScriptImageBuilder b;
    b.addNative("Note");
    const int cls = b.addClass("Guard");
    b.addStates(cls, 4);
    b.addHandler(cls, 0, "OnHit", noting(0, 5));
    b.addHandler(cls, 3, "Run", noting(3));
    b.addHandler(cls, 2, "OnHit", noting(2));
    b.addHandler(cls, 0, "Go", ScriptCode().setState(3).ret(1, 0));
    b.addObject(cls, "guard");
    b.addObject(cls, "other", "", 4);
    b.addString("a text");
    return b.build();
}

std::vector<uint8_t> nativeObjects()
{
    ScriptImageBuilder b;
    b.addNative("Note");
    b.addNative("Spawn");
    const int cls = b.addClass("Crate", "ClScriptObj", 1);
    b.addStates(cls, 2);
    for (const char* m : {"sauSetPosition", "sauGetPosition", "sauIsObjectActive", "sauGetFacing"})
    {
        b.addMethod(cls, m);
    }
    // Four words: the position takes the first three (12 bytes), and the spawned object goes into
    // the fourth, at result + 12.
    const int result = b.addGlobals(4);
    const int crate = b.addObject(cls, "crate", "ClScriptObj", 0, true, true);
    const int a = b.addObject(cls, "a", "ClScriptObj");
    b.addHandler(cls, 1, "Init", noting(1));
    // The count given to method includes the object itself, so setting a position takes 1 + 3 = 4
    // and reading it takes 1.
    b.addHandler(cls, 0, "Run",
                 ScriptCode()
                     .pushInt(a)
                     .pushFloat(1.0f)
                     .pushFloat(2.0f)
                     .pushFloat(3.0f)
                     .method("Crate", "sauSetPosition", 4)
                     .pushInt(a)
                     .method("Crate", "sauGetPosition", 1)
                     .popBlock(R::BASE, static_cast<int16_t>(result), 12)
                     .pushInt(crate)
                     .allocator("Spawn", 1)
                     .store(R::BASE, static_cast<int16_t>(result + 12))
                     .ret(1, 0));
    return b.build();
}

std::vector<uint8_t> callsAndWaits()
{
    ScriptImageBuilder b;
    b.addNative("Note");
    b.addNative("Sum");
    b.addNative("Where");
    b.addNative("Wait");
    // Loads its one argument twice and adds, then drops that argument and leaves one result.
    b.addFunction("twice", ScriptCode().load(R::FRAME, -4).load(R::FRAME, -4).add().ret(1, 1));
    const int cls = b.addClass("Walker");
    const int global = b.addGlobals(2);
    // Sum's 3.5 is made an int, doubled and stored before the wait, so the countdown runs only
    // after a resume. The loop decrements before it tests: a stored value of 1 or more reaches
    // zero and ends, while 0 would step past it and run into the bound.
    b.addHandler(cls, 0, "Go",
                 ScriptCode()
                     .pushInt(3)
                     .pushFloat(0.5f)
                     .native("Sum", 2)
                     .ftoi()
                     .call("twice", 1)
                     .store(R::BASE, static_cast<int16_t>(global))
                     .latent("Wait", 0)
                     .suspend(1)
                     .pushThis()
                     .pushInt(0)
                     .native("Where", 2)
                     .drop(3)
                     .label("loop")
                     .load(R::BASE, static_cast<int16_t>(global))
                     .dec()
                     .store(R::BASE, static_cast<int16_t>(global))
                     .load(R::BASE, static_cast<int16_t>(global))
                     .jumpIfTrue("loop")
                     .ret(1, 0));
    // Has no way out, so the step bound is what ends it.
    b.addHandler(cls, 0, "Poke", ScriptCode().label("forever").jump("forever"));
    b.addObject(cls, "walker");
    b.addString("Where");
    return b.build();
}

// A camera spline tied to a player spline, their blocks `cameraWords` and
// `playerWords` long, holding `count` points: both bound at "Init".
std::vector<uint8_t> splines(uint32_t cameraWords, uint32_t playerWords, int32_t count)
{
    ScriptImageBuilder b;
    const int walkCls = b.addClass("Walk", "ClPlayerSplineObj");
    const int flyCls = b.addClass("Flyby", "ClCameraSplineObj");
    b.addMethod(walkCls, "sauInitialize");
    for (const char* m : {"sauPostInitialize", "sauInitializePlayerSpline", "sauSetLooped"})
    {
        b.addMethod(flyCls, m);
    }
    // The order of these two objects matters: walk is instance 0 and fly instance 1, and the
    // blocks and words arrays below are indexed the same way.
    const int walk = b.addObject(walkCls, "walk", "ClPlayerSplineObj", playerWords);
    const int fly = b.addObject(flyCls, "fly", "ClCameraSplineObj", cameraWords);
    b.addHandler(walkCls, 0, "Init", ScriptCode().pushInt(walk).method("Walk", "sauInitialize", 1).ret(1, 0));
    b.addHandler(flyCls, 0, "Init",
                 ScriptCode()
                     .pushInt(fly)
                     .method("Flyby", "sauPostInitialize", 1)
                     .pushInt(fly)
                     .pushInt(walk)
                     .method("Flyby", "sauInitializePlayerSpline", 2)
                     .pushInt(fly)
                     .pushInt(1)
                     .method("Flyby", "sauSetLooped", 2)
                     .ret(1, 0));
    // The data blocks are patched in after the build, because the header offsets are known only
    // then.
    std::vector<uint8_t> image = b.build();
    const std::vector<std::array<float, 3>> points = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {4, 2, 1}};
    const std::vector<uint8_t> blocks[2] = {SplineBlocks::playerSpline(points, count),
                                            SplineBlocks::cameraSpline(points, count, 10.0f)};
    const uint32_t words[2] = {playerWords, cameraWords};
    const uint32_t instances = b.layout().mInstances;
    for (uint32_t i = 0; i < 2; ++i)
    {
        // The instance table's header offsets start after its first word, so walk's is read at +4
        // and fly's at +8.
        const uint32_t header = QzImageRead32(image, instances + 4 + 4 * i);
        // Cuts a block to the room its object has: with 40 words at most 160 bytes are copied, so
        // the copy does not run on into what follows the object.
        const size_t bytes = std::min<size_t>(blocks[i].size(), 4 * size_t(words[i]));
        std::copy(blocks[i].begin(), blocks[i].begin() + std::ptrdiff_t(bytes), image.begin() + header + sizeof(ClObjHeader));
    }
    return image;
}

std::vector<std::vector<uint8_t>> seeds()
{
    // Five points are always given, so the count 5 agrees with the data, while 32, 33, -1 and 0
    // contradict it. The 60 and 40 word case keeps the right count but gives the blocks less room.
    return {states(),
            nativeObjects(),
            callsAndWaits(),
            splines(100, 97, 5),
            splines(100, 97, 32),
            splines(100, 97, 33),
            splines(100, 97, -1),
            splines(60, 40, 5),
            splines(100, 97, 0)};
}
} // namespace

TARVO_FUZZ_TARGET(ScriptImage, setUp, run, seeds)
