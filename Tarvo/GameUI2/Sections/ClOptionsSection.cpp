#include "Tarvo/GameUI2/Sections/ClOptionsSection.h"

#include "Tarvo/GameUI2/Sections/ClBookPages.h"

ClOptionsSection::ClOptionsSection()
{
    QzBookPages::assemblePlainPages(*this);
}
