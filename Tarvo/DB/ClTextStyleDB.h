#pragma once
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "Tarvo/DB/ClDB.h"

class ClTextStyleRecord : public ClDBRecord
{
public:
    const char* mpName = nullptr;
    ClTextStyle mStyle;
};

// The "TextStyleDB" table: named text styles, registered with the text-style
// registry for as long as the table is loaded. It has no lookup of its own.
class ClTextStyleDB : public ClDB
{
public:
    ClTextStyleDB();

    static ClTextStyleDB& instance();

    bool load(unsigned char* image, unsigned int size) override;
    bool reset() override;
};
