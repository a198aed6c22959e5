#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"

// Slides the points of the widget's parent anchor from start to end positions
// over machine time.
class ClTranslateDecorator : public ClDecorator
{
public:
    enum ANIM_MODE
    {
        ANIM_BASE = 0,
        ANIM_LERP = 1,
        ANIM_EASEIN = 2,
        ANIM_EASEOUT = 3,
        ANIM_EASEOUT_EASEIN = 4,
    };

    explicit ClTranslateDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }
    void tick(float machineDt, float gameDt) override;

    void setParentStartPos(float x, float y);
    void setParentEndPos(float x, float y);
    void setChildStartPos(float x, float y);
    void setChildEndPos(float x, float y);
    void setTotalTime(float time) { mTotalTime = time; }
    void setAnimMode(ANIM_MODE mode) { mAnimMode = mode; }
    void resetCurTime() { mCurTime = 0.0f; }
    // From where the points are now to a new child point; the parent end stays.
    void setNewChildTarget(float x, float y);

    static ClTranslateDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClTranslateDecorator>(element);
    }
    static const ClHashedString scType;

private:
    float mCurParentX = 0.0f, mStartParentX = 0.0f, mEndParentX = 0.0f;
    float mCurParentY = 0.0f, mStartParentY = 0.0f, mEndParentY = 0.0f;
    float mCurChildX = 0.0f, mStartChildX = 0.0f, mEndChildX = 0.0f;
    float mCurChildY = 0.0f, mStartChildY = 0.0f, mEndChildY = 0.0f;
    float mCurTime = 0.0f;
    float mTotalTime = 3.0f;
    ANIM_MODE mAnimMode = ANIM_LERP;
};
