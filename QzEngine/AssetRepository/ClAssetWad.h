#pragma once
#include <cstddef>
#include <cstdint>

#include "QzEngine/AssetRepository/ClSortedHashMap.h"
#include "QzEngine/AssetRepository/Impl/ClWadLayout.h"
#include "QzEngine/AssetRepository/InAsset.h"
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

    // Every record offset, data offset and name lies inside the wad, and no two
    // records, nor a record and an asset map of the wad, share bytes (`spans` over
    // lent memory); logs and returns false otherwise. `wad` views this wad's bytes.
    // A wad of another magic or version passes here and is refused by initialize.
    // Fills `layout` (inline wads) with where each record and asset data start.
    bool check(const ClImageView& wad, ClImageSpans& spans, ClWadLayout& layout)
    {
        if (!wad.at<ClAssetWad>(0))
        {
            return wad.fail("%u bytes are too small for a wad", wad.size());
        }
        if (!isKnownFormat())
        {
            return true;
        }
        if (!wad.address())
        {
            return wad.fail("wad is outside console memory");
        }
        if (!ClSortedHashMap<R>::check(wad, offsetof(ClAssetWad, mRecords)))
        {
            return wad.fail("%u records do not fit in the wad's %u bytes", mRecords.getCount(), wad.size());
        }
        const uint32_t tableEnd = getTableEnd();
        // Relocation rewrites the table's offsets.
        spans.addWritten(0, tableEnd);
        R::addToLayout(wad, mRecords, layout);
        if (layout.isFull())
        {
            return wad.fail("%u records are more than can be laid out", mRecords.getCount());
        }
        layout.sort();
        for (uint32_t i = 0; i < mRecords.getCount(); ++i)
        {
            if (!R::check(wad, mRecords.getRecords()[i].mpValue.raw(), tableEnd, i, spans, layout))
            {
                return false;
            }
        }
        if (spans.isFull())
        {
            return wad.fail("%u records are more than can be checked", mRecords.getCount());
        }
        // Two keys sharing a record would initialize it twice, and an asset map
        // lying on a record or another map would rewrite it.
        uint32_t at = 0;
        if (!spans.areApart(at))
        {
            return wad.fail("records or asset maps share bytes at 0x%x", at);
        }
        return true;
    }

    // Relocates and initializes every record against the registered types; false
    // for another magic or version (nothing touched) or when any record failed
    // (the others still serve). `refused` is set when the wad must not be kept:
    // an asset refused its data, or a record was rewritten by an earlier asset.
    // Runs once, after check, with the layout check filled.
    bool initialize(const ClImageView& wad, ClAssetBuffer* buffer, ClAssetTypeMap& types, const ClWadLayout& layout,
                    bool& refused)
    {
        if (!isKnownFormat())
        {
            return false;
        }
        typename ClSortedHashMap<R>::Record* records = mRecords.getRecords();
        const uint32_t count = mRecords.getCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            records[i].mpValue.setRaw(wad.address() + records[i].mpValue.raw());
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
                refused = true;
                return false;
            }
            if (!record->initialize(buffer, types, wad, layout, refused))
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

    // The bytes of the header and the record table.
    uint32_t getTableEnd() const
    {
        return sizeof(ClAssetWad) + mRecords.getCount() * sizeof(typename ClSortedHashMap<R>::Record);
    }

    // The magic and version of the record class.
    bool isKnownFormat() const { return QzHasTag(maMagic, R::scMagic) && mVersion.get() == R::scVersion; }
};
static_assert(sizeof(ClAssetWad<char>) == 12);
