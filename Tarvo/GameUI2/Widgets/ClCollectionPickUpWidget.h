#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The notice of a collectible picked up. Its look and behaviour join with its own work.
class ClCollectionPickUpWidget : public ClEmptyWidget
{
public:
    static ClCollectionPickUpWidget* findInstance(InHudElement* element) { return QzFindElement<ClCollectionPickUpWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"collectionpickup"};

    // A collectible picked up: the prop it shows, the count the player has now.
    void addObjectByAssetName(const ClHashedString& asset, int count, const class ClItemRecord* item, bool first)
    {
        mLastAsset = asset;
        mLastCount = count;
        mpLastItem = item;
        mbLastFirst = first;
    }

    ClHashedString mLastAsset;
    int mLastCount = 0;
    const class ClItemRecord* mpLastItem = nullptr;
    bool mbLastFirst = false;
};
