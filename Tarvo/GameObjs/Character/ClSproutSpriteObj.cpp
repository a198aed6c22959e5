/*
 * Fixes a capturable creature to the "SproutSprite" record and adds a hint to its capture, leaving
 * the rest to ClCapturableObj.
 */
#include "Tarvo/GameObjs/Character/ClSproutSpriteObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "Tarvo/DB/ClSpriteDB.h"

const ClRTTI ClSproutSpriteObj::msRTTI = {"ClSproutSpriteObj", &ClCapturableObj::msRTTI};

ClSproutSpriteObj::ClSproutSpriteObj()
{
    mpRTTI = &msRTTI;
}

void ClSproutSpriteObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClSproutSpriteObj> scaMethods[] = {
        {"sauCharacterInit", &ClSproutSpriteObj::sauCharacterInit},
        {"sauSetPosition", &ClSproutSpriteObj::sauSetPosition},
        {"sauSetRotation", &ClSproutSpriteObj::sauSetRotation},
        {"sauSetSector", &ClSproutSpriteObj::sauSetSector},
        {"sauSetCaptureRecord", &ClSproutSpriteObj::sauSetCaptureRecord},
    };
    QzBindScriptMethods("ClSproutSpriteObj", scaMethods);
}

void ClSproutSpriteObj::activate()
{
    // Set before the base activation, so the record is already in place while that runs.
    mpSpriteRecord = ClSpriteDB::instance().getRecordByName("SproutSprite");
    ClCapturableObj::activate();
    // Set after the base activation, so nothing done there can overwrite it.
    mCharacterSeparationNever = true;
}

void ClSproutSpriteObj::miniGameResult(bool skipped, bool captured)
{
    // A failed game shows no hint but still goes to the base, which needs both results.
    if (captured)
    {
        showHintOnce("/SpriteCaptures/SproutsGiveFruitMessageGiven", "XU_21_055");
    }
    ClCapturableObj::miniGameResult(skipped, captured);
}
