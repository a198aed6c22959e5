/*
 * Checks how the script machine takes in an image: a well-formed one has its offsets turned into
 * console addresses in place, and a malformed one is refused with nothing left loaded.
 * ScriptImageBuilder makes the images, and its layout tells the tests where the sections lie, so
 * they can change bytes before placing or memory after loading. The fixture's load() builds,
 * places and loads in one go, while the tests that damage an image first do these steps
 * themselves. The last test also runs events on randomly damaged images that the loader accepted.
 */
#include <algorithm>
#include <functional>

#include "QzEngine/Game/Script/ClVTable.h"
#include "QzMachine/Memory/QzAddress.h"
#include "ScriptFixture.h"
#include "ScriptObjects.h"

namespace
{
using Image = std::vector<uint8_t>;

// There is no bounds check, so the file offset must come from the layout or from a table that has
// not been changed yet.
uint32_t get32(const Image& b, uint32_t at)
{
    return QzReadBE32(b.data() + at);
}

void set32(Image& b, uint32_t at, uint32_t v)
{
    QzWriteBE32(b.data() + at, v);
}

// The malformed cases rely on this shape: Door has two states with a handler in each, and there
// are two classes and two objects, so a second table slot exists that can be pointed at the first
// one's record. Dropping one of them would make such a case overwrite unrelated bytes.
ScriptImageBuilder sampleBuilder()
{
    ScriptImageBuilder b;
    b.addNative("Note");
    const int cls = b.addClass("Door", "ClScriptObj", 1);
    b.addHandler(cls, 0, "Init", ScriptCode().ret(1, 0));
    b.addHandler(cls, 1, "Open", ScriptCode().ret(1, 0));
    b.addMethod(cls, "sauGetSector");
    b.addObject(cls, "door_01", "ClDoor", 2);
    b.addObject(cls, "door_02", "", 0, false);
    b.addClass("Window");
    return b;
}

class ClScriptLoadTest : public ScriptTest
{
};

TEST_F(ClScriptLoadTest, RelocatesInPlace)
{
    ScriptImageBuilder b = sampleBuilder();
    ASSERT_TRUE(load(b));
    const ScriptImageBuilder::Layout& l = b.layout();
    const uint32_t base = QzToAddress(mpImage);

    EXPECT_STREQ(ClScript::getStringFromId(QzMakeSymbol("door_01")), "door_01");
    // The stack memory section opens with a four-byte tag, so script references count from the
    // byte behind it. Top and frame start out equal because nothing has been pushed yet.
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_BASE), base + l.mStackMem + 4);
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_TOP), base + l.mStackTop);
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_FRAME), base + l.mStackTop);
    EXPECT_EQ(ClScript::getRegister(ClScript::REG_THIS), 0u);

    ASSERT_EQ(ClScript::getInstanceCount(), 2u);
    // Instances keep the order of addObject, so 0 is door_01 with a thread reserve and 1 is
    // door_02 without one.
    ClObjHeader* withReserve = ClScript::getInstance(0);
    ClObjHeader* without = ClScript::getInstance(1);
    const ClVTable* vt = static_cast<const ClVTable*>(QzFromAddress(withReserve->mpVTable.get(), sizeof(ClVTable)));
    ASSERT_NE(vt, nullptr);
    EXPECT_EQ(vt->mName.get(), QzMakeSymbol("Door"));
    // The class record keeps the file offset and the relocated address in separate fields, so both
    // can be compared after loading.
    EXPECT_EQ(vt->mpStateTable.get(), base + vt->mStateTableOffset.get());
    EXPECT_EQ(vt->mpMethodTable.get(), base + vt->mMethodTableOffset.get());
    EXPECT_NE(withReserve->mpThreadReserve.get(), 0u);
    // An unused reserve has its top at its start; an object without a reserve keeps both words at
    // 0 instead of a relocated 0, which would be the image's own address.
    EXPECT_EQ(withReserve->mpThreadReserveTop.get(), withReserve->mpThreadReserve.get());
    EXPECT_EQ(without->mpThreadReserve.get(), 0u);
    EXPECT_EQ(without->mpThreadReserveTop.get(), 0u);

    EXPECT_EQ(ClScript::refToPtr(0), nullptr);
    // References are signed byte distances from the base register, so -8 names the second word
    // below it. Reference 0 is the exception: it means null, not the base itself.
    EXPECT_EQ(static_cast<uint8_t*>(ClScript::refToPtr(-8)),
              static_cast<uint8_t*>(QzFromAddress(ClScript::getRegister(ClScript::REG_BASE))) - 8);
}

