/*
 * Three actions that recolour a subtree on focus or highlight bits. Two of them drive a colour
 * modulation, found in the subtree's chain or supplied by the action; the third drives a lerp
 * decorator made when its subtree is set. Each trigger first moves mpSubtree to the top layer, so
 * that the search or wrap starts from the outside of the chain.
 */
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"

#include <algorithm>

#include "QzEngine/EngineGUI/ClHudElementFactory.h"
#include "QzEngine/EngineGUI/Decorators/ClColorLerpDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

const ClHashedString ClFocusColorAction::scType("focuscolor");
const ClHashedString ClFocusColorLerpAction::scType("focuscolorlerp");
const ClHashedString ClHighlightColorAction::scType("highlightcolor");

namespace
{
// An empty colour modulation of the action's own, to wrap around a subtree later.
ClColorModulationDecorator* ownModulation()
{
    // With no factory the result is null, and the action can then use only a modulation already in
    // the chain.
    ClHudElementFactory* factory = ClHudElementFactory::instance();
    InHudElement* made = factory ? factory->createColorModulationDecorator(nullptr) : nullptr;
    return made ? ClColorModulationDecorator::findInstance(made) : nullptr;
}

// The chain's colour modulation, or the action's own wrapped around it.
ClColorModulationDecorator* modulationOf(InHudElement* subtree, ClColorModulationDecorator* own)
{
    // Searching first keeps the action's own decorator from being wrapped around a chain that
    // already has a modulation.
    if (ClColorModulationDecorator* found = ClColorModulationDecorator::findInstance(subtree))
    {
        return found;
    }
    if (own)
    {
        QzHudManagement::wrap(subtree, own);
    }
    return own;
}

// Falls back to the element itself when it has no top layer; null stays null.
InHudElement* topOf(InHudElement* subtree)
{
    return subtree && subtree->getTopLayer() ? subtree->getTopLayer() : subtree;
}

float channel(uint8_t value)
{
    // Maps a byte to 0..1: 255 gives 1.0 and 128 about 0.502.
    return float(value) / 255.0f;
}
} // namespace

ClFocusColorAction::ClFocusColorAction() : mpColorMod(ownModulation())
{
}

void ClFocusColorAction::setAlpha(float alpha)
{
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
}

int ClFocusColorAction::trigger(int mask)
{
    mpSubtree = topOf(mpSubtree);
    // Loss is handled before gain, so a mask with both bits ends with the subtree restored. Each
    // bit is cleared even when there is no subtree or modulation to change.
    if (mask & MASK_LOSTFOCUS)
    {
        if (ClColorModulationDecorator* modulation = mpSubtree ? modulationOf(mpSubtree, mpColorMod) : nullptr)
        {
            modulation->setAlphaModulation(mAlpha, mChangeTime);
            modulation->setColorModulation(mColor, mChangeTime);
        }
        mask &= ~MASK_LOSTFOCUS;
    }
    if (mask & MASK_GOTFOCUS)
    {
        // Gaining focus only looks for a modulation and never wraps one: a chain without any has
        // not been dimmed, so there is nothing to restore.
        if (ClColorModulationDecorator* modulation =
                mpSubtree ? ClColorModulationDecorator::findInstance(mpSubtree) : nullptr)
        {
            modulation->setAlphaModulation(1.0f, mChangeTime);
            modulation->setColorModulation(ClVector3d(1.0f, 1.0f, 1.0f), mChangeTime);
        }
        mask &= ~MASK_GOTFOCUS;
    }
    return mask;
}

void ClFocusColorLerpAction::setSubtree(InHudElement* subtree)
{
    mpSubtree = subtree;
    ClHudElementFactory* factory = ClHudElementFactory::instance();
    // A null subtree or a missing factory leaves no decorator, and trigger then starts no fade.
    mpLerpDecorator = factory && subtree ? factory->createColorLerpDecorator(subtree) : nullptr;
}

void ClFocusColorLerpAction::lerp(const ClColor& from, const ClColor& to)
{
    // The caller must have checked mpLerpDecorator. The timer is reset last, once colours and
    // duration are in place.
    mpLerpDecorator->setStartColor(from);
    mpLerpDecorator->setEndColor(to);
    mpLerpDecorator->setChangeTime(mChangeTime);
    mpLerpDecorator->resetTimer();
}

int ClFocusColorLerpAction::trigger(int mask)
{
    mpSubtree = topOf(mpSubtree);
    const bool ready = mpSubtree && mpLerpDecorator;
    // mHasFocus lets only a real change start a fade. The highlight and unhighlight bits stay in
    // the mask for later actions; only the focus bits are cleared, and only when the state test
    // passes.
    if ((mask & (MASK_UNHIGHLIGHT | MASK_LOSTFOCUS)) && mHasFocus)
    {
        if (ready)
        {
            lerp(mGotFocusColor, mLostFocusColor);
            mHasFocus = false;
        }
        mask &= ~MASK_LOSTFOCUS;
    }
    if ((mask & (MASK_HIGHLIGHT | MASK_GOTFOCUS)) && !mHasFocus)
    {
        mask &= ~MASK_GOTFOCUS;
        if (ready)
        {
            lerp(mLostFocusColor, mGotFocusColor);
            mHasFocus = true;
        }
    }
    return mask;
}

ClHighlightColorAction::ClHighlightColorAction() : mpColorMod(ownModulation())
{
}

void ClHighlightColorAction::fadeTo(ClColorModulationDecorator* modulation, const ClColor& colour) const
{
    // The modulation must not be null. Alpha and colour fade apart but over the same time.
    modulation->setAlphaModulation(channel(colour.maRgba[3]), mChangeTime);
    modulation->setColorModulation(
        ClVector3d(channel(colour.maRgba[0]), channel(colour.maRgba[1]), channel(colour.maRgba[2])), mChangeTime);
}

void ClHighlightColorAction::setStateUnhighlighted()
{
    // Back to zero, so that the next highlight counts as the first and fades again.
    mNumHighlights = 0;
    if (ClColorModulationDecorator* modulation = mpSubtree ? modulationOf(mpSubtree, mpColorMod) : nullptr)
    {
        fadeTo(modulation, mUnhighlightColor);
    }
}

int ClHighlightColorAction::trigger(int mask)
{
    mpSubtree = topOf(mpSubtree);
    // Unhighlight runs first and its bit is kept; with both bits set, the count goes to 0, then 1,
    // and the subtree ends highlighted.
    if (mask & MASK_UNHIGHLIGHT)
    {
        setStateUnhighlighted();
    }
    if (mask & MASK_HIGHLIGHT)
    {
        // Only the step from 0 to 1 fades; a second highlight makes the count 2 and changes
        // nothing. The modulation must be in the chain by now, as setStateUnhighlighted wraps one
        // when needed.
        if (++mNumHighlights == 1)
        {
            if (ClColorModulationDecorator* modulation =
                    mpSubtree ? ClColorModulationDecorator::findInstance(mpSubtree) : nullptr)
            {
                fadeTo(modulation, mHighlightColor);
            }
        }
        mask &= ~MASK_HIGHLIGHT;
    }
    return mask;
}
