#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzMath/ClColor.h"

class ClTextureAsset;

// An animated spray of up to 32 leaves behind the element it wraps: in a ring
// around its centre or flying in from its left or right edge. Every activation
// lays the leaves out anew (with the seeded random numbers, so a run repeats)
// and restarts the spray, which unfolds in half a second of machine time.
class ClLeafDecorator : public ClDecorator
{
public:
    static constexpr int scMaxLeaves = 32;

    enum eType
    {
        TYPE_NONE = 0,
        TYPE_RADIAL = 1,
        TYPE_FROM_LEFT = 2,
        TYPE_FROM_RIGHT = 3
    };
    struct Leaf
    {
        ClColor mColor;
        float mAnimRate;
        float mSize;
        float mRot;
        float s0, t0, s3, t3;
        // mRad and mAngle for a radial spray, mX and mY for a horizontal one.
        float mA;
        float mB;
    };

    explicit ClLeafDecorator(InHudElement* wrapped = nullptr);

    void activate() override;
    // The leaves first, then the element: they lie behind it.
    void draw() const override;
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    // A negative count takes the type's default (20 horizontal, 10 radial, none
    // without a type); at most 32.
    void setType(eType type, int count);
    void rebuild();
    eType getType() const { return mType; }
    int getLeafCount() const { return mLeafCount; }
    const Leaf& getLeaf(int index) const { return maLeaves[index]; }
    // How far this leaf has unfolded at the current point.
    float getLeafProgress(int index) const;

    static ClLeafDecorator* findInstance(InHudElement* element) { return QzFindElement<ClLeafDecorator>(element); }
    static inline const ClHashedString scType{"Leaf"};

    // 0 .. 1; owners may drive it themselves.
    float mAnimPoint = 1.0f;

private:
    void setupLeaf(Leaf& leaf) const;
    void buildRadial();
    void buildHorizontal();
    void drawLeaves() const;

    Leaf maLeaves[scMaxLeaves];
    int mLeafCount = 0;
    ClTextureAsset* mpLeafTexture = nullptr;
    eType mType = TYPE_RADIAL;
};
