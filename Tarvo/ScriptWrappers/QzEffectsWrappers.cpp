/*
 * Binds script calls for visual effects, particle volumes, shields, fades and reverb to the
 * engine. Each native that takes arguments pulls them one by one, in the order its parameter
 * string in the table gives, so the string and the reads have to change together. Natives that
 * start something lasting mostly return an integer handle. The matching stop natives take the
 * script's own variable by reference, look the handle up again before acting on it, and write zero
 * back. QzRegEffectsWrappers binds the whole table.
 */
#include <iterator>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAudioEffectsAssetWii.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Effects/ClFullScreenShimmer.h"
#include "QzEngine/Graphics/Effects/ClLightning.h"
#include "QzEngine/Graphics/Effects/ClScreenBlur.h"
#include "QzEngine/Graphics/Light/ClLightGlow.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/QzBE.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameServices/ClCameraPfxService.h"
#include "Tarvo/GameServices/ClDistanceFadeService.h"
#include "Tarvo/GameServices/ClHeatHazeService.h"
#include "Tarvo/GameServices/ClHighlightObjectService.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// Keeps the low eight bits, so values outside 0 to 255 wrap instead of clamping: 256 becomes 0 and
// -1 becomes 255.
unsigned char byteOf(int value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

// The live effect service a script's handle names, of any effect kind.
ClEffectService* effectOf(int handle)
{
    // The lookup takes one type at a time, so the handle is tried against each in turn and the
    // first match wins. The cast below relies on each listed type being a ClEffectService; a new
    // effect kind has to be added here before the stop natives can find it.
    for (const int type : {ClHeatHazeService::scType, ClHighlightObjectService::scType, ClCameraPfxService::scType})
    {
        if (ClService* service = ClServiceManager::getLiveService(handle, type))
        {
            return static_cast<ClEffectService*>(service);
        }
    }
    return nullptr;
}

// A stale or foreign handle stops nothing; the variable lets go of it all the same.
void stopEffectByHandle()
{
    // This points at the script's variable itself, not at a copy of its value, which is what lets
    // the function clear it. The variable is stored big-endian, hence the read and write helpers
    // instead of a plain dereference.
    int* handle = QzScriptHandleParam();
    if (!handle || QzReadScriptHandle(handle) == 0)
    {
        return;
    }
    if (ClEffectService* effect = effectOf(QzReadScriptHandle(handle)))
    {
        effect->stopEffect();
    }
    QzWriteBE32(handle, 0);
}

// Without an owner no service is built, and the null goes through getHandle like any other result,
// so the script still receives a return value.
void sauHeatHaze()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    const ClVector3d origin = QzScriptParam<ClVector3d>();
    float values[7];
    // The seven floats arrive in the same order as the fields assigned below; moving an index
    // there changes what a script's argument means.
    for (float& value : values)
    {
        value = QzScriptParam<float>();
    }
    ClHeatHazeService* haze = owner ? QzConstructService<ClHeatHazeService>() : nullptr;
    if (haze)
    {
        haze->mOrigin = origin;
        haze->mBaseWidth = values[0];
        haze->mTopWidth = values[1];
        haze->mHeight = values[2];
        haze->mSplitX = values[3];
        haze->mSplitZ = values[4];
        haze->mAmpX = values[5];
        haze->mAmpZ = values[6];
        // The service is added only once its fields are filled in, and the owner goes along with
        // it.
        ClServiceManager::addService(haze, owner);
    }
    ClScript::returnValue(ClServiceManager::getHandle(haze));
}

void sauStopEffect()
{
    stopEffectByHandle();
}

void sauSetCharacterShadowAlpha()
{
    QzScriptParam<int>();
}

// All five arguments are read before the object is tested, so a null object skips the highlight
// but not the reads.
void sauHighlightObject()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const int type = QzScriptParam<int>();
    const int bank = QzScriptParam<int>();
    const int cue = QzScriptParam<int>();
    const float duration = QzScriptParam<float>();
    ClScript::returnValue(
        ClServiceManager::getHandle(object ? QzHighlightObject(object, static_cast<unsigned int>(type), bank, cue, duration) : nullptr));
}

void sauExplosion()
{
}

void sauKillAllPArticles()
{
    ClParticleManager::killAllParticles();
}

// Shared body of the sphere and cylinder natives, which take the same arguments and differ only in
// the setter given as the template argument. A negative id means nothing was created: the setter
// is skipped and the negative value goes back to the script as the sign of failure.
template <void (*Set)(int, const ClVector3d&, float)> void createRoundAsbestos()
{
    const ClVector3d centre = QzScriptParam<ClVector3d>();
    const float radius = QzScriptParam<float>();
    const int id = ClPfxMachine::createAsbestos();
    if (id >= 0)
    {
        Set(id, centre, radius);
    }
    ClScript::returnValue(id);
}

