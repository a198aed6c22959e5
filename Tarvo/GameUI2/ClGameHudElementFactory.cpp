/*
 * Makes the game's HUD elements and turns the type names used in level data into live, named
 * widgets. A table pairs each type name with a maker; generateWidgets splits its text into type
 * and name, QzGenerateWidget finds the row and runs the maker, and the result is registered with
 * the HUD under the name. Most makers return the outermost wrapper of the new widget, so that its
 * decorators come along. Other parts assemble book and notebook pages from a theme's paper and a
 * page widget, and manage a block of memory that outlives single pushes. Failures are mostly
 * passed on as null.
 */
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

#include <cstring>
#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClOptionsMenuFactory.h"
#include "Tarvo/GameUI2/ClShellMenuFactory.h"
#include "Tarvo/GameUI2/Decorators/ClBookScrollButtonDecorator.h"
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "Tarvo/GameUI2/ClDialogWidget.h"
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"
#include "Tarvo/GameUI2/Themes/ClNotebookTheme.h"
#include "Tarvo/GameUI2/Widgets/ClAlertMessageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClArenaPlayerWidget.h"
#include "Tarvo/GameUI2/Widgets/ClArenaSummaryWidget.h"
#include "Tarvo/GameUI2/Widgets/ClAttractMovieWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"
#include "Tarvo/GameUI2/Widgets/ClBookCardWidget.h"
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"
#include "Tarvo/GameUI2/Widgets/ClChapterSelectionWidget.h"
#include "Tarvo/GameUI2/Widgets/ClCheatWidget.h"
#include "Tarvo/GameUI2/Widgets/ClCollectibleCounterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClCollectionPickUpWidget.h"
#include "Tarvo/GameUI2/Widgets/ClControlIndicatorWidget.h"
#include "Tarvo/GameUI2/Widgets/ClDumbwaiterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClFamilyHealthWidget.h"
#include "Tarvo/GameUI2/Widgets/ClGestureFeedbackWidget.h"
#include "Tarvo/GameUI2/Widgets/ClGoblinCountWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHealthMeterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryDescriptionWidget.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageLeftWidget.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryPageRightWidget.h"
#include "Tarvo/GameUI2/Widgets/ClJackSwingActivationWidget.h"
#include "Tarvo/GameUI2/Widgets/ClJackSwingWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLevelSelectionWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookLeftPageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLorebookRightPageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClMessageBoxWidget.h"
#include "Tarvo/GameUI2/Widgets/ClMiniGameConfigWidget.h"
#include "Tarvo/GameUI2/Widgets/ClOvenBombTimerWidget.h"
#include "Tarvo/GameUI2/Widgets/ClParticleWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPickUp3dWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPropWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPlayerIdWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestListWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestPageLeftWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestPageRightWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestUpdateWidget.h"
#include "Tarvo/GameUI2/Widgets/ClRespawnWidget.h"
#include "Tarvo/GameUI2/Widgets/ClReticleWidget.h"
#include "Tarvo/GameUI2/Widgets/ClScoreWidget.h"
#include "Tarvo/GameUI2/Widgets/ClScurryMeterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClSpritePowerWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStopWatchWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStorageActivityMessageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStringInputWidget.h"
#include "Tarvo/GameUI2/Widgets/ClTruelensWidget.h"

