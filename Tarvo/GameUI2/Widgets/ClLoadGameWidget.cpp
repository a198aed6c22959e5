/*
 * Shows save slots in a scrolling list whose few rows are refilled as it moves. A caller runs
 * build(), adds slots with the add functions, and ends with finalizeSlots(), which sorts them and,
 * for a new game, pads the rest with empty ones. activate() hands the list the shared
 * ClSaveListDataSource, which reads the slots back out of the widget registered with it. The child
 * order and decorators made in build() are what fillItem() and indexChangedListener() rely on to
 * find a row's parts.
 */
#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <strings.h>
#include <utility>

#include "QzEngine/EngineGUI/Decorators/ClColorLerpDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"
#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

using namespace QzWidgetBuild;

namespace
{
// Four rows in view plus one spare beyond each end of the list.
constexpr int scRowCount = 6;

// Works in a zeroed local buffer and stops one short of its size, so the text stays terminated.
// The cast matters because tolower() is undefined for negative char values.
void lowerCase(QzStorage::ClFilename& name)
{
    char lowered[QzStorage::ClFilename::scSize] = {};
    for (unsigned int i = 0; i + 1 < sizeof(lowered) && name.get()[i]; ++i)
    {
        lowered[i] = char(std::tolower(static_cast<unsigned char>(name.get()[i])));
    }
    name = lowered;
}

// Turns a missing string into an empty one, because the result is passed to %s, where null is not
// allowed.
const char* text(const char* id)
{
    const char* found = QzStringRegistry::get(QzMakeSymbol(id));
    return found ? found : "";
}

// The six parts of a row, in child order; all null unless every one is there.
struct ClRowParts
{
    ClImageWidget* mpPortrait = nullptr;
    ClBufferedTextWidget* mpQuests = nullptr;
    ClTextWidget* mpName = nullptr;
    ClBufferedTextWidget* mpTime = nullptr;
    ClTextWidget* mpChapter = nullptr;
    ClTextWidget* mpLine = nullptr;
};

// Looks up a row's six children and blanks them, since the row may still show another slot. Parts
// are gathered in a local and copied out at the end, so on false the caller holds nulls and not a
// partial set.
bool initializeSlotWidgets(ClImageWidget* image, bool valid, bool dim, ClRowParts& parts)
{
    parts = {};
    if (!image || image->getChildCount() < 6)
    {
        return false;
    }
    ClRowParts found;
    found.mpPortrait = ClImageWidget::findInstance(image->getChildByIndex(0));
    found.mpQuests = ClBufferedTextWidget::findInstance(image->getChildByIndex(1));
    found.mpName = ClTextWidget::findInstance(image->getChildByIndex(2));
    found.mpTime = ClBufferedTextWidget::findInstance(image->getChildByIndex(3));
    found.mpChapter = ClTextWidget::findInstance(image->getChildByIndex(4));
    found.mpLine = ClTextWidget::findInstance(image->getChildByIndex(5));
    if (!found.mpPortrait || !found.mpQuests || !found.mpName || !found.mpTime || !found.mpChapter || !found.mpLine)
    {
        return false;
    }
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (ClTextWidget* part : {static_cast<ClTextWidget*>(found.mpQuests), found.mpName,
                               static_cast<ClTextWidget*>(found.mpTime), found.mpChapter, found.mpLine})
    {
        part->setString("");
    }
    // An invalid slot gets a fully transparent portrait, hiding the picture a previous slot may
    // have left in the row.
    found.mpPortrait->setColor(valid && !dim ? ClColor{{255, 255, 255, 255}} : ClColor{{0, 0, 0, 0}});
    parts = found;
    return true;
}

// A null style name keeps the one the theme assigned, for a caller that sets its own afterwards.
ClTextWidget* rowText(const char* style, float width, ClTextLayout::eJustification justify)
{
    ClTextWidget* line = theme().assembleListItem("", nullptr);
    if (line)
    {
        if (style)
        {
            line->setStyle(QzWidgetBuild::style(style));
        }
        line->setWidth(width);
        line->setJustification(justify);
    }
    return line;
}

ClBufferedTextWidget* bufferedText(unsigned int size, float width, ClTextLayout::eJustification justify)
{
    ClBufferedTextWidget* line = ClBufferedTextWidget::findInstance(theme().assembleBufferedText(nullptr, size));
    if (line)
    {
        line->setStyle(QzWidgetBuild::style("book_list"));
        line->setWidth(width);
        line->setJustification(justify);
    }
    return line;
}
} // namespace

