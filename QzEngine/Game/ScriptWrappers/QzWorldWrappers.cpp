/*
 * Implements the natives through which scripts control portals, fog, rim light, dynamic lights,
 * wind, sectors and soft focus, and registers them through scaNatives. Each native reads its
 * parameters in script order and forwards them to the manager concerned, in places reordering or
 * converting them on the way. Except for the light properties built on the stack, no state is held
 * here. Two table entries, sauSetIlluminationTargets and sauPropTranslucency, name no function, so
 * QzBindNative gives them the least native, which reads the parameters and records the call.
 * QzRegWorldWrappers has to run before scripts can reach any of this.
 */
#include <iterator>

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Physics/ClWindManager.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "QzEngine/Game/Services/ClSoftFocusChangeService.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Effects/ClPortalRipple.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Light/ClEngineLightProperties.h"
#include "QzEngine/Graphics/Light/ClRimLight.h"
#include "QzEngine/Graphics/Sky/ClRain.h"
#include "QzEngine/Graphics/World/ClPortalDrawManager.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/QzBE.h"

namespace
{
unsigned char byteOf(int value)
{
    // Keeps the low eight bits, so values outside 0 to 255 wrap and are not clamped: 256 becomes
    // 0, 300 becomes 44 and -1 becomes 255.
    return static_cast<unsigned char>(value & 0xFF);
}

void sauSetPortalTexture()
{
    const int portal = QzScriptParam<int>();
    const int texture = QzScriptParam<int>();
    ClWorld::setPortalTexture(portal, texture);
}

void sauSetPortalRippleParams()
{
    // Separate statements fix the order of the reads; as arguments of the call below they could be
    // evaluated in any order.
    const float a = QzScriptParam<float>();
    const float b = QzScriptParam<float>();
    const float c = QzScriptParam<float>();
    ClPortalRipple::setParams(a, b, c);
}

void sauEnableFog()
{
    ClFog::setEnable(QzScriptParam<bool>());
}

void sauEnableSnow()
{
    // The script's snow switch acts on ClRain.
    ClRain::setEnable(QzScriptParam<bool>());
}

void sauSetFogColor()
{
    const int red = QzScriptParam<int>();
    const int green = QzScriptParam<int>();
    const int blue = QzScriptParam<int>();
    // The channels are cut to bytes here, so a script value of 300 sets 44.
    ClFog::setColor(byteOf(red), byteOf(green), byteOf(blue));
}

void sauSetFogStart()
{
    ClFog::setStart(QzScriptParam<float>());
}

void sauSetFogEnd()
{
    ClFog::setEnd(QzScriptParam<float>());
}

void sauSetFogDensity()
{
    ClFog::setDensity(QzScriptParam<float>());
}

void sauEnableRimLight()
{
    ClRimLight::setEnable(QzScriptParam<bool>());
}

void sauSetRimLightModulation()
{
    ClRimLight::setModulate(QzScriptParam<bool>());
}

void sauSetRimLightZOffset()
{
    ClRimLight::setZOffset(QzScriptParam<float>());
}

void sauSetRimLightXOffset()
{
    ClRimLight::setXOffset(QzScriptParam<float>());
}

void sauSetRimLightColor()
{
    const int red = QzScriptParam<int>();
    const int green = QzScriptParam<int>();
    const int blue = QzScriptParam<int>();
    // Unlike the fog colour, the integers are passed on as they are, without being cut to bytes.
    ClRimLight::setColor(red, green, blue);
}

// Scripts give the goal before the time; the manager takes the time first.
void sauSetPortalScaleGoal()
{
    const int portal = QzScriptParam<int>();
    const float scale = QzScriptParam<float>();
    const float time = QzScriptParam<float>();
    // Script values 2, 1.5, 3.0 become portal 2, time 3.0, scale 1.5.
    ClPortalDrawManager::setGoalScaling(portal, time, scale);
}

void sauGetPortalScale()
{
    // The script gets 1.0 if the call below leaves scale untouched. rotation is there only to fill
    // the third argument.
    float scale = 1.0f;
    float rotation = 0.0f;
    ClPortalDrawManager::getPortalDrawParams(QzScriptParam<int>(), scale, rotation);
    ClScript::returnValue(scale);
}

void sauSetPortalRotationGoal()
{
    const int portal = QzScriptParam<int>();
    const float rate = QzScriptParam<float>();
    const float time = QzScriptParam<float>();
    // Time and rate swap places here, as time and scale do in sauSetPortalScaleGoal.
    ClPortalDrawManager::setGoalRotationRate(portal, time, rate);
}

void sauSetPortalActive()
{
    const int portal = QzScriptParam<int>();
    const bool active = QzScriptParam<bool>();
    ClWorld::setPortalActive(portal, active);
}

void sauCreateDynamicLightObject()
{
    // Fields that are not assigned below keep what the constructor gives them.
    ClEngineLightProperties properties;
    properties.mType = QzScriptParam<unsigned int>();
    properties.mPosition = QzScriptParam<ClVector3d>();
    // The list fixes the read order: red, green and blue of the minimum colour, then the same for
    // the maximum. Scripts use a 0 to 255 scale, so 255 becomes 1.0 and 51 becomes 0.2; values
    // beyond it are not clamped.
    for (float* channel : {&properties.mMinColor.x, &properties.mMinColor.y, &properties.mMinColor.z,
                           &properties.mMaxColor.x, &properties.mMaxColor.y, &properties.mMaxColor.z})
    {
        *channel = QzScriptParam<float>() / 255.0f;
    }
    // Five more floats follow the six colour channels, in this order; moving a line would give a
    // value to the wrong field.
    properties.mMinRadius = QzScriptParam<float>();
    properties.mMaxRadius = QzScriptParam<float>();
    properties.mFadeInTime = QzScriptParam<float>();
    properties.mFadeOutTime = QzScriptParam<float>();
    properties.mPeriod = QzScriptParam<float>();
    // The script keeps this id and later hands it to sauKillDynamicLightObject by reference.
    ClScript::returnValue(ClDynamicLightManager::createLightObject(&properties));
}

void sauKillDynamicLightObject()
{
    int* id = nullptr;
    // Taken by reference so that the script's variable can be reset. QzReadScriptHandle is no help
    // here: it answers 0 for a null reference, whereas the empty value of a light variable is -1.
    ClScript::getParamByReference(id);
    if (!id)
    {
        return;
    }
    const int value = static_cast<int>(QzReadBE32(id));
    // -1 marks a variable that holds no light, so 0 is passed on as an id like any other.
    if (value == -1)
    {
        return;
    }
    // The manager refuses an id that names no live light; the variable lets go of it all the same.
    ClDynamicLightManager::killLight(value);
    // Stores the empty mark in the big-endian form the script reads, so a second kill with the
    // same variable returns at the test above.
    QzWriteBE32(id, static_cast<uint32_t>(-1));
}

void sauSetWindParameters()
{
    const float magnitude = QzScriptParam<float>();
    const float x = QzScriptParam<float>();
    const float y = QzScriptParam<float>();
    const float z = QzScriptParam<float>();
    ClWindManager::setWindParameters(magnitude, x, y, z);
}

void sauSetWindVariation()
{
    const float period = QzScriptParam<float>();
    const float x = QzScriptParam<float>();
    const float y = QzScriptParam<float>();
    const float z = QzScriptParam<float>();
    // A period of 0 or less is ignored and nothing is sent to the wind manager. All four
    // parameters have been read by then.
    if (period > 0.0f)
    {
        ClWindManager::setWindVariation(period, x, y, z);
    }
}

ClDrawAttribState* drawStateOf(ClScriptObj* object)
{
    // A null object gives a null state, so callers need only one test.
    ClAttribute* attribute = object ? object->findAttribute(eAttribDraw) : nullptr;
    // The cast relies on eAttribDraw naming a ClDrawAttrib. The pointer leads into the attribute
    // itself, so callers use it at once and do not keep it.
    return attribute ? &static_cast<ClDrawAttrib*>(attribute)->mState : nullptr;
}

void sauEnableReflections()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const bool on = QzScriptParam<bool>();
    // An object without a draw attribute is passed over silently, after both parameters have been
    // read.
    if (ClDrawAttribState* state = drawStateOf(object))
    {
        state->setReflectionEnabled(on);
    }
}