namespace
{
// Turns a member function into a plain function with no arguments, which lets the table below hold
// simple pointers. The factory instance is fetched only when a row is used, not when the table is
// set up.
template <InHudElement* (ClGameHudElementFactory::*Create)()> InHudElement* create()
{
    return (ClGameHudElementFactory::instance().*Create)();
}

// One row: the type name as it is written in widget strings, and the function that makes such an
// element.
struct ClWidgetType
{
    const char* mpName;
    InHudElement* (*mCreate)();
};

// The array's size is fixed by scWidgetTypeCount, so the constant must change along with the rows:
// too small does not compile, and too large leaves rows with a null name and maker. Makers without
// a row, such as createLoadGameWidget, cannot be reached by type name.
const ClWidgetType scaWidgetTypes[ClGameHudElementFactory::scWidgetTypeCount] = {
    {"LevelSelectionWidget", create<&ClGameHudElementFactory::createLevelSelectionWidget>},
    {"MainMenuWidget", create<&ClGameHudElementFactory::createMainMenuWidget>},
    {"ReticleWidget", create<&ClGameHudElementFactory::createReticleWidget>},
    {"LetterBoxWidget", create<&ClGameHudElementFactory::createLetterBoxElement>},
    {"FadeWidget", create<&ClGameHudElementFactory::createFadeElement>},
    {"HealthMeterWidget", create<&ClGameHudElementFactory::createHealthMeterWidget>},
    {"ScurryMeterWidget", create<&ClGameHudElementFactory::createScurryMeterWidget>},
    {"BookWidget", create<&ClGameHudElementFactory::createBookWidget>},
    {"QuestListWidget", create<&ClGameHudElementFactory::createQuestListWidget>},
    {"MessageBoxWidget", create<&ClGameHudElementFactory::createMessageBoxWidget>},
    {"QuestUpdateWidget", create<&ClGameHudElementFactory::createQuestUpdateWidget>},
    {"SpriteCaptureWidget", create<&ClGameHudElementFactory::createSpriteCaptureWidget>},
    {"JackSwingWidget", create<&ClGameHudElementFactory::createJackSwingWidget>},
    {"JackSwingActivationWidget", create<&ClGameHudElementFactory::createJackSwingActivationWidget>},
    {"TruelensWidget", create<&ClGameHudElementFactory::createTruelensWidget>},
    {"PickUp3dWidget", create<&ClGameHudElementFactory::createPickUp3dWidget>},
    {"ScoreWidget", create<&ClGameHudElementFactory::createScoreWidget>},
    {"ChapterSelectionWidget", create<&ClGameHudElementFactory::createChapterSelectionWidget>},
    {"SpritePowerWidget", create<&ClGameHudElementFactory::createSpritePowerWidget>},
    {"CollectionPickupWidget", create<&ClGameHudElementFactory::createCollectionPickupWidget>},
    {"CollectibleCounterWidget", create<&ClGameHudElementFactory::createCollectibleCounterWidget>},
    {"MiniGameConfigWidget", create<&ClGameHudElementFactory::createMiniGameConfigWidget>},
    {"DialogWidget", create<&ClGameHudElementFactory::createDialogWidget>},
    {"FamilyHealthWidget", create<&ClGameHudElementFactory::createFamilyHealthWidget>},
    {"OvenBombTimerWidget", create<&ClGameHudElementFactory::createOvenBombTimerWidget>},
    {"CheatWidget", create<&ClGameHudElementFactory::createCheatWidget>},
    {"GestureFeedbackWidget", create<&ClGameHudElementFactory::createGestureFeedbackWidget>},
    {"RespawnWidget", create<&ClGameHudElementFactory::createRespawnWidget>},
    {"AttractMovieWidget", create<&ClGameHudElementFactory::createAttractMovieWidget>},
    {"HintWidget", create<&ClGameHudElementFactory::createHintWidget>},
    {"AlertMessageWidget", create<&ClGameHudElementFactory::createAlertMessageWidget>},
    {"ControlIndicatorWidget", create<&ClGameHudElementFactory::createControlIndicatorWidget>},
    {"GoblinCountWidget", create<&ClGameHudElementFactory::createGoblinCountWidget>},
    {"CursorWidget", create<&ClGameHudElementFactory::createCursorWidget>},
    {"PlayerIdWidget", create<&ClGameHudElementFactory::createPlayerIdWidget>},
    {"ArenaSummaryWidget", create<&ClGameHudElementFactory::createArenaSummaryWidget>},
    {"ArenaPlayerWidget", create<&ClGameHudElementFactory::createArenaPlayerWidget>},
    {"DumbwaiterWidget", create<&ClGameHudElementFactory::createDumbwaiterWidget>},
    {"ShakeoffWidget", create<&ClGameHudElementFactory::createShakeoffWidget>},
    {"BookCardWidget", create<&ClGameHudElementFactory::createBookCardWidget>},
};

// Each row's hash, taken when a lookup first reaches the row.
ClHashedString saWidgetTypeHashes[ClGameHudElementFactory::scWidgetTypeCount];

// The hash is kept in the static array, so a name is hashed once however many lookups pass over
// it.
SYMBOL rowHash(unsigned int row)
{
    ClHashedString& hash = saWidgetTypeHashes[row];
    if (!hash.hasBeenSet())
    {
        hash = scaWidgetTypes[row].mpName;
    }
    return hash.getSymbol();
}

// Makes one widget and registers it. An empty type or name marks a part that could not be parsed,
// and such a part is dropped before anything is built. An unknown type gives no element and is
// passed over without a message.
void registerPart(const char* type, const char* name)
{
    if (!*type || !*name)
    {
        return;
    }
    if (InHudElement* element = QzGenerateWidget(type))
    {
        QzHudManagement::registerNamedElement(ClHashedString(name), element, QzHudManagement::eManager0);
    }
}
} // namespace

