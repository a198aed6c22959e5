#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"

#include <strings.h>

#include "QzMath/QzString.h"

ClLoadGameWidget::ClSlotInfo* ClLoadGameWidget::nextSlot()
{
    if (mNumSlotsFilled < 0 || mNumSlotsFilled >= scSlotCount)
    {
        return nullptr;
    }
    mbFinalized = false;
    ClSlotInfo* slot = &mSlotInfo[mNumSlotsFilled++];
    *slot = {};
    return slot;
}

void ClLoadGameWidget::addSlot(const QzStorage::ClFilename& name, int character, float missionSec, int chapter,
                               unsigned int questsPercentage)
{
    if (ClSlotInfo* slot = nextSlot())
    {
        *slot = {name, character, missionSec, chapter, questsPercentage, true, false};
    }
}

void ClLoadGameWidget::addInvalidSlot(const QzStorage::ClFilename& name)
{
    if (ClSlotInfo* slot = nextSlot())
    {
        slot->mFilename = name;
    }
}

void ClLoadGameWidget::addEmptySlot(const QzStorage::ClFilename& name)
{
    if (ClSlotInfo* slot = nextSlot())
    {
        slot->mFilename = name;
        slot->mbEmpty = true;
    }
}

void ClLoadGameWidget::finalizeSlots(bool newGame)
{
    if (newGame)
    {
        for (int number = 0; number < 100 && mNumSlotsFilled >= 0 && mNumSlotsFilled < scSlotCount; ++number)
        {
            char name[16];
            QzSnprintf(name, sizeof(name), "thorn%02d.sav", number);
            bool taken = false;
            for (int i = 0; i < mNumSlotsFilled && !taken; ++i)
            {
                taken = strcasecmp(mSlotInfo[i].mFilename, name) == 0;
            }
            if (!taken)
            {
                addEmptySlot(name);
            }
        }
    }
    mbFinalized = true;
}