void sauEnableLOD()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const bool on = QzScriptParam<bool>();
    // Same rule as in sauEnableReflections: no draw attribute, no effect.
    if (ClDrawAttribState* state = drawStateOf(object))
    {
        state->setLODEnabled(on);
    }
}

void sauHideSector()
{
    const int hide = QzScriptParam<int>();
    const int sector = QzScriptParam<int>();
    // The script sends the flag as an integer, and any value other than 0 hides the sector.
    ClWorld::hideSectorByIndex(hide != 0, sector);
}

void sauIsSectorLoaded()
{
    // Answers a bool, which must stay in step with the 'b' result of the table entry.
    ClScript::returnValue(ClWorld::isSectorLoaded(QzScriptParam<int>()));
}

void sauSetAmbientParams()
{
    ClVector3d color = QzScriptParam<ClVector3d>();
    // Scaled to unit length, so the ratio of the channels counts and not their size: (0, 3, 4)
    // becomes (0, 0.6, 0.8).
    normalize3d(color);
    ClEngineLightProperties properties;
    // Minimum and maximum get the same colour, which leaves no range between them.
    properties.mMinColor = color;
    properties.mMaxColor = color;
    ClDynamicLightManager::setAmbientProperties(&properties);
}

void sauSetSunParams()
{
    // The colour comes first and the direction second; both are vectors, so a swap would go
    // unnoticed by the compiler.
    ClVector3d color = QzScriptParam<ClVector3d>();
    ClVector3d direction = QzScriptParam<ClVector3d>();
    normalize3d(color);
    normalize3d(direction);
    ClEngineLightProperties properties;
    // For the sun, mPosition carries the unit direction and not a place in the world.
    properties.mPosition = direction;
    properties.mMinColor = color;
    properties.mMaxColor = color;
    ClDynamicLightManager::setSunProperties(&properties);
}