// The first call also installs this object as the engine's element factory, through the
// constructor, so it has to come before the engine needs elements of its own.
ClGameHudElementFactory& ClGameHudElementFactory::instance()
{
    static ClGameHudElementFactory sInstance;
    return sInstance;
}

ClGameHudElementFactory::ClGameHudElementFactory() : mpAllocator(ClMemory::getAllocator())
{
    // The engine's own elements (the cursor, the fades, an action's decorator) come from here too.
    ClHudElementFactory::setInstance(this);
}

void* ClGameHudElementFactory::malloc(unsigned int size)
{
    return mpAllocator->allocate(size, 16);
}

namespace
{
// 262,144 bytes, shared by all pushes within one memory generation.
constexpr unsigned int scRunMemorySize = 256 * 1024;
uint8_t* spRunMemory = nullptr;
// Bytes still unused at the end of the block. The temp heap gets its address, so what one push
// uses up is no longer offered to the next.
unsigned int sRunMemoryFree = 0;
// The memory generation the block belongs to; a different current value means the block must be
// taken anew.
unsigned int sRunMemoryGeneration = 0;
} // namespace

// Makes the run's block the current temp heap, taking the block first if this memory generation
// has none yet. Returns false without pushing when there is no block, so popRunMemory may only
// follow a call that returned true.
bool ClGameHudElementFactory::pushRunMemory()
{
    // After a change of generation the old pointer is simply replaced, not freed: it belonged to
    // memory of the former generation.
    if (sRunMemoryGeneration != ClMemory::hostGetGeneration())
    {
        // Recorded before the allocation, so a failure is reported once and not tried again until
        // the generation changes.
        sRunMemoryGeneration = ClMemory::hostGetGeneration();
        // Before the game locks permanent memory it comes from there; after, the
        // game builds these before its first frame, which nothing rolls back.
        spRunMemory = static_cast<uint8_t*>(ClMemory::permanentAllocate(scRunMemorySize, 16));
        if (!spRunMemory)
        {
            spRunMemory = static_cast<uint8_t*>(ClMemory::allocate(scRunMemorySize, 16));
        }
        sRunMemoryFree = spRunMemory ? scRunMemorySize : 0;
        if (!spRunMemory)
        {
            ClDevConsole::printf("ClGameHudElementFactory: {rERROR}: no memory for the run's dialogs\n");
        }
    }
    if (!spRunMemory)
    {
        return false;
    }
    // Continues after what earlier pushes used: with 200 KiB of the 256 left, the heap starts 56
    // KiB into the block. Elements from earlier pushes are therefore not overwritten.
    ClMemory::pushTempHeap(spRunMemory + (scRunMemorySize - sRunMemoryFree), &sRunMemoryFree, "HUD run memory");
    return true;
}

// Ends the push only; the bytes used stay taken in sRunMemoryFree.
void ClGameHudElementFactory::popRunMemory()
{
    ClMemory::popTempHeap();
}

// Returns null past the last row, so a caller can walk the rows by counting up until it gets null.
const char* ClGameHudElementFactory::getWidgetTypeName(unsigned int row)
{
    return row < scWidgetTypeCount ? scaWidgetTypes[row].mpName : nullptr;
}

// The common path of the makers below. It returns the top layer and not the widget, because a
// widget may wrap itself in decorators while it is constructed, as ClDialogWidget does with its
// state and trigger; adding the bare widget to a parent would leave those out. Null means the
// widget could not be created.
template <typename T> InHudElement* ClGameHudElementFactory::createGameWidget()
{
    ClWidget* widget = createWidget<T>();
    return widget ? widget->getTopLayer() : nullptr;
}

InHudElement* ClGameHudElementFactory::createLevelSelectionWidget()
{
    return createGameWidget<ClLevelSelectionWidget>();
}

InHudElement* ClGameHudElementFactory::createChapterSelectionWidget()
{
    return createGameWidget<ClChapterSelectionWidget>();
}

