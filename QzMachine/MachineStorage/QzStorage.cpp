/*
 * Implements the storage module's basic values: short file names, a list of them laid out in
 * memory the caller supplies, and handles from a shared counter. The list constructs names in
 * place and never allocates, so the caller's memory must outlive it.
 */
#include "QzMachine/MachineStorage/QzStorage.h"

#include <cstring>
#include <new>

#include "QzMath/ClSymbol.h"
#include "QzMath/QzString.h"

namespace QzStorage
{
namespace
{
uint32_t sHandleCounter = 0;
} // namespace

ClFilename::ClFilename()
{
    std::memset(maName, 0, sizeof(maName));
}

ClFilename::ClFilename(const char* name) : ClFilename()
{
    *this = name;
}

ClFilename::ClFilename(const ClFilename& other) : ClFilename()
{
    *this = other;
}

ClFilename& ClFilename::operator=(const char* name)
{
    if (!name)
    {
        name = "";
    }
    if (std::strlen(name) <= scMaxPlainLength)
    {
        QzStrcpy(maName, sizeof(maName), name);
    }
    else
    {
        // Longer names become the hexadecimal symbol of the text, so a symbol of 0x1A2B gives
        // "1A2B.hsh"; the original name cannot be recovered.
        QzSnprintf(maName, sizeof(maName), "%X.hsh", static_cast<unsigned int>(QzMakeSymbol(name)));
    }
    return *this;
}

ClFilename& ClFilename::operator=(const ClFilename& other)
{
    if (this != &other)
    {
        QzStrcpy(maName, sizeof(maName), other.maName);
    }
    return *this;
}

ClFilenameBuffer::ClFilenameBuffer(void* memory, uint32_t size) : mBuffer(memory, size), mFilenameCount(0)
{
}

void ClFilenameBuffer::setBuffer(void* memory, uint32_t size)
{
    mBuffer.setBuffer_Internal(memory, size);
    clear();
}

void ClFilenameBuffer::clear()
{
    mFilenameCount = 0;
    if (mBuffer.mpBuffer && mBuffer.mSize >= ClFilename::scSize)
    {
        // Gives slot 0 a valid empty name, which getFilename returns while the list is empty.
        new (mBuffer.mpBuffer) ClFilename();
    }
}

void ClFilenameBuffer::addFilename(const ClFilename& name)
{
    // A name that no longer fits is dropped without notice.
    if (!mBuffer.mpBuffer || mFilenameCount >= getCapacity())
    {
        return;
    }
    new (mBuffer.mpBuffer + mFilenameCount * ClFilename::scSize) ClFilename(name);
    ++mFilenameCount;
}

const ClFilename& ClFilenameBuffer::getFilename(uint32_t index) const
{
    static const ClFilename scEmpty;
    if (!mBuffer.mpBuffer || getCapacity() == 0)
    {
        return scEmpty;
    }
    if (index >= mFilenameCount)
    {
        index = 0;
    }
    return *reinterpret_cast<const ClFilename*>(mBuffer.mpBuffer + index * ClFilename::scSize);
}

Handle QzGenerateHandle()
{
    // Increments first, so the first handle is 1.
    return static_cast<Handle>(++sHandleCounter);
}

void QzResetHandles()
{
    sHandleCounter = 0;
}
} // namespace QzStorage
