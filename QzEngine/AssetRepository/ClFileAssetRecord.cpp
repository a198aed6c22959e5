/*
 * Loads and runs the asset behind one record of a file-list wad. initialize takes the data from
 * the named file or from the record's own text, finds the spawn function by type and stores the
 * new asset's address in mAlignment. That field is an alignment before initialize and an address
 * or 0 afterwards, so initialize can run only once, and postInitialize, terminate and getAsset
 * belong after it. check has to come first, since the name is later read up to its terminator.
 */
#include "QzEngine/AssetRepository/ClFileAssetRecord.h"

#include <cstring>

#include "QzEngine/AssetRepository/ClAssetBuffer.h"
#include "QzEngine/AssetRepository/ClAssetTypeMap.h"
#include "QzEngine/AssetRepository/Impl/QzAssetLoad.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/QzAddress.h"

bool ClFileAssetRecord::check(const ClImageView& wad, uint32_t offset, uint32_t tableEnd, uint32_t index,
                              ClImageSpans& spans, const ClWadLayout&)
{
    // Records lie behind the record table, so writing an asset into one never rewrites the table.
    if (!wad.at<ClFileAssetRecord>(offset) || offset < tableEnd)
    {
        return wad.fail("record %u at 0x%x is outside the wad's %u bytes", index, offset, wad.size());
    }
    if (!wad.string(offset + sizeof(ClFileAssetRecord)))
    {
        return wad.fail("name of record %u at 0x%x has no terminator inside the wad", index, offset);
    }
    const uint32_t nameOffset = offset + sizeof(ClFileAssetRecord);
    // The span takes in the terminator: a record at 0x40 named "a.txt" covers 0x40 to 0x4E, from 8
    // bytes of fields and 6 of text.
    spans.addWritten(offset, nameOffset + static_cast<uint32_t>(std::strlen(wad.string(nameOffset))) + 1);
    return true;
}

void* ClFileAssetRecord::loadFile(ClAssetBuffer* buffer, uint32_t& size)
{
    if (!buffer->alignBuffer(mAlignment.get()))
    {
        return nullptr;
    }
    // Taken after aligning, so the data start on the alignment and the padding is not counted in
    // `size`, which is the distance the load moves the position.
    uint8_t* data = buffer->getCurrentPosition();
    if (!QzAssetRepository::loadFile(getName(), buffer))
    {
        return nullptr;
    }
    size = static_cast<uint32_t>(buffer->getCurrentPosition() - data);
    return data;
}

bool ClFileAssetRecord::initialize(ClAssetBuffer* buffer, ClAssetTypeMap& types, const ClImageView& wad,
                                   const ClWadLayout&, bool& refused)
{
    const char* name = getName();
    void* data = nullptr;
    uint32_t size = 0;
    // The block is named by the file it came from: the wad for a text, else the named file.
    const char* file = name;
    uint32_t fileOffset = 0;
    if (mAlignment.get() == scInlineText)
    {
        // The text is used where it lies in the wad, without a copy, and its size includes the
        // terminator.
        data = const_cast<char*>(name);
        size = static_cast<uint32_t>(std::strlen(name) + 1);
        file = wad.file();
        wad.offsetOf(name, fileOffset);
        // The text's place in the wad plus the wad's place in its file gives its place in the
        // file.
        fileOffset += wad.fileOffset();
    }
    else
    {
        data = loadFile(buffer, size);
    }
    if (!data)
    {
        ClDevConsole::printf("{rError:} Failed to load {g\"%s\"}\n", name);
        // Every failure clears the field; otherwise the alignment or scInlineText would remain
        // where getAsset expects an address.
        mAlignment.set(0);
        return false;
    }
    const uint32_t type = mType.get();
    const QzAssetSpawnFunc spawn = types[static_cast<SYMBOL>(type)];
    if (!spawn)
    {
        ClDevConsole::printf("{rError:} Type {g0x%.8x} not registered for {g\"%s\"}\n", type, name);
        mAlignment.set(0);
        return false;
    }
    InAsset* asset = QzSpawnAsset(spawn, ClImageView(data, size, nullptr, file, fileOffset), buffer, refused);
    if (!asset)
    {
        ClDevConsole::printf("{rError:} Unable to initialize {g\"%s\"}\n", name);
        mAlignment.set(0);
        return false;
    }
    mAlignment.set(QzToAddress(asset));
    return true;
}

bool ClFileAssetRecord::postInitialize()
{
    return QzPostInitializeRecordAsset(mAlignment);
}

bool ClFileAssetRecord::terminate()
{
    return QzTerminateRecordAsset(mAlignment);
}

InAsset* ClFileAssetRecord::getAsset() const
{
    return QzRecordAsset(mAlignment);
}
