/*
 * Asks the book theme for a background twice, once per page, so each page holds the result of its
 * own call.
 */
#include "Tarvo/GameUI2/Sections/ClBookPages.h"

#include "Tarvo/GameUI2/Sections/ClBookSection.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

void QzBookPages::assemblePlainPages(ClBookSection& section)
{
    const ClBookTheme& theme = ClBookTheme::instance();
    section.setLeftPage(theme.assembleBackground(1.0f, 1.0f));
    section.setRightPage(theme.assembleBackground(1.0f, 1.0f));
}
