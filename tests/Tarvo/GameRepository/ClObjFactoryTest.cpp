/*
 * Checks that the object factory makes a native object for each class name in its table, gives
 * null for names it lacks or when memory runs out, and serves the script system through callbacks.
 * Names are looked up by their hash, so the table must hold no two with the same one. The last
 * test runs the whole path: a level script names a native class, postRegInit has it created and
 * stored in the repository, and the object's script handler then answers an event.
 */
#include "Tarvo/GameRepository/ClObjFactory.h"

#include <set>
#include <string>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"

namespace
{
class ClObjFactoryTest : public ScriptTest
{
protected:
    // The repository is emptied before the base fixture takes down the script side on which its
    // objects were made.
    void TearDown() override
    {
        ClObjRepository::reset();
        ScriptTest::TearDown();
    }

    ScriptImageBuilder mB;
};
} // namespace

TEST_F(ClObjFactoryTest, EveryClassIsMadeUnderItsOwnName)
{
    ASSERT_EQ(ClObjFactory::sNumFactoryTypes, 50u);
    EXPECT_STREQ(ClObjFactory::sFactoryTypes[49].mpName, "ClDumbwaiterObj");
    std::set<uint32_t> hashes;
    for (unsigned int i = 0; i < ClObjFactory::sNumFactoryTypes; ++i)
    {
        const char* name = ClObjFactory::sFactoryTypes[i].mpName;
        SCOPED_TRACE(name);
        // A repeated hash would hide the later class for ever.
        EXPECT_TRUE(hashes.insert(QzMakeSymbol(name)).second);
        ClObject* object = ClObjFactory::createObject(QzMakeSymbol(name));
        ASSERT_NE(object, nullptr);
        // The death fall's objects carry the plain script object's record.
        EXPECT_STREQ(object->mpRTTI->mpName, std::string(name) == "ClDeathFallObj" ? "ClScriptObj" : name);
        // Only the held prop stands outside the script objects.
        EXPECT_EQ(object->isKindOf(&ClScriptObj::msRTTI), std::string(name) != "ClHeldPropObj");
    }
}

TEST_F(ClObjFactoryTest, UnknownClassesAndAnExhaustedHeapGiveNull)
{
    const int before = ClMemory::getFreeSize();
    EXPECT_EQ(ClObjFactory::createObject(QzMakeSymbol("ClNoSuchObj")), nullptr);
    EXPECT_EQ(ClObjFactory::createObject(SYMBOL_NULL), nullptr);
    // The free size is unchanged, so an unknown name leaves no memory behind.
    EXPECT_EQ(ClMemory::getFreeSize(), before);

    unsigned int left = 32;
    // The heap of 32 bytes is too small for the object, so its allocation fails. It must be popped
    // afterwards, or later allocations would go on using it.
    ClMemory::pushTempHeap(ClMemory::allocate(left, 16), &left, "small");
    EXPECT_EQ(ClObjFactory::createObject(QzMakeSymbol("ClDumbwaiterObj")), nullptr);
    ClMemory::popTempHeap();
}

TEST_F(ClObjFactoryTest, ALevelScriptGetsItsNativeObjectsThroughTheCallbacks)
{
    mB.addNative("Note");
    const int cls = mB.addClass("Lift");
    // The handler passes 5 to "Note", so a 5 in the notes proves that the event reached this
    // object's script.
    mB.addHandler(cls, 0, "Up", ScriptCode().pushInt(5).native("Note", 1).ret(1, 0));
    const int lift = mB.addObject(cls, "lift", "ClDumbwaiterObj");
    const int held = mB.addObject(mB.addClass("Crate"), "crate", "ClHeldPropObj");
    loadWithNote(mB);
    // Both callbacks have to be in place before postRegInit, which is the step that creates the
    // native objects.
    ClScript::setObjectFactoryCB(&objFactoryCreate);
    ClScript::setObjectRepositoryCB(&objRepositoryAdd);
    ASSERT_TRUE(ClScript::postRegInit(false));

    ClScriptObj* object = ClScript::getNativeObject(header(lift));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->mpRTTI, &ClDumbwaiterObj::msRTTI);
    EXPECT_EQ(ClObjRepository::walkRepository(&ClDumbwaiterObj::msRTTI, nullptr), object);
    ASSERT_TRUE(ClScript::handleEvent(header(lift), "Up"));
    EXPECT_EQ(sNotes, std::vector<int>({5}));

    // The factory can make this class, but it is not derived from ClScriptObj, so the script gets
    // no native object and the refusal is logged.
    EXPECT_EQ(ClScript::getNativeObject(header(held)), nullptr);
    EXPECT_EQ(logCount("ClHeldPropObj is no script object"), 1);
}
