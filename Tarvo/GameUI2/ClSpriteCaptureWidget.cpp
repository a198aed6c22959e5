#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"

#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

ClSpriteObj* ClSpriteCaptureWidget::smpSprite = nullptr;

void ClSpriteCaptureWidget::startSpriteCaptureGame(ClCapturableObj* creature)
{
    if (creature)
    {
        creature->miniGameResult(true, true);
    }
}
