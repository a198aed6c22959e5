/*
 * Appends each fade to a fixed array until it is full.
 */
#include "Tarvo/GameUI2/Widgets/ClFadeWidget.h"

void ClFadeWidget::requestFade(const ClColor& color, float seconds)
{
    if (mRequestCount < scRequestCount)
    {
        maRequests[mRequestCount++] = {color, seconds};
    }
}
