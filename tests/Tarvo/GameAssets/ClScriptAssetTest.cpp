#include "Tarvo/GameAssets/ClScriptAsset.h"

#include <memory>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "Tarvo/GameAssets/QzLinkAssets.h"
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

namespace
{
class ClScriptAssetTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ASSERT_TRUE(ClMemoryArena1::initialize());
        mpDisc = std::make_unique<TestDisc>(testing::TempDir());
        ASSERT_TRUE(mpDisc->startFileLayer());
        QzAssetRepository::setLocales("ww");
        QzCallLog::clear();
        QzCallLog::enable(true);
    }
    void TearDown() override
    {
        QzCallLog::enable(false);
        QzAssetRepository::unloadWad("Level");
        ClObjRepository::reset();
        TestDisc::stopFileLayer();
        ScriptTest::TearDown();
    }

    static std::vector<std::string> registrations()
    {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < QzCallLog::getCount(); ++i)
        {
            const std::string call = QzCallLog::get(i);
            if (call.rfind("QzReg", 0) == 0 || call.find("::registerScriptMethods") != std::string::npos)
            {
                out.push_back(call);
            }
        }
        return out;
    }

    std::unique_ptr<TestDisc> mpDisc;
};

TEST_F(ClScriptAssetTest, TheLevelScriptMakesItsObjectsBindsItsFamiliesAndKeepsItsState)
{
    ScriptImageBuilder b;
    b.addNative("Note");
    const int cls = b.addClass("Lift", "ClScriptObj");
    b.addHandler(cls, 0, "Init", ScriptCode().pushInt(1).native("Note", 1).ret(1, 0));
    const int lift = b.addObject(cls, "lift_01", "ClDumbwaiterObj");
    mpDisc->addFile("ww/Wads/Level.wad", WadWriter().add("script", "Script", b.build(), 32).writeInline());
    // A factory left by anything before is replaced.
    ClScript::setObjectFactoryCB(nullptr);

    ASSERT_TRUE(QzAssetRepository::loadWad("Level"));
    ASSERT_TRUE(ClScript::isLoaded());
    EXPECT_EQ(registrations(),
              std::vector<std::string>(
                  {"QzRegUtilWrappers", "QzRegHudWrappers", "QzRegDeviceMethods", "QzRegWorldWrappers",
                   "QzRegTriggerWrappers", "QzRegObjectMethods", "ClServiceFactory::registerScriptMethods",
                   "QzRegTimeMethods", "QzRegCharacterWrappers", "QzRegParticleWrappers", "QzRegWeaponWrappers",
                   "QzRegEffectsWrappers", "QzRegLogicWrappers", "QzRegMiscWrappers", "QzRegCameraWrappers",
                   "ClWeaponManager::registerScriptMethods", "ClCharacterManager::registerScriptMethods",
                   "ClVoiceLogic::registerScriptMethods", "QzRegSoundWrappers"}));
    ClScript::regNativeFunc("Note", &note);
    ASSERT_TRUE(ClScript::postRegInit(false));
    ClScriptObj* object = ClScript::getNativeObject(header(lift));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->mpRTTI, &ClDumbwaiterObj::msRTTI);
    EXPECT_EQ(sNotes, std::vector<int>({1}));
    // The state saved once the wad was in is what a respawn restores.
    EXPECT_TRUE(ClScript::restoreState());

    EXPECT_TRUE(QzAssetRepository::unloadWad("Level"));
    EXPECT_FALSE(ClScript::isLoaded());
    EXPECT_FALSE(ClScript::restoreState());
}

TEST_F(ClScriptAssetTest, AnImageThatDoesNotLoadFailsTheWad)
{
    ScriptImageBuilder b;
    b.addObject(b.addClass("Lift", "ClScriptObj"), "lift_01", "ClScriptObj");
    std::vector<uint8_t> image = b.build();
    image.resize(image.size() / 2);
    mpDisc->addFile("ww/Wads/Level.wad", WadWriter().add("script", "Script", image, 32).writeInline());
    EXPECT_FALSE(QzAssetRepository::loadWad("Level"));
    EXPECT_FALSE(ClScript::isLoaded());
    EXPECT_TRUE(registrations().empty());
}

TEST_F(ClScriptAssetTest, EveryAssetTypeOfTheGameIsRegisteredBeforeTheFirstWad)
{
    ClDevConsole::reset();
    EXPECT_TRUE(QzLinkAssets());
    EXPECT_EQ(logCount("QzLinkAssets"), 0);
}
} // namespace
