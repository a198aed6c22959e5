/*
 * Shows a character's scurry power as a progress bar with an outline. The constructor calls
 * initialize() to place the widget and build the bar, and tick() then copies the power into the
 * bar as a fraction while a character is set.
 */
#include "Tarvo/GameUI2/Widgets/ClScurryMeterWidget.h"

#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClProgressBarWidget.h"
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

ClScurryMeterWidget::ClScurryMeterWidget()
{
    initialize(0.5f, 0.5f, 0.63f, 0.33f);
}

void ClScurryMeterWidget::initialize(float childX, float childY, float parentX, float parentY)
{
    ClParentAnchor* const place = anchor(childX, childY, parentX, parentY);
    if (place)
    {
        setAnchor(place);
    }
    // The bar is built once; a later call gives the widget a new anchor without adding a second
    // bar.
    if (!mpProgressWidget)
    {
        InHudElement* const bar = elements().createProgressBar();
        mpProgressWidget = widget<ClProgressBarWidget>(bar);
        if (mpProgressWidget)
        {
            mpProgressWidget->setColor(ClColor({0, 255, 0, 128}));
            mpProgressWidget->setHeight(0.025f);
            mpProgressWidget->setWidth(0.35f);
            mpProgressWidget->setVisible(true);
            mpProgressWidget->setOrientation(ClProgressBarWidget::PROGRESS_GOES_RIGHT);
            InHudElement* const outlined = elements().createOutlineDecorator(bar);
            if (ClOutlineDecorator* const outline = widget<ClOutlineDecorator>(outlined))
            {
                outline->setOutlineColor(ClColor({255, 255, 255, 255}));
            }
            // The outline wraps the bar, so the outline is what must be added as the child. If it
            // could not be created, the bare bar is added instead.
            addChild(outlined ? outlined : bar, place);
        }
    }
    setVisible(true);
}

void ClScurryMeterWidget::tick(float machineDelta, float gameDelta)
{
    ClWidget::tick(machineDelta, gameDelta);
    if (mpCharToDisplay && mpProgressWidget)
    {
        const float max = mpCharToDisplay->mScurryMax;
        // A power of 30 with a maximum of 120 gives 0.25. A maximum of zero or less shows an empty
        // bar and avoids the division.
        mpProgressWidget->setProgress(max > 0.0f ? mpCharToDisplay->mScurryPower / max : 0.0f);
    }
}
