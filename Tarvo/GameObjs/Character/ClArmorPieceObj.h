#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"

class ClCamera;
class ClCharacterObj;
class ClDrawAttribState;

// The local matrix of an attachment: identity turned locally by `rotation`
// (radians), then placed at `position`.
ClMatrix QzAttachmentMatrix(const ClVector3d& rotation, const ClVector3d& position);
// A worn or held model takes its owner's colour, alpha, reflection and shadow.
void QzTakeOwnerDrawState(ClPropInstance& prop, const ClDrawAttribState& state, float ownAlpha);

enum ARMOR_TYPE : int
{
    AT_ANY = 0,
    AT_PLUS_1 = 1,
    AT_PLUS_2 = 2,
    AT_PLUS_3 = 3,
    AT_INVUL = 4,
    AT_SHIELD = 5
};

// A piece of armour worn on a character's bone. A blow can knock it off: it
// tumbles away, fades out over a second and is gone.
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
    static constexpr float scTumbleSeconds = 1.0f;
    static constexpr float scTumbleGravity = 32.0f;

    ClArmorPieceObj();

    // The model is the collection's "drawdata" prop; without it the piece
    // draws nothing. `vRelRot` is in degrees.
    void initialize(ClCharacterObj* pParent, const char* collection, int boneId, ARMOR_TYPE type,
                    const ClVector3d& vRelPos, const ClVector3d& vRelRot, int bankId, int cueId);
    void tick(float deltaSec);
    // Only a worn piece drops.
    bool drop();
    void draw(const ClCamera& camera, int lightMask, int planeFlags, const ClVector3d& shadowPosition);

    ClCharacterObj* mpWearer = nullptr;
    ClPropInstance mPropInstance;
    ClVector3d mLinearVelocity{0.0f, 0.0f, 0.0f};
    ClVector3d mRotationAxis{0.0f, 0.0f, 1.0f};
    float mAngularVelocity = 0.0f;
    int mState = GONE;
    float mTimer = 0.0f;
    float mAlpha = 1.0f;
    ARMOR_TYPE mType = AT_ANY;
    int mBankId = -1;
    int mCueId = -1;
    bool mbVisible = false;

private:
    void tumble(float deltaSec);
};
