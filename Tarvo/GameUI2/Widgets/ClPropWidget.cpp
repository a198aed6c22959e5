/*
 * Finds a prop by collection name, binds it to an instance and draws that instance with the
 * owner's camera and matrix. Drawing starts once both a prop and a camera have been set, in either
 * order.
 */
#include "Tarvo/GameUI2/Widgets/ClPropWidget.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Prop/ClProp.h"

ClPropWidget::ClPropWidget()
{
    // Gives the prop a valid placement if it is drawn before the owner's first setMatrix.
    mInstanceMatrix.loadIdentity();
}

ClProp* ClPropWidget::findProp(const ClHashedString& name)
{
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(name.getSymbol());
    const ClPropAsset* asset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
    return asset ? static_cast<ClProp*>(asset->getData()) : nullptr;
}

void ClPropWidget::setProp(ClProp* prop)
{
    if (!prop)
    {
        return;
    }
    mPropInstance.initialize(prop);
    mPropInitialized = true;
}

void ClPropWidget::setPropAssetByName(const ClHashedString& name)
{
    // A failed lookup passes null on, which setProp ignores.
    setProp(findProp(name));
}

void ClPropWidget::draw() const
{
    // No camera yet means an owner still building: nothing to draw through.
    if (!mPropInitialized || !mpCamera)
    {
        return;
    }
    mPropInstance.drawDirect(*mpCamera, mInstanceMatrix, 0, 0, ClVector3d(1.0f, 1.0f, 1.0f), nullptr);
}
