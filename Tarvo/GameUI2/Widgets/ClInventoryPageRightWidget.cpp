/*
 * Builds and drives seven lines that share one index: 0 to 2 are sprite slots and 3 to 6 are
 * collectibles. The constructor creates the widgets, two frames and the action that holds titles,
 * descriptions and validity per line. onEnter() then fills them from the persistent store, so it
 * has to run again whenever fresh values are wanted. activatePage(), deactivatePage() and
 * lineChanged() move the highlight between the frames by triggering their colour lerps. Widgets
 * and actions can be null when creation fails, and the code tests for that before using them.
 */
#include "Tarvo/GameUI2/Widgets/ClInventoryPageRightWidget.h"

#include <cstdio>

#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/ClMachine.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include "Tarvo/GameCharacter/ClGameCharacter.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/Actions/ClInventoryRightPageAction.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

using namespace QzWidgetBuild;

namespace
{
struct ClCollectibleLine
{
    const char* mpTitle;
    const char* mpIcon;
    float mY;
    // Used as a printf format as well as a key. onEnter() passes the character name for all four
    // entries; the goblin teeth key takes it with its %s, and the others ignore the surplus
    // argument. A new key may hold one %s at most.
    const char* mpStoreKey;
    const char* mpDescription;
};

constexpr ClCollectibleLine scaCollectibles[ClInventoryPageRightWidget::scCollectibleLines] = {
    {"goblinTeethTitle", "GoblinToothIcon", 0.55f, "/Items/Collectibles/GoblinTeeth/%s", "goblinTeethDescription"},
    {"faerieFruitTitle", "FairyFruitIcon", 0.63f, "/Items/Collectibles/FaerieFruitCount", "faerieFruitDescription"},
    {"ballBearingsTitle", "BallBearingIcon", 0.71f, "/Items/Collectibles/BallBearingsCount", "ballBearingsDescription"},
    {"gobstonesTitle", "GobStoneIcon", 0.79f, "/Items/Collectibles/GobstonesCount", "gobstonesDescription"},
};

int storedInt(const char* key)
{
    // A negative index means the store has no such key. The value then counts as 0, so a counter
    // that was never stored is displayed as "0".
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
    return index >= 0 ? static_cast<int>(ClPersistentStore::sCurrentStore.getRawData(index)) : 0;
}

// Makes the lerp that recolours the image inside a frame: the plain selector colour without focus,
// the highlight colour with it. The result is null when the factory yields none, which tell()
// accepts.
ClFocusColorLerpAction* frameLerp(InHudElement* frame)
{
    ClFocusColorLerpAction* const lerp = ClGameHudActionFactory::instance().create<ClFocusColorLerpAction>();
    if (lerp)
    {
        const ClBookTheme& theme = ClBookTheme::instance();
        lerp->setLostFocusColor(theme.getListSelectorColor());
        lerp->setGotFocusColor(theme.getListSelectorHighlightColor());
        lerp->setChangeTime(0.15f);
        lerp->setSubtree(frame ? ClImageWidget::findInstance(frame) : nullptr);
    }
    return lerp;
}

// Takes a null lerp quietly, so callers need not check whether frameLerp() succeeded.
void tell(ClFocusColorLerpAction* lerp, int mask)
{
    if (lerp)
    {
        lerp->trigger(mask);
    }
}

// Where the pointer is supported, the line can be pointed at.
void pointable(InHudElement* element)
{
    if (element && ClMachine::supportsScreenPointers())
    {
        if (ClTriggerDecorator* const trigger = widget<ClTriggerDecorator>(elements().createTriggerDecorator(element)))
        {
            trigger->setFlags(ClTriggerDecorator::scFlagHighlightable);
        }
    }
}
} // namespace

// Walks from the book's player to its character object and record, where a null at one step
// carries through to the end. The cast gives null when the character is of another class. An empty
// name also falls back to the default. The caller borrows the pointer and must not free it.
const char* ClInventoryPageRightWidget::pausingCharacterName()
{
    const ClPlayer* const player = ClBookManager::instance().mpPlayerObj;
    const ClGameCharacter* const adapter =
        player ? dynamic_cast<const ClGameCharacter*>(&player->getCharacter()) : nullptr;
    const ClCharacterObj* const character = adapter ? adapter->getPointer() : nullptr;
    const ClEnemyRecord* const record = character ? character->mpEnemyRecord : nullptr;
    return record && record->mName[0] ? record->mName : "Tavik";
}

