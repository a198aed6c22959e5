// The utility natives of printing, random numbers, events and maths, and the
// table that binds every utility native in registration order; the other
// families live in QzUtilWrappersPlace.cpp, QzUtilWrappersObjects.cpp and
// QzUtilWrappersDamage.cpp, declared in QzUtilWrappersInternal.h.
#include "Tarvo/ScriptWrappers/QzUtilWrappersInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <strings.h>

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/Game/Msg/ClScriptLink.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

using namespace QzUtilWrappers;

namespace
{
// Turns a null string into an empty one, because giving null to a %s conversion is undefined
// behaviour. The print natives pass their script strings through it.
const char* text(const char* s)
{
    return s ? s : "";
}

void sauPrint()
{
    const char* s = nullptr;
    ClScript::getParam(s);
    // The script's text is an argument to a fixed format and not the format itself, so a per cent
    // sign in it is printed as it stands and cannot ask for arguments that are not there.
    ClDevConsole::printf("%s\n", text(s));
}

// Leaves the line open for the next print: "a" here followed by "b" through sauPrint gives "ab"
// and then the line break.
void sauPrintNoReturn()
{
    const char* s = nullptr;
    ClScript::getParam(s);
    ClDevConsole::printf("%s", text(s));
}

void sauPrintInt()
{
    const char* s = nullptr;
    int value = 0;
    // The label is read before the number because parameters come in the order of the table's
    // "si"; swapping the two reads would take each value as the wrong type.
    ClScript::getParam(s);
    ClScript::getParam(value);
    // The space after the label belongs to the format, so a null label with 5 still prints a space
    // and then 5.
    ClDevConsole::printf("%s %d\n", text(s), value);
}

void sauPrintFloat()
{
    const char* s = nullptr;
    float value = 0.0f;
    ClScript::getParam(s);
    ClScript::getParam(value);
    // Rounds to two decimals: 1.239 prints as 1.24. The width of 3 adds no padding, as the
    // shortest number in this form, such as 0.00, already takes four characters. The cast spells
    // out the promotion to double that a variadic call makes anyway.
    ClDevConsole::printf("%s %3.2f\n", text(s), static_cast<double>(value));
}

void sauPrintVector()
{
    const char* s = nullptr;
    ClVector3d v;
    ClScript::getParam(s);
    ClScript::getParam(v);
    // The label "pos" with the vector 1, 2.5, -3 prints as pos (1.00 2.50 -3.00).
    ClDevConsole::printf("%s (%3.2f %3.2f %3.2f)\n", text(s), static_cast<double>(v.x), static_cast<double>(v.y),
                         static_cast<double>(v.z));
}

void sauPrintRef()
{
    const char* s = nullptr;
    ClScriptObj* object = nullptr;
    ClScript::getParam(s);
    ClScript::getParam(object);
    // The number comes from addressOf, the same function pickupOf compares handles with, so a
    // printed pickup can be matched to its handle. The name is read only when there is an object;
    // no object and an object without a name both print empty quotes.
    ClDevConsole::printf("%s 0x%x ('%s')\n", text(s), addressOf(object), object ? text(object->mpObjName) : "");
}

void sauPrintOnScreen()
{
    int x = 0;
    int y = 0;
    const char* s = nullptr;
    // Here the two integers of the position come before the text, as in the table's "iis", whereas
    // the console natives read their label first.
    ClScript::getParam(x);
    ClScript::getParam(y);
    ClScript::getParam(s);
    ClDevFont::printf(x, y, "%s", text(s));
}

void sauPrintFloatOnScreen()
{
    int x = 0;
    int y = 0;
    float value = 0.0f;
    ClScript::getParam(x);
    ClScript::getParam(y);
    ClScript::getParam(value);
    // Prints the bare number, with no label and with the six decimals that %f gives by default:
    // 1.5 shows as 1.500000, where sauPrintFloat would show 1.50.
    ClDevFont::printf(x, y, "%f", static_cast<double>(value));
}

void sauRandRange()
{
    float low = 0.0f;
    float high = 0.0f;
    ClScript::getParam(low);
    ClScript::getParam(high);
    // Moves from low towards high by the drawn fraction: 2 and 6 with a draw of 0.25 give 2 + 4 x
    // 0.25 = 3. The bounds may be crossed, since 6 and 2 with the same draw give 6 - 1 = 5, and
    // equal bounds give that bound.
    ClScript::returnValue(low + (high - low) * ClMathUtil::randf());
}

// low + the integer part of (high - low + 1) x r, within low..high; the span
// is taken wide so that the full integer range does not overflow.
int randRangeInt(int low, int high, float r)
{
    // Equal or crossed bounds skip the draw's scaling and give high: 5 and 3 return 3. Past this
    // test the span is at least 2.
    if (high <= low)
    {
        return high;
    }
    // Both ends count, so 1 to 6 has a span of 6, and a draw of 0.5 gives 1 + 3 = 4. From the
    // lowest int to the highest the span is 4294967296, which needs the 64-bit type.
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    // The product is worked out in double, which holds every span of this range exactly; a float
    // keeps only 24 significant bits and would round the large ones.
    const int64_t v = low + static_cast<int64_t>(static_cast<double>(span) * r);
    // A draw of exactly 1 would give one more than high, as 1 + 6 = 7 for the range 1 to 6, and
    // the clamp brings it back to 6. It also ensures that the value fits an int again.
    return static_cast<int>(std::clamp<int64_t>(v, low, high));
}

void sauRandRangeInt()
{
    int low = 0;
    int high = 0;
    ClScript::getParam(low);
    ClScript::getParam(high);
    // The draw is an argument, so one number is taken on each call even when the bounds are equal
    // or crossed and it goes unused. It comes from mtGetFloat, not from the randf that
    // sauRandRange uses.
    ClScript::returnValue(randRangeInt(low, high, ClMathUtil::mtGetFloat()));
}

void sauSendTrigger()
{
    ClObjHeader* receiver = nullptr;
    ClObjHeader* sender = nullptr;
    ClScript::getParam(receiver);
    ClScript::getParam(sender);
    // The 1 is the number of event arguments that follow it, here the sender alone; sendWith
    // passes its counts in the same place.
    ClScript::handleEvent(receiver, "Trigger", 1, ClScriptParam(sender));
}

void sauSendLink()
{
    ClScriptLink link;
    ClObjHeader* sender = nullptr;
    ClScript::getParamByReference(link);
    ClScript::getParam(sender);
    // The sender has to be put into the link before sendEvent, which takes no arguments and so can
    // learn of it only from the link.
    link.setObjectToSend(sender);
    link.sendEvent();
}

// The receiver and the event name that every sender reads first.
struct EventTarget
{
    // May be null when the script names no object; sendWith then sends nothing.
    ClObjHeader* mpReceiver = nullptr;
    const char* mpEvent = nullptr;
    // The reads happen in the constructor, so merely declaring an EventTarget consumes two script
    // parameters at that point. It must therefore be declared before any other parameter is read.
    EventTarget()
    {
        ClScript::getParam(mpReceiver);
        ClScript::getParam(mpEvent);
    }
};

// One body for sauSendEvent and the sauSendEventWith natives. T lists the types of the values
// after the receiver and the event name, and must agree with the table letters: for "hsif",
// EventTarget reads h and s, and sendWith<int, float> reads i and f. It is made for one or two
// types. With three the code would still compile, but the third value would be read and not sent.
template <typename... T>
void sendWith()
{
    // Has to stay above the array, since the receiver and the name come before the values in the
    // script's parameters.
    const EventTarget target;
    // Braces keep the reads in declared order.
    const ClScriptParam args[] = {ClScriptParam(QzScriptParam<T>())...};
    // Tested after the values have been read, so a call without a receiver still consumes the same
    // parameters as one with it.
    if (!target.mpReceiver)
    {
        return;
    }
    // The choice is made at compile time, so the version for one value holds no access to args[1],
    // which would lie past the end of its one-element array.
    if constexpr (sizeof...(T) == 1)
    {
        ClScript::handleEvent(target.mpReceiver, target.mpEvent, 1, args[0]);
    }
    else
    {
        ClScript::handleEvent(target.mpReceiver, target.mpEvent, 2, args[0], args[1]);
    }
}

void sauReadBit()
{
    // The value and the bit number are read in separate statements to fix their order. Within one
    // expression the compiler could take them the other way round.
    const int value = QzScriptParam<int>();
    const int bit = QzScriptParam<int>();
    // The bit number wraps at 64, and 32 to 63 lie beyond the value's width and read as false. For
    // the value 5, bit 2 is true, bit 1 is false, bit 40 is false, and bit 64 wraps to bit 0 and
    // is true. Bit -1 becomes 63 and so gives false.
    const unsigned int index = static_cast<unsigned int>(bit) % 64u;
    // The test on index comes first so that the shift is skipped for 32 and above, where shifting
    // a 32-bit value is undefined. The value is shifted as unsigned, so bit 31 of a negative
    // number reads like any other. The shift binds tighter than the &, so a single bit is left to
    // compare.
    ClScript::returnValue(index < 32u && (static_cast<unsigned int>(value) >> index & 1u) != 0);
}

void sauATan2()
{
    // y comes before x, as in std::atan2. Each has its own statement because the order in which
    // function arguments are evaluated is not fixed, and swapped reads would give a different
    // angle.
    const float y = QzScriptParam<float>();
    const float x = QzScriptParam<float>();
    // The result is in radians from -pi to pi, and the signs of both inputs choose the quadrant: y
    // = 1, x = -1 gives about 2.356, while y = -1, x = 1 gives about -0.785.
    ClScript::returnValue(std::atan2(y, x));
}

void sauSin()
{
    // Takes radians, not degrees: about 1.5708 gives 1, so a script that thinks in degrees has to
    // convert first.
    ClScript::returnValue(std::sin(QzScriptParam<float>()));
}

void sauCos()
{
    // Radians again: 0 gives 1 and about 3.1416 gives -1.
    ClScript::returnValue(std::cos(QzScriptParam<float>()));
}

void sauTan()
{
    // Close to a quarter turn, about 1.5708 radians, the result becomes very large and changes
    // sign on the other side; 0.7854 gives about 1.
    ClScript::returnValue(std::tan(QzScriptParam<float>()));
}

void sauGetHash()
{
    const char* s = QzScriptParam<const char*>();
    // Null gives 0 without reaching QzMakeSymbol. Scripts have no unsigned result type here, so
    // the symbol is returned as an int, and one of 0x80000000 or above arrives as a negative
    // number with the same bits.
    ClScript::returnValue(static_cast<int>(s ? QzMakeSymbol(s) : 0u));
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauPrint", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauPrint},
    {.mpName = "sauPrintNoReturn", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauPrintNoReturn},
    {.mpName = "sauPrintInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-', .mpFunc = &sauPrintInt},
    {.mpName = "sauPrintFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sf", .mResult = '-', .mpFunc = &sauPrintFloat},
    {.mpName = "sauPrintVector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sv", .mResult = '-', .mpFunc = &sauPrintVector},
    {.mpName = "sauPrintRef", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "so", .mResult = '-', .mpFunc = &sauPrintRef},
    {.mpName = "sauPrintOnScreen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iis", .mResult = '-', .mpFunc = &sauPrintOnScreen},
    {.mpName = "sauPrintFloatOnScreen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iif", .mResult = '-', .mpFunc = &sauPrintFloatOnScreen},
    {.mpName = "sauRandRange", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = 'f', .mpFunc = &sauRandRange},
    {.mpName = "sauRandRangeInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = 'i', .mpFunc = &sauRandRangeInt},
    {.mpName = "sauSendTrigger", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hh", .mResult = '-', .mpFunc = &sauSendTrigger},
    {.mpName = "sauSendLink", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "lh", .mResult = '-', .mpFunc = &sauSendLink},
    {.mpName = "sauSendEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsh", .mResult = '-', .mpFunc = &sendWith<ClObjHeader*>},
    {.mpName = "sauSendEventWithInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsi", .mResult = '-', .mpFunc = &sendWith<int>},
    {.mpName = "sauSendEventWithIntFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsif", .mResult = '-', .mpFunc = &sendWith<int, float>},
    {.mpName = "sauSendEventWithIntInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsii", .mResult = '-', .mpFunc = &sendWith<int, int>},
    {.mpName = "sauSendEventWithIntObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsih", .mResult = '-', .mpFunc = &sendWith<int, ClObjHeader*>},
    {.mpName = "sauSendEventWithFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsf", .mResult = '-', .mpFunc = &sendWith<float>},
    {.mpName = "sauSendEventWithObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsh", .mResult = '-', .mpFunc = &sendWith<ClObjHeader*>},
    {.mpName = "sauSendEventWithObjectObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hshh", .mResult = '-', .mpFunc = &sendWith<ClObjHeader*, ClObjHeader*>},
    {.mpName = "sauSendEventWithObjectFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hshf", .mResult = '-', .mpFunc = &sendWith<ClObjHeader*, float>},
    {.mpName = "sauSendEventWithVector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsv", .mResult = '-', .mpFunc = &sendWith<ClVector3d>},
    {.mpName = "sauRandomPositionFromEllipsoid", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfff", .mResult = 'v', .mpFunc = &sauRandomPositionFromEllipsoid},
    {.mpName = "sauRandomPositionFromBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfff", .mResult = 'v', .mpFunc = &sauRandomPositionFromBox},
    {.mpName = "sauOrderedPositionFromBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvffiii", .mResult = 'v', .mpFunc = &sauOrderedPositionFromBox},
    {.mpName = "sauConstrainPointToQuad", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvffv", .mResult = 'v', .mpFunc = &sauConstrainPointToQuad},
    {.mpName = "sauIsVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = 'b', .mpFunc = &sauIsVisible},
    {.mpName = "sauActivateObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauActivateObj},
    {.mpName = "sauDeactivateObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauDeactivateObj},
    {.mpName = "sauPropGetMaxHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i', .mpFunc = &sauPropGetMaxHitPoints},
    {.mpName = "sauPropGetCurrentHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i', .mpFunc = &sauPropGetCurrentHitPoints},
    {.mpName = "sauLevelReset", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauLevelReset},
    {.mpName = "sauTransitionToLevel", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ssi", .mResult = '-', .mpFunc = &sauTransitionToLevel},
    {.mpName = "sauIsCurrentLevelMultiplayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauIsCurrentLevelMultiplayer},
    {.mpName = "sauApplyDamageToCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovffibb", .mResult = '-', .mpFunc = &sauApplyDamageToCylinder},
    {.mpName = "sauApplyHealthToCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovfff", .mResult = '-', .mpFunc = &sauApplyHealthToCylinder},
    {.mpName = "sauApplyDamageToBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovfffibb", .mResult = '-', .mpFunc = &sauApplyDamageToBox},
    {.mpName = "sauApplyHealthToBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovffff", .mResult = '-', .mpFunc = &sauApplyHealthToBox},
    {.mpName = "sauApplyDamageToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooibb", .mResult = '-', .mpFunc = &sauApplyDamageToObject},
    {.mpName = "sauApplyHealthToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooi", .mResult = '-', .mpFunc = &sauApplyHealthToObject},
    {.mpName = "sauScreenFade", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "bf", .mResult = '-', .mpFunc = &sauScreenFade},
    {.mpName = "sauScreenEnable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauScreenEnable},
    {.mpName = "sauSetRespawnId", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauSetRespawnId},
    {.mpName = "sauGetRespawnId", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'i', .mpFunc = &sauGetRespawnId},
    {.mpName = "sauRespawn", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauRespawn},
    {.mpName = "sauSetMaxAttackers", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iiiiii", .mResult = '-', .mpFunc = &sauSetMaxAttackers},
    {.mpName = "sauSetMaxAttackersObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetMaxAttackersObject},
    {.mpName = "sauSetPlayerRestart", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovvi", .mResult = '-', .mpFunc = &sauSetPlayerRestart},
    {.mpName = "sauIsPlayerArtist", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'i', .mpFunc = &sauIsPlayerArtist},
    {.mpName = "sauCreatePickup", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "so", .mResult = 'i', .mpFunc = &sauCreatePickup},
    {.mpName = "sauSetPickupType", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "os", .mResult = '-', .mpFunc = &sauSetPickupType},
    {.mpName = "sauSetPickupCount", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetPickupCount},
    {.mpName = "sauSetPickupNotificationObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "io", .mResult = '-', .mpFunc = &sauSetPickupNotificationObj},
    {.mpName = "sauSetPickupOverrideTime", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "if", .mResult = '-', .mpFunc = &sauSetPickupOverrideTime},
    {.mpName = "sauCanPlayScriptedEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauCanPlayScriptedEvent},
    {.mpName = "sauRelativeScriptedEventWithObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "soooob", .mResult = 'b', .mpFunc = &sauRelativeScriptedEventWithObject},
    {.mpName = "sauStopScriptedEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauStopScriptedEvent},
    {.mpName = "sauGetScriptedEventET", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'f', .mpFunc = &sauGetScriptedEventET},
    {.mpName = "sauGetScriptedEventTotalTime", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'f', .mpFunc = &sauGetScriptedEventTotalTime},
    {.mpName = "sauStopAllCinematics", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauStopAllCinematics},
    {.mpName = "sauIsFullScreenCinematicPlaying", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauIsFullScreenCinematicPlaying},
    {.mpName = "sauSetObjSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetObjSector},
    {.mpName = "sauSetPlayerSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauSetPlayerSector},
    {.mpName = "sauSetEnemiesOnNPCs", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauSetEnemiesOnNPCs},
    {.mpName = "sauMakeTargetable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "obb", .mResult = '-', .mpFunc = &sauMakeTargetable},
    {.mpName = "sauSetObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-', .mpFunc = &sauSetObjPosition},
    {.mpName = "sauSetPlayerPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-', .mpFunc = &sauSetPlayerPosition},
    {.mpName = "sauSetObjRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-', .mpFunc = &sauSetObjRotation},
    {.mpName = "sauSetPlayerRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-', .mpFunc = &sauSetPlayerRotation},
    {.mpName = "sauGetObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v', .mpFunc = &sauGetObjPosition},
    {.mpName = "sauGetObjRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v', .mpFunc = &sauGetObjRotation},
    {.mpName = "sauGetObjSectorIndex", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i', .mpFunc = &sauGetObjSectorIndex},
    {.mpName = "sauRemoveWhenNotVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ofo", .mResult = '-', .mpFunc = &sauRemoveWhenNotVisible},
    {.mpName = "sauSetPropInvulnerable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauSetPropInvulnerable},
    {.mpName = "sauHealProp", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauHealProp},
    {.mpName = "sauSetPropHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = '-', .mpFunc = &sauSetPropHitPoints},
    {.mpName = "sauSetPropModifiers", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "obbbbbbbbbb", .mResult = '-', .mpFunc = &sauSetPropModifiers},
    {.mpName = "sauLocalToWorld4x3", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'v', .mpFunc = &sauLocalToWorld4x3},
    {.mpName = "sauLocalToWorld3x3", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'v', .mpFunc = &sauLocalToWorld3x3},
    {.mpName = "sauFaceObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauFaceObject},
    {.mpName = "sauIsObjectFacingObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oof", .mResult = 'b', .mpFunc = &sauIsObjectFacingObject},
    {.mpName = "sauReadBit", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = 'b', .mpFunc = &sauReadBit},
    {.mpName = "sauRegObjForCoopEvents", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "h", .mResult = 'i', .mpFunc = &sauRegObjForCoopEvents},
    {.mpName = "sauATan2", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = 'f', .mpFunc = &sauATan2},
    {.mpName = "sauSin", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = 'f', .mpFunc = &sauSin},
    {.mpName = "sauCos", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = 'f', .mpFunc = &sauCos},
    {.mpName = "sauTan", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = 'f', .mpFunc = &sauTan},
    {.mpName = "sauGetUniqueSpriteID", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hs", .mResult = 'i', .mpFunc = &sauGetUniqueSpriteID},
    {.mpName = "sauSpriteHasBeenCaptured", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauSpriteHasBeenCaptured},
    {.mpName = "sauSetConfined", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauSetConfined},
    {.mpName = "sauGetConfined", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauGetConfined},
    {.mpName = "sauGetHash", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i', .mpFunc = &sauGetHash},
    {.mpName = "sauIsHudDisabled", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauIsHudDisabled},
};
} // namespace

// Binds the natives of the sibling files too, so a new one there needs a declaration in the shared
// header and a row in this table. The letters follow the reads: s is a string, i an int, f a
// float, b a bool, v a vector, o a script object, h a ClObjHeader and l a link taken by reference.
// The result uses the same letters, with '-' for none. A row whose letters differ from what its
// function reads would put the parameters out of step.
void QzRegUtilWrappers()
{
    QzCallLog::record("QzRegUtilWrappers");
    // The size is worked out from the table at compile time, so a row can be added with no count
    // to change.
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
