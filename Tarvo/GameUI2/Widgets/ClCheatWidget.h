#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "Tarvo/GameProfile/QzCheats.h"

// The line that tells which cheat just changed.
class ClCheatWidget : public ClWidget
{
public:
    static ClCheatWidget* findInstance(ClWidget* element) { return dynamic_cast<ClCheatWidget*>(element); }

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
