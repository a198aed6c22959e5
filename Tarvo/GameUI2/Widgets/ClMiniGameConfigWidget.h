#pragma once
#include "QzEngine/EngineGUI/Actions/ClValueActions.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

class ClHudAction;
class ClListWidget;
class ClLoadLevelAction;
class ClTextSelectorWidget;
class ClTextWidget;

// The arena set-up panel: each selector writes its "/Level/MGArenas/*" key
// as it changes, and the start row loads the arena the arena selector shows.
// Every activation writes the defaults again.
class ClMiniGameConfigWidget : public ClEmptyWidget
{
public:
    ClMiniGameConfigWidget();
    void activate() override { refreshPersistentStore(); }
    void tick(float machineDt, float gameDt) override;
    static ClMiniGameConfigWidget* findInstance(InHudElement* element) { return QzFindElement<ClMiniGameConfigWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"minigameconfig"};

    // Player 1 only and cooperative off, both characters and the session type 1.
    static void refreshPersistentStore();

    ClLoadLevelAction* mpLoadLevelAction = nullptr;
    ClTextSelectorWidget* mpArenaSelector = nullptr;
    ClListWidget* mpList = nullptr;

private:
    ClTextWidget* initLabel(int id, ClHudAction* action);
    void initAllLabels();
    ClTextSelectorWidget* initTextSelector(int count, int firstId, const char* key,
                                           ClCycleValueWriteStoreAction::eValueType type, bool baseOne, bool isArena);
    InHudElement* createList();
};