ClInventoryPageRightWidget::ClInventoryPageRightWidget()
{
    QzHudManagement::registerNamedElement(scType, this, QzHudManagement::eManager0);
    ClTriggerDecorator* const input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    mpAction = ClGameHudActionFactory::instance().create<ClInventoryRightPageAction>();
    if (mpAction)
    {
        mpAction->setPage(this);
        for (int line = scSpriteLines; line < scSpriteLines + scCollectibleLines; ++line)
        {
            mpAction->setValidity(line, true);
        }
    }
    if (input && mpAction)
    {
        input->addAction(mpAction);
        input->setFlags(ClTriggerDecorator::scFlagHighlightable);
    }
    const ClTextStyle* const lines = style("book_list");
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    const ClBookTheme& theme = ClBookTheme::instance();

    mpSpriteFrame = theme.assembleRightPageFrame(0.9f, 0.3f);
    // The frame has to be assembled first, since frameLerp() looks up the image inside it.
    mpSpriteColorLerp = frameLerp(mpSpriteFrame);
    add(this, mpSpriteFrame, 1.0f, 0.0f, 0.97f, 0.1f);
    add(this, theme.assembleText("XU_23_021"), 0.5f, 0.5f, 0.5f, 0.15f);
    const float spriteY[scSpriteLines] = {0.25f, 0.3f, 0.35f};
    for (int line = 0; line < scSpriteLines; ++line)
    {
        createSpriteLine(lines, spriteY[line], line);
    }

    mpCollectionFrame = theme.assembleRightPageFrame(0.9f, 0.5f);
    mpCollectionColorLerp = frameLerp(mpCollectionFrame);
    add(this, mpCollectionFrame, 1.0f, 0.0f, 0.97f, 0.4f);
    add(this, theme.assembleText("XU_23_022"), 0.5f, 0.5f, 0.5f, 0.45f);
    for (int i = 0; i < scCollectibleLines; ++i)
    {
        const ClCollectibleLine& c = scaCollectibles[i];
        createCollectibleLine(lines, c.mpTitle, c.mpIcon, scSpriteLines + i, c.mY);
    }
    // Both frames start out highlighted. activatePage() lights one without dimming the other;
    // deactivatePage() is what dims both.
    tell(mpSpriteColorLerp, MASK_GOTFOCUS);
    tell(mpCollectionColorLerp, MASK_GOTFOCUS);
}

void ClInventoryPageRightWidget::createSpriteLine(const ClTextStyle* lineStyle, float y, int line)
{
    // The line indexes the member arrays directly, so a value outside 0 to 2 is dropped before
    // anything is created.
    if (line < 0 || line >= scSpriteLines)
    {
        return;
    }
    ClTextWidget* const text = widget<ClTextWidget>(elements().createTextWidget());
    if (text)
    {
        text->setStyle(lineStyle);
        text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        // Stays hidden until setSpriteLine() finds a power for this slot.
        text->setVisible(false);
        add(this, text, 0.0f, 0.5f, 0.3f, y);
        pointable(text);
    }
    // Stored even when creation failed; the null tells later calls to skip this widget.
    pSpriteTextWidget[line] = text;
    ClImageWidget* const icon = widget<ClImageWidget>(elements().createImageWidget());
    if (icon)
    {
        icon->setKeepAspectRatio(true);
        icon->setWidth(0.05f);
        icon->setHeight(0.05f);
        icon->setVisible(false);
        icon->setDrawMode(QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA);
        add(this, icon, 0.5f, 0.5f, 0.2f, y);
    }
    pSpriteIconWidget[line] = icon;
}

void ClInventoryPageRightWidget::createCollectibleLine(const ClTextStyle* lineStyle, const char* title,
                                                       const char* icon, int line, float y)
{
    const int i = line - scSpriteLines;
    if (i < 0 || i >= scCollectibleLines)
    {
        return;
    }
    ClTextWidget* const name = widget<ClTextWidget>(elements().createTextWidget());
    if (name)
    {
        name->setString(QzStringRegistry::get(QzMakeSymbol(title)));
        name->setStyle(lineStyle);
        name->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        add(this, name, 0.0f, 0.5f, 0.3f, y);
        pointable(name);
    }
    pCollectibleNameTextWidget[i] = name;
    ClBufferedTextWidget* const count = widget<ClBufferedTextWidget>(elements().createBufferedTextWidget(10));
    if (count)
    {
        count->setStyle(lineStyle);
        count->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        // Blank until onEnter() writes the stored count.
        count->setString("");
        add(this, count, 1.0f, 0.5f, 0.91f, y);
    }
    pCollectibleCountTextWidget[i] = count;
    // The picture is fixed per line, so unlike the name and count it is not kept in a member.
    ClImageWidget* const picture = widget<ClImageWidget>(elements().createImageWidget());
    if (picture)
    {
        picture->setKeepAspectRatio(true);
        picture->setWidth(0.08f);
        picture->setHeight(0.08f);
        picture->setDrawMode(QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA);
        setTexture(picture, icon);
        add(this, picture, 0.5f, 0.5f, 0.2f, y);
    }
}

