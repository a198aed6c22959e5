#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzMath/ClColor.h"

// What a colour-lerp decorator colours (an image widget through its adapter).
class InColorableAdapter
{
public:
    virtual ~InColorableAdapter() = default;
    virtual void setColor(const ClColor& colour) = 0;
};

// Changes a colourable's colour from a start to an end colour over machine time.
class ClColorLerpDecorator : public ClDecorator
{
public:
    explicit ClColorLerpDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }
    void tick(float machineDt, float gameDt) override;

    void setColorable(InColorableAdapter* colourable) { mpColorable = colourable; }
    void setChangeTime(float time) { mChangeTime = time; }
    void setStartColor(const ClColor& colour) { mStartColor = colour; }
    void setEndColor(const ClColor& colour) { mEndColor = colour; }
    void resetTimer() { mTimer = 0.0f; }

    static ClColorLerpDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClColorLerpDecorator>(element);
    }
    static const ClHashedString scType;

private:
    ClColor mStartColor{{0, 0, 0, 255}};
    ClColor mEndColor{{255, 255, 255, 255}};
    InColorableAdapter* mpColorable = nullptr;
    float mTimer = 0.0f;
    float mChangeTime = 0.0f;
};
