#pragma once
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

// A sprout sprite: always of the record "SproutSprite", never separated
// from other characters; the first catch in a save shows a hint.
class ClSproutSpriteObj : public ClCapturableObj
{
public:
    static const ClRTTI msRTTI;

    ClSproutSpriteObj();

    static void registerScriptMethods();

    void activate() override;
    void miniGameResult(bool skipped, bool captured) override;
};
