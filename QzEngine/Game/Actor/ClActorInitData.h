/*
 * Carries borrowed asset pointers from an asset collection to an actor's initialize. It has no
 * destructor and frees nothing, so a copy simply shares the same assets.
 */
#pragma once
#include "QzMath/ClSymbol.h"

class ClAnimationListAsset;
class ClDamageZoneListAsset;
class ClModelAsset;
class ClTextureAsset;

// Every asset an actor is built from, taken by item name from one asset
// collection. Items the collection lacks stay null.
class ClActorInitData
{
public:
    // The constructors leave all the work to the reset overloads, which are also what gives the
    // fields their first values.
    ClActorInitData() { reset(); }
    explicit ClActorInitData(const char* name) { reset(name); }
    explicit ClActorInitData(SYMBOL name) { reset(name); }

    void reset();
    void reset(const char* name);
    void reset(SYMBOL name);

    ClAnimationListAsset* mpAnimAsset;
    ClModelAsset* mpModelAsset;
    ClTextureAsset* mpDiffuseTextureAsset;
    ClTextureAsset* mpGlossTextureAsset;
    ClTextureAsset* mpHeadDiffuseTextureAsset;
    ClTextureAsset* mpHeadGlossTextureAsset;
    ClTextureAsset* mpExtraTextureAsset1;
    ClTextureAsset* mpExtraTextureAsset2;
    ClModelAsset* mpDamageModelAsset;
    ClDamageZoneListAsset* mpDamageZoneListAsset;
    ClTextureAsset* mpDamageTexture1;
    ClTextureAsset* mpDamageTexture2;
    ClTextureAsset* mpDamageTexture3;
    ClTextureAsset* mpBurnTexture;
    ClTextureAsset* mpFireTexture;
    // These serve levels 1 to 7 of the actor; level 0 is mpModelAsset.
    ClModelAsset* mpLOD1;
    ClModelAsset* mpLOD2;
    ClModelAsset* mpLOD3;
    ClModelAsset* mpLOD4;
    ClModelAsset* mpLOD5;
    ClModelAsset* mpLOD6;
    ClModelAsset* mpLOD7;
};
