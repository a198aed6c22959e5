/*
 * Runs one piece of armour through its states: worn, tumbling, gone. initialize hangs it on a bone
 * of the wearer; tick then sets the shield input while a shield is worn, or moves the piece once
 * drop has cut it loose. draw follows the same state, borrowing the wearer's look when worn and
 * using only its own fade when tumbling. Only initialize sets WORN and drop refuses the other
 * states, so a piece falls once per initialize.
 */
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClArmorPieceObj::msRTTI = {"ClArmorPieceObj", &ClAttributeObj::msRTTI};

namespace
{
ClAiConstantId sInpHasShield(ClAiConstants::eInputs, "INP_HAS_SHIELD");
constexpr float scDegreesToRadians = 0.0174533f;
} // namespace

ClMatrix QzAttachmentMatrix(const ClVector3d& rotation, const ClVector3d& position)
{
    ClMatrix local;
    local.loadIdentity();
    local.rotateLocal(rotation.x, rotation.y, rotation.z);
    // Written straight into the translation row after the turn, so the rotation does not swing the
    // position.
    local._41 = position.x;
    local._42 = position.y;
    local._43 = position.z;
    return local;
}

void QzTakeOwnerDrawState(ClPropInstance& prop, const ClDrawAttribState& state, float ownAlpha)
{
    prop.mModulationColor =
        ClVector4d(state.mModulationColor.x, state.mModulationColor.y, state.mModulationColor.z, 1.0f);
    // The three alphas multiply: 1.0 of its own with 0.5 and 0.5 from the owner draws at 0.25. The
    // colour's fourth component is fixed at 1 above, so it adds no fade.
    prop.mAlpha = ownAlpha * state.mAlpha * state.mAlphaModulation;
    prop.mDrawReflection = state.mEnableReflection;
    prop.mDrawShadow = state.mEnableShadow;
}

ClArmorPieceObj::ClArmorPieceObj()
{
    mpRTTI = &msRTTI;
}

void ClArmorPieceObj::initialize(ClCharacterObj* pParent, const char* collection, int boneId, ARMOR_TYPE type,
                                 const ClVector3d& vRelPos, const ClVector3d& vRelRot, int bankId, int cueId)
{
    const ClAssetCollection* assets = collection ? QzAssetRepository::getAssetCollection(collection) : nullptr;
    const ClPropAsset* asset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
    mPropInstance.initialize(asset ? static_cast<ClProp*>(asset->getData()) : nullptr);
    if (pParent && pParent->mpObjName)
    {
        setNameWithAlloc(pParent->mpObjName);
        mObjHashName = pParent->mObjHashName;
    }
    if (createTransforms())
    {
        mpTransformNode->mLocalMatrix = QzAttachmentMatrix(vRelRot * scDegreesToRadians, vRelPos);
        // A bone the figure lacks binds nothing: the piece stays at its own place.
        const ClRuvoActor* figure = pParent ? pParent->getRuvoActor() : nullptr;
        const int bone = figure ? figure->getBoneIndex(boneId, 0) : -1;
        if (bone >= 0 && pParent->createTransforms())
        {
            attachToBone(pParent, static_cast<unsigned int>(bone));
        }
    }
    // Kept without ownership and used by tick and draw, so it must stay valid while the piece is
    // worn.
    mpWearer = pParent;
    mState = WORN;
    mTimer = 0.0f;
    mAlpha = 1.0f;
    mType = type;
    mBankId = bankId;
    mCueId = cueId;
    mbVisible = true;
}

void ClArmorPieceObj::tick(float deltaSec)
{
    // Set again on each tick while the shield is worn, and no longer once it drops.
    if (mState == WORN && mType == AT_SHIELD && mpWearer && sInpHasShield.isHeld())
    {
        mpWearer->setInput(sInpHasShield.get());
    }
    else if (mState == TUMBLING)
    {
        tumble(deltaSec);
    }
}

void ClArmorPieceObj::tumble(float deltaSec)
{
    mTimer += deltaSec;
    ClMatrix m = mLocation.mMatrix;
    m.rotateAxisLocal(&mRotationAxis, mAngularVelocity * deltaSec);
    // Moves with the velocity from before this tick's gravity, which is applied at the end.
    m._41 += mLinearVelocity.x * deltaSec;
    m._42 += mLinearVelocity.y * deltaSec;
    m._43 += mLinearVelocity.z * deltaSec;
    setMatrix(m);
    // A timer of 0.25 gives alpha 0.75. The fade ends at one second because scTumbleSeconds is 1;
    // change both together. The last step can go below 0, but the piece is GONE by then and not
    // drawn.
    mAlpha = 1.0f - mTimer;
    if (mTimer >= scTumbleSeconds)
    {
        mState = GONE;
        destroy();
        return;
    }
    mLinearVelocity.z -= scTumbleGravity * deltaSec;
}

bool ClArmorPieceObj::drop()
{
    if (mState != WORN)
    {
        return false;
    }
    // It falls from where it was worn.
    const ClMatrix world = mLocation.mMatrix;
    // The copy above must come before these steps, since resetting the node and detaching can
    // change the location matrix.
    if (mpTransformNode)
    {
        mpTransformNode->mLocalMatrix.loadIdentity();
    }
    attachToNode(nullptr);
    setMatrix(world);
    mState = TUMBLING;
    mTimer = 0.0f;
    const float r1 = QzRandf();
    const float r2 = QzRandf();
    const float r3 = QzRandf();
    const float r4 = QzRandf();
    const float r5 = QzRandf();
    const float r6 = QzRandf();
    const float r7 = QzRandf();
    // With rolls from 0 to 1, x and y fall between -6 and 6 and z between 6 and 18, so the piece
    // starts upwards. The spin below then reaches at most 12.566371 radians a second, two full
    // turns.
    mLinearVelocity = ClVector3d(2.0f * r3 - 1.0f, 2.0f * r2 - 1.0f, 1.0f + 2.0f * r1) * 6.0f;
    mAngularVelocity = 12.566371f * r4;
    mRotationAxis = ClVector3d(2.0f * r7 - 1.0f, 2.0f * r6 - 1.0f, 2.0f * r5 - 1.0f);
    normalize3d(mRotationAxis);
    // -1 in either id means no sound.
    if (mBankId != -1 && mCueId != -1)
    {
        ClAudio::ClCueParameters params{};
        params.mPosition = mLocation.mPosition;
        params.mBankID = mBankId;
        params.mCueID = mCueId;
        params.mIs3D = true;
        ClAudio::playCue(params);
    }
    return true;
}

void ClArmorPieceObj::draw(const ClCamera& camera, int lightMask, int planeFlags, const ClVector3d& shadowPosition)
{
    if (!mbVisible || !mPropInstance.mpDrawData)
    {
        return;
    }
    if (mState == WORN)
    {
        const ClDrawAttrib* wearerDraw = mpWearer ? mpWearer->mpDrawAttrib : nullptr;
        if (!wearerDraw)
        {
            return;
        }
        QzTakeOwnerDrawState(mPropInstance, wearerDraw->mState, mAlpha);
    }
    else if (mState == TUMBLING)
    {
        // Colour, reflection and shadow stay as the last worn draw left them; only the alpha
        // changes.
        mPropInstance.mAlpha = mAlpha;
    }
    else
    {
        return;
    }
    mPropInstance.draw(camera, mLocation.mMatrix, lightMask, planeFlags, shadowPosition, nullptr);
}