InHudElement* ClGameHudElementFactory::createReticleWidget()
{
    return createGameWidget<ClReticleWidget>();
}

InHudElement* ClGameHudElementFactory::createHealthMeterWidget()
{
    return createGameWidget<ClHealthMeterWidget>();
}

InHudElement* ClGameHudElementFactory::createScurryMeterWidget()
{
    return createGameWidget<ClScurryMeterWidget>();
}

InHudElement* ClGameHudElementFactory::createBookWidget()
{
    return createGameWidget<ClBookWidget>();
}

InHudElement* ClGameHudElementFactory::createMessageBoxWidget()
{
    return createGameWidget<ClMessageBoxWidget>();
}

InHudElement* ClGameHudElementFactory::createQuestUpdateWidget()
{
    return createGameWidget<ClQuestUpdateWidget>();
}

InHudElement* ClGameHudElementFactory::createSpriteCaptureWidget()
{
    return createGameWidget<ClSpriteCaptureWidget>();
}

InHudElement* ClGameHudElementFactory::createPickUp3dWidget()
{
    return createGameWidget<ClPickUp3dWidget>();
}

InHudElement* ClGameHudElementFactory::createScoreWidget()
{
    return createGameWidget<ClScoreWidget>();
}

InHudElement* ClGameHudElementFactory::createTruelensWidget()
{
    return createGameWidget<ClTruelensWidget>();
}

InHudElement* ClGameHudElementFactory::createSpritePowerWidget()
{
    return createGameWidget<ClSpritePowerWidget>();
}

InHudElement* ClGameHudElementFactory::createCollectionPickupWidget()
{
    return createGameWidget<ClCollectionPickUpWidget>();
}

InHudElement* ClGameHudElementFactory::createCollectibleCounterWidget()
{
    return createGameWidget<ClCollectibleCounterWidget>();
}

InHudElement* ClGameHudElementFactory::createMiniGameConfigWidget()
{
    return createGameWidget<ClMiniGameConfigWidget>();
}

InHudElement* ClGameHudElementFactory::createDialogWidget()
{
    return createGameWidget<ClDialogWidget>();
}

InHudElement* ClGameHudElementFactory::createFamilyHealthWidget()
{
    return createGameWidget<ClFamilyHealthWidget>();
}

InHudElement* ClGameHudElementFactory::createOvenBombTimerWidget()
{
    return createGameWidget<ClOvenBombTimerWidget>();
}

InHudElement* ClGameHudElementFactory::createQuestListWidget()
{
    return createGameWidget<ClQuestListWidget>();
}

InHudElement* ClGameHudElementFactory::createJackSwingWidget()
{
    return createGameWidget<ClJackSwingWidget>();
}

InHudElement* ClGameHudElementFactory::createJackSwingActivationWidget()
{
    return createGameWidget<ClJackSwingActivationWidget>();
}

InHudElement* ClGameHudElementFactory::createCheatWidget()
{
    return createGameWidget<ClCheatWidget>();
}

InHudElement* ClGameHudElementFactory::createGestureFeedbackWidget()
{
    return createGameWidget<ClGestureFeedbackWidget>();
}

InHudElement* ClGameHudElementFactory::createRespawnWidget()
{
    return createGameWidget<ClRespawnWidget>();
}

InHudElement* ClGameHudElementFactory::createHintWidget()
{
    return createGameWidget<ClHintWidget>();
}

InHudElement* ClGameHudElementFactory::createAlertMessageWidget()
{
    return createGameWidget<ClAlertMessageWidget>();
}

InHudElement* ClGameHudElementFactory::createControlIndicatorWidget()
{
    return createGameWidget<ClControlIndicatorWidget>();
}

InHudElement* ClGameHudElementFactory::createGoblinCountWidget()
{
    return createGameWidget<ClGoblinCountWidget>();
}

// This screen is made in two steps, and a build that fails gives null even though the widget
// itself exists. The caller thus never receives a half-built screen.
InHudElement* ClGameHudElementFactory::createLoadGameWidget()
{
    ClLoadGameWidget* screen = ClLoadGameWidget::findInstance(createGameWidget<ClLoadGameWidget>());
    return screen && screen->build() ? screen->getTopLayer() : nullptr;
}

