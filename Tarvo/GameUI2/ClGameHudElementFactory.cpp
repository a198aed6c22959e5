#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

#include "Tarvo/GameUI2/Widgets/ClStorageActivityMessageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStringInputWidget.h"

namespace
{
template <typename T> T* take(T (&pool)[ClGameHudElementFactory::scPerKind], int& used)
{
    return used < ClGameHudElementFactory::scPerKind ? &pool[used++] : nullptr;
}

ClStringInputWidget saStringInputs[ClGameHudElementFactory::scPerKind];
ClStorageActivityMessageWidget saActivityMessages[ClGameHudElementFactory::scPerKind];
int sStringInputCount = 0;
int sActivityMessageCount = 0;
} // namespace

ClGameHudElementFactory& ClGameHudElementFactory::instance()
{
    static ClGameHudElementFactory sInstance;
    return sInstance;
}

ClStringInputWidget* ClGameHudElementFactory::createStringInputWidget()
{
    return take(saStringInputs, sStringInputCount);
}

ClStorageActivityMessageWidget* ClGameHudElementFactory::createStorageActivityMessageWidget()
{
    return take(saActivityMessages, sActivityMessageCount);
}
