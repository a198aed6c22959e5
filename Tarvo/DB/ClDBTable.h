#pragma once
#include <span>

#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClDBColumn.h"

// A table whose rows are read from one column list: each record gives one row
// that starts zeroed, takes the columns' defaults, then the record's columns,
// then what the table derives from them (finishRow). With a key column, a
// record that lacks it keeps the defaults and reads nothing more.
template <typename R> class ClDBTable : public ClDB
{
public:
    enum eRow
    {
        ROW_KEEP,
        // The record gives no row (logged by the table).
        ROW_SKIP,
        // The whole image is refused (logged by the table).
        ROW_FAIL
    };

    ClDBTable(const char* name, std::span<const ClDBColumn<R>> columns, const char* keyColumn = nullptr)
        : ClDB(name), mColumns(columns), mpKeyColumn(keyColumn), mRowCount(0)
    {
    }

    bool load(unsigned char* image, unsigned int size) override
    {
        mRowCount = 0;
        if (!ClDB::load(image, size))
        {
            return false;
        }
        R* slots = allocateRecords<R>();
        if (!slots)
        {
            return false;
        }
        const ClEntry* entries = nullptr;
        unsigned int count = 0;
        for (ClRecordCursor cursor(*this); cursor.next(entries, count);)
        {
            R& row = slots[mRowCount];
            setDefaults(row, mColumns);
            startRow(row);
            if (mpKeyColumn && !findEntry(mpKeyColumn, entries, count))
            {
                ++mRowCount;
                continue;
            }
            readColumns(row, mColumns, entries, count);
            const eRow result = finishRow(row, entries, count);
            if (result == ROW_FAIL)
            {
                mRowCount = 0;
                return false;
            }
            if (result == ROW_KEEP)
            {
                ++mRowCount;
            }
            else
            {
                row = R();
            }
        }
        return true;
    }

    bool reset() override
    {
        mRowCount = 0;
        return ClDB::reset();
    }

    uint32_t getRowCount() const { return mpRecords ? mRowCount : 0; }
    // Null when the index is not below the row count.
    const R* getRow(uint32_t index) const { return index < getRowCount() ? &rows()[index] : nullptr; }
    // The first row that matches, in file order.
    template <typename P> const R* findRow(P&& match) const
    {
        for (uint32_t i = 0; i < getRowCount(); ++i)
        {
            if (match(rows()[i]))
            {
                return &rows()[i];
            }
        }
        return nullptr;
    }

protected:
    // Defaults of fields that no column reads.
    virtual void startRow(R&) {}
    virtual eRow finishRow(R&, const ClEntry*, unsigned int) { return ROW_KEEP; }
    // While a row is read: its index among the rows kept so far.
    uint32_t currentRowIndex() const { return mRowCount; }

    R* rows() const { return static_cast<R*>(mpRecords); }

private:
    std::span<const ClDBColumn<R>> mColumns;
    const char* mpKeyColumn;
    uint32_t mRowCount;
};
