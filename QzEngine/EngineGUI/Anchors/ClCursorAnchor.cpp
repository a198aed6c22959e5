/*
 * Places an element under a screen pointer by scaling the pointer's fractional position to the
 * display size. Resolving the vertical position also records the child's top layer, whose subtree
 * the tick then resets, so the next layout picks up pointer movement.
 */
#include "QzEngine/EngineGUI/Anchors/ClCursorAnchor.h"

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/MachineHID/InScreenPointer.h"

const ClHashedString ClCursorAnchor::scType("cursor_anchor");

float ClCursorAnchor::getResolvedXPos(InHudElement*, InHudElement* child)
{
    const bool counts = mpScreenPointer && mpScreenPointer->isActive();
    const float x = counts ? mpScreenPointer->getScreenX() : 0.5f;
    // On a 640-wide display, a pointer at 0.25 and a 40-wide child with mChildX 0.5 give 160 - 20
    // = 140.
    return x * QzHudDisplay::getDisplayWidth() - mChildX * (child ? child->getResolvedWidth() : 0.0f);
}

float ClCursorAnchor::getResolvedYPos(InHudElement*, InHudElement* child)
{
    const bool counts = mpScreenPointer && mpScreenPointer->isActive();
    const float y = counts ? mpScreenPointer->getScreenY() : 0.5f;
    mpChild = child ? child->getTopLayer() : nullptr;
    return y * QzHudDisplay::getDisplayHeight() - mChildY * (child ? child->getResolvedHeight() : 0.0f);
}

void ClCursorAnchor::tick(float, float)
{
    if (mpChild)
    {
        QzHudManagement::visitSubtree(&mResetVisitor, mpChild);
    }
}