InHudElement* ClGameHudElementFactory::createAttractMovieWidget()
{
    return createGameWidget<ClAttractMovieWidget>();
}

InHudElement* ClGameHudElementFactory::createBookCardWidget()
{
    return createGameWidget<ClBookCardWidget>();
}

InHudElement* ClGameHudElementFactory::createInventoryPageLeftWidget()
{
    return createGameWidget<ClInventoryPageLeftWidget>();
}

InHudElement* ClGameHudElementFactory::createInventoryPageRightWidget()
{
    return createGameWidget<ClInventoryPageRightWidget>();
}

InHudElement* ClGameHudElementFactory::createInventoryDescriptionWidget()
{
    return createGameWidget<ClInventoryDescriptionWidget>();
}

InHudElement* ClGameHudElementFactory::createLorebookLeftPageWidget()
{
    return createGameWidget<ClLorebookLeftPageWidget>();
}

InHudElement* ClGameHudElementFactory::createLorebookRightPageWidget()
{
    return createGameWidget<ClLorebookRightPageWidget>();
}

InHudElement* ClGameHudElementFactory::createQuestPageLeftWidget()
{
    return createGameWidget<ClQuestPageLeftWidget>();
}

InHudElement* ClGameHudElementFactory::createQuestPageRightWidget()
{
    return createGameWidget<ClQuestPageRightWidget>();
}

InHudElement* ClGameHudElementFactory::createPlayerIdWidget()
{
    return createGameWidget<ClPlayerIdWidget>();
}

InHudElement* ClGameHudElementFactory::createArenaSummaryWidget()
{
    return createGameWidget<ClArenaSummaryWidget>();
}

InHudElement* ClGameHudElementFactory::createArenaPlayerWidget()
{
    return createGameWidget<ClArenaPlayerWidget>();
}

// The cast back to the concrete type is sound because createWidget was asked for exactly that
// type; it is needed to reach setCamera. The camera is passed on without a check, so null is the
// caller's concern.
InHudElement* ClGameHudElementFactory::createPropWidget(ClCamera* camera)
{
    ClPropWidget* prop = static_cast<ClPropWidget*>(createWidget<ClPropWidget>());
    if (!prop)
    {
        return nullptr;
    }
    prop->setCamera(camera);
    return prop->getTopLayer();
}

// Works like createPropWidget: the camera is set before the element is handed out.
InHudElement* ClGameHudElementFactory::createParticleWidget(ClCamera* camera)
{
    ClParticleWidget* particle = static_cast<ClParticleWidget*>(createWidget<ClParticleWidget>());
    if (!particle)
    {
        return nullptr;
    }
    particle->setCamera(camera);
    return particle->getTopLayer();
}

InHudElement* ClGameHudElementFactory::createStopWatchWidget()
{
    return createGameWidget<ClStopWatchWidget>();
}

InHudElement* ClGameHudElementFactory::createTimedStateDecorator(InHudElement* element)
{
    return createDecorator<ClTimedStateDecorator>(element);
}

InHudElement* ClGameHudElementFactory::createLeafDecorator(InHudElement* element)
{
    return createDecorator<ClLeafDecorator>(element);
}

InHudElement* ClGameHudElementFactory::createBookScrollButtonDecorator(InHudElement* element)
{
    return createDecorator<ClBookScrollButtonDecorator>(element);
}

namespace
{
// Centres a page on a background from the theme and returns the background, which is what the
// caller must place. A null page makes no paper and ends in the same message and null result as a
// failed allocation, so the page makers can be passed in without a check.
InHudElement* onPaper(const ClMenuTheme& theme, InHudElement* page)
{
    InHudElement* paper = page ? theme.assembleBackground(1.0f, 1.0f) : nullptr;
    ClParentAnchor* centred = ClGameHudAnchorFactory::instance().createParentAnchor(0.5f, 0.5f, 0.5f, 0.5f);
    if (!paper || !centred)
    {
        ClDevConsole::printf("ClGameHudElementFactory: {rERROR}: no memory for a book page\n");
        return nullptr;
    }
    // Uses the page's outermost wrapper where there is one, and otherwise the page itself.
    paper->addChild(page->getTopLayer() ? page->getTopLayer() : page, centred);
    return paper;
}

// Registers an element under a name and tells whether that worked. A null element gives false, so
// a caller can test creation and registration in one condition.
bool named(const char* name, InHudElement* element)
{
    return element && QzHudManagement::registerNamedElement(ClHashedString(name), element, QzHudManagement::eManager0);
}
} // namespace