TEST_F(ClScriptLoadTest, StringsAreFoundByUnsignedBinarySearch)
{
    ScriptImageBuilder b;
    b.addClass("C");
    std::vector<uint32_t> ids;
    for (int i = 0; i < 40; ++i)
    {
        const std::string s = "a rather long text, number " + std::to_string(i);
        b.addString(s);
        ids.push_back(QzMakeSymbol(s.c_str()));
    }
    ASSERT_TRUE(load(b));
    // Records that at least one id has its top bit set. Without such an id, a search comparing
    // signed values would pass this test too.
    bool highIds = false;
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_STREQ(ClScript::getStringFromId(static_cast<SYMBOL>(ids[i])),
                     ("a rather long text, number " + std::to_string(i)).c_str());
        highIds = highIds || ids[i] > 0x7FFFFFFFu;
        // The direct neighbours of an id are the likeliest false hits of a search that stops one
        // step off.
        for (uint32_t near : {ids[i] - 1, ids[i] + 1})
        {
            // A neighbour may happen to be the id of another text, and then finding it is right.
            if (std::find(ids.begin(), ids.end(), near) == ids.end())
            {
                EXPECT_EQ(ClScript::getStringFromId(static_cast<SYMBOL>(near)), nullptr);
            }
        }
    }
    EXPECT_TRUE(highIds);
    // 0 and 0xFFFFFFFF push the search to both ends of the table, where a wrong bound would read
    // outside it.
    EXPECT_EQ(ClScript::getStringFromId(static_cast<SYMBOL>(0)), nullptr);
    EXPECT_EQ(ClScript::getStringFromId(static_cast<SYMBOL>(0xFFFFFFFFu)), nullptr);
}

// Scripts can write the string table: a text that a rewritten entry places
// outside the image, or that runs to the image's end unterminated, is no text,
// and a rewritten count is not searched.
TEST_F(ClScriptLoadTest, StringTextsStayInsideTheImage)
{
    ScriptImageBuilder b = sampleBuilder();
    ASSERT_TRUE(load(b));
    uint8_t* const image = reinterpret_cast<uint8_t*>(mpImage);
    const uint32_t size = static_cast<uint32_t>(mBytes.size());
    const SYMBOL id = QzMakeSymbol("door_01");
    uint8_t* slot = nullptr;
    // The string section holds its tag, the count at +4, and from +8 entries of eight bytes: the
    // id, then the text address. Entry 2, for instance, starts at +24 and its address is at +28.
    for (uint32_t i = 0; i < QzReadBE32(image + b.layout().mStrings + 4); ++i)
    {
        uint8_t* entry = image + b.layout().mStrings + 8 + 8 * i;
        if (QzReadBE32(entry) == static_cast<uint32_t>(id))
        {
            slot = entry + 4;
        }
    }
    ASSERT_NE(slot, nullptr);
    // Kept so that the entry can be restored below, which shows that the refusals came from the
    // address alone.
    const uint32_t text = QzReadBE32(slot);
    // A terminated text in console memory: seven letters and the zero fill the eight bytes. It is
    // readable, so just its place outside the image can rule it out.
    char* outside = static_cast<char*>(ClMemory::allocate(8, 4));
    std::strcpy(outside, "outside");
    // With the last byte no longer zero, a text starting there has no terminator before the image
    // ends.
    image[size - 1] = 'x';
    // In turn: another block, the last byte of the image, and the first byte behind it.
    for (uint32_t address : {QzToAddress(outside), QzToAddress(image) + size - 1, QzToAddress(image) + size})
    {
        QzWriteBE32(slot, address);
        EXPECT_EQ(ClScript::getStringFromId(id), nullptr) << std::hex << address;
    }
    QzWriteBE32(slot, text);
    EXPECT_STREQ(ClScript::getStringFromId(id), "door_01");

    // The lookup keeps to the entries the image was loaded with.
    QzWriteBE32(image + b.layout().mStrings + 4, 0x40000000u);
    EXPECT_STREQ(ClScript::getStringFromId(id), "door_01");
    // The greatest id drives a search upwards, so one that believed the rewritten count would
    // leave the table here.
    EXPECT_EQ(ClScript::getStringFromId(static_cast<SYMBOL>(0xFFFFFFFFu)), nullptr);
}