// One source serves the whole program and is built on first use, so it can show the slots of one
// widget at a time.
ClSaveListDataSource& ClSaveListDataSource::instance()
{
    static ClSaveListDataSource sDataSource;
    return sDataSource;
}

// Counts the filled slots, held within 0 and scSlotCount, plus one when a new-slot string is set.
// Three saves give 3, or 4 with the string. With no widget registered, the extra entry is all that
// remains.
unsigned int ClSaveListDataSource::getTotal() const
{
    const unsigned int extra = mNewSlotStringId != 0 ? 1u : 0u;
    if (!mpLoadGameWidget)
    {
        return extra;
    }
    const int filled = mpLoadGameWidget->mNumSlotsFilled;
    return unsigned(filled < 0                               ? 0
                    : filled > ClLoadGameWidget::scSlotCount ? ClLoadGameWidget::scSlotCount
                                                             : filled) +
           extra;
}

void ClSaveListDataSource::fillItem(InHudElement* item, unsigned int index) const
{
    if (!item)
    {
        return;
    }
    // Hidden up front, so that each early return below leaves the row out of sight.
    show(item, false);
    ClImageWidget* image = ClImageWidget::findInstance(item);
    // The extra entry can push the total one past the slot array, so the index is checked against
    // both limits.
    if (!mpLoadGameWidget || !image || index >= getTotal() || index >= unsigned(ClLoadGameWidget::scSlotCount))
    {
        return;
    }
    const ClLoadGameWidget::ClSlotInfo& slot = mpLoadGameWidget->mSlotInfo[index];
    ClRowParts parts;
    if (!initializeSlotWidgets(image, slot.mbValid, false, parts))
    {
        return;
    }
    show(item, true);
    // Tested before validity, because addEmptySlot() does not mark its slot valid and the row
    // would otherwise get the invalid-slot text.
    if (slot.mbEmpty)
    {
        parts.mpLine->setString(QzMakeSymbol("XU_06_035"));
    }
    else if (!slot.mbValid)
    {
        parts.mpLine->setString(QzMakeSymbol("XU_06_033"));
    }
    else
    {
        // Ordered by character number, starting at 1: character 3 takes entry 2, PortraitBrenna. A
        // new character needs a row here and a wider range in validateSlotInfo().
        static const struct
        {
            const char* mpPortrait;
            const char* mpName;
        } scCharacters[] = {{"PortraitTavik", "XU_16_003"},
                            {"PortraitOrrin", "XU_16_004"},
                            {"PortraitBrenna", "XU_16_005"},
                            {"PortraitNettlewisp", "XU_16_051"}};
        // Valid slots hold characters 1 to 4 only.
        const auto& character = scCharacters[slot.mCharacter - 1];
        setTexture(parts.mpPortrait, character.mpPortrait);
        parts.mpName->setString(QzMakeSymbol(character.mpName));
        char line[64];
        QzSnprintf(line, sizeof(line), "%u%s %s", slot.mQuestsPercentage, text("XU_23_013"), text("XU_06_034"));
        parts.mpQuests->setString(line);
        char time[32];
        ClLoadGameWidget::formatPlayTime(slot.mMissionSec, time, sizeof(time));
        QzSnprintf(line, sizeof(line), "%s %s", text("XU_06_030"), time);
        parts.mpTime->setString(line);
        if (slot.mChapter >= 1 && slot.mChapter <= 8)
        {
            char chapter[16];
            // Chapter 1 gives XU_06_022 and chapter 8 gives XU_06_029, so the string IDs must stay
            // consecutive.
            QzSnprintf(chapter, sizeof(chapter), "XU_06_%03d", 21 + slot.mChapter);
            parts.mpChapter->setString(QzMakeSymbol(chapter));
        }
    }
    // The trigger wraps the row's image, hence the search from its top layer. The event is set
    // again on each successful fill because the same row stands for different slots as the list
    // scrolls.
    const ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(image->getTopLayer());
    if (ClStorageEventAction* action = trigger ? ClStorageEventAction::findInstance(trigger->getAction()) : nullptr)
    {
        action->setEvent(slot.mbEmpty ? ClStorageEventAction::E_SELECT_EMPTY_SLOT : ClStorageEventAction::E_SELECT_SLOT,
                         int(index));
    }
}

ClLoadGameWidget::ClLoadGameWidget() : mListener(this, &ClLoadGameWidget::indexChangedListener)
{
    // The widget constructed last becomes the one the shared source reads.
    ClSaveListDataSource::instance().mpLoadGameWidget = this;
}

