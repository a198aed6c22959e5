#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClCharacterObj;
struct ClObjHeader;
class ClTickAttrib;

// Brings characters into the level for its script: the manager creates each
// from its script header, the spawner places it (at itself, heading only, or
// at a given spot) and may start an effect on one of its bones. It can ride
// on another script object, moved along when the script asks.
class ClSpawnerObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClSpawnerObj();

    void initializeAttributes() override {}
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;
    virtual void tickAction(float) {}

    // The spawned character, or null (logged) when none could be made.
    ClCharacterObj* spawnObjAtLocation(ClObjHeader* header, const ClVector3d& position, const ClVector3d& rotation);
    // The effect started on every spawned character, on the bone of that id.
    void particleAttachToBone(int pfxId, int boneId);

    // Whether a character was made.
    void sauSpawnObj();
    void sauSpawnObjAtLocation();
    void sauAttachToObject();
    void sauUpdatePosition();
    static void registerScriptMethods();

    ClTickAttrib* mpTickAttrib = nullptr;
    int mPfxId = 0;
    int mBoneId = 0;
    ClScriptObj* mpAttachedTo = nullptr;
    ClVector3d mRelPos{0.0f, 0.0f, 0.0f};
    ClVector3d mRelRot{0.0f, 0.0f, 0.0f};
};
