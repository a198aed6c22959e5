#pragma once
#include <cstdint>

#include "QzEngine/Assets/ClEngineAsset.h"
#include "QzMath/QzBE.h"

// A small grid of typed cells (type "Table", "TBLB" version 1), used in place:
// string cells hold offsets that become console addresses on load.
class ClTableAsset final : public ClEngineAsset
{
public:
    enum eCellType : int32_t
    {
        eString = 0,
        eInteger = 1,
        eFloat = 2,
    };

    struct ClHeader
    {
        static constexpr const char* scMagic = "TBLB";
        static constexpr int32_t scVersion = 1;

        char maMagic[4];
        QzBE<int32_t> mVersion;
        QzBE<int32_t> mRowCount;
        QzBE<int32_t> mColumnCount;
    };
    static_assert(sizeof(ClHeader) == 16);

    struct ClCell
    {
        QzBE<int32_t> mType;
        QzBE<uint32_t> mValue;
    };
    static_assert(sizeof(ClCell) == 8);

    explicit ClTableAsset(void* data) : mpHeader(static_cast<ClHeader*>(data)) {}

    // Refuses a wrong magic or version, and (with a log line, refusing the wad) a
    // table whose cells or string texts lie outside its data.
    bool initialize(InMemoryAllocator* allocator) override;

    int getRowCount() const;
    int getColumnCount() const;
    // A cell outside the table logs and gives -1, 0, 0.0, null and -1.
    int getType(int row, int column) const;
    int getInteger(int row, int column) const;
    float getFloat(int row, int column) const;
    // The text of a string cell, null for any other type.
    const char* getString(int row, int column) const;
    int getEntryNumber(int row, int column) const;

private:
    const ClCell* cell(int row, int column) const;

    ClHeader* mpHeader;
    ClCell* mpCells = nullptr;
};
