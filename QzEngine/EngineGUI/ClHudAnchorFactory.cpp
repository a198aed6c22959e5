/*
 * Creates each kind of anchor through createAnchor, which allocates, constructs and counts it,
 * then fills in its points. Without memory the creator skips the setup and answers null, so
 * callers must check the result.
 */
#include "QzEngine/EngineGUI/ClHudAnchorFactory.h"

#include "QzEngine/EngineGUI/Anchors/ClCursorAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"

namespace
{
// Takes the base type, so it serves ClRelativeAnchor too. With 0.5, 0.5, 0, 0 the element's centre
// lies on the parent's (0, 0) point.
void setPoints(ClParentAnchor* anchor, float childX, float childY, float parentX, float parentY)
{
    anchor->setChildXPos(childX);
    anchor->setChildYPos(childY);
    anchor->setParentXPos(parentX);
    anchor->setParentYPos(parentY);
}
} // namespace

ClParentAnchor* ClHudAnchorFactory::createParentAnchor(float childX, float childY, float parentX, float parentY)
{
    ClParentAnchor* anchor = createAnchor<ClParentAnchor>();
    if (anchor)
    {
        setPoints(anchor, childX, childY, parentX, parentY);
    }
    return anchor;
}

ClRelativeAnchor* ClHudAnchorFactory::createRelativeAnchor(float childX, float childY, float parentX, float parentY,
                                                           InHudElement* override)
{
    ClRelativeAnchor* anchor = createAnchor<ClRelativeAnchor>();
    if (anchor)
    {
        setPoints(anchor, childX, childY, parentX, parentY);
        anchor->setOverrideElement(override);
        anchor->setOverrideMode(ClRelativeAnchor::OVERRIDE_BOTH);
    }
    return anchor;
}

// No parent point is set here, so setPoints is not used: the pointer takes the parent point's
// place.
ClCursorAnchor* ClHudAnchorFactory::createCursorAnchor(const InScreenPointer* pointer, float childX, float childY)
{
    ClCursorAnchor* anchor = createAnchor<ClCursorAnchor>();
    if (anchor)
    {
        anchor->setScreenPointer(pointer);
        anchor->setChildXPos(childX);
        anchor->setChildYPos(childY);
    }
    return anchor;
}
