#pragma once
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

// The goblin boss: while it holds a melee weapon it deflects every attack but
// those of kind 27.
class ClBogMawObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scUndeflectedKind = 0x08000000;

    ClBogMawObj();

    static void registerScriptMethods();

    bool isDeflecting(int mask) override;
};
