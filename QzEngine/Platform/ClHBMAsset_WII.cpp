/*
 * Registers the four asset types of the HOME-button menu and hands their data to the menu driver.
 * Each asset only keeps its data pointer and item name; the one bound to "txt_menu" collects the
 * whole set, so ClHBM::initAssets is called from a single asset.
 */
#include "QzEngine/Platform/ClHBMAsset_WII.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Platform/ClHBM.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
InAsset* spawnHbmAsset(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClHBMAsset_WII>(allocator, data);
}
const QzAssetTypeRegistration sCswRegistration("HbmAsssetCsw", spawnHbmAsset);
const QzAssetTypeRegistration sArcRegistration("HbmAsssetArc", spawnHbmAsset);
const QzAssetTypeRegistration sBrsRegistration("HbmAsssetBrs", spawnHbmAsset);
const QzAssetTypeRegistration sTxtRegistration("HbmAsssetTxt", spawnHbmAsset);
} // namespace

bool ClHBMAsset_WII::resolve(SYMBOL, SYMBOL item)
{
    mItem = item;
    return true;
}

bool ClHBMAsset_WII::postInitialize()
{
    // Relies on resolve having stored the name; until then mItem is SYMBOL_NULL and nothing is
    // handed over.
    if (mItem != QzMakeSymbol("txt_menu"))
    {
        return true;
    }
    const ClAssetCollection* items = QzAssetRepository::getAssetCollection("HBM_Assets");
    auto data = [items](const char* name) -> void*
    {
        const ClHBMAsset_WII* asset = items ? items->getAsset<ClHBMAsset_WII>(name) : nullptr;
        return asset ? asset->getData() : nullptr;
    };
    void* csw = data("csw");
    void* arcButton = data("arc_button");
    void* arcSpeaker = data("arc_speaker");
    void* brsSpeaker = data("brs_speaker");
    void* txtMenu = data("txt_menu");
    // Success is returned even here, so a disc without the menu data still loads; ClHBM::start
    // then creates the menu without it.
    if (!csw || !arcButton || !arcSpeaker || !brsSpeaker || !txtMenu)
    {
        ClDevConsole::printf("ClHBMAsset_WII: {yWARNING}: HBM_Assets lacks an item of the menu; not created\n");
        return true;
    }
    // "csw_nosave" may be null: it is left out of the check above because initAssets ignores it.
    ClHBM::initAssets(csw, data("csw_nosave"), arcButton, arcSpeaker, brsSpeaker, txtMenu);
    return true;
}
