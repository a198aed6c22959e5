#pragma once
#include "Tarvo/DB/ClDB.h"

// A collectible item. So far only what the lorebook asks of it; the rest of the
// row joins with the item table's columns.
class ClItemRecord : public ClDBRecord
{
public:
    // The key of the collected count.
    SYMBOL getCountStoreName() const { return mCountStoreName; }

    SYMBOL mCountStoreName = SYMBOL_NULL;
};

// The "ItemDB" table: collectible items found by name. It holds no rows until
// the item table's columns join it.
class ClItemDB : public ClDB
{
public:
    ClItemDB();

    static ClItemDB& instance();

    const ClItemRecord* getItemRecord(SYMBOL name) const;
    // Null for a null name.
    const ClItemRecord* getItemRecord(const char* name) const;
};
