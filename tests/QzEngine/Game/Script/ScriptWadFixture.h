#pragma once
#include <memory>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "ScriptFixture.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

// A script image that loads inside the level wad: the script machine of
// ScriptTest, arena 1 and the file layer over a test disc in the "ww" locale.
class ScriptWadTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ASSERT_TRUE(ClMemoryArena1::initialize());
        mpDisc = std::make_unique<TestDisc>(testing::TempDir());
        ASSERT_TRUE(mpDisc->startFileLayer());
        QzAssetRepository::setLocales("ww");
    }
    void TearDown() override
    {
        TestDisc::stopFileLayer();
        ScriptTest::TearDown();
    }

    // A class whose "Init" handler reports 1 through "Note".
    static int addClassNotingInit(ScriptImageBuilder& b, const char* name)
    {
        b.addNative("Note");
        const int cls = b.addClass(name, "ClScriptObj");
        b.addHandler(cls, 0, "Init", ScriptCode().pushInt(1).native("Note", 1).ret(1, 0));
        return cls;
    }

    // "Level.wad" with the image as its one inline asset "script" of the type.
    void addLevelWad(const char* type, const std::vector<uint8_t>& image)
    {
        mpDisc->addFile("ww/Wads/Level.wad", WadWriter().add("script", type, image, 32).writeInline());
    }

    std::unique_ptr<TestDisc> mpDisc;
};