// The instance table lies in writable memory: a script that rewrites its count
// changes nothing the machine walks.
TEST_F(ClScriptLoadTest, InstanceCountIsTakenAtLoad)
{
    int object = 0;
    // Builds the same image for whatever reference is passed, so a first build can tell where the
    // count lies and a second can aim at it. This needs code whose length does not depend on
    // countRef.
    auto make = [&object](int16_t countRef)
    {
        ScriptImageBuilder b;
        b.addNative("Note");
        const int cls = b.addClass("Door");
        // Run overwrites the instance count with a huge number through a base-relative store.
        b.addHandler(cls, 0, "Run", ScriptCode().pushInt(0x40000000).store(ScriptCode::BASE, countRef).ret(1, 0));
        b.addHandler(cls, 0, "Ping", ScriptCode().pushInt(7).native("Note", 1).ret(1, 0));
        object = b.addObject(cls, "door_01");
        // The layout is read from the returned builder, so the image has to be built once before
        // that.
        b.build();
        return b;
    };
    // Held by value, as the builder it is read from is a temporary.
    const ScriptImageBuilder::Layout l = make(0).layout();
    // Turns the file offset of the count into a reference: with the tag at 400 and the table at
    // 500 it would be 500 - 404 = 96. The distance has to fit the 16-bit operand.
    ScriptImageBuilder b = make(static_cast<int16_t>(int32_t(l.mInstances) - int32_t(l.mStackMem + 4)));
    loadWithNote(b);
    EXPECT_TRUE(run(object));
    // Proves that the store really hit the count; otherwise the checks below would show nothing.
    EXPECT_EQ(QzReadBE32(reinterpret_cast<uint8_t*>(mpImage) + l.mInstances), 0x40000000u);
    ASSERT_EQ(ClScript::getInstanceCount(), 1u);
    ClScript::broadcastEvent("Ping");
    // A single 7 means the broadcast reached the one real object and went no further.
    EXPECT_EQ(sNotes, std::vector<int>({7}));
}

// The debug option adds its two log lines, and loading still finishes with no debugger attached.
TEST_F(ClScriptLoadTest, DebugImageLogsAndLoads)
{
    ScriptImageBuilder b = sampleBuilder();
    b.setOptions(ClScriptHeader::scOptionDebug);
    EXPECT_TRUE(load(b));
    EXPECT_EQ(logCount("Waiting for remote script debugger"), 1);
    EXPECT_EQ(logCount("Hit Run or Step"), 1);
}

struct BadImage
{
    const char* mpName;
    // Gets the bytes before they are placed, so the offsets found in them are still file offsets
    // and not addresses.
    std::function<void(Image&, const ScriptImageBuilder::Layout&)> mMutate;
};

