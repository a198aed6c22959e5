/*
 * Copies text into a buffer the widget took once and points the base text widget at that copy, so
 * the caller's string need not outlive the call. setBuffer must come first: until it succeeds the
 * setters do nothing.
 */
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"

#include <cstring>

#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzString.h"

const ClHashedString ClBufferedTextWidget::scType("bufferedtext");

void ClBufferedTextWidget::setBuffer(unsigned int size)
{
    if (mpBuffer)
    {
        return;
    }
    mpBuffer = static_cast<unsigned char*>(ClMemory::allocate(size, 16));
    mBufferSize = mpBuffer ? size : 0;
}

void ClBufferedTextWidget::setString(ClUtf8Ptr text)
{
    if (!mpBuffer || !text.get() || !text.isValid())
    {
        return;
    }
    const size_t bytes = std::strlen(reinterpret_cast<const char*>(text.get()));
    // The terminator needs a byte too: a 16-byte buffer takes at most 15 bytes of text.
    if (bytes >= mBufferSize)
    {
        return;
    }
    std::memcpy(mpBuffer, text.get(), bytes + 1);
    ClTextWidget::setString(ClUtf8Ptr(mpBuffer));
}

void ClBufferedTextWidget::setSubString(ClUtf8Ptr text, unsigned int count)
{
    if (!mpBuffer || !text.get() || !text.isValid() || count > text.getLength())
    {
        return;
    }
    // The length check above keeps this walk from running past the end of the text; the distance
    // walked is the size in bytes.
    ClUtf8Ptr end = text;
    for (unsigned int i = 0; i < count; ++i)
    {
        end.getCodepointAndIncrement();
    }
    const size_t bytes = size_t(end.get() - text.get());
    if (bytes >= mBufferSize)
    {
        return;
    }
    // Clearing the whole buffer supplies the terminator, which the copy below does not bring
    // along.
    std::memset(mpBuffer, 0, mBufferSize);
    std::memcpy(mpBuffer, text.get(), bytes);
    ClTextWidget::setString(ClUtf8Ptr(mpBuffer));
}

void ClBufferedTextWidget::setStringToValue(const unsigned int& value)
{
    if (!mpBuffer)
    {
        return;
    }
    QzSnprintf(reinterpret_cast<char*>(mpBuffer), mBufferSize, "%u", value);
    ClTextWidget::setString(ClUtf8Ptr(mpBuffer));
}
