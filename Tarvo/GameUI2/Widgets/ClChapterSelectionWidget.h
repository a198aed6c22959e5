#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

class ClListWidget;

// The chapter list panel of the front end: eleven chapters and chapter
// parts, each starting its chapter on select.
class ClChapterSelectionWidget : public ClEmptyWidget
{
public:
    struct ClEntry
    {
        unsigned int mChapter;
        const char* mpStringId;
    };
    static constexpr unsigned int scChapterCount = 11;
    static const ClEntry scChapters[scChapterCount];

    ClChapterSelectionWidget();
    static ClChapterSelectionWidget* findInstance(InHudElement* element) { return QzFindElement<ClChapterSelectionWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"chapterselection"};

    ClListWidget* getList() const { return mpList; }

private:
    ClListWidget* createList();

    ClListWidget* mpList = nullptr;
};