TEST_F(ClScriptLoadTest, RefusesMalformedImages)
{
    // Cases aim at one check each. The huge counts catch size sums done in 32 bits: 0x40000001
    // states of four bytes come to 0x100000004, which wraps to 4 and would seem to fit, and
    // 0x20000000 strings of eight bytes wrap to 0. Offsets such as size - 8 start inside the image
    // but leave too little room for the record.
    const BadImage cases[] = {
        {"version 12", [](Image& b, auto&) { set32(b, 4, 12); }},
        {"version 14", [](Image& b, auto&) { set32(b, 4, 14); }},
        {"magic", [](Image& b, auto&) { b[2] = 'X'; }},
        {"natives tag", [](Image& b, auto& l) { b[l.mNatives + 1] = 'X'; }},
        {"class tag", [](Image& b, auto& l) { b[l.mClasses] = 'X'; }},
        {"string tag", [](Image& b, auto& l) { b[l.mStrings + 2] = 'X'; }},
        {"memory tag", [](Image& b, auto& l) { b[l.mStackMem] = 'X'; }},
        {"file size above buffer", [](Image& b, auto&) { set32(b, 8, static_cast<uint32_t>(b.size()) + 4); }},
        {"file size below header", [](Image& b, auto&) { set32(b, 8, 40); }},
        {"natives offset", [](Image& b, auto&) { set32(b, 12, 0xFFFFFFF0u); }},
        {"natives count", [](Image& b, auto& l) { set32(b, l.mNatives + 4, 0x40000000u); }},
        {"code offset", [](Image& b, auto&) { set32(b, 16, static_cast<uint32_t>(b.size())); }},
        {"class count", [](Image& b, auto& l) { set32(b, l.mClasses + 4, 0xFFFFFFFFu); }},
        {"class offset", [](Image& b, auto& l) { set32(b, l.mClasses + 8, static_cast<uint32_t>(b.size()) - 8); }},
        {"state count", [](Image& b, auto& l) { set32(b, get32(b, l.mClasses + 8) + 8, 0x40000001u); }},
        {"handler count",
         [](Image& b, auto& l)
         {
             // Follows the first class record (+8 in the class section) to its state table (+16 in
             // the record). The first word there leads to the first state, which has its handler
             // count at +8 and its handler table at +12.
             const uint32_t states = get32(b, get32(b, l.mClasses + 8) + 16);
             set32(b, get32(b, states) + 8, 0x3FFFFFFFu);
         }},
        {"handler offset",
         [](Image& b, auto& l)
         {
             const uint32_t states = get32(b, get32(b, l.mClasses + 8) + 16);
             // The table would start inside the image with just four bytes left for it.
             set32(b, get32(b, states) + 12, static_cast<uint32_t>(b.size()) - 4);
         }},
        {"method count", [](Image& b, auto& l) { set32(b, get32(b, get32(b, l.mClasses + 8) + 24) + 4, 0x7FFFFFFFu); }},
        {"string count", [](Image& b, auto& l) { set32(b, l.mStrings + 4, 0x20000000u); }},
        {"string text offset", [](Image& b, auto& l) { set32(b, l.mStrings + 12, 0x7FFFFFF0u); }},
        {"unterminated string",
         [](Image& b, auto& l)
         {
             // Make the last byte of the image part of a text that never ends.
             b.back() = 'x';
             // The first entry begins at +8 with its id, so +12 is its text offset.
             set32(b, l.mStrings + 12, static_cast<uint32_t>(b.size()) - 1);
         }},
        {"instance count", [](Image& b, auto& l) { set32(b, l.mInstances, 0x10000000u); }},
        {"instance offset",
         [](Image& b, auto& l) { set32(b, l.mInstances + 4, static_cast<uint32_t>(b.size()) - 20); }},
        {"object class", [](Image& b, auto& l) { set32(b, get32(b, l.mInstances + 4) + 20, l.mStrings); }},
        {"thread reserve",
         [](Image& b, auto& l) { set32(b, get32(b, l.mInstances + 4) + 32, static_cast<uint32_t>(b.size()) - 16); }},
        {"saved memory size", [](Image& b, auto&) { set32(b, 40, static_cast<uint32_t>(b.size())); }},
        {"negative saved memory size", [](Image& b, auto&) { set32(b, 40, 0xFFFFFFFCu); }},
        {"stack top", [](Image& b, auto&) { set32(b, 36, static_cast<uint32_t>(b.size())); }},
        {"memory offset", [](Image& b, auto&) { set32(b, 32, static_cast<uint32_t>(b.size()) - 2); }},
        // Relocating one table must never change another, so no two may share bytes.
        {"state inside its class record",
         [](Image& b, auto& l)
         {
             // A state record placed at vt + 12 would have its handler count at vt + 20, the word
             // behind the state table offset.
             const uint32_t vt = get32(b, l.mClasses + 8);
             set32(b, get32(b, vt + 16), vt + 12); // its handler count would be the relocated state table
         }},
        {"two states share a record",
         [](Image& b, auto& l)
         {
             const uint32_t states = get32(b, get32(b, l.mClasses + 8) + 16);
             // The second state's slot now leads to the first state's record.
             set32(b, states + 4, get32(b, states));
         }},
        {"two classes share a state table",
         [](Image& b, auto& l) { set32(b, get32(b, l.mClasses + 12) + 16, get32(b, get32(b, l.mClasses + 8) + 16)); }},
        {"two classes share a method table",
         [](Image& b, auto& l) { set32(b, get32(b, l.mClasses + 12) + 24, get32(b, get32(b, l.mClasses + 8) + 24)); }},
        {"class listed twice", [](Image& b, auto& l) { set32(b, l.mClasses + 12, get32(b, l.mClasses + 8)); }},
        {"handler inside a state record",
         [](Image& b, auto& l)
         {
             const uint32_t states = get32(b, get32(b, l.mClasses + 8) + 16);
             // The first state's handlers would start exactly where the second state's record
             // does.
             set32(b, get32(b, states) + 12, get32(b, states + 4));
         }},
        {"method table over the header", [](Image& b, auto& l) { set32(b, get32(b, l.mClasses + 8) + 24, 0); }},
        {"object header listed twice",
         [](Image& b, auto& l) { set32(b, l.mInstances + 8, get32(b, l.mInstances + 4)); }},
        {"object header over the instance table", [](Image& b, auto& l) { set32(b, l.mInstances + 8, l.mInstances); }},
    };
    for (const BadImage& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        // Forgets what the previous case left, so an image wrongly accepted there cannot make this
        // one fail as well.
        ClScript::reset();
        ScriptImageBuilder b = sampleBuilder();
        // Has to come before layout() is used, since the offsets belong to the built bytes.
        Image bytes = b.build();
        c.mMutate(bytes, b.layout());
        ClScriptHeader* image = QzPlaceScriptImage(bytes);
        // Passes the true buffer size, which the loader can hold against the size stated in the
        // header at offset 8.
        EXPECT_FALSE(ClScript::loadData(image, static_cast<unsigned int>(bytes.size())));
        EXPECT_FALSE(ClScript::isLoaded());
    }
}