InHudElement* ClGameHudElementFactory::assembleBookPage(InHudElement* page)
{
    return onPaper(ClBookTheme::instance(), page);
}

InHudElement* ClGameHudElementFactory::assembleNotebookPage(InHudElement* page)
{
    return onPaper(ClNotebookTheme::instance(), page);
}

InHudElement* ClGameHudElementFactory::createLorebookLeftSectionWidget()
{
    return assembleBookPage(createLorebookLeftPageWidget());
}

InHudElement* ClGameHudElementFactory::createLorebookRightSectionWidget()
{
    return assembleBookPage(createLorebookRightPageWidget());
}

// The character section is made of the inventory pages, set on notebook paper.
InHudElement* ClGameHudElementFactory::createCharacterLeftSectionWidget()
{
    return assembleNotebookPage(createInventoryPageLeftWidget());
}

InHudElement* ClGameHudElementFactory::createCharacterRightSectionWidget()
{
    return assembleNotebookPage(createInventoryPageRightWidget());
}

InHudElement* ClGameHudElementFactory::createQuestLeftSectionWidget()
{
    return assembleNotebookPage(createQuestPageLeftWidget());
}

InHudElement* ClGameHudElementFactory::createQuestRightSectionWidget()
{
    return assembleNotebookPage(createQuestPageRightWidget());
}

// The active theme is set before the options menu is built, and nothing here puts the former one
// back. The paper underneath comes from the notebook theme all the same.
InHudElement* ClGameHudElementFactory::createOptionsLeftPageWidget()
{
    ClMenuTheme::setActive(&ClBookTheme::instance());
    return assembleNotebookPage(ClOptionsMenuFactory::instance().createPauseOptionsMenu());
}

// Builds the page with the tallies: a background, a frame on it, a completion text and four rows
// of label and value. The values start without text and are registered by name, so that they can
// be found and filled later. A missing frame does not stop the page: texts are still made and
// named, only not placed.
InHudElement* ClGameHudElementFactory::createOptionsRightPageWidget()
{
    const ClNotebookTheme& theme = ClNotebookTheme::instance();
    ClGameHudAnchorFactory& anchors = ClGameHudAnchorFactory::instance();
    InHudElement* background = theme.assembleBackground(1.0f, 1.0f);
    if (!background)
    {
        return nullptr;
    }
    InHudElement* frame = theme.assembleRightPageFrame(0.9f, 0.8f);
    if (frame)
    {
        background->addChild(frame, anchors.createParentAnchor(0.5f, 0.5f, 0.5f, 0.5f));
    }
    // A multiplayer level gets the paper and frame alone. A level that is not found counts as
    // single-player and gets the rows.
    const ClLevelRecord* level = ClLevelDB::instance().getLevel(ClPersistentStore::sCurrentStore.maLevelName);
    if (level && level->getIsMultiplayer())
    {
        return background;
    }
    ClTextWidget* complete = theme.assembleText(nullptr);
    // The text is registered even when there is no frame, because the name comes first in the
    // condition; only the placing depends on both.
    if (named("QuestCompleteText", complete) && frame)
    {
        frame->addChild(complete->getTopLayer(), anchors.createParentAnchor(0.5f, 0.5f, 0.5f, 0.2f));
    }
    // The first string of a row names the label's text, the second is the name its value is
    // registered under.
    static const struct
    {
        const char* mpLabel;
        const char* mpValue;
    } scaRows[] = {{"XU_21_046", "TotalTeeth"},
                   {"XU_21_064", "TotalSalamanders"},
                   {"XU_21_065", "TotalCockroaches"},
                   {"XU_21_066", "TotalDecorations"}};
    constexpr float scLabelWidth = 0.725f;
    InHudElement* previous = nullptr;
    for (const auto& row : scaRows)
    {
        ClTextWidget* label = theme.assembleText(row.mpLabel);
        ClTextWidget* value = theme.assembleBufferedText(nullptr, 10);
        // One missing text gives up the whole page, and null is returned even though earlier rows
        // were already added.
        if (!label || !value)
        {
            return nullptr;
        }
        label->setWidth(scLabelWidth);
        label->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        value->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        // The result is not used: a value whose registration fails is still placed.
        named(row.mpValue, value);
        if (!frame)
        {
            continue;
        }
        // Each label under the last; each value's lower right level with its
        // label's bottom, at 0.85 of the frame's width.
        InAnchor* labelAnchor = previous ? static_cast<InAnchor*>(anchors.createRelativeAnchor(
                                               0.0f, 0.0f, 0.0f, 1.1f, previous))
                                         : anchors.createParentAnchor(0.0f, 0.5f, 0.1f, 0.4f);
        // The first label hangs from the frame at (0.1, 0.4). Each later one starts at 1.1 times
        // the height of the label before it, which leaves a gap of a tenth of that height.
        frame->addChild(label->getTopLayer(), labelAnchor);
        // This anchor is relative to the label, so the distance is given in label widths: 0.85 /
        // 0.725 is about 1.17 of them, counted from the label's left edge. Dividing by
        // scLabelWidth keeps the column in place if that width changes.
        frame->addChild(value->getTopLayer(),
                        anchors.createRelativeAnchor(1.0f, 1.0f, 0.85f / scLabelWidth, 1.0f, label->getTopLayer()));
        previous = label->getTopLayer();
    }
    return background;
}

