#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

class ClBufferedTextWidget;
class ClGuideLayoutRecord;
class ClImageWidget;
class ClLorebookRecord;
class ClTextWidget;

// The lorebook's right page: the current page's title, its collected count and
// up to twenty pictures cut from its texture and placed by its layout. It
// rebuilds itself whenever the data source's current page changes.
class ClLorebookRightPageWidget : public ClEmptyWidget
{
public:
    static constexpr int scMaxImages = 20;

    ClLorebookRightPageWidget();
    ~ClLorebookRightPageWidget() override;
    ClHashedString getElementType() const override { return scType; }
    static ClLorebookRightPageWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClLorebookRightPageWidget>(element);
    }
    static inline const ClHashedString scType{"lorebookrightpage"};

    void configurePage();
    void initialize(const ClLorebookRecord* record, const ClGuideLayoutRecord* layout);
    void freeTextures();

    int mNumImages = 0;
    const char* mpTextureName = nullptr;
    ClHashedString mName;
    const ClLorebookRecord* mpRecord = nullptr;
    ClTextWidget* mpTitleText = nullptr;
    ClBufferedTextWidget* mpCountWidget = nullptr;
    ClMethodListener<void, ClLorebookRightPageWidget> mUpdatePageListener{this,
                                                                          &ClLorebookRightPageWidget::configurePage};
    ClImageWidget* mapImages[scMaxImages] = {};
};
