#include "QzEngine/EngineGUI/Widgets/ClTextSelectorWidget.h"

#include <new>

#include "QzMachine/Memory/ClMemory.h"

const ClHashedString ClTextSelectorWidget::scType("textselector");

void ClTextSelectorWidget::setNumEntries(unsigned int count)
{
    if (mpStrings || count >= scMaxEntries)
    {
        return;
    }
    void* table = ClMemory::allocate(count * unsigned(sizeof(ClUtf8Ptr)), 16);
    if (!table)
    {
        return;
    }
    mpStrings = new (table) ClUtf8Ptr[count];
    mLength = count;
}

void ClTextSelectorWidget::setStringEntry(unsigned int index, ClUtf8Ptr text)
{
    if (!mpStrings || index >= mLength)
    {
        return;
    }
    mpStrings[index] = text;
    if (index == 0)
    {
        setString(text);
    }
}

void ClTextSelectorWidget::show()
{
    if (mpStrings && mCurrIndex < mLength)
    {
        setString(mpStrings[mCurrIndex]);
    }
}

void ClTextSelectorWidget::next()
{
    if (mLength == 0)
    {
        return;
    }
    mCurrIndex = mCurrIndex + 1 >= mLength ? 0 : mCurrIndex + 1;
    show();
}

void ClTextSelectorWidget::prev()
{
    if (mLength == 0)
    {
        return;
    }
    mCurrIndex = mCurrIndex == 0 ? mLength - 1 : mCurrIndex - 1;
    show();
}
