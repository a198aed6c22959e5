/*
 * Builds the frame entirely in its constructor: one tinted image, and a trigger on that image
 * whose action deactivates this widget.
 */
#include "Tarvo/GameUI2/Widgets/ClQuestListWidget.h"

#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

ClQuestListWidget::ClQuestListWidget()
{
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    setWidth(0.8f);
    setHeight(0.8f);
    setVisible(true);
    ClImageWidget* const image = widget<ClImageWidget>(elements().createImageWidget());
    // Without an image there is nothing to hang the trigger on, so the frame stays empty and has
    // no close action.
    if (!image)
    {
        return;
    }
    image->setColor(scTint);
    image->setVisible(true);
    add(this, image, 0.5f, 0.5f, 0.5f, 0.5f);
    // Back on the image closes the whole list.
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(image));
    ClDeactivateAction* const close = ClGameHudActionFactory::instance().create<ClDeactivateAction>();
    if (input && close)
    {
        // The target is this widget and not the image that takes the input, so the frame goes with
        // its picture.
        close->setSubtreePointer(this);
        input->addAction(close);
    }
}