ClLoadGameWidget::~ClLoadGameWidget()
{
    // Clears the link only if it still points here. If a newer widget has registered in the
    // meantime, destroying this one must not disconnect it.
    if (ClSaveListDataSource::instance().mpLoadGameWidget == this)
    {
        ClSaveListDataSource::instance().mpLoadGameWidget = nullptr;
    }
}

// Creates the dialog, list, rows and back action, and returns false as soon as a needed part is
// missing. Parts made up to then are not undone. Until mpList is set, activate() does no more than
// call its base.
bool ClLoadGameWidget::build()
{
    const ClMenuTheme& look = theme();
    InHudElement* background = look.assembleEmptyDialog(1.0f, 1.0f, true, this);
    ClTriggerDecorator* trigger = background ? look.findOrCreateTriggerDecorator(this) : nullptr;
    // The three allocations are chained, so this one null covers a failed dialog, trigger or node
    // array.
    void* nodeMemory = trigger ? elements().malloc(sizeof(ClScrollListWidget::ClPositionNode) * scRowCount) : nullptr;
    if (!nodeMemory)
    {
        ClDevConsole::printf("ClLoadGameWidget: {rERROR}: no memory for the save list\n");
        return false;
    }
    look.sizeElementToFillSafeZone(background);
    look.addDialogButtons(background, 0x1001);
    add(this, background, 0.5f, 0.5f, 0.5f, 0.5f);
    mpTitle = look.assembleTitle("XU_05_002");
    add(background->getWidget(), mpTitle, 0.5f, 0.5f, 0.5f, 0.1f);

    // The memory is raw, so the six nodes are constructed in place before the theme and the list
    // use them.
    mpNodes = new (nodeMemory) ClScrollListWidget::ClPositionNode[scRowCount];
    InHudElement* listTop = look.assembleScrollList(0.9f, 0.73f, 4, mpNodes, trigger, &mpList);
    if (!listTop || !mpList)
    {
        return false;
    }
    // Set after the theme placed them: the rows stand at the list's left edge
    // and fit its width, wherever the theme puts its own list items.
    for (int i = 0; i < scRowCount; ++i)
    {
        // Rows are a quarter of the list apart: nodes 1 to 4 sit at 0.125, 0.375, 0.625 and 0.875,
        // while nodes 0 and 5 sit outside at -0.125 and 1.125. Those two get 0 where the others
        // get 1. The links end in null at the last node.
        const bool edge = i == 0 || i == scRowCount - 1;
        mpNodes[i].setNode(0.0f, 0.5f, 0.0f, (float(i) - 0.5f) * 0.25f, edge ? 0.0f : 1.0f,
                           i + 1 < scRowCount ? &mpNodes[i + 1] : nullptr);
    }
    mpList->setHeight(1.0f);
    mpList->addIndexChangedListener(mListener);
    mpList->setSelectorPositionMode(ClScrollListWidget::SELECTOR_POSITION_MODE_CONTENT, 0.095f);
    add(background->getWidget(), listTop, 0.5f, 0.0f, 0.5f, 0.08f);

    for (int i = 0; i < scRowCount; ++i)
    {
        ClStorageEventAction* action = ClGameHudActionFactory::instance().create<ClStorageEventAction>();
        ClImageWidget* row = widget<ClImageWidget>(elements().createImageWidget());
        // The wrapping goes image, colour lerp, trigger. indexChangedListener() later looks for
        // the lerp and fillItem() for the trigger.
        InHudElement* lerp = row ? elements().createColorLerpDecorator(row) : nullptr;
        ClTriggerDecorator* rowTrigger =
            lerp ? widget<ClTriggerDecorator>(elements().createTriggerDecorator(lerp)) : nullptr;
        if (!action || !rowTrigger)
        {
            ClDevConsole::printf("ClLoadGameWidget: {rERROR}: no memory for a save row\n");
            return false;
        }
        setTexture(row, "PopUpField");
        rowTrigger->addAction(action);
        // The children are added as portrait, quests, name, time, chapter, message.
        // initializeSlotWidgets() fetches them by index 0 to 5 and checks their types, so a change
        // of order here must be made there too.
        ClImageWidget* portrait = widget<ClImageWidget>(elements().createImageWidget());
        if (portrait)
        {
            portrait->setKeepAspectRatio(true);
            portrait->setHeight(0.9f);
        }
        add(row, portrait, 0.5f, 0.5f, 0.16f, 0.5f);
        add(row, bufferedText(32, 0.4f, ClTextLayout::JUSTIFY_LEFT), 0.0f, 1.0f, 0.23f, 0.875f);
        add(row, rowText("book_list", 0.77f, ClTextLayout::JUSTIFY_LEFT), 0.0f, 0.0f, 0.23f, 0.125f);
        add(row, bufferedText(64, 0.37f, ClTextLayout::JUSTIFY_RIGHT), 1.0f, 1.0f, 0.85f, 0.875f);
        add(row, rowText("book_list", 0.77f, ClTextLayout::JUSTIFY_LEFT), 0.0f, 0.5f, 0.23f, 0.5f);
        // Spans the full row width, centred, and carries the message for empty and invalid slots.
        ClTextWidget* line = rowText(nullptr, 1.0f, ClTextLayout::JUSTIFY_CENTER);
        if (line)
        {
            line->setStyle(look.getDisabledListItemTextStyle());
        }
        add(row, line, 0.5f, 0.5f, 0.5f, 0.5f);
        look.addListItem(mpList, row, action, -1);
    }
    ClStorageEventAction* back = ClGameHudActionFactory::instance().create<ClStorageEventAction>();
    if (!back)
    {
        return false;
    }
    // Attached to the dialog's trigger and not to a row, so going back does not depend on which
    // slot is selected.
    back->setEvent(ClStorageEventAction::E_BACK, 0);
    back->setMask(MASK_BACK);
    trigger->addAction(back);
    indexChangedListener(0);
    return true;
}