TEST_F(ClScriptLoadTest, BaseTypeIdIsTheClassSecondName)
{
    ScriptImageBuilder b;
    const int door = b.addObject(b.addClass("Door", "ClDoorObj"), "door");
    const int rock = b.addObject(b.addClass("Rock"), "rock");
    ASSERT_TRUE(load(b));
    EXPECT_EQ(header(door)->getBaseTypeId(), QzMakeSymbol("ClDoorObj"));
    // A class added without a second name answers the null symbol.
    EXPECT_EQ(header(rock)->getBaseTypeId(), SYMBOL_NULL);
    // Scripts can rewrite the class pointer; one leading outside the image names nothing.
    header(door)->mpVTable = QzToAddress(mpImage) + static_cast<uint32_t>(mBytes.size()) - 8;
    // Eight bytes are left at that address, while a class record reaches at least to its method
    // table offset at +24, so it starts inside the image but does not fit.
    EXPECT_EQ(header(door)->getBaseTypeId(), SYMBOL_NULL);
}

TEST_F(ClScriptLoadTest, RefusesNullImageAndImageOutsideConsoleMemory)
{
    EXPECT_FALSE(ClScript::loadData(nullptr, 100));
    Image bytes = sampleBuilder().build();
    // The bytes are a well-formed image, but they lie in a host vector instead of console memory,
    // so their place is the sole reason to refuse them.
    EXPECT_FALSE(
        ClScript::loadData(reinterpret_cast<ClScriptHeader*>(bytes.data()), static_cast<unsigned int>(bytes.size())));
}
} // namespace

