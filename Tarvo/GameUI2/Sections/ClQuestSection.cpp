#include "Tarvo/GameUI2/Sections/ClQuestSection.h"

#include "Tarvo/GameUI2/Sections/ClBookPages.h"

ClQuestSection::ClQuestSection()
{
    QzBookPages::assemblePlainPages(*this);
}
