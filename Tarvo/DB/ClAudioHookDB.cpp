/*
 * Loads named sound hooks and finds one by comparing hashed symbols rather than text. A name that
 * no row has gives null, so callers of getHook must check the result.
 */
#include "Tarvo/DB/ClAudioHookDB.h"

namespace
{
using R = ClAudioHookRecord;

constexpr ClDBColumn<R> scaColumns[] = {
    hashed<&R::mHash>("NAME"),
    column<&R::mBankId>("BANK"),
    column<&R::mCueId>("CUE"),
    column<&R::mPriority>("PRIORITY"),
};

ClAudioHookDB sAudioHookDB;
} // namespace

ClAudioHookDB::ClAudioHookDB() : ClDBTable("AudioHookDB", scaColumns, "NAME")
{
}

ClAudioHookDB& ClAudioHookDB::instance()
{
    return sAudioHookDB;
}

const ClAudioHookRecord* ClAudioHookDB::getHook(const ClHashedString& name) const
{
    return findRow([&name](const ClAudioHookRecord& row) { return row.mHash.getSymbol() == name.getSymbol(); });
}