void sauCreateAsbestosSphere()
{
    createRoundAsbestos<&ClPfxMachine::setAsbestosSphere>();
}

void sauCreateAsbestosCylinder()
{
    createRoundAsbestos<&ClPfxMachine::setAsbestosCylinder>();
}

// The plane is given as a point and a rotation, and the rotation is turned into a normal by
// applying it to the downward vector (0, -1, 0). A rotation of all zeros therefore leaves the
// normal pointing straight down the y axis.
void sauCreateAsbestosPlane()
{
    const ClVector3d point = QzScriptParam<ClVector3d>();
    const ClVector3d rotation = QzScriptParam<ClVector3d>();
    const int id = ClPfxMachine::createAsbestos();
    if (id >= 0)
    {
        ClMatrix turn;
        turn.loadIdentity();
        turn.rotate(rotation.x, rotation.y, rotation.z);
        ClVector3d normal = turn.transform3x3(ClVector3d(0.0f, -1.0f, 0.0f));
        // Rotation keeps length only up to float rounding, so the normal is brought back to unit
        // length before it is stored.
        normalize3d(normal);
        ClPfxMachine::setAsbestosPlane(id, point, normal);
    }
    ClScript::returnValue(id);
}

// The id is passed on as the script gave it, including a negative one from a failed creation.
void sauDestroyAsbestosObject()
{
    ClPfxMachine::destroyAsbestos(QzScriptParam<int>());
}

void sauStartCameraPfx()
{
    const ClVector3d offset = QzScriptParam<ClVector3d>();
    const ClVector3d rotation = QzScriptParam<ClVector3d>();
    const int type = QzScriptParam<int>();
    const float duration = QzScriptParam<float>();
    ClScript::returnValue(ClServiceManager::getHandle(QzCreateCameraPfx(offset, rotation, static_cast<unsigned int>(type), duration)));
}

// Runs the same path as sauStopEffect, so it stops whichever effect kind the handle names, not
// just a camera one.
void sauStopCameraPfx()
{
    stopEffectByHandle();
}

void sauTurnOnLightning()
{
    // The object is not used, but it comes first in the argument list and has to be read for the
    // following values to line up.
    QzScriptParam<ClScriptObj*>();
    const float duration = QzScriptParam<float>();
    const float intensity = QzScriptParam<float>();
    const int red = QzScriptParam<int>();
    const int green = QzScriptParam<int>();
    const int blue = QzScriptParam<int>();
    // Duration, intensity and colour are in place before the effect is switched on.
    ClLightning::setDuration(duration);
    ClLightning::setIntensity(intensity);
    ClLightning::setColor(byteOf(red), byteOf(green), byteOf(blue));
    ClLightning::enable(true);
}

void sauTurnOffLightning()
{
    ClLightning::enable(false);
}

// Takes amplitude before delay, the reverse of sauFullScreenShimmer, though both drive the same
// shared shimmer state.
void sauTurnOnShimmer()
{
    QzScriptParam<ClScriptObj*>();
    const float amplitude = QzScriptParam<float>();
    const float delay = QzScriptParam<float>();
    ClFullScreenShimmer::setAmplitude(amplitude);
    ClFullScreenShimmer::setDelay(delay);
    ClFullScreenShimmer::enable(true);
}

void sauTurnOffShimmer()
{
    ClFullScreenShimmer::enable(false);
}

// The handle returned is the attribute's address as an integer, not a service handle, so it only
// works with sauStopShield. Zero stands for no shield, whether the object was null or the pool had
// nothing to give.
void sauStartShield()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const float radius = QzScriptParam<float>();
    const bool a = QzScriptParam<bool>();
    const bool b = QzScriptParam<bool>();
    const bool c = QzScriptParam<bool>();
    ClCollisionAttrib* shield = object ? ClCollisionManager::smManager.allocateFromPool() : nullptr;
    if (!shield)
    {
        ClScript::returnValue(0);
        return;
    }
    shield->setSphere(radius);
    shield->mLocalOffset = ClVector3d(0.0f, 0.0f, 0.0f);
    shield->mStationary = 1;
    // Each flag contributes one bit: a and c without b give 0x4000 | 0x80 = 0x4080, and all three
    // false give an empty mask.
    shield->mMask = (a ? 0x4000u : 0u) | (b ? 0x200u : 0u) | (c ? 0x80u : 0u);
    ClCollisionManager::smManager.addAttribute(shield, object, false);
    ClScript::returnValue(static_cast<int>(QzToAddress(shield)));
}

