#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <type_traits>

#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"
#include "QzMath/QzBE.h"

class InMemoryAllocator;
struct ClDBColumnBase;
template <typename R> struct ClDBColumn;

// One row of a game data table.
class ClDBRecord
{
public:
    int mID = -1;
};

// A game data table over one "DBDB" image, used in place and big-endian. Every
// table is a static object registered by name; the "Database" asset of the same
// name hands it its image when its wad loads. A table reads each row from the
// record's (column hash, value) entries with the typed readers below; a column a
// record lacks leaves the row's default.
//
// Arrays are relocated in place, once: the 0xFFFFFFFF data word becomes the
// console address of the inline elements, and string elements become console
// addresses of their texts. Every offset a reader follows is checked against the
// image first; a reader that meets a bad one logs it and the table refuses the
// image when its load ends.
class ClDB
{
public:
    static constexpr unsigned int scRegistrySize = 40;
    static constexpr int32_t scVersion = 4;
    static constexpr uint32_t scInlineData = 0xFFFFFFFFu;

    struct ClHeader
    {
        char maMagic[4];
        QzBE<int32_t> mVersion;
        QzBE<uint32_t> mSizeInBytes;
        QzBE<uint32_t> mRecordCount;
        QzBE<uint32_t> mRecordOffset;
        QzBE<uint32_t> mDataChunkCount;
        QzBE<uint32_t> mDataChunkOffset;
        QzBE<uint32_t> mPadding1;

        // Magic and version, with the log lines of a mismatch.
        bool validate() const;
    };
    static_assert(sizeof(ClHeader) == 32);

    struct ClEntry
    {
        QzBE<uint32_t> mEntryId;
        QzBE<uint32_t> mValue;

        float getFloat() const { return std::bit_cast<float>(mValue.get()); }
    };
    static_assert(sizeof(ClEntry) == 8);

    // An array column: a count, the data word, then the elements inline. T is
    // int, float or const char*.
    template <typename T> struct ClArray
    {
        QzBE<uint32_t> mCount;
        QzBE<uint32_t> mpData;

        uint32_t getCount() const { return mCount.get(); }
        // Elements of a relocated array; the index is the caller's to check.
        T get(uint32_t index) const;
    };
    static_assert(sizeof(ClArray<int>) == 8);

    struct ClSwitchCase
    {
        QzBE<int32_t> mIndexCount;
        QzBE<uint32_t> mpIndex;
        QzBE<uint32_t> mValue;
    };
    static_assert(sizeof(ClSwitchCase) == 12);

    // A switch column: cases of index lists and one value word each. The block
    // and every case's index list are checked to lie inside the image; what a
    // value word means is its user's (see getStringAt, getArrayAt).
    struct ClSwitch
    {
        QzBE<int32_t> mCaseCount;

        int32_t getCaseCount() const { return mCaseCount.get(); }
        const ClSwitchCase& getCase(int32_t index) const
        {
            return reinterpret_cast<const ClSwitchCase*>(this + 1)[index];
        }
    };
    static_assert(sizeof(ClSwitch) == 4);

    explicit ClDB(const char* name);
    ClDB(const ClDB&) = delete;
    ClDB& operator=(const ClDB&) = delete;

    // Checks the header and the chain of records; every table calls this first.
    virtual bool load(unsigned char* image, unsigned int size);
    virtual bool reset();

    static bool registerAlias(SYMBOL name, ClDB* db);
    // Loads the image into the table of that name; false for an unknown name, a
    // table that already holds an image, or an image the table refuses.
    static bool load(SYMBOL name, void* image, unsigned int size, InMemoryAllocator* allocator);
    static bool unload(SYMBOL name);
    static bool isLoaded(SYMBOL name);

    // Truncation toward zero; NaN reads 0 and values beyond the 32-bit range the
    // nearest limit.
    static int floatToInt(float value);
    // The first three elements of a float array; each one it lacks keeps its
    // value in `defaults`.
    static ClVector3d getVector(const ClArray<float>* values, const ClVector3d& defaults);
    // Three angles in degrees, as radians; (0, 0, 1) without the array.
    static ClVector3d getAngles(const ClArray<float>* degrees);
    // Decimal integers separated by spaces, at most `max` of them.
    static unsigned int stringToArray(const char* text, int* out, unsigned int max);