// Makes an image showing part of the notebook's texture, or of the book's when no notebook
// collection is found. With neither, the leaf is still returned, but without a texture.
InHudElement* ClGameHudElementFactory::createLeafPageWidget()
{
    ClImageWidget* leaf = ClImageWidget::findInstance(createImageWidget());
    if (!leaf)
    {
        return nullptr;
    }
    const ClAssetCollection* book = QzAssetRepository::getAssetCollection(QzMakeSymbol("Notebook"));
    if (!book)
    {
        book = QzAssetRepository::getAssetCollection(QzMakeSymbol("Book"));
    }
    if (book)
    {
        leaf->setTextureAsset(book->getAsset<ClTextureAsset>("texture"));
    }
    // The two corners cut out the left half of the texture, from 0.58 down to the bottom edge. The
    // left edge starts 1/256 in, since 0.00390625 is 1/256.
    leaf->setUpperLeftUV(0.00390625f, 0.58f);
    leaf->setLowerRightUV(0.5f, 1.0f);
    leaf->setWidth(1.0f);
    leaf->setHeight(1.0f);
    leaf->setColor(ClColor{{255, 255, 255, 255}});
    return leaf;
}

InHudElement* ClGameHudElementFactory::createLetterBoxElement()
{
    ClWidget* widget = createLetterBoxWidget();
    return widget ? widget->getTopLayer() : nullptr;
}

InHudElement* ClGameHudElementFactory::createFadeElement()
{
    ClWidget* widget = createFadeWidget();
    return widget ? widget->getTopLayer() : nullptr;
}

InHudElement* ClGameHudElementFactory::createMainMenuWidget()
{
    return ClShellMenuFactory::instance().createMainMenu();
}

InHudElement* ClGameHudElementFactory::createDumbwaiterWidget()
{
    return createDumbwaiter(false);
}

InHudElement* ClGameHudElementFactory::createShakeoffWidget()
{
    return createDumbwaiter(true);
}

// Serves two rows of the table, DumbwaiterWidget and ShakeoffWidget, which share one widget class
// and differ only in the flag given to initialize.
InHudElement* ClGameHudElementFactory::createDumbwaiter(bool shakeOff)
{
    ClDumbwaiterWidget* widget = ClDumbwaiterWidget::findInstance(createGameWidget<ClDumbwaiterWidget>());
    if (!widget)
    {
        return nullptr;
    }
    // Its fade wraps it: the chain's new top is the element.
    widget->initialize(shakeOff);
    return widget->getTopLayer();
}

// Makes the cursor and gives it its texture. Without an asset retriever the cursor is still
// returned, only untextured. QzWidgetOf gets from the returned top layer back to the widget
// itself.
InHudElement* ClGameHudElementFactory::createCursorWidget()
{
    InHudElement* element = createGameWidget<ClCursorWidget>();
    if (ClCursorWidget* cursor = static_cast<ClCursorWidget*>(QzWidgetOf(element)))
    {
        if (InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0))
        {
            cursor->setTextureAsset(retriever->getTexture("cursor_wii_pc"));
        }
        cursor->setAllowScaling(false);
    }
    return element;
}