void ClLoadGameWidget::activate()
{
    ClEmptyWidget::activate();
    if (!mpList)
    {
        return;
    }
    // Attached on activation, so slots added since build() are picked up.
    mpList->setDataSource(&ClSaveListDataSource::instance());
    indexChangedListener(mpList->getSelectedIndex());
    mpList->resetLayout();
}

void ClLoadGameWidget::setTitle(SYMBOL id)
{
    if (mpTitle)
    {
        mpTitle->setString(id);
    }
}

void ClLoadGameWidget::setNewSlotStringId(SYMBOL id)
{
    ClSaveListDataSource::instance().mNewSlotStringId = id;
    if (mpList)
    {
        // The string can change the total by one, so the source is given to the list again.
        mpList->setDataSource(&ClSaveListDataSource::instance());
    }
}

// Hands out the next free slot, reset to defaults so nothing remains from earlier use. It returns
// null when the array is full, and the add functions then drop the save without notice. Adding a
// slot also withdraws the finalized mark.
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
        *slot = {name, character, missionSec, chapter, questsPercentage, false, false};
        lowerCase(slot->mFilename);
        // nextSlot() has already advanced the count, so the new slot is at count - 1.
        validateSlotInfo(unsigned(mNumSlotsFilled - 1));
    }
}

// Does not call validateSlotInfo(), so the slot's flags keep their defaults.
void ClLoadGameWidget::addInvalidSlot(const QzStorage::ClFilename& name)
{
    if (ClSlotInfo* slot = nextSlot())
    {
        slot->mFilename = name;
        lowerCase(slot->mFilename);
    }
}

void ClLoadGameWidget::addEmptySlot(const QzStorage::ClFilename& name)
{
    if (ClSlotInfo* slot = nextSlot())
    {
        slot->mFilename = name;
        lowerCase(slot->mFilename);
        slot->mbEmpty = true;
    }
}

void ClLoadGameWidget::validateSlotInfo(unsigned int index)
{
    if (mNumSlotsFilled >= 0 && index < unsigned(mNumSlotsFilled) && index < unsigned(scSlotCount))
    {
        ClSlotInfo& slot = mSlotInfo[index];
        // These ranges protect fillItem(), which uses the character minus one as a table index and
        // builds a string ID from the chapter. The play time is not checked here because
        // formatPlayTime() copes with bad values.
        slot.mbValid = slot.mCharacter >= 1 && slot.mCharacter <= 4 && slot.mChapter >= 1 && slot.mChapter <= 8;
    }
}

// Bubble sort by file name, ignoring case. Each pass carries the largest name to the end, so the
// range shrinks by one, and a pass without a swap ends the work. Equal names keep their order
// because they are not swapped.
void ClLoadGameWidget::sortSlots()
{
    int unsorted = mNumSlotsFilled < 0 ? 0 : mNumSlotsFilled > scSlotCount ? scSlotCount : mNumSlotsFilled;
    for (bool swapped = true; swapped && unsorted > 1; --unsorted)
    {
        swapped = false;
        for (int i = 0; i + 1 < unsorted; ++i)
        {
            if (strncasecmp(mSlotInfo[i].mFilename, mSlotInfo[i + 1].mFilename, 64) > 0)
            {
                std::swap(mSlotInfo[i], mSlotInfo[i + 1]);
                swapped = true;
            }
        }
    }
}

