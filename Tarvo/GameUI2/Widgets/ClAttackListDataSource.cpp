/*
 * Feeds a scroll list with one character's moves by scanning the move table for records whose
 * character hash equals mCharacterHash. getTotal and getRecord use the same filter, so an index
 * below the total leads to a record, which fillItem writes into the row's two child widgets. No
 * result is kept between calls, so a changed mCharacterHash counts from the next call on.
 */
#include "Tarvo/GameUI2/Widgets/ClAttackListDataSource.h"

#include <cstdio>

#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClCharacterMoveDB.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

const ClCharacterMoveRecord* ClAttackListDataSource::getRecord(int n) const
{
    const ClCharacterMoveDB& moves = ClCharacterMoveDB::instance();
    int found = 0;
    // n counts matches, not table slots: with matches in slots 2, 5 and 9, n = 1 passes slot 2
    // (found goes from 0 to 1) and returns slot 5. A negative n gives null.
    for (uint32_t i = 0; n >= 0 && i < moves.getRecordCount(); ++i)
    {
        const ClCharacterMoveRecord* const record = moves.getRecord(i);
        if (record && record->getHashedCharacter() == mCharacterHash && found++ == n)
        {
            return record;
        }
    }
    return nullptr;
}

unsigned int ClAttackListDataSource::getTotal() const
{
    const ClCharacterMoveDB& moves = ClCharacterMoveDB::instance();
    unsigned int total = 0;
    for (uint32_t i = 0; i < moves.getRecordCount(); ++i)
    {
        const ClCharacterMoveRecord* const record = moves.getRecord(i);
        total += record && record->getHashedCharacter() == mCharacterHash;
    }
    return total;
}

bool ClAttackListDataSource::isUnlocked(const ClCharacterMoveRecord& record)
{
    const int index = ClPersistentStore::getIndex(record.getPStoreTag());
    // A tag without an index counts as 0 stored, so such a move is unlocked only if its required
    // count is 0 or less.
    const int stored = index >= 0 ? static_cast<int>(ClPersistentStore::sCurrentStore.getRawData(index)) : 0;
    return stored >= record.getPStoreCount();
}

void ClAttackListDataSource::fillItem(InHudElement* item, unsigned int index) const
{
    ClBufferedTextWidget* const count =
        item && item->getChildByIndex(0) ? ClBufferedTextWidget::findInstance(item->getChildByIndex(0)) : nullptr;
    ClTextWidget* const name =
        item && item->getChildByIndex(1) ? ClTextWidget::findInstance(item->getChildByIndex(1)) : nullptr;
    if (!count || !name)
    {
        return;
    }
    // The bound keeps the cast to int in range.
    const ClCharacterMoveRecord* const record = index < 0x7FFFFFFFu ? getRecord(static_cast<int>(index)) : nullptr;
    if (!record)
    {
        // Hidden and not just left alone, as a reused row would still show its earlier move.
        count->setVisible(false);
        name->setVisible(false);
        return;
    }
    const ClBookTheme& theme = ClBookTheme::instance();
    const ClTextStyle* const style =
        isUnlocked(*record) ? theme.getListItemTextStyle() : theme.getDisabledListItemTextStyle();
    name->setStyle(style);
    name->setString(QzStringRegistry::get(record->getHashedStringID()));
    name->setVisible(true);
    char text[16];
    std::snprintf(text, sizeof(text), "%d", record->getPStoreCount());
    count->setStyle(style);
    count->setString(text);
    count->setVisible(true);
}
