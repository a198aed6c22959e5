#pragma once
#include "QzEngine/EngineGUI/ClHudElementFactory.h"

class ClLevelRecord;
class ClStorageActivityMessageWidget;
class ClStringInputWidget;
class InMemoryAllocator;

// The game's element factory: every element comes from the current memory
// frame, so elements go with the frame they were made in. It also builds a
// level's HUD from the level's widget strings ("Type:name,Type:name").
class ClGameHudElementFactory : public ClHudElementFactory
{
public:
    static constexpr unsigned int scWidgetTypeCount = 40;
    // Type and name buffers; a type or name of this many characters is refused.
    static constexpr unsigned int scNameCapacity = 64;

    static ClGameHudElementFactory& instance();

    void* malloc(unsigned int size) override;

    // The first part of each of the record's strings; null does nothing.
    void generateWidgets(const ClLevelRecord* record);
    // Every part of a comma-separated list; null does nothing.
    void generateWidgets(const char* list);

    // What HUD manager 1 keeps for the whole run (the storage and controller
    // dialogs) is built between these: every allocation then comes from a
    // block kept for the heap's life, so no frame rollback takes it. False
    // (nothing pushed) without the block.
    static bool pushRunMemory();
    static void popRunMemory();

    // The type table's names, in row order (for tests and the fuzz target).
    static const char* getWidgetTypeName(unsigned int row);

    InHudElement* createMainMenuWidget();
    InHudElement* createLevelSelectionWidget();
    InHudElement* createChapterSelectionWidget();
    InHudElement* createReticleWidget();
    InHudElement* createHealthMeterWidget();
    InHudElement* createScurryMeterWidget();
    InHudElement* createBookWidget();
    InHudElement* createMessageBoxWidget();
    InHudElement* createQuestUpdateWidget();
    InHudElement* createSpriteCaptureWidget();
    InHudElement* createPickUp3dWidget();
    InHudElement* createScoreWidget();
    InHudElement* createTruelensWidget();
    InHudElement* createSpritePowerWidget();
    InHudElement* createCollectionPickupWidget();
    InHudElement* createCollectibleCounterWidget();
    InHudElement* createMiniGameConfigWidget();
    InHudElement* createDialogWidget();
    InHudElement* createFamilyHealthWidget();
    InHudElement* createOvenBombTimerWidget();
    InHudElement* createQuestListWidget();
    InHudElement* createJackSwingWidget();
    InHudElement* createJackSwingActivationWidget();
    InHudElement* createCheatWidget();
    InHudElement* createGestureFeedbackWidget();
    InHudElement* createRespawnWidget();
    InHudElement* createHintWidget();
    InHudElement* createAlertMessageWidget();
    InHudElement* createControlIndicatorWidget();
    InHudElement* createGoblinCountWidget();
    InHudElement* createAttractMovieWidget();
    InHudElement* createDumbwaiterWidget();
    InHudElement* createShakeoffWidget();
    InHudElement* createBookCardWidget();
    // Shows the "cursor_wii_pc" texture of HUD manager 0's retriever, unscaled.
    InHudElement* createCursorWidget();
    InHudElement* createPlayerIdWidget();
    InHudElement* createArenaSummaryWidget();
    InHudElement* createArenaPlayerWidget();
    // A prop or a particle effect drawn through the owner's camera.
    InHudElement* createPropWidget(class ClCamera* camera);
    InHudElement* createParticleWidget(class ClCamera* camera);
    InHudElement* createStopWatchWidget();
    // The save-slot list the load and new-game screens fill.
    InHudElement* createLoadGameWidget();
    InHudElement* createInventoryPageLeftWidget();
    InHudElement* createInventoryPageRightWidget();
    InHudElement* createInventoryDescriptionWidget();
    InHudElement* createLorebookLeftPageWidget();
    InHudElement* createLorebookRightPageWidget();
    InHudElement* createQuestPageLeftWidget();
    InHudElement* createQuestPageRightWidget();
    // The engine's letterbox and fade widgets, as their top layers.
    InHudElement* createLetterBoxElement();
    InHudElement* createFadeElement();

    // Around the element's outermost layer; the new decorator's top layer.
    InHudElement* createTimedStateDecorator(InHudElement* element);
    InHudElement* createLeafDecorator(InHudElement* element);
    InHudElement* createBookScrollButtonDecorator(InHudElement* element);

    // Pause-book pages: the page centred on the book's or the notebook's
    // paper; null when the page or its paper could not be made.
    InHudElement* assembleBookPage(InHudElement* page);
    InHudElement* assembleNotebookPage(InHudElement* page);
    // The lorebook's pages on the book's paper, the character section's on the
    // notebook's; null as for the paper pages.
    InHudElement* createLorebookLeftSectionWidget();
    InHudElement* createLorebookRightSectionWidget();
    InHudElement* createCharacterLeftSectionWidget();
    InHudElement* createCharacterRightSectionWidget();
    // The quest pages on the notebook's paper.
    InHudElement* createQuestLeftSectionWidget();
    InHudElement* createQuestRightSectionWidget();
    // The pause options menu on the notebook's paper; the book theme stays active.
    InHudElement* createOptionsLeftPageWidget();
    // The statistics page: totals registered for the options section to fill
    // ("QuestCompleteText", "TotalTeeth", "TotalSalamanders",
    // "TotalCockroaches", "TotalDecorations"); only the paper and its frame
    // in a multiplayer level.
    InHudElement* createOptionsRightPageWidget();
    // The leaf that turns: a part of the "Notebook" (else "Book") texture.
    InHudElement* createLeafPageWidget();

    ClStringInputWidget* createStringInputWidget();
    ClStorageActivityMessageWidget* createStorageActivityMessageWidget();

private:
    ClGameHudElementFactory();

    template <typename T> InHudElement* createGameWidget();
    InHudElement* createDumbwaiter(bool shakeOff);

    InMemoryAllocator* mpAllocator;
};

// The element of a type name of the table (its top layer); null for a name in
// no row or when the creation failed.
InHudElement* QzGenerateWidget(const char* type);
// Splits the first part of `text` into `type` and `name` (both `capacity`
// bytes) and answers where the next part begins, null when none does. A part
// that yields nothing leaves both empty.
const char* QzGenerateNameStrings(const char* text, char* type, char* name, unsigned int capacity);
