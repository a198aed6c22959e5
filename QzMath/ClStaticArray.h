#pragma once

// N items in place and the count of those in use; members keep their order.
template <typename T, unsigned int N> class ClStaticArray
{
public:
    // False when full.
    bool addMember(const T& item)
    {
        if (mCount >= N)
        {
            return false;
        }
        maItems[mCount++] = item;
        return true;
    }

    // The later members move down one place; false for an index past the count.
    bool removeMemberByIdx(unsigned int index)
    {
        if (index >= mCount)
        {
            return false;
        }
        for (unsigned int i = index + 1; i < mCount; ++i)
        {
            maItems[i - 1] = maItems[i];
        }
        --mCount;
        return true;
    }

    // An index at or past the count gives the first slot.
    T& operator[](unsigned int index) { return maItems[index < mCount ? index : 0]; }
    const T& operator[](unsigned int index) const { return maItems[index < mCount ? index : 0]; }

    bool contains(const T& item) const
    {
        for (unsigned int i = 0; i < mCount; ++i)
        {
            if (maItems[i] == item)
            {
                return true;
            }
        }
        return false;
    }

    unsigned int getCount() const { return mCount; }
    void clear() { mCount = 0; }

private:
    T maItems[N] = {};
    unsigned int mCount = 0;
};
