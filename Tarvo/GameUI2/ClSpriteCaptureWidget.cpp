#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"

ClSpriteObj* ClSpriteCaptureWidget::smpSprite = nullptr;
