/*
 * Searches by bisection for the smallest box that still holds its content. Each try lays the
 * element out afresh at a trial size and walks the wrapped subtree with a visitor, which reports
 * content that leaves the box or siblings that meet. The last scale that fitted, grown by the
 * padding, gives the final size.
 */
#include "QzEngine/EngineGUI/Decorators/ClAutosizeDecorator.h"

#include <algorithm>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"

const ClHashedString ClAutosizeDecorator::scType("autosize_decorator");

namespace
{
struct ClRect
{
    float mLeft, mRight, mTop, mBottom;
};

ClRect rectOf(const InHudElement* element)
{
    const float left = element->getResolvedXPos();
    const float top = element->getResolvedYPos();
    return {left, left + element->getResolvedWidth(), top, top + element->getResolvedHeight()};
}

// Finds an element of the walk that leaves the rectangle or meets a later sibling.
class ClOverlapVisitor final : public InHudVisitor
{
public:
    explicit ClOverlapVisitor(const ClRect& rect) : mRect(rect) {}

    // Once something is found the walk goes no deeper, as one hit settles the try.
    bool visitChildren(InHudElement*) override { return !mbFound; }
    void visit(InHudElement* element) override
    {
        const ClRect r = rectOf(element);
        // An edge on the rectangle's edge still fits.
        if (r.mLeft < mRect.mLeft || r.mRight > mRect.mRight || r.mTop < mRect.mTop || r.mBottom > mRect.mBottom)
        {
            mbFound = true;
            return;
        }
        // Later siblings are enough: a pair is tested when the earlier of the two is visited.
        for (const InHudElement* other = element->getSibling(); other && !mbFound; other = other->getSibling())
        {
            const ClRect o = rectOf(other);
            // Rectangles that only touch overlap.
            const bool apart = r.mRight < o.mLeft || r.mLeft > o.mRight || r.mBottom < o.mTop || r.mTop > o.mBottom;
            mbFound = !apart;
        }
    }
    bool found() const { return mbFound; }

private:
    ClRect mRect;
    bool mbFound = false;
};
} // namespace

void ClAutosizeDecorator::computeSize()
{
    ClDecorator::computeSize();
    if ((!mFitWidth && !mFitHeight) || !mpWrappedComponent)
    {
        return;
    }
    // The full size is kept before the loop overwrites it, so the trial scales do not multiply up.
    const float width = getResolvedWidth();
    const float height = getResolvedHeight();
    float hi = 1.0f;
    float lo = std::min(mMinScale, 1.0f);
    float scale = 1.0f;
    for (;;)
    {
        resetLayout();
        setResolvedSize(width * (mFitWidth ? scale : 1.0f), height * (mFitHeight ? scale : 1.0f));
        if (hi - lo <= 0.01f)
        {
            break;
        }
        ClOverlapVisitor overlap(rectOf(this));
        QzHudManagement::visitSubtree(&overlap, mpWrappedComponent);
        if (overlap.found())
        {
            // Only the first try has the scale equal to hi. If the content does not fit even at
            // full size, shrinking is given up and hi stays 1.
            if (scale == hi)
            {
                break;
            }
            lo = scale;
            scale = (hi + scale) / 2.0f;
        }
        else
        {
            // It fits, so try smaller. From 0.2 to 1, a fit at 1 leads to 0.6, a fit there to 0.4,
            // and a failure there to 0.5.
            hi = scale;
            scale = (lo + scale) / 2.0f;
        }
    }
    resetLayout();
    // hi is used, not the last scale tried, which may not have fitted. With padding 1.2, 0.5
    // becomes 0.6, while 0.9 would become 1.08 and is held at 1.
    setResolvedSize(width * std::min(1.0f, mPaddingScale * (mFitWidth ? hi : 1.0f)),
                    height * std::min(1.0f, mPaddingScale * (mFitHeight ? hi : 1.0f)));
}