void ClLoadGameWidget::finalizeSlots(bool newGame)
{
    if (!newGame)
    {
        setTitle(QzMakeSymbol("XU_06_005"));
        setNewSlotStringId(SYMBOL_NULL);
        sortSlots();
        mbFinalized = true;
        return;
    }
    // Read before setNewSlotStringId(), which sets the list's data source again, and put back
    // afterwards so the player's selection survives.
    const int selected = mpList ? mpList->getSelectedIndex() : 0;
    setTitle(QzMakeSymbol("XU_05_002"));
    setNewSlotStringId(SYMBOL_NULL);
    if (mpList)
    {
        mpList->setSelectedByIndex(selected);
    }
    // Ends because addEmptySlot() raises the count on each turn. A negative count skips the loop,
    // since nextSlot() would refuse it and the count would stand still.
    while (mNumSlotsFilled >= 0 && mNumSlotsFilled < scSlotCount)
    {
        addEmptySlot("");
    }
    sortSlots();
    for (int i = 0; i < mNumSlotsFilled; ++i)
    {
        if (!mSlotInfo[i].mFilename.isEmpty())
        {
            continue;
        }
        // Takes the lowest number not in use, ignoring case. With thorn00.sav and thorn02.sav
        // present, the first unnamed slot gets thorn01.sav and the next thorn03.sav, since names
        // given here are seen by later scans. If all 100 are taken, the slot stays unnamed.
        for (int number = 0; number < 100; ++number)
        {
            char name[16];
            QzSnprintf(name, sizeof(name), "thorn%02d.sav", number);
            bool taken = false;
            for (int k = 0; k < mNumSlotsFilled && !taken; ++k)
            {
                taken = strcasecmp(mSlotInfo[k].mFilename, name) == 0;
            }
            if (!taken)
            {
                mSlotInfo[i].mFilename = name;
                break;
            }
        }
    }
    // Set last because padding goes through nextSlot(), which clears it.
    mbFinalized = true;
}

// Recolours the four rows in view when the selection changes. A repeated index returns at once, so
// the fade does not start over.
void ClLoadGameWidget::indexChangedListener(const int& index)
{
    if (index == mPrevSelectedIndex)
    {
        return;
    }
    // Starts at node 1, passing over the spare row above the view. Before the nodes exist the loop
    // is skipped, but the index is still remembered.
    ClScrollListWidget::ClPositionNode* node = mpNodes ? &mpNodes[1] : nullptr;
    for (int n = 1; node && n <= 4; ++n, node = node->getNext())
    {
        InHudElement* item = node->getItem();
        ClColorLerpDecorator* lerp = item ? ClColorLerpDecorator::findInstance(item->getTopLayer()) : nullptr;
        if (!lerp)
        {
            continue;
        }
        // The list's offset plus the node number gives the item in that row: with an offset of 2,
        // node 3 shows item 5.
        const bool selected = mpList && mpList->getDataOffset() + n == index;
        // The selected row fades from alpha 120 to 255. The others start and end at 120 over a
        // tiny time, which drops a formerly selected row back almost at once.
        lerp->setStartColor(ClColor{{255, 255, 255, 120}});
        lerp->setEndColor(ClColor{{255, 255, 255, uint8_t(selected ? 255 : 120)}});
        lerp->setChangeTime(selected ? 0.15f : 0.001f);
        lerp->resetTimer();
    }
    mPrevSelectedIndex = index;
}

void ClLoadGameWidget::formatPlayTime(float seconds, char* out, unsigned int size)
{
    if (!out || size == 0)
    {
        // With no room for even a terminator, nothing is written.
        return;
    }
    // A damaged save's time is not trusted to fit an int.
    const float kept = std::isfinite(seconds) ? std::fmin(std::fmax(seconds, 0.0f), scMaxPlaySec) : 0.0f;
    // Rounds to the nearest second first, so 59.6 seconds becomes 60 and shows as 00:01. Infinite
    // and NaN times have already become 0.
    const int whole = int(std::lround(kept));
    // Hours and minutes, with leftover seconds dropped: 3725 gives 3725 / 3600 = 1 and 125 / 60 =
    // 2, so 01:02.
    QzSnprintf(out, size, "%02i:%02i", whole / 3600, (whole % 3600) / 60);
}