// The collision attribute of the object's that a script handle names; the
// handle is compared, never followed.
ClCollisionAttrib* shieldOf(ClScriptObj* object, int handle)
{
    // Both lists are walked, so a shield that has been disabled since it was started can still be
    // found and stopped.
    for (ClAttribute* list : {object->mpAttributes, object->mpDisabledAttributes})
    {
        for (ClAttribute* attribute = list; attribute; attribute = attribute->mpOwnerNextAttrib)
        {
            // The type is tested before the downcast, and the address goes through the same
            // conversion that produced the handle, so the two integers compare like for like.
            if (attribute->mType == eAttribCollision && static_cast<int>(QzToAddress(attribute)) == handle)
            {
                return static_cast<ClCollisionAttrib*>(attribute);
            }
        }
    }
    return nullptr;
}

// A null object returns early and leaves the variable as it was. With an object present, the
// variable is cleared even when the handle matches none of its attributes.
void sauStopShield()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    int* handle = QzScriptHandleParam();
    if (!object || !handle || QzReadScriptHandle(handle) == 0)
    {
        return;
    }
    if (ClCollisionAttrib* shield = shieldOf(object, QzReadScriptHandle(handle)))
    {
        // Detach first, then release: once back in the pool the attribute can be handed out again,
        // so it must no longer be linked to this object.
        ClCollisionManager::smManager.removeAttribute(shield, false);
        ClCollisionManager::smManager.releaseToPool(shield, false);
    }
    QzWriteBE32(handle, 0);
}

// A null name yields null without asking the repository, so callers have a single null check for
// both a missing name and a missing collection.
const ClAssetCollection* collectionOf(const char* name)
{
    return name ? QzAssetRepository::getAssetCollection(name) : nullptr;
}

void sauAddLightGlow()
{
    const ClVector3d position = QzScriptParam<ClVector3d>();
    // The first of the two strings is read and dropped; the second names the collection that holds
    // the texture.
    QzScriptParam<const char*>();
    const char* name = QzScriptParam<const char*>();
    const float size = QzScriptParam<float>();
    const bool occlude = QzScriptParam<bool>();
    if (const ClAssetCollection* collection = collectionOf(name))
    {
        ClLightGlow::addGlow(collection->getAsset<ClTextureAsset>("texture"), position, size, occlude);
    }
}

void sauAlphaFade()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const float start = QzScriptParam<float>();
    const float final = QzScriptParam<float>();
    const float time = QzScriptParam<float>();
    ClFadeService* fade = object ? QzConstructService<ClFadeService>() : nullptr;
    if (!fade)
    {
        return;
    }
    // Life span and fade end are the same value, so the fade fills the service's whole life: a
    // time of 2 gives a fade from 0 to 2 and a life of 2. No handle is returned, so the script has
    // nothing to stop it with.
    fade->mLifeSpan = time;
    fade->mStartFadeTime = 0.0f;
    fade->mEndFadeTime = time;
    fade->mAlphaStart = start;
    fade->mAlphaFinal = final;
    fade->mDeathFade = false;
    // Runs after the fields above are set and before the service is added.
    fade->initialize();
    ClServiceManager::addService(fade, object);
}

// Scripts pass duration before start, while the actor takes start first, so the two swap places in
// the call. Nothing happens when there is no character or it has no actor.
void sauStartReconstitution()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const float duration = QzScriptParam<float>();
    const float start = QzScriptParam<float>();
    if (ClRuvoActor* actor = character ? character->getRuvoActor() : nullptr)
    {
        actor->startReconstitution(start, duration, 0.0f);
    }
}

void sauFullScreenShimmer()
{
    const bool on = QzScriptParam<bool>();
    const float delay = QzScriptParam<float>();
    const float amplitude = QzScriptParam<float>();
    // Switching off leaves the stored delay and amplitude untouched; the values passed are read
    // but ignored.
    ClFullScreenShimmer::enable(on);
    if (on)
    {
        ClFullScreenShimmer::setDelay(delay);
        ClFullScreenShimmer::setAmplitude(amplitude);
    }
}

// The blur amount is applied only when switching on; an off call keeps the previous amount.
void sauScreenBlur()
{
    const bool on = QzScriptParam<bool>();
    const float blur = QzScriptParam<float>();
    ClScreenBlur::setEnable(on);
    if (on)
    {
        ClScreenBlur::setBlur(blur);
    }
}

void sauSetReverb2()
{
    const char* name = QzScriptParam<const char*>();
    const int preset = QzScriptParam<int>();
    const ClAssetCollection* collection = collectionOf(name);
    const ClAudioEffectsAssetWii* asset = collection ? collection->getAsset<ClAudioEffectsAssetWii>("fx_file") : nullptr;
    // A null name, an unknown collection and a collection lacking the asset all end here with the
    // same message, and the current reverb stays as it is.
    if (!asset)
    {
        ClDevConsole::printf("Missing audio effects asset\n");
        return;
    }
    ClAudio::setReverb(asset, preset);
}

