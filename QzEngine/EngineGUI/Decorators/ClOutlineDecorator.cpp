/*
 * Draws the wrapped element and then four lines along its resolved rectangle, or nothing while it
 * is hidden.
 */
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

const ClHashedString ClOutlineDecorator::scType("outline");

void ClOutlineDecorator::draw() const
{
    if (!isVisible())
    {
        return;
    }
    ClDecorator::draw();
    const float x = getResolvedXPos();
    const float y = getResolvedYPos();
    const float w = getResolvedWidth();
    const float h = getResolvedHeight();
    // Modulation is looked up from the top layer, so that layers wrapped outside this one can
    // count as well.
    const ClColor colour = QzHudManagement::getModulatedColor(getTopLayer(), mColor);
    QzHudDisplay::drawLine(x, y, x + w, y, colour);
    QzHudDisplay::drawLine(x + w, y, x + w, y + h, colour);
    QzHudDisplay::drawLine(x + w, y + h, x, y + h, colour);
    QzHudDisplay::drawLine(x, y + h, x, y, colour);
}
