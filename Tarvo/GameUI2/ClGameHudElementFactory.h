#pragma once

class ClStorageActivityMessageWidget;
class ClStringInputWidget;

// Makes the game's own elements. Each kind comes from a small fixed set that
// lives for the whole run; null once it is used up.
class ClGameHudElementFactory
{
public:
    static constexpr int scPerKind = 2;

    static ClGameHudElementFactory& instance();

    ClStringInputWidget* createStringInputWidget();
    ClStorageActivityMessageWidget* createStorageActivityMessageWidget();
};
