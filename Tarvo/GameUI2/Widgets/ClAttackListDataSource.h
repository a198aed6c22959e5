#pragma once
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzMath/ClSymbol.h"

class ClCharacterMoveRecord;

// The move list of the character section: the character's rows of the move
// table, each with its unlock count, grey until the store reaches it.
class ClAttackListDataSource : public ClScrollListWidget::InDataSource
{
public:
    unsigned int getTotal() const override;
    void fillItem(InHudElement* item, unsigned int index) const override;
    // The n-th move of the character (from 0), or null.
    const ClCharacterMoveRecord* getRecord(int n) const;
    // The store holds the move's unlock count.
    static bool isUnlocked(const ClCharacterMoveRecord& record);

    SYMBOL mCharacterHash = SYMBOL_NULL;
};
