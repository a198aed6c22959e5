/*
 * Validates a table of typed cells, turns the text offsets into addresses in place and then reads
 * cells by row and column. mpCells is set at the very end of initialize and marks the table as
 * usable; until then both counts are 0 and cell() finds nothing. The getters for cell content go
 * through cell(), which holds the range check.
 */
#include "QzEngine/Assets/ClTableAsset.h"

#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{
InAsset* spawnTable(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClTableAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Table", spawnTable);
} // namespace

bool ClTableAsset::initialize(InMemoryAllocator*)
{
    const ClImageView image = QzAssetRepository::getDataView(mpHeader, "ClTableAsset");
    if (!image.at<ClHeader>(0))
    {
        QzAssetRepository::refuseWad();
        return image.fail("table of %u bytes is too small", image.size());
    }
    if (!QzHasTag(mpHeader->maMagic, ClHeader::scMagic) || mpHeader->mVersion.get() != ClHeader::scVersion)
    {
        return false;
    }
    const int32_t rows = mpHeader->mRowCount.get();
    const int32_t columns = mpHeader->mColumnCount.get();
    // The product is formed in 64 bits because 65536 x 65536 would wrap to 0 in 32. A negative
    // dimension becomes the largest value, so the next line refuses it along with other counts
    // above 32 bits.
    const uint64_t count = rows >= 0 && columns >= 0 ? uint64_t(rows) * uint64_t(columns) : ~uint64_t(0);
    ClCell* cells = count <= 0xFFFFFFFFu ? image.array<ClCell>(sizeof(ClHeader), uint32_t(count)) : nullptr;
    if (!cells)
    {
        QzAssetRepository::refuseWad();
        return image.fail("%d x %d cells do not fit in %u bytes", rows, columns, image.size());
    }
    // Texts lie behind the cells, which relocation rewrites.
    const uint32_t cellsEnd = sizeof(ClHeader) + uint32_t(count) * sizeof(ClCell);
    // The cells are all checked before one is changed, so a refused table keeps its offsets. For 2
    // x 3 cells the texts start at 16 + 6 * 8 = 64 at the earliest; an offset of 60 is inside the
    // last cell's value.
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t text = cells[i].mValue.get();
        if (cells[i].mType.get() == eString && (text < cellsEnd || !image.string(text)))
        {
            QzAssetRepository::refuseWad();
            return image.fail("text of cell %u at 0x%x is not a terminated text behind the cells", i, text);
        }
    }
    const QzAddress base = QzToAddress(mpHeader);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (cells[i].mType.get() == eString)
        {
            // Works once per block: a second run would take the addresses for offsets.
            cells[i].mValue = base + cells[i].mValue.get();
        }
    }
    mpCells = cells;
    return true;
}

int ClTableAsset::getRowCount() const
{
    return mpCells ? mpHeader->mRowCount.get() : 0;
}

int ClTableAsset::getColumnCount() const
{
    return mpCells ? mpHeader->mColumnCount.get() : 0;
}

const ClTableAsset::ClCell* ClTableAsset::cell(int row, int column) const
{
    if (!mpCells || row < 0 || column < 0 || row >= getRowCount() || column >= getColumnCount())
    {
        ClDevConsole::printf("ClTableAsset: {rERROR}: cell (%d, %d) outside the %d x %d table\n", row, column,
                             getRowCount(), getColumnCount());
        return nullptr;
    }
    // Cells are stored row by row: row 1, column 2 of a table with 3 columns is cell 5.
    return &mpCells[row * getColumnCount() + column];
}

int ClTableAsset::getType(int row, int column) const
{
    const ClCell* found = cell(row, column);
    return found ? found->mType.get() : -1;
}

int ClTableAsset::getInteger(int row, int column) const
{
    const ClCell* found = cell(row, column);
    return found ? static_cast<int32_t>(found->mValue.get()) : 0;
}

float ClTableAsset::getFloat(int row, int column) const
{
    const ClCell* found = cell(row, column);
    if (!found)
    {
        return 0.0f;
    }
    const uint32_t bits = found->mValue.get();
    float value;
    // Copies the bits instead of converting the number, so 0x3F800000 gives 1.0. The cell's type
    // is not looked at.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

const char* ClTableAsset::getString(int row, int column) const
{
    const ClCell* found = cell(row, column);
    // The type test keeps a plain number from being used as an address.
    return found && found->mType.get() == eString ? static_cast<const char*>(QzFromAddress(found->mValue.get()))
                                                  : nullptr;
}

int ClTableAsset::getEntryNumber(int row, int column) const
{
    return cell(row, column) ? row * getColumnCount() + column : -1;
}
