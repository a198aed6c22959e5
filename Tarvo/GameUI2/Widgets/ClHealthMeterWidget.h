#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClColor.h"

class ClParentAnchor;
class ClPlayer;
class ClRotatedImageWidget;
class ClTextureAsset;

// A player's health as leaves on a vine: 25 points a leaf, the vine longer
// as the maximum grows, a spent leaf reddening, a used-up one falling off,
// everything swinging on damped springs. Everything follows from the health
// seen each tick.
class ClHealthMeterWidget : public ClEmptyWidget
{
public:
    enum eOrientation
    {
        O_LEFT = 0,
        O_RIGHT = 1,
    };
    static constexpr int scLeafCount = 8;
    static constexpr int scFallingLeafCount = 4;

    struct Leaf
    {
        ClRotatedImageWidget* mpImage = nullptr;
        float mBaseRot = 0.0f;
        float mSize = 0.0f;
        float mBranchLength = 0.0f;
        float mRot = 0.0f;
        float mDrDt = 0.0f;
        float mGrowth = 0.0f;
        float mX = 0.0f;
        float mY = 0.0f;
    };
    struct FallingLeaf
    {
        ClRotatedImageWidget* mpImage = nullptr;
        float mRot = 0.0f;
        float mDrDt = 0.0f;
        float mAxisRot = 0.0f;
    };

    ClHealthMeterWidget();
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }
    static ClHealthMeterWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClHealthMeterWidget>(element);
    }
    static inline const ClHashedString scType{"healthmeter"};

    void setPlayer(const ClPlayer* player) { mpPlayer = player; }
    void setOrientation(eOrientation orientation);
    // Where the vine's root stands on the screen.
    virtual void setAnchorPosition(float childX, float childY, float parentX, float parentY);
    void setupLeaf(int index, float x, float branchLength, float y, float rest, float size, int variant);
    static void getLeafTint(ClColor& colour, float fraction);

    // The leaves the maximum health asks for, 1 to 8: a maximum of 0 or less
    // still shows the first leaf's vine.
    static int leavesFor(int maxHealth);

    Leaf maLeaves[scLeafCount];
    FallingLeaf maFallingLeaves[scFallingLeafCount];
    unsigned int mNextFallingLeafSlot = 0;
    eOrientation mOrientation = O_LEFT;
    ClTextureAsset* mpBranchTexture = nullptr;
    ClRotatedImageWidget* mpBranch = nullptr;
    ClParentAnchor* mpBranchAnchor = nullptr;
    ClRotatedImageWidget* mpTree = nullptr;
    ClParentAnchor* mpTreeAnchor = nullptr;
    float mHealthPerLeaf = 25.0f;
    float mHealthLastTick = -1.0f;
    float mMaxHealthLastTick = -1.0f;
    float mBranchLength = 1.0f;
    float mTgtBranchLength = 1.0f;
    float mBranchRot = 0.0f;
    float mBranchDrDt = 0.0f;
    const ClPlayer* mpPlayer = nullptr;

    static const ClColor sGreenColor;
    static const ClColor sRedColor;

private:
    void followBranch();
};
