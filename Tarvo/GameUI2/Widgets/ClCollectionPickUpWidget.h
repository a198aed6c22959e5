#pragma once
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClItemRecord;
class ClPropWidget;
struct ClProp;

// A collected item as a small model that flies off towards the collectible
// counter; the first of a kind is first held up beside the hint pop-up until
// the hint closes. Up to five fly at once.
class ClCollectionPickUpWidget : public ClWidget
{
public:
    static constexpr int scMaxObjects = 5;

    struct ClPropObject
    {
        ClMatrix mMat;
        ClVector3d mScale{1.0f, 1.0f, 1.0f};
        ClVector3d mOffset{0.0f, 0.0f, 0.0f};
        ClVector3d mUp{0.0f, 0.0f, 1.0f};
        ClVector3d mOrientation{0.0f, 0.0f, 0.0f};
        ClProp* mpProp = nullptr;
        float mCurTime = 0.0f;
        bool mFirstTime = false;
        int mItemCount = 0;
        const ClItemRecord* mpItemRecord = nullptr;
    };

    ClCollectionPickUpWidget();

    static ClCollectionPickUpWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClCollectionPickUpWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"collectionpickup"};

    void draw() const override;
    void tick(float machineDt, float gameDt) override;
    void setUpCamera();

    // A slot for the model of the named collection; false when all five fly
    // or the collection has no "drawdata" prop.
    bool addObjectByAssetName(const ClHashedString& asset, int count, const ClItemRecord* item, bool hint);

    const ClPropObject& getObject(int index) const { return maObjects[index]; }
    const ClCamera& getCamera() const { return mCamera; }

private:
    float mFlightTime = 1.5f;
    ClPropObject maObjects[scMaxObjects];
    ClCamera mCamera;
    ClPropWidget* mpPropWidget = nullptr;
};