// Returns the widget in its own type and not its outermost wrapper, so a caller that puts it under
// a parent has to ask for the top layer itself.
ClStringInputWidget* ClGameHudElementFactory::createStringInputWidget()
{
    return ClStringInputWidget::findInstance(createGameWidget<ClStringInputWidget>());
}

// As with the string input, the caller gets the widget itself and not its top layer.
ClStorageActivityMessageWidget* ClGameHudElementFactory::createStorageActivityMessageWidget()
{
    return ClStorageActivityMessageWidget::findInstance(createGameWidget<ClStorageActivityMessageWidget>());
}

// Builds the widgets a level record asks for. A string such as "DialogWidget:dialog" makes a
// DialogWidget and registers it as "dialog"; a null record makes nothing. The two buffers are
// static and refilled for each string, so this must not be entered again while a widget is being
// made.
void ClGameHudElementFactory::generateWidgets(const ClLevelRecord* record)
{
    static char saType[scNameCapacity];
    static char saName[scNameCapacity];
    if (!record)
    {
        return;
    }
    const int count = record->getNumWidgets();
    for (int i = 0; i < count; ++i)
    {
        // Only a string's first part counts.
        QzGenerateNameStrings(record->getWidgetString(i), saType, saName, scNameCapacity);
        registerPart(saType, saName);
    }
}

// Does the same for a single list whose parts are separated by commas, so
// "HintWidget:hint,CheatWidget:cheat" makes two widgets. A null list makes none. The static
// buffers carry the same limit on nested calls.
void ClGameHudElementFactory::generateWidgets(const char* list)
{
    static char saType[scNameCapacity];
    static char saName[scNameCapacity];
    // The parser returns the start of the next part, or null after the last. A trailing comma
    // gives one more part, an empty one, which registerPart drops.
    for (const char* part = list; part;)
    {
        part = QzGenerateNameStrings(part, saType, saName, scNameCapacity);
        registerPart(saType, saName);
    }
}

// Compares hashes row by row and runs the maker of the first match, so every successful call
// builds a new element. An unknown type gives null, as does a matching row whose maker fails; the
// caller cannot tell the two apart.
InHudElement* QzGenerateWidget(const char* type)
{
    const SYMBOL hash = type ? QzMakeSymbol(type) : SYMBOL_NULL;
    for (unsigned int row = 0; row < ClGameHudElementFactory::scWidgetTypeCount; ++row)
    {
        if (rowHash(row) == hash)
        {
            return scaWidgetTypes[row].mCreate();
        }
    }
    return nullptr;
}

// Splits off the first "type:name" part and returns where the next begins. From
// "DialogWidget:dialog,HintWidget:hint" it writes "DialogWidget" and "dialog" and returns a
// pointer to "HintWidget:hint". Both buffers must hold capacity characters, the closing zero
// included. They are emptied first, so a part that does not parse leaves empty strings and not
// those of the part before.
const char* QzGenerateNameStrings(const char* text, char* type, char* name, unsigned int capacity)
{
    if (capacity == 0 || !type || !name)
    {
        return nullptr;
    }
    *type = '\0';
    *name = '\0';
    if (!text)
    {
        return nullptr;
    }
    const char* colon = std::strchr(text, ':');
    const char* comma = std::strchr(text, ',');
    const char* next = comma ? comma + 1 : nullptr;
    // A colon after the comma belongs to the next part. In "Foo,HintWidget:hint" the first part
    // has no name, so it is left empty and parsing goes on at "HintWidget:hint".
    if (!colon || (comma && colon > comma))
    {
        return next;
    }
    const size_t typeLength = size_t(colon - text);
    // The closing zero needs a place too: with a capacity of 8, a type of 7 characters fits and
    // one of 8 is refused.
    if (typeLength >= capacity)
    {
        return next;
    }
    std::memcpy(type, text, typeLength);
    type[typeLength] = '\0';
    const char* nameStart = colon + 1;
    // The name runs to the comma or the end of the text. Nothing is trimmed, and a second colon
    // stays in it: "A:b:c" gives the name "b:c".
    const size_t nameLength = comma ? size_t(comma - nameStart) : std::strlen(nameStart);
    // A name that is too long stays empty instead of being cut short, while the type is already
    // written. registerPart then drops the part, so no widget is registered under a shortened
    // name.
    if (nameLength < capacity)
    {
        std::memcpy(name, nameStart, nameLength);
        name[nameLength] = '\0';
    }
    return next;
}
