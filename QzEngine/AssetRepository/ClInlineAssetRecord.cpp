/*
 * Checks the records of an inline wad and turns each into a live asset, using one data word that
 * changes meaning on the way: file offset, then address of the data, then address of the asset or
 * 0. addToLayout hands the starts to the layout, which must be sorted before check and initialize
 * ask it where data end. correctPointers must come between those two, since initialize subtracts
 * the wad's address to get the offset back. postInitialize, terminate and getAsset read the word
 * as an asset address, so they belong after initialize.
 */
#include "QzEngine/AssetRepository/ClInlineAssetRecord.h"

#include "QzEngine/AssetRepository/ClAssetMap.h"
#include "QzEngine/AssetRepository/ClAssetTypeMap.h"
#include "QzEngine/AssetRepository/Impl/ClWadLayout.h"
#include "QzEngine/AssetRepository/Impl/QzAssetLoad.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/QzAddress.h"
#include "HostSdk/OS/OSHostPoison.h"

namespace
{
// The asset's data: from its start to the next record or asset data.
ClImageView dataView(const ClImageView& wad, uint32_t data, const ClWadLayout& layout, const char* component)
{
    return wad.part(data, layout.dataEnd(data) - data, component);
}
} // namespace

void ClInlineAssetRecord::addToLayout(const ClImageView& wad, const ClSortedHashMap<ClInlineAssetRecord>& records,
                                      ClWadLayout& layout)
{
    for (uint32_t i = 0; i < records.getCount(); ++i)
    {
        const uint32_t offset = records.getRecords()[i].mpValue.raw();
        const ClInlineAssetRecord* record = wad.at<ClInlineAssetRecord>(offset);
        // A record that does not fit is passed over here; check repeats the lookup and refuses it.
        if (record)
        {
            layout.addRecord(offset);
            layout.addData(record->mData.get());
        }
    }
}

bool ClInlineAssetRecord::check(const ClImageView& wad, uint32_t offset, uint32_t tableEnd, uint32_t index,
                                ClImageSpans& spans, const ClWadLayout& layout)
{
    // Records lie behind the record table, so relocating one never rewrites the table.
    const ClInlineAssetRecord* record = wad.at<ClInlineAssetRecord>(offset);
    if (!record || offset < tableEnd)
    {
        return wad.fail("record %u at 0x%x is outside the wad's %u bytes", index, offset, wad.size());
    }
    // Data is relocated in place by its asset, so it too lies behind the record table.
    if (!wad.contains(record->mData.get(), 0) || record->mData.get() < tableEnd)
    {
        return wad.fail("data of record %u at 0x%x is outside the wad's %u bytes", index, record->mData.get(),
                        wad.size());
    }
    // Claims the record's 8 bytes as rewritten by the load: a record at 0x40 claims 0x40 up to
    // 0x48.
    spans.addWritten(offset, offset + sizeof(ClInlineAssetRecord));
    // Asset maps relocate in place, so their tables are checked with the records.
    static const SYMBOL scMapType = QzMakeSymbol("AssetMap");
    const uint32_t data = record->mData.get();
    const ClImageView map = dataView(wad, data, layout, "ClAssetMap");
    if (record->mType.get() == scMapType && ClAssetMap::isMap(map) && !ClAssetMap::check(map, data, spans))
    {
        return wad.fail("asset map of record %u at 0x%x is refused", index, data);
    }
    return true;
}

bool ClInlineAssetRecord::correctPointers(const ClImageView& wad)
{
    const uint32_t offset = mData.get();
    if (!wad.contains(offset, 0))
    {
        return false;
    }
    // For a wad at 0x40000000, offset 0x120 becomes 0x40000120.
    mData.set(wad.address() + offset);
    return true;
}

bool ClInlineAssetRecord::initialize(ClAssetBuffer* buffer, ClAssetTypeMap& types, const ClImageView& wad,
                                     const ClWadLayout& layout, bool& refused)
{
    const SYMBOL type = static_cast<SYMBOL>(mType.get());
    const QzAddress address = mData.get();
    const QzAssetSpawnFunc spawn = types[type];
    if (!spawn)
    {
        ClDevConsole::printf("{rType \"%s\" not registered for asset at location 0x%.8x\n}",
                             QzAssetRepository::resolveHash(type), address);
        // Later calls take a nonzero word for an InAsset, so the data address must not stay in it.
        // `refused` is left as it was.
        mData.set(0);
        return false;
    }
    // While it initializes, the asset may touch nothing of the wad but its data.
    const uint32_t data = address - wad.address();
    layout.poisonAllBut(wad.base(), data);
    InAsset* asset = QzSpawnAsset(spawn, dataView(wad, data, layout, nullptr), buffer, refused);
    // Runs before the result is tested, so that a failed asset, too, leaves the whole wad readable
    // for the next record.
    OSHostUnpoison(wad.base(), wad.size());
    if (!asset)
    {
        ClDevConsole::printf("{rUnable to initialize asset at location 0x%.8x\n}", address);
        mData.set(0);
        return false;
    }
    mData.set(QzToAddress(asset));
    return true;
}

bool ClInlineAssetRecord::postInitialize()
{
    return QzPostInitializeRecordAsset(mData);
}

bool ClInlineAssetRecord::terminate()
{
    // Clears the word, so a second call finds no asset and returns true.
    return QzTerminateRecordAsset(mData);
}

InAsset* ClInlineAssetRecord::getAsset() const
{
    return QzRecordAsset(mData);
}
