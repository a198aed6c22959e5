/*
 * Holds named control values in an array sorted by the unsigned value of the name, so lookups can
 * halve the range. The writer clears the values, then adds its updates for the tick, and readers
 * fetch by name or by index. A value is 32 raw bits without a type tag, so a control has to be
 * read with the type it was written with.
 */
#include "QzEngine/EngineHID/ClControlDictionary.h"

#include "QzMath/ClQuaternion.h"

#include <cstring>

bool ClControlDictionary::readBool(uint32_t value)
{
    uint8_t first;
    std::memcpy(&first, &value, 1);
    return first != 0;
}

float ClControlDictionary::readFloat(uint32_t value)
{
    float f;
    std::memcpy(&f, &value, sizeof(f));
    return f;
}

float ClControlDictionary::getFloatValue(unsigned int channel, SYMBOL name) const
{
    return channel == 0 ? getFloatValue(name) : 0.0f;
}

bool ClControlDictionary::getBooleanValue(unsigned int channel, SYMBOL name) const
{
    return channel == 0 && getBooleanValue(name);
}

void ClControlDictionary::getQuaternionValue(unsigned int, SYMBOL, ClQuaternion& out) const
{
    out = ClQuaternion::scmIdentity;
}

void ClControlDictionary::clearValues()
{
    // Names and indices survive; just the values return to false or 0.0, which both have the bit
    // pattern 0. Without this step floats would go on summing from one tick to the next.
    for (uint32_t i = 0; i < mEntryCount; ++i)
    {
        maEntries[i].mValue = 0;
    }
}

void ClControlDictionary::updateValue(SYMBOL name, bool value)
{
    // The entry is made even for false, so the name can be found afterwards.
    const int index = getOrCreateIndex(name);
    if (index >= 0 && value)
    {
        uint8_t first;
        std::memcpy(&first, &maEntries[index].mValue, 1);
        first |= 1;
        std::memcpy(&maEntries[index].mValue, &first, 1);
    }
}

void ClControlDictionary::updateValue(SYMBOL name, float value)
{
    const int index = getOrCreateIndex(name);
    if (index >= 0)
    {
        // Several inputs can feed one control: 0.5 and then 0.25 leave 0.75, and no limit is
        // applied here.
        const float sum = readFloat(maEntries[index].mValue) + value;
        std::memcpy(&maEntries[index].mValue, &sum, sizeof(sum));
    }
}

bool ClControlDictionary::getBooleanValue(SYMBOL name) const
{
    const int index = getIndex(name);
    return index >= 0 && readBool(maEntries[index].mValue);
}

float ClControlDictionary::getFloatValue(SYMBOL name) const
{
    const int index = getIndex(name);
    return index >= 0 ? readFloat(maEntries[index].mValue) : 0.0f;
}

bool ClControlDictionary::getBooleanValue(unsigned int index) const
{
    return index < mEntryCount && readBool(maEntries[index].mValue);
}

float ClControlDictionary::getFloatValue(unsigned int index) const
{
    return index < mEntryCount ? readFloat(maEntries[index].mValue) : 0.0f;
}

int ClControlDictionary::getIndex(SYMBOL name) const
{
    uint32_t low = 0;
    uint32_t high = mEntryCount;
    while (low < high)
    {
        const uint32_t middle = (low + high) / 2;
        const uint32_t key = maEntries[middle].mName;
        if (key == uint32_t(name))
        {
            return int(middle);
        }
        if (key < uint32_t(name))
        {
            low = middle + 1;
        }
        else
        {
            high = middle;
        }
    }
    return -1;
}

int ClControlDictionary::getOrCreateIndex(SYMBOL name)
{
    const int index = getIndex(name);
    return index >= 0 ? index : createIndex(name);
}

int ClControlDictionary::createIndex(SYMBOL name)
{
    uint32_t at = 0;
    while (at < mEntryCount && uint32_t(maEntries[at].mName) < uint32_t(name))
    {
        ++at;
    }
    if (at < mEntryCount && maEntries[at].mName == name)
    {
        return int(at);
    }
    if (mEntryCount == scMaxEntries)
    {
        return -1;
    }
    // Makes room from the back so no entry is overwritten before it moves: adding 20 to 10, 30
    // shifts 30 from slot 1 to slot 2. Indices fetched earlier may then name another control.
    for (uint32_t i = mEntryCount; i > at; --i)
    {
        maEntries[i] = maEntries[i - 1];
    }
    maEntries[at].mName = name;
    maEntries[at].mValue = 0;
    ++mEntryCount;
    return int(at);
}

void ClControlDictionary::clearEntries()
{
    mEntryCount = 0;
    std::memset(static_cast<void*>(maEntries), 0, sizeof(maEntries));
}