namespace
{
// Ignores the type name, so an object whose type word was damaged still gets a native object.
ClScriptObj* anyObject(SYMBOL)
{
    return QzMakeScriptObject();
}
void noRepository(ClAttributeObj*)
{
}

// Random corruption of the tables (not the code): every image is either refused
// or loads and runs its events without touching memory outside it.
TEST_F(ClScriptLoadTest, CorruptTablesAreRefusedOrHarmless)
{
    ScriptImageBuilder b;
    b.addNative("Note");
    const int cls = b.addClass("Door", "ClScriptObj", 1);
    b.addStates(cls, 2);
    const int g = b.addGlobals(2);
    b.addHandler(cls, 0, "Init", ScriptCode().pushInt(1).native("Note", 1).ret(1, 0));
    // Copies the word at +36 from the object to a global, so an accepted image both reads through
    // its header and writes script memory.
    b.addHandler(cls, 1, "Run",
                 ScriptCode().load(ScriptCode::THIS, 36).store(ScriptCode::BASE, static_cast<int16_t>(g)).ret(1, 0));
    b.addMethod(cls, "sauGetSector");
    b.addObject(cls, "door_01", "ClDoor", 2);
    b.addObject(cls, "door_02", "", 1, false);
    const Image clean = b.build();
    const ScriptImageBuilder::Layout l = b.layout();
    // Header, natives, strings and the instance table with the object headers.
    const std::pair<uint32_t, uint32_t> ranges[] = {
        {0, 52}, {l.mNatives, l.mClasses}, {l.mStrings, l.mCode}, {l.mInstances, l.mStackTop}};
    // The fixed seed gives the same 1500 images on each run, so a failing round can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed]()
    {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after a few calls, and next() % 4 would use just
        // these, so the lowest eight are dropped.
        return seed >> 8;
    };
    int accepted = 0;
    for (int round = 0; round < 1500; ++round)
    {
        // Heap, machine and bytes start afresh in each round; damage does not add up and placed
        // images do not pile up.
        ClMemory::initialize();
        ClScript::reset();
        Image bytes = clean;
        for (uint32_t flips = 1 + next() % 4; flips > 0; --flips)
        {
            // The four ranges are equally likely whatever their size, so the short header is hit
            // as often as the longer tables.
            const auto& r = ranges[next() % 4];
            // The right side of an assignment is evaluated first, so the new value is drawn before
            // the position. Swapping the two would change the whole sequence of images.
            bytes[r.first + next() % (r.second - r.first)] = static_cast<uint8_t>(next());
        }
        ClScriptHeader* image = QzPlaceScriptImage(bytes);
        if (!ClScript::loadData(image, static_cast<unsigned int>(bytes.size())))
        {
            continue;
        }
        ++accepted;
        // Natives and callbacks must be in place before postRegInit, which makes the native
        // objects and runs their Init handlers, and these call Note.
        ClScript::regNativeFunc("Note", &note);
        ClScriptObj::registerScriptMethods();
        ClScript::setObjectFactoryCB(&anyObject);
        ClScript::setObjectRepositoryCB(&noRepository);
        // The result is not checked: a damaged image may fail to bind its objects, and events are
        // sent to it all the same.
        ClScript::postRegInit(false);
        ClScript::broadcastEvent("Run");
        for (unsigned int i = 0; i < ClScript::getInstanceCount(); ++i)
        {
            ClScript::resumeEvent(ClScript::getInstance(i));
        }
    }
    // Guards against a loader that refuses everything, with which the loop would never reach the
    // events.
    EXPECT_GT(accepted, 0);
}
} // namespace
