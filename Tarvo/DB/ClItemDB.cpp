#include "Tarvo/DB/ClItemDB.h"

namespace
{
ClItemDB sItemDB;
}

ClItemDB::ClItemDB() : ClDB("ItemDB")
{
}

ClItemDB& ClItemDB::instance()
{
    return sItemDB;
}

const ClItemRecord* ClItemDB::getItemRecord(SYMBOL) const
{
    return nullptr;
}

const ClItemRecord* ClItemDB::getItemRecord(const char* name) const
{
    return name ? getItemRecord(QzMakeSymbol(name)) : nullptr;
}
