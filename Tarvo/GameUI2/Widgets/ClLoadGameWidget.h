#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzMachine/MachineStorage/QzStorage.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

class ClImageWidget;
class ClTextWidget;

// The save-slot screen of the storage flow: up to four slots, for loading a
// save or for choosing where a new game is saved. Each row shows the saved
// character's portrait and name, the chapter, the quest completion and the
// play time, or one line for an empty or damaged slot. One exists at a time.
class ClLoadGameWidget : public ClEmptyWidget
{
public:
    static constexpr int scSlotCount = 4;
    // Play times above this many seconds (9999 hours) show as this.
    static constexpr float scMaxPlaySec = 9999.0f * 3600.0f;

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

    // The data source shows this widget's slots from now on.
    ClLoadGameWidget();
    // The data source forgets a widget that is gone.
    ~ClLoadGameWidget();

    // The dialog, its title and its six rows, with the active menu theme;
    // false (with a line) without memory.
    bool build();
    void activate() override;

    static ClLoadGameWidget* findInstance(InHudElement* element) { return QzFindElement<ClLoadGameWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"loadgame"};

    void setTitle(SYMBOL id);
    void setNewSlotStringId(SYMBOL id);

    // Each adds a slot while fewer than four are filled; names are kept lower-case.
    void addSlot(const QzStorage::ClFilename& name, int character, float missionSec, int chapter,
                 unsigned int questsPercentage);
    void addInvalidSlot(const QzStorage::ClFilename& name);
    void addEmptySlot(const QzStorage::ClFilename& name);
    // Ends a listing. For a new game the list is filled up to four with empty
    // slots, sorted, and each empty one named "thornNN.sav" with the lowest
    // number no slot uses.
    void finalizeSlots(bool newGame);
    // By file name, ignoring case; an empty name first.
    void sortSlots();
    // Valid: character 1 to 4 and chapter 1 to 8.
    void validateSlotInfo(unsigned int index);
    void indexChangedListener(const int& index);

    // "hh:mm" of a play time: a value that is not finite shows 00:00, one
    // beyond the cap shows the cap.
    static void formatPlayTime(float seconds, char* out, unsigned int size);

    ClScrollListWidget* mpList = nullptr;
    ClScrollListWidget::ClPositionNode* mpNodes = nullptr; // six, from the element factory
    ClTextWidget* mpTitle = nullptr;
    ClSlotInfo mSlotInfo[scSlotCount] = {};
    int mNumSlotsFilled = 0;
    bool mbFinalized = false;
    ClMethodListener<int, ClLoadGameWidget> mListener;
    int mPrevSelectedIndex = -1;

private:
    ClSlotInfo* nextSlot();
};

// Shows the load-game widget's slots in its scroll list.
class ClSaveListDataSource final : public ClScrollListWidget::InDataSource
{
public:
    static ClSaveListDataSource& instance();

    unsigned int getTotal() const override;
    void fillItem(InHudElement* item, unsigned int index) const override;

    SYMBOL mNewSlotStringId = SYMBOL_NULL;
    ClLoadGameWidget* mpLoadGameWidget = nullptr;
};
