/*
 * Loads wads that hold a level script and checks that native functions are registered in a fixed
 * order, that script objects get their game classes and that a saved state can be restored. The
 * script images are built in memory, and a call log records the registrations. Script and object
 * repository are shared by the tests, so tear-down unloads the wad and resets the objects.
 */
#include "Tarvo/GameAssets/ClScriptAsset.h"

#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ScriptWadFixture.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameAssets/QzLinkAssets.h"
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"

namespace
{
class ClScriptAssetTest : public ScriptWadTest
{
protected:
    void SetUp() override
    {
        ScriptWadTest::SetUp();
        // Cleared and switched on only after the base set-up, so the log starts with the test's
        // own calls.
        QzCallLog::clear();
        QzCallLog::enable(true);
    }
    void TearDown() override
    {
        QzCallLog::enable(false);
        // Reached as well by tests that have already unloaded the wad or never loaded it.
        QzAssetRepository::unloadWad("Level");
        ClObjRepository::reset();
        ScriptWadTest::TearDown();
    }

    // Picks registrations out of the log in call order. A call counts if it starts with "QzReg"
    // or, like "ClVoiceLogic::registerScriptMethods", contains the method's name.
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
};

TEST_F(ClScriptAssetTest, TheLevelScriptMakesItsObjectsBindsItsFamiliesAndKeepsItsState)
{
    ScriptImageBuilder b;
    const int lift = b.addObject(addClassNotingInit(b, "Lift"), "lift_01", "ClDumbwaiterObj");
    addLevelWad("Script", b.build());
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
    // The class's init calls Note, and postRegInit is what runs it, so the function has to be
    // registered in between: after the load, before the init.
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
    // Half an image can't be complete. It must be refused before any native function is
    // registered, which the empty list below confirms.
    image.resize(image.size() / 2);
    addLevelWad("Script", image);
    EXPECT_FALSE(QzAssetRepository::loadWad("Level"));
    EXPECT_FALSE(ClScript::isLoaded());
    EXPECT_TRUE(registrations().empty());
}

TEST_F(ClScriptAssetTest, EveryAssetTypeOfTheGameIsRegisteredBeforeTheFirstWad)
{
    // Emptied first, so that the count of 0 below speaks for this call alone.
    ClDevConsole::reset();
    EXPECT_TRUE(QzLinkAssets());
    EXPECT_EQ(logCount("QzLinkAssets"), 0);
}
} // namespace