    const ClEntry* findEntry(const char* column, const ClEntry* entries, unsigned int count) const;
    const ClEntry* findEntry(SYMBOL column, const ClEntry* entries, unsigned int count) const;
    bool setEntryData(const char* column, const ClEntry* entries, unsigned int count, int& out) const;
    bool setEntryData(const char* column, const ClEntry* entries, unsigned int count, float& out) const;
    bool setEntryData(const char* column, const ClEntry* entries, unsigned int count, SYMBOL& out) const;
    bool setEntryData(const char* column, const ClEntry* entries, unsigned int count, bool& out) const;
    bool setEntryData(const char* column, const ClEntry* entries, unsigned int count, char* out, int size) const;
    const char* getStringData(const char* column, const ClEntry* entries, unsigned int count) const;
    const ClSwitch* getEntrySwitch(const char* column, const ClEntry* entries, unsigned int count) const;
    template <typename T>
    ClArray<T>* getEntryArray(const char* column, const ClEntry* entries, unsigned int count) const
    {
        const ClEntry* entry = findEntry(column, entries, count);
        return entry ? getArrayAt<T>(entry->mValue.get()) : nullptr;
    }

    // The numeric defaults of the columns, over a zeroed row (fields the table
    // does not list keep theirs); then the columns the record has.
    template <typename R> static void setDefaults(R& row, std::span<const ClDBColumn<R>> columns)
    {
        for (const ClDBColumn<R>& column : columns)
        {
            setDefault(&row, column.mColumn);
        }
    }
    template <typename R>
    void readColumns(R& row, std::span<const ClDBColumn<R>> columns, const ClEntry* entries, unsigned int count) const
    {
        for (const ClDBColumn<R>& column : columns)
        {
            readColumn(&row, column.mColumn, entries, count);
        }
    }
    static void setDefault(void* row, const ClDBColumnBase& column);
    // False when the record lacks the column.
    bool readColumn(void* row, const ClDBColumnBase& column, const ClEntry* entries, unsigned int count) const;

    // The text or array block at an offset of the image; null (and the image
    // marked bad) when it does not lie inside. Offset 0 is null.
    const char* getStringAt(uint32_t offset) const;
    template <typename T> ClArray<T>* getArrayAt(uint32_t offset) const
    {
        return static_cast<ClArray<T>*>(relocateArray(offset, isStringArray<T>()));
    }

    const ClHeader* getHeader() const { return mpHeader; }
    uint32_t getRecordCount() const { return mpHeader ? mpHeader->mRecordCount.get() : 0; }

protected:
    // Walks the records in file order: the entries of the next record, or false
    // after the last one.
    class ClRecordCursor
    {
    public:
        explicit ClRecordCursor(const ClDB& db);
        bool next(const ClEntry*& entries, unsigned int& count);

    private:
        const ClDB& mDB;
        uint32_t mOffset;
        uint32_t mRemaining;
    };

    // Storage for one row object per record from the load's allocator, each
    // constructed; null (logged) when the allocator refuses.
    template <typename R> R* allocateRecords()
    {
        void* block = allocateRecordBlock(sizeof(R), alignof(R));
        if (!block)
        {
            return nullptr;
        }
        R* rows = static_cast<R*>(block);
        for (uint32_t i = 0; i < getRecordCount(); ++i)
        {
            new (&rows[i]) R();
        }
        mpRecords = rows;
        return rows;
    }

    // Storage from the load's allocator for what a row points to; null (logged,
    // the image refused) when it is refused.
    void* allocateBlock(uint32_t size, unsigned int alignment);

    ClImageView view() const { return ClImageView(mpHeader, mImageSize, "ClDB"); }
    const char* getName() const { return maName; }

    ClHeader* mpHeader;
    void* mpRecords;
    InMemoryAllocator* mpAllocator;

private:
    template <typename T> static constexpr bool isStringArray() { return std::is_pointer_v<T>; }
    void* allocateRecordBlock(unsigned int size, unsigned int alignment);
    void* relocateArray(uint32_t offset, bool strings) const;
    void markBad() const { mbBadImage = true; }

    uint32_t mImageSize;
    mutable bool mbBadImage;
    char maName[32];
};

template <> inline int ClDB::ClArray<int>::get(uint32_t index) const
{
    return static_cast<int32_t>(QzReadBE32(reinterpret_cast<const uint8_t*>(this + 1) + 4 * index));
}

template <> inline float ClDB::ClArray<float>::get(uint32_t index) const
{
    return std::bit_cast<float>(QzReadBE32(reinterpret_cast<const uint8_t*>(this + 1) + 4 * index));
}

template <> inline const char* ClDB::ClArray<const char*>::get(uint32_t index) const
{
    return static_cast<const char*>(QzFromAddress(QzReadBE32(reinterpret_cast<const uint8_t*>(this + 1) + 4 * index)));
}
