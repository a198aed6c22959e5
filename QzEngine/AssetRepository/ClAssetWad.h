#pragma once
#include <cstdint>
#include <cstring>

#include "QzEngine/AssetRepository/ClSortedHashMap.h"
#include "QzEngine/AssetRepository/InAsset.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"

class ClAssetBuffer;
class ClAssetTypeMap;

// A loaded wad used in place: magic, version and the records sorted by the
// SYMBOL of their asset names. The record class is ClInlineAssetRecord ("AWAD")
// or ClFileAssetRecord ("ALST").
template <typename R> struct ClAssetWad
{
    char maMagic[4];
    QzBE<uint32_t> mVersion;
    ClSortedHashMap<R> mRecords;

    // Every record offset, data offset and name lies inside the wad's `size`
    // bytes, and no two records, nor a record and an asset map of the wad, share
    // bytes (`spans` over lent memory); logs and returns false otherwise. A wad of
    // another magic or version passes here and is refused by initialize.
    bool check(uint32_t size, const char* path, ClImageSpans& spans)
    {
        const ClImageView wad(this, size, "QzAssetRepository");
        if (!wad.at<ClAssetWad>(0))
        {
            return wad.fail("%s: %u bytes are too small for a wad", path, size);
        }
        if (!isKnownFormat())
        {
            return true;
        }
        if (!QzToAddress(this))
        {
            return wad.fail("%s: wad is outside console memory", path);
        }
        if (!ClSortedHashMap<R>::check(wad, 8))
        {
            return wad.fail("%s: %u records do not fit in the wad's %u bytes", path, mRecords.getCount(), size);
        }
        const uint32_t tableEnd = 12 + mRecords.getCount() * 8;
        // Relocation rewrites the table's offsets.
        spans.addWritten(0, tableEnd);
        for (uint32_t i = 0; i < mRecords.getCount(); ++i)
        {
            if (!R::check(wad, mRecords.getRecords()[i].mpValue.raw(), tableEnd, i, path, spans))
            {
                return false;
            }
        }
        if (spans.isFull())
        {
            return wad.fail("%s: %u records are more than can be checked", path, mRecords.getCount());
        }
        // Two keys sharing a record would initialize it twice, and an asset map
        // lying on a record or another map would rewrite it.
        uint32_t at = 0;
        if (!spans.areApart(at))
        {
            return wad.fail("%s: records or asset maps share bytes at 0x%x", path, at);
        }
        return true;
    }

    // Relocates and initializes every record against the registered types; false
    // for another magic or version (nothing touched) or when any record failed
    // (the others still serve). Runs once, after check.
    bool initialize(ClAssetBuffer* buffer, ClAssetTypeMap& types, uint32_t size)
    {
        if (!isKnownFormat())
        {
            return false;
        }
        const ClImageView wad(this, size, "QzAssetRepository");
        const QzAddress base = QzToAddress(this);
        typename ClSortedHashMap<R>::Record* records = mRecords.getRecords();
        const uint32_t count = mRecords.getCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            records[i].mpValue.setRaw(base + records[i].mpValue.raw());
        }
        bool result = true;
        for (uint32_t i = 0; i < count; ++i)
        {
            R* record = records[i].mpValue.get();
            if (!record->correctPointers(wad))
            {
                // An earlier asset rewrote the record: neither it nor any record
                // not yet initialized may be handed out, and the wad is refused.
                wad.fail("record %u was rewritten by an earlier asset", i);
                for (uint32_t j = i; j < count; ++j)
                {
                    records[j].mpValue.get()->forget();
                }
                QzAssetRepository::refuseWad();
                return false;
            }
            if (!record->initialize(buffer, types, wad))
            {
                result = false;
            }
        }
        return result;
    }

    bool postInitialize()
    {
        bool result = true;
        for (uint32_t i = 0; i < mRecords.getCount(); ++i)
        {
            result = mRecords.getRecords()[i].mpValue.get()->postInitialize() && result;
        }
        return result;
    }

    bool terminate()
    {
        bool result = true;
        for (uint32_t i = 0; i < mRecords.getCount(); ++i)
        {
            result = mRecords.getRecords()[i].mpValue.get()->terminate() && result;
        }
        return result;
    }

    uint32_t getAssetCount() const { return mRecords.getCount(); }
    SYMBOL getName(uint32_t index) const
    {
        return index < getAssetCount() ? static_cast<SYMBOL>(mRecords.getRecords()[index].mKey.get()) : SYMBOL_NULL;
    }
    InAsset* getAsset(uint32_t index) const
    {
        return index < getAssetCount() ? mRecords.getRecords()[index].mpValue.get()->getAsset() : nullptr;
    }
    InAsset* getAsset(SYMBOL name) const
    {
        const R* record = mRecords.find(name);
        return record ? record->getAsset() : nullptr;
    }

    // The magic and version of the record class.
    bool isKnownFormat() const
    {
        return std::memcmp(maMagic, R::scMagic, sizeof(maMagic)) == 0 && mVersion.get() == R::scVersion;
    }
};
static_assert(sizeof(ClAssetWad<char>) == 12);