void ClInventoryPageRightWidget::onEnter()
{
    for (int slot = 0; slot < scSpriteLines; ++slot)
    {
        char key[64];
        std::snprintf(key, sizeof(key), "/Player/SpriteInventory/Player0/Slot%d/type", slot);
        const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
        // A missing key gives type 0, which still goes through setSpriteLine() so that whatever
        // the line showed before is cleared.
        const int type = index >= 0 ? static_cast<int>(ClPersistentStore::sCurrentStore.getRawData(index)) : 0;
        setSpriteLine(type, slot);
    }
    for (int i = 0; i < scCollectibleLines; ++i)
    {
        const ClCollectibleLine& c = scaCollectibles[i];
        char key[96];
        // For a character named Tavik the first key becomes /Items/Collectibles/GoblinTeeth/Tavik,
        // which gives that count one store entry per character. The other three keys come out
        // unchanged and are shared.
        std::snprintf(key, sizeof(key), c.mpStoreKey, pausingCharacterName());
        // Room for nine characters and the terminator, matching the 10 passed when the count
        // widget was created. snprintf cuts a longer number, so 1234567890 would read 123456789.
        char text[10];
        std::snprintf(text, sizeof(text), "%d", storedInt(key));
        if (pCollectibleCountTextWidget[i])
        {
            pCollectibleCountTextWidget[i]->setString(text);
        }
        if (mpAction)
        {
            mpAction->setTitle(scSpriteLines + i, QzMakeSymbol(c.mpTitle));
            mpAction->setSymbol(scSpriteLines + i, QzMakeSymbol(c.mpDescription));
        }
    }
}

// Blanks the line first and fills it afterwards, so that an early return leaves it hidden and
// invalid. That is how a slot that has lost its sprite stops showing the old one.
void ClInventoryPageRightWidget::setSpriteLine(int spriteType, int line)
{
    if (line < 0 || line >= scSpriteLines)
    {
        return;
    }
    show(pSpriteTextWidget[line], false);
    show(pSpriteIconWidget[line], false);
    if (mpAction)
    {
        mpAction->setSymbol(line, SYMBOL_NULL);
        mpAction->setValidity(line, false);
    }
    // Negative types are turned away before the cast, which would make -1 a huge unsigned ID.
    const ClSpriteRecord* const sprite =
        spriteType >= 0 ? ClSpriteDB::instance().getRecordByID(static_cast<unsigned int>(spriteType)) : nullptr;
    // A power ID of zero or below means the sprite has no power, and the line then stays blank
    // just as it does for an unknown sprite.
    const ClSpritePowerRecord* const power =
        sprite && sprite->mPowerID != 0 && sprite->mPowerID > 0
            ? ClSpritePowerDB::instance().getRecordByID(static_cast<unsigned int>(sprite->mPowerID))
            : nullptr;
    if (!power)
    {
        return;
    }
    InAssetRetriever* const retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0);
    if (pSpriteIconWidget[line])
    {
        // Without a retriever the texture is set to null, yet the line still appears with its
        // title.
        pSpriteIconWidget[line]->setTextureAsset(retriever ? retriever->getTexture(power->getTextureSymbol()) : nullptr);
    }
    if (pSpriteTextWidget[line])
    {
        pSpriteTextWidget[line]->setString(QzStringRegistry::get(power->getTitleSymbol()));
    }
    show(pSpriteTextWidget[line], true);
    show(pSpriteIconWidget[line], true);
    if (mpAction)
    {
        mpAction->setTitle(line, power->getTitleSymbol());
        mpAction->setSymbol(line, power->getDescriptionSymbol());
        // Set last, after title and description are in place, undoing the false set at the top.
        mpAction->setValidity(line, true);
    }
}

InHudElement* ClInventoryPageRightWidget::getHighlightByIndex(int line)
{
    if (line >= 0 && line < scSpriteLines)
    {
        return pSpriteTextWidget[line];
    }
    const int i = line - scSpriteLines;
    return i >= 0 && i < scCollectibleLines ? pCollectibleNameTextWidget[i] : nullptr;
}

void ClInventoryPageRightWidget::lineChanged(int line)
{
    const bool wasSprite = mLastLine < scSpriteLines;
    const bool isSprite = line < scSpriteLines;
    if (wasSprite && !isSprite)
    {
        tell(mpSpriteColorLerp, MASK_LOSTFOCUS);
        tell(mpCollectionColorLerp, MASK_GOTFOCUS);
    }
    else if (!wasSprite && isSprite)
    {
        tell(mpSpriteColorLerp, MASK_GOTFOCUS);
        tell(mpCollectionColorLerp, MASK_LOSTFOCUS);
    }
    // Updated on moves within a group too, so the next call compares against the true previous
    // line.
    mLastLine = line;
}

void ClInventoryPageRightWidget::activatePage()
{
    if (mpAction)
    {
        mpAction->activate();
        // The index is read after activate(), so a change made there decides which frame lights
        // up.
        tell(mpAction->getCurrentIndex() < scSpriteLines ? mpSpriteColorLerp : mpCollectionColorLerp, MASK_GOTFOCUS);
    }
}

void ClInventoryPageRightWidget::deactivatePage()
{
    if (mpAction)
    {
        mpAction->deactivate();
    }
    // Both are dimmed without asking which was lit, so the result does not depend on mLastLine or
    // the action.
    tell(mpSpriteColorLerp, MASK_LOSTFOCUS);
    tell(mpCollectionColorLerp, MASK_LOSTFOCUS);
}

SYMBOL ClInventoryPageRightWidget::getCurrentTitle() const
{
    return mpAction ? mpAction->getCurrentTitle() : SYMBOL_NULL;
}

SYMBOL ClInventoryPageRightWidget::getCurrentDesc() const
{
    return mpAction ? mpAction->getCurrentDesc() : SYMBOL_NULL;
}
