#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzMath/ClColor.h"

class ClTextureAsset;

// A spray of leaves behind the element it wraps, unfolding in a ring about
// its centre or flying in from one edge: the in-level boxes' organic frame.
class ClLeafDecorator : public ClDecorator
{
public:
    enum eType
    {
        TYPE_NONE = 0,
        TYPE_RADIAL = 1,
        TYPE_FROM_LEFT = 2,
        TYPE_FROM_RIGHT = 3,
    };
    static constexpr int scMaxLeaves = 32;

    struct Leaf
    {
        ClColor mColor{{255, 255, 255, 255}};
        float mAnimRate = 0.0f;
        float mSize = 0.0f;
        float mRot = 0.0f;
        float s0 = 0.0f;
        float t0 = 0.0f;
        float s3 = 1.0f;
        float t3 = 1.0f;
        // mRad and mAngle for a ring, mX and mY from an edge.
        float mA = 0.0f;
        float mB = 0.0f;
    };

    explicit ClLeafDecorator(InHudElement* wrapped = nullptr);
    void activate() override;
    void draw() const override;
    // The spray unfolds in half a second of machine time.
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    // A negative count is the type's default (10 in a ring, 20 from an edge);
    // at most 32.
    void setType(eType type, int count);
    // A fresh random layout.
    void rebuild();
    int getLeafCount() const { return mLeafCount; }
    const Leaf& getLeaf(int i) const { return maLeaves[i]; }

    static ClLeafDecorator* findInstance(InHudElement* element) { return QzFindElement<ClLeafDecorator>(element); }
    static inline const ClHashedString scType{"Leaf"};

    float mAnimPoint = 1.0f;

private:
    void setupLeaf(Leaf& leaf);
    void buildRadial();
    void buildHorizontal();
    void drawLeaves() const;

    Leaf maLeaves[scMaxLeaves];
    int mLeafCount = 0;
    ClTextureAsset* mpLeafTexture = nullptr;
    eType mType = TYPE_RADIAL;
};
