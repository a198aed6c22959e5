/*
 * Brings up the game's global services once and then passes on to PlatformInit. Work that needs no
 * game data is done in initialize, while enter picks the locale folders, loads the common wad and
 * starts the services that follow it. The locale choice is split so that viewers can set the
 * folders through setLocales without running this mode. The first tick ends the mode.
 */
#include "Tarvo/Mode/ClGameModeInitialize.h"

#include "HostSdk/SC/SC.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/FMV/InFmvSource.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClLinearAllocator.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "Tarvo/GameRudi/ClRudiInterfaceProject.h"
#include "Tarvo/GameRudi/QzSkipIgcHandler.h"
#include "Tarvo/ClGame.h"
#include "Tarvo/GameAssets/QzLinkAssets.h"
#include "Tarvo/GameConsole/ClGameConsole.h"
#include "Tarvo/GameConsole/QzLeafTransition.h"
#include "Tarvo/GameHID/QzDeviceEventHandler.h"
#include "Tarvo/GamePlatform/InCertificationEventHandler.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/GameRepository/ClObjFactory.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/Level/ClLevel.h"

namespace
{
const ClGameMode::eMode scaDependencies[] = {ClGameMode::PLATFORM_INIT};
// The names the storage flows list.
ClLinearAllocator<16384> sFileListAllocator;
} // namespace

void ClGameModeInitialize::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    count = 1;
}

void ClGameModeInitialize::initialize()
{
    QzLinkAssets();
    ClClock::reset();
    ClObjFactory::initialize();
    ClRudiInterface::smpInterface = &ClRudiInterfaceProject::smInterface;
    ClLevel::initialize();
    QzCheats::initialize();
    InCertificationEventHandler::instance().initialize();
}

ClGameModeInitialize::ClLocaleChoice ClGameModeInitialize::chooseLocales(uint8_t language, bool isPal)
{
    // Off PAL the language code is ignored: every console gets the US folders and track 0.
    if (!isPal)
    {
        return {"us;na;ww", "us", 0};
    }
    // Four languages have a set of their own: German, for example, gives "de;efigs;ww", "de" and
    // track 2. Any other code takes the default.
    switch (language)
    {
    case SC_LANG_FRENCH:
        return {"fr;efigs;ww", "fr", 1};
    case SC_LANG_GERMAN:
        return {"de;efigs;ww", "de", 2};
    case SC_LANG_ITALIAN:
        return {"it;efigs;ww", "it", 3};
    case SC_LANG_SPANISH:
        return {"es;efigs;ww", "es", 4};
    default:
        return {"uk;us;efigs;ww", "us", 0};
    }
}

ClGameModeInitialize::ClLocaleChoice ClGameModeInitialize::localeChoice(uint8_t language)
{
    const char* locales = static_cast<const char*>(ClDevConfiguration::get("LOCALES"));
    // An empty LOCALES counts as not set. When it is filled, language and video standard play no
    // part, and a missing audio locale or track becomes "us" or 0.
    if (locales && *locales)
    {
        const char* audio = static_cast<const char*>(ClDevConfiguration::get("AUDIO_LOCALE"));
        const int* track = static_cast<const int*>(ClDevConfiguration::get("FMV_AUDIO_TRACK"));
        // Only the low byte of the track is kept, so 257 would select track 1.
        return {locales, audio && *audio ? audio : "us", static_cast<uint8_t>(track ? *track & 0xff : 0)};
    }
    return chooseLocales(language, ClDisplay::smIsPal);
}

void ClGameModeInitialize::setLocales()
{
    QzAssetRepository::setLocales(localeChoice(SCGetLanguage()).mpLocales);
}

void ClGameModeInitialize::enter()
{
    const ClLocaleChoice choice = localeChoice(SCGetLanguage());
    InFmvSource::setLocalizedAudioTrack(choice.mFmvAudioTrack);
    // The folders must be set before loadWad, because the wad is looked up through them.
    QzAssetRepository::setLocales(choice.mpLocales);
    if (!QzAssetRepository::loadWad("Common"))
    {
        // Without the common data (string tables, control maps, settings) the
        // game would run on defaults that only look like a game.
        ClDevConsole::printf("ClGameModeInitialize: {rERROR}: the wad {gCommon} did not load\n");
        ClGame::failWad();
        // Leaves before the draw callback and the services below are set up.
        return;
    }
    ClGameConsole::setDynamicDrawCallback(QzRenderLeafTransition);
    ClGameConsole::enableDynamicDraw(true);
    QzLeafTransition::setState(QzLeafTransition::INIT);
    QzLeafTransition::resetTransition();
    QzLoadGameManagement::setFileListAllocator(&sFileListAllocator, 64);
    QzLoadGameManagement::initialize();
    // The common wad holds the control maps.
    QzControllerManagement::updateTranslators();
    QzDeviceEventHandler::initialize();
    QzSkipIgcHandler::initialize();
    QzLeafTransition::initialize();
    // Both frames are marked after the common wad and the services, so rolling back to either one
    // leaves their memory in place.
    ClMemory::setFrame(0);
    ClMemory::setFrame(1);
}

bool ClGameModeInitialize::tick()
{
    setNextMode(PLATFORM_INIT);
    return true;
}
