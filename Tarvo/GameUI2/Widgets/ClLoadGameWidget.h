#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMachine/MachineStorage/QzStorage.h"

// The list of save slots the load and new-game screens show.
class ClLoadGameWidget : public ClEmptyWidget
{
public:
    static constexpr int scSlotCount = 4;

    struct ClSlotInfo
    {
        QzStorage::ClFilename mFilename;
        int mCharacter;
        float mMissionSec;
        int mChapter;
        unsigned int mQuestsPercentage;
        bool mbValid;
        bool mbEmpty;
    };

    static ClLoadGameWidget* findInstance(InHudElement* element) { return QzFindElement<ClLoadGameWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"loadgame"};

    // Each adds a slot while fewer than four are filled.
    void addSlot(const QzStorage::ClFilename& name, int character, float missionSec, int chapter,
                 unsigned int questsPercentage);
    void addInvalidSlot(const QzStorage::ClFilename& name);
    void addEmptySlot(const QzStorage::ClFilename& name);
    // For a new game the list is filled up to four with empty slots, named by
    // the save pattern with numbers no slot uses yet.
    void finalizeSlots(bool newGame);

    ClSlotInfo mSlotInfo[scSlotCount] = {};
    int mNumSlotsFilled = 0;
    bool mbFinalized = false;

private:
    ClSlotInfo* nextSlot();
};
