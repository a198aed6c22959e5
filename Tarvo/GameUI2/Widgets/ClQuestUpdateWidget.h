#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The notice of a quest that changed. Its look and behaviour join with its own work.
class ClQuestUpdateWidget : public ClEmptyWidget
{
public:
    static ClQuestUpdateWidget* findInstance(InHudElement* element) { return QzFindElement<ClQuestUpdateWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"questupdate"};

    // Queues a pickup notice of `count` items.
    void onItemPickup(const class ClItemRecord* item, int count)
    {
        mpLastItem = item;
        mPickups += count;
    }
    // Queues the checkpoint notice.
    void onCheckpoint() { ++mCheckpoints; }

    const class ClItemRecord* mpLastItem = nullptr;
    int mPickups = 0;
    int mCheckpoints = 0;
};
