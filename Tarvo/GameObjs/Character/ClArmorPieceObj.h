#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"

class ClCharacterObj;

enum ARMOR_TYPE : int
{
    AT_ANY = 0,
    AT_PLUS_1 = 1,
    AT_PLUS_2 = 2,
    AT_PLUS_3 = 3,
    AT_INVUL = 4,
    AT_SHIELD = 5
};

// A piece of armour worn on a character's bone that blows can knock off. Its
// model, tumble and fade join with the creatures' work; until then it is worn
// or dropped and keeps its kind and sound.
class ClArmorPieceObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;
    enum eState
    {
        WORN = 0,
        TUMBLING = 1,
        GONE = 2
    };

    ClArmorPieceObj();

    void initialize(ClCharacterObj* pParent, const char* collection, int boneId, ARMOR_TYPE type,
                    const ClVector3d& vRelPos, const ClVector3d& vRelRot, int bankId, int cueId);
    // Only a worn piece drops.
    bool drop();

    ClCharacterObj* mpWearer = nullptr;
    int mState = GONE;
    float mTimer = 0.0f;
    float mAlpha = 1.0f;
    ARMOR_TYPE mType = AT_ANY;
    int mBankId = -1;
    int mCueId = -1;
    bool mbVisible = false;
};
