#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClVector3d.h"

class ClColorLerpDecorator;
class ClColorModulationDecorator;
class InHudElement;

// Dims a subtree when it loses the focus and restores it when it gets it
// back, through the outermost colour modulation of its chain (its own one,
// wrapped around the subtree at the first loss, when the chain has none).
class ClFocusColorAction : public ClHudAction
{
public:
    // Its decorator comes from the game's element factory.
    ClFocusColorAction();
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setSubtree(InHudElement* subtree) { mpSubtree = subtree; }
    // Clamped into 0..1.
    void setAlpha(float alpha);
    void setColor(const ClVector3d& colour) { mColor = colour; }
    void setChangeTime(float seconds) { mChangeTime = seconds; }

    static ClFocusColorAction* findInstance(ClHudAction* action)
    {
        return action ? static_cast<ClFocusColorAction*>(action->getAction(scType)) : nullptr;
    }
    static const ClHashedString scType;

private:
    InHudElement* mpSubtree = nullptr;
    ClVector3d mColor{1.0f, 1.0f, 1.0f};
    float mAlpha = 1.0f;
    float mChangeTime = 0.0f;
    ClColorModulationDecorator* mpColorMod = nullptr;
};

// Fades a subtree between a lit and a dim colour as it gets and loses the
// focus or the pointer; lit twice, it stays as it is.
class ClFocusColorLerpAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    // Wraps a colour-lerp decorator (from the game's element factory) around it.
    void setSubtree(InHudElement* subtree);
    void setChangeTime(float seconds) { mChangeTime = seconds; }
    void setGotFocusColor(const ClColor& colour) { mGotFocusColor = colour; }
    void setLostFocusColor(const ClColor& colour) { mLostFocusColor = colour; }

    static const ClHashedString scType;

private:
    void lerp(const ClColor& from, const ClColor& to);

    ClColor mGotFocusColor{{255, 255, 255, 255}};
    ClColor mLostFocusColor{{0, 0, 0, 100}};
    InHudElement* mpSubtree = nullptr;
    ClColorLerpDecorator* mpLerpDecorator = nullptr;
    float mChangeTime = 0.0f;
    bool mHasFocus = false;
};

// Tints a subtree while the pointer is over it, once however many highlights
// arrive until it leaves.
class ClHighlightColorAction : public ClHudAction
{
public:
    ClHighlightColorAction();
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setSubtree(InHudElement* subtree) { mpSubtree = subtree; }
    void setHighlightColor(ClColor colour) { mHighlightColor = colour; }
    void setUnhighlightColor(ClColor colour) { mUnhighlightColor = colour; }
    void setChangeTime(float seconds) { mChangeTime = seconds; }
    // As an unhighlight, without a mask.
    void setStateUnhighlighted();

    static const ClHashedString scType;

private:
    void fadeTo(ClColorModulationDecorator* modulation, const ClColor& colour) const;

    InHudElement* mpSubtree = nullptr;
    ClColor mHighlightColor{{128, 128, 128, 192}};
    ClColor mUnhighlightColor{{255, 255, 255, 255}};
    float mChangeTime = 0.0f;
    ClColorModulationDecorator* mpColorMod = nullptr;
    int mNumHighlights = 0;
};
