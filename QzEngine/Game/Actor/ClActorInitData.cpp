/*
 * Fills the set of asset pointers that an actor is initialised from. A text name is turned into a
 * symbol, the symbol finds one collection in the asset repository, and the pointers are then taken
 * from that collection by fixed item names. Each of these paths clears all the pointers first, so
 * an object that is used again keeps nothing from its previous collection. A name without a loaded
 * collection leaves everything null and prints a warning; ClRuvoActor::initialize then builds an
 * actor without a figure.
 */
#include "QzEngine/Game/Actor/ClActorInitData.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAnimationListAsset.h"
#include "QzEngine/Assets/ClDamageZoneListAsset.h"
#include "QzEngine/Assets/ClModelAsset.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"

// The fields have no initialisers in the class, so a pointer added there must be cleared here as
// well.
void ClActorInitData::reset()
{
    mpAnimAsset = nullptr;
    mpModelAsset = nullptr;
    mpDiffuseTextureAsset = nullptr;
    mpGlossTextureAsset = nullptr;
    mpHeadDiffuseTextureAsset = nullptr;
    mpHeadGlossTextureAsset = nullptr;
    mpExtraTextureAsset1 = nullptr;
    mpExtraTextureAsset2 = nullptr;
    mpDamageModelAsset = nullptr;
    mpDamageZoneListAsset = nullptr;
    mpDamageTexture1 = nullptr;
    mpDamageTexture2 = nullptr;
    mpDamageTexture3 = nullptr;
    mpBurnTexture = nullptr;
    mpFireTexture = nullptr;
    mpLOD1 = nullptr;
    mpLOD2 = nullptr;
    mpLOD3 = nullptr;
    mpLOD4 = nullptr;
    mpLOD5 = nullptr;
    mpLOD6 = nullptr;
    mpLOD7 = nullptr;
}

void ClActorInitData::reset(const char* name)
{
    // A null name becomes symbol 0, which the overload below takes as a request for no assets.
    reset(name ? QzMakeSymbol(name) : SYMBOL(0));
}

void ClActorInitData::reset(SYMBOL name)
{
    // Clearing comes before the lookup, so the early return below leaves only null pointers.
    reset();
    const ClAssetCollection* items = name ? QzAssetRepository::getAssetCollection(name) : nullptr;
    if (!items)
    {
        // Symbol 0 asks for nothing and stays silent; only a real name that finds no collection is
        // worth a warning.
        if (name)
        {
            // Its name, where an asset map or the running script knows it.
            const char* text = QzAssetRepository::resolveHash(name);
            // An empty string means that the asset maps do not know the hash, so the script's
            // strings are tried next.
            if (!*text)
            {
                const char* scripted = ClScript::getStringFromId(name);
                text = scripted ? scripted : "";
            }
            ClDevConsole::printf("ClActorInitData: {yWARNING}: no asset collection 0x%08X%s%s loaded: the actor has "
                                 "no figure\n",
                                 unsigned(name), *text ? " " : "", text);
        }
        return;
    }
    mpAnimAsset = items->getAsset<ClAnimationListAsset>("anim");
    mpModelAsset = items->getAsset<ClModelAsset>("mesh");
    mpDiffuseTextureAsset = items->getAsset<ClTextureAsset>("texture");
    mpGlossTextureAsset = items->getAsset<ClTextureAsset>("glossmap");
    mpHeadDiffuseTextureAsset = items->getAsset<ClTextureAsset>("headtexture");
    mpHeadGlossTextureAsset = items->getAsset<ClTextureAsset>("headglossmap");
    mpExtraTextureAsset1 = items->getAsset<ClTextureAsset>("extratexture1");
    mpExtraTextureAsset2 = items->getAsset<ClTextureAsset>("extratexture2");
    mpDamageModelAsset = items->getAsset<ClModelAsset>("damage_mesh");
    mpDamageZoneListAsset = items->getAsset<ClDamageZoneListAsset>("damage_zones");
    mpDamageTexture1 = items->getAsset<ClTextureAsset>("damage_texture1");
    mpDamageTexture2 = items->getAsset<ClTextureAsset>("damage_texture2");
    mpDamageTexture3 = items->getAsset<ClTextureAsset>("damage_texture3");
    mpBurnTexture = items->getAsset<ClTextureAsset>("burn_texture");
    mpFireTexture = items->getAsset<ClTextureAsset>("fire_texture");
    // Gaps are kept here, but ClRuvoActor::initialize counts levels only up to the first null:
    // with LOD1 and LOD3 present and LOD2 missing, it uses LOD1 alone.
    mpLOD1 = items->getAsset<ClModelAsset>("mesh_LOD1");
    mpLOD2 = items->getAsset<ClModelAsset>("mesh_LOD2");
    mpLOD3 = items->getAsset<ClModelAsset>("mesh_LOD3");
    mpLOD4 = items->getAsset<ClModelAsset>("mesh_LOD4");
    mpLOD5 = items->getAsset<ClModelAsset>("mesh_LOD5");
    mpLOD6 = items->getAsset<ClModelAsset>("mesh_LOD6");
    mpLOD7 = items->getAsset<ClModelAsset>("mesh_LOD7");
}
