#pragma once
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

// The notebook's pages: the book's look on the note paper.
class ClNotebookTheme : public ClBookTheme
{
public:
    static ClNotebookTheme& instance();

    // The whole parent, whatever the size asked for.
    InHudElement* assembleBackground(float width, float height) const override;

    static const ClColor scNotePageColor;

protected:
    ClNotebookTheme() = default;
};