// Both objects are required; if either is null no service is created and the null result goes
// through getHandle.
void sauStartDistanceFadeService()
{
    const float alphaStart = QzScriptParam<float>();
    const float alphaEnd = QzScriptParam<float>();
    const float distanceStart = QzScriptParam<float>();
    const float distanceEnd = QzScriptParam<float>();
    ClScriptObj* faded = QzScriptParam<ClScriptObj*>();
    ClScriptObj* reference = QzScriptParam<ClScriptObj*>();
    ClScript::returnValue(ClServiceManager::getHandle(faded && reference ? QzCreateDistanceFadeService(alphaStart, alphaEnd,
                                                                                    distanceStart, distanceEnd, faded,
                                                                                    reference)
                                                      : nullptr));
}

// Unlike the other handle-based stops, this accepts only the distance fade type and removes the
// service outright instead of asking it to stop. The variable is cleared whether or not a live
// service was found.
void sauStopDistanceFadeService()
{
    int* handle = QzScriptHandleParam();
    if (!handle)
    {
        return;
    }
    if (ClService* fade = ClServiceManager::getLiveService(QzReadScriptHandle(handle), ClDistanceFadeService::scType))
    {
        ClServiceManager::removeService(fade);
    }
    QzWriteBE32(handle, 0);
}

void sauEnableBreathPfx()
{
    QzScriptParam<bool>();
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauHeatHaze", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovfffffff", .mResult = 'i', .mpFunc = &sauHeatHaze},
    {.mpName = "sauStopEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauStopEffect},
    {.mpName = "sauSetCharacterShadowAlpha", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauSetCharacterShadowAlpha},
    {.mpName = "sauHighlightObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oiiif", .mResult = 'i', .mpFunc = &sauHighlightObject},
    {.mpName = "sauExplosion", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauExplosion},
    {.mpName = "sauKillAllPArticles", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauKillAllPArticles},
    {.mpName = "sauCreateAsbestosSphere", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = 'i', .mpFunc = &sauCreateAsbestosSphere},
    {.mpName = "sauCreateAsbestosCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = 'i', .mpFunc = &sauCreateAsbestosCylinder},
    {.mpName = "sauCreateAsbestosPlane", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vv", .mResult = 'i', .mpFunc = &sauCreateAsbestosPlane},
    {.mpName = "sauDestroyAsbestosObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauDestroyAsbestosObject},
    {.mpName = "sauStartCameraPfx", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvif", .mResult = 'i', .mpFunc = &sauStartCameraPfx},
    {.mpName = "sauStopCameraPfx", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauStopCameraPfx},
    {.mpName = "sauTurnOnLightning", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "offiii", .mResult = '-', .mpFunc = &sauTurnOnLightning},
    {.mpName = "sauTurnOffLightning", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauTurnOffLightning},
    {.mpName = "sauTurnOnShimmer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "off", .mResult = '-', .mpFunc = &sauTurnOnShimmer},
    {.mpName = "sauTurnOffShimmer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauTurnOffShimmer},
    {.mpName = "sauStartShield", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ofbbb", .mResult = 'i', .mpFunc = &sauStartShield},
    {.mpName = "sauStopShield", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "or", .mResult = '-', .mpFunc = &sauStopShield},
    {.mpName = "sauAddLightGlow", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vssfb", .mResult = '-', .mpFunc = &sauAddLightGlow},
    {.mpName = "sauAlphaFade", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "offf", .mResult = '-', .mpFunc = &sauAlphaFade},
    {.mpName = "sauStartReconstitution", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "off", .mResult = '-', .mpFunc = &sauStartReconstitution},
    {.mpName = "sauFullScreenShimmer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "bff", .mResult = '-', .mpFunc = &sauFullScreenShimmer},
    {.mpName = "sauScreenBlur", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "bf", .mResult = '-', .mpFunc = &sauScreenBlur},
    {.mpName = "sauSetReverb2", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-', .mpFunc = &sauSetReverb2},
    {.mpName = "sauStartDistanceFadeService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ffffoo", .mResult = 'i', .mpFunc = &sauStartDistanceFadeService},
    {.mpName = "sauStopDistanceFadeService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauStopDistanceFadeService},
    {.mpName = "sauEnableBreathPfx", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauEnableBreathPfx},
};
} // namespace

// The table is passed as a template argument together with its length, so a new native needs only
// a new row. Its result letter has to agree with the function: 'i' rows call returnValue on every
// path, '-' rows never do.
void QzRegEffectsWrappers()
{
    QzCallLog::record("QzRegEffectsWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