void sauSetSoftFocusParams()
{
    const float intensity = QzScriptParam<float>();
    const float radius = QzScriptParam<float>();
    const int red = QzScriptParam<int>();
    const int green = QzScriptParam<int>();
    const int blue = QzScriptParam<int>();
    const bool on = QzScriptParam<bool>();
    const float time = QzScriptParam<float>();
    // The colours wrap like those of the fog. The service is given every value at once and its
    // result is not kept, so the script gets nothing to stop it with.
    QzCreateSoftFocusChangeService(intensity, radius, byteOf(red), byteOf(green), byteOf(blue), on, time);
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauSetPortalTexture", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-', .mpFunc = &sauSetPortalTexture},
    {.mpName = "sauSetPortalRippleParams", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "fff", .mResult = '-', .mpFunc = &sauSetPortalRippleParams},
    {.mpName = "sauEnableFog", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauEnableFog},
    {.mpName = "sauEnableSnow", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauEnableSnow},
    {.mpName = "sauSetFogColor", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iii", .mResult = '-', .mpFunc = &sauSetFogColor},
    {.mpName = "sauSetFogStart", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-', .mpFunc = &sauSetFogStart},
    {.mpName = "sauSetFogEnd", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-', .mpFunc = &sauSetFogEnd},
    {.mpName = "sauSetFogDensity", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-', .mpFunc = &sauSetFogDensity},
    {.mpName = "sauEnableRimLight", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauEnableRimLight},
    {.mpName = "sauSetRimLightModulation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauSetRimLightModulation},
    {.mpName = "sauSetRimLightZOffset", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-', .mpFunc = &sauSetRimLightZOffset},
    {.mpName = "sauSetRimLightXOffset", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-', .mpFunc = &sauSetRimLightXOffset},
    {.mpName = "sauSetRimLightColor", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iii", .mResult = '-', .mpFunc = &sauSetRimLightColor},
    {.mpName = "sauSetPortalScaleGoal", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-', .mpFunc = &sauSetPortalScaleGoal},
    {.mpName = "sauGetPortalScale", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = 'f', .mpFunc = &sauGetPortalScale},
    {.mpName = "sauSetPortalRotationGoal", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-', .mpFunc = &sauSetPortalRotationGoal},
    {.mpName = "sauSetPortalActive", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ib", .mResult = '-', .mpFunc = &sauSetPortalActive},
    {.mpName = "sauSetIlluminationTargets", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "offf", .mResult = '-'},
    {.mpName = "sauCreateDynamicLightObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ivfffffffffff", .mResult = 'i', .mpFunc = &sauCreateDynamicLightObject},
    {.mpName = "sauKillDynamicLightObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauKillDynamicLightObject},
    {.mpName = "sauPropTranslucency", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = '-'},
    {.mpName = "sauSetWindParameters", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ffff", .mResult = '-', .mpFunc = &sauSetWindParameters},
    {.mpName = "sauSetWindVariation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ffff", .mResult = '-', .mpFunc = &sauSetWindVariation},
    {.mpName = "sauEnableReflections", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauEnableReflections},
    {.mpName = "sauEnableLOD", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauEnableLOD},
    {.mpName = "sauHideSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-', .mpFunc = &sauHideSector},
    {.mpName = "sauIsSectorLoaded", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = 'b', .mpFunc = &sauIsSectorLoaded},
    {.mpName = "sauSetAmbientParams", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-', .mpFunc = &sauSetAmbientParams},
    {.mpName = "sauSetSunParams", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vv", .mResult = '-', .mpFunc = &sauSetSunParams},
    {.mpName = "sauSetSoftFocusParams", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ffiiibf", .mResult = '-', .mpFunc = &sauSetSoftFocusParams},
};
} // namespace

void QzRegWorldWrappers()
{
    QzCallLog::record("QzRegWorldWrappers");
    // Binds in table order with the count taken from the table. An entry without a function still
    // becomes callable by name, through a least native made for its index.
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
