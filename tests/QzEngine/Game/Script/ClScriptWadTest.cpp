#include <new>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/InAsset.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "ScriptObjects.h"
#include "ScriptWadFixture.h"

namespace
{
// Loads its image into the script machine while the wad loads, as the
// game's script asset does.
class ScriptImageAsset : public InAsset
{
public:
    explicit ScriptImageAsset(void* data) : mpImage(static_cast<ClScriptHeader*>(data)) {}

    bool initialize(InMemoryAllocator*) override
    {
        return ClScript::loadData(mpImage, QzAssetRepository::getDataSize(mpImage));
    }
    bool resolve(SYMBOL, SYMBOL) override { return true; }
    bool postInitialize() override { return true; }
    bool terminate() override
    {
        ClScript::reset();
        return true;
    }

private:
    ClScriptHeader* mpImage;
};

InAsset* spawnScriptImage(InMemoryAllocator* allocator, void* data)
{
    void* block = allocator->allocate(sizeof(ScriptImageAsset), 16);
    return block ? new (block) ScriptImageAsset(data) : nullptr;
}

ClScriptObj* anyObject(SYMBOL)
{
    return QzMakeScriptObject();
}

void noRepository(ClAttributeObj*)
{
}

class ClScriptWadTest : public ScriptWadTest
{
protected:
    void SetUp() override
    {
        ScriptWadTest::SetUp();
        QzAssetRepository::registerType(QzMakeSymbol("ScriptImage"), &spawnScriptImage);
    }
};

// The main heap is locked while a wad loads: an image with native objects
// still loads, and its objects are bound once the level starts.
TEST_F(ClScriptWadTest, AnImageWithNativeObjectsLoadsInsideAWad)
{
    ScriptImageBuilder b;
    const int cls = addClassNotingInit(b, "Door");
    const int door = b.addObject(cls, "door_01", "ClScriptObj");
    const int lamp = b.addObject(cls, "lamp_01", "ClScriptObj");
    addLevelWad("ScriptImage", b.build());

    ASSERT_TRUE(QzAssetRepository::loadWad("Level"));
    ASSERT_TRUE(ClScript::isLoaded());
    ClScript::regNativeFunc("Note", &note);
    ClScript::setObjectFactoryCB(&anyObject);
    ClScript::setObjectRepositoryCB(&noRepository);
    EXPECT_TRUE(ClScript::postRegInit(false));
    for (int ref : {door, lamp})
    {
        ClScriptObj* object = ClScript::getNativeObject(header(ref));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->mpObjHeader, header(ref));
    }
    EXPECT_EQ(sNotes, std::vector<int>({1, 1}));
    EXPECT_TRUE(QzAssetRepository::unloadWad("Level"));
    EXPECT_FALSE(ClScript::isLoaded());
}
} // namespace
