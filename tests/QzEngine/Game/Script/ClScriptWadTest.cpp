#include <algorithm>
#include <string>
#include <vector>
#include <new>

#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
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
// An image whose stated size runs past its own data is refused wherever it
// lies in the wad: its script memory would overlap the assets behind it.
TEST_F(ClScriptWadTest, AnImageThatClaimsMoreThanItsDataIsRefusedAtEveryPosition)
{
    ScriptImageBuilder b;
    const int cls = b.addClass("Door", "ClScriptObj");
    b.addHandler(cls, 0, "Init", ScriptCode().ret(0, 0));
    b.addObject(cls, "door_01", "ClScriptObj");
    std::vector<uint8_t> image = b.build();
    // Cut well past the alignment and a record, as a file cut at its stack top.
    ASSERT_GT(image.size(), 96u);
    image.resize(image.size() - 96);
    // Data follow their records in key order: the image is first, between or last.
    std::vector<std::string> names = {"a_asset", "b_asset", "c_asset"};
    std::sort(names.begin(), names.end(),
              [](const std::string& x, const std::string& y) { return QzMakeSymbol(x.c_str()) < QzMakeSymbol(y.c_str()); });
    for (size_t position = 0; position < names.size(); ++position)
    {
        ClDevConsole::reset();
        WadWriter wad;
        for (size_t i = 0; i < names.size(); ++i)
        {
            if (i == position)
            {
                wad.add(names[i], "ScriptImage", image, 32);
            }
            else
            {
                wad.add(names[i], "Unknown", std::vector<uint8_t>(256, 0xAB));
            }
        }
        mpDisc->addFile("ww/Wads/Level.wad", wad.writeInline());
        EXPECT_FALSE(QzAssetRepository::loadWad("Level")) << position;
        EXPECT_EQ(logCount("Image claims"), 1) << position;
        EXPECT_FALSE(ClScript::isLoaded()) << position;
        QzAssetRepository::unloadWad("Level");
    }
}
} // namespace
