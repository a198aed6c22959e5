#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "Tarvo/GameProfile/QzCheats.h"

// The line that tells which cheat just changed.
class ClCheatWidget : public ClEmptyWidget
{
public:
    static ClCheatWidget* findInstance(InHudElement* element) { return QzFindElement<ClCheatWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"cheatwidget"};

    void update(QzCheats::eValue value, bool enabled)
    {
        mLastValue = value;
        mbLastEnabled = enabled;
        ++mUpdateCount;
    }

    QzCheats::eValue mLastValue = QzCheats::eValue(0);
    bool mbLastEnabled = false;
    unsigned int mUpdateCount = 0;
};
