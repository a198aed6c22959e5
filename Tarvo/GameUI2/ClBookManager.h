#pragma once
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Light/ClEngineLightProperties.h"
#include "QzMachine/Signals/Callbacks/ClBoolCallback.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClHashedString.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClSymbol.h"

class ClAttributeObj;
class ClBookWidget;
class ClCursorWidget;
class ClDrawAttrib;
class ClParentAnchor;
class ClPlayer;
class ClRuvoActor;
class ClTextWidget;
class ClTextureAsset;
class InBookSection;
class InHudElement;

// One entry of the book's section list; the nodes belong to the book widget.
struct ClSectionNode
{
    InBookSection* mpSection = nullptr;
    ClSectionNode* mpNext = nullptr;
    ClSectionNode* mpPrev = nullptr;
};

// The pause book: a book figure in front of its own camera, whose pages are
// the sections' element trees drawn off-screen onto page figures. It fades the
// screen, opens, turns leaves from section to section and closes again; while
// it is open the world is hidden and stands still.
class ClBookManager
{
public:
    enum eBookMode
    {
        BOOK_HIDDEN = 0,
        BOOK_INIT = 1,
        BOOK_ENTER = 2,
        BOOK_OPEN = 3,
        BOOK_PREPFORTURN = 4,
        BOOK_PAGETURN = 5,
        BOOK_PREPPAGECLOSE = 6,
        BOOK_PREPEXIT = 7,
        BOOK_EXIT = 8
    };

    static constexpr float scPageWidth = 0.92f;
    static constexpr float scPageHeight = 0.87f;
    static constexpr float scLeafTurnSpeed = 3.0f;
    static constexpr float scPageTurnSpeed = 1.5f;

    static ClBookManager& instance();

    void initialize();
    void destruct();
    void resetForRespawn();
    void setBookWidget(ClBookWidget* widget) { mpBookWidget = widget; }
    void addBookSection(ClSectionNode* node);
    ClSectionNode* getCurSection() const { return mpCurSection; }
    void setCurrentSection(ClHashedString type);
    // The focused page of the current section; null without one.
    InHudElement* getCurrentPage();
    bool isOpen() const { return mBookState == BOOK_OPEN; }
    bool isOccluding() { return mIsOccluding; }
    void enter();
    bool exit();
    void tick(float seconds);
    void draw();
    void flipSectionNext();
    void flipSectionPrev();
    void turnPage(int direction);
    void togglePageFocus();
    void setFocusOnLeftPage();
    void setFocusOnRightPage();
    void onFocus();
    void onLostFocus();
    void select();
    void onEnter();
    void onExit();
    void updateScreenPointerPosition(ClCursorWidget* cursor, float& x, float& y);
    void setInventoryDescription(SYMBOL id);
    // Host tests: the level's pointers forgotten (its memory may be gone), hidden.
    void hostReset();

    // False when the page figures or their turn are missing: the book then
    // refuses to open, since a turn could never end.
    bool canOpen() const { return mbFiguresReady; }

    ClBookWidget* mpBookWidget = nullptr;
    InHudElement* mpOffScreenElement = nullptr;
    ClParentAnchor* mpOffScreenAnchor = nullptr;
    ClTextWidget* mpQuestPercentCompleteText = nullptr;
    bool mbLeafTrans = false;
    bool mbExitTrans = false;
    ClSectionNode* mpBookSections = nullptr;
    ClSectionNode* mpCurSection = nullptr;
    InHudElement* mpLeafPage = nullptr;
    float mReadTime = 0.0f;
    bool mbFocusRightPage = false;
    int mTurnDirection = 0;
    unsigned int mTurnTime = 0;
    eBookMode mBookState = BOOK_HIDDEN;
    bool mIsOccluding = false;
    float mTransTime = 1.0f;
    float mCurTime = 0.0f;
    InHudElement* mpBackGround = nullptr;
    ClColor mColor = {{{0, 0, 0, 255}}};
    ClCamera mCamera;
    ClPlayer* mpPlayerObj = nullptr;
    ClMatrix mCameraShiftMatrixUp;

    struct Figure
    {
        ClAttributeObj* mpObject = nullptr;
        ClRuvoActor* mpActor = nullptr;
        ClDrawAttrib* mpDraw = nullptr;
    };
    enum eFigure
    {
        FIGURE_LEFT = 0,
        FIGURE_RIGHT = 1,
        FIGURE_TURNING = 2,
        FIGURE_BOOK = 3,
        FIGURE_COUNT = 4
    };
    Figure maFigures[FIGURE_COUNT];
    ClTextureAsset* mpPageBackGround = nullptr;
    ClBoolCallbackObj<ClBookManager> mIsOccludingCB{this, &ClBookManager::isOccluding};
    ClEngineLightProperties mbookAmbientProperties;
    ClEngineLightProperties mbookSunProperties;
    ClEngineLightProperties moldBookAmbientProperties;
    ClEngineLightProperties moldBookSunProperties;
    InHudElement* mpInventoryDescriptionWidget = nullptr;
    float mScreenYOffset = 0.0f;
    bool mbFiguresReady = false;

private:
    ClBookManager();

    void initCam();
    void initLights();
    void saveEngineLights();
    void restoreEngineLights();
    void setBookLights();
    bool createRuvoActor(const char* name, Figure& figure, bool keepTexture);
    void releaseFigures();
    void forgetLevel();
    void startAnim(eFigure figure, float speed, unsigned int startTime);
    int turningTime() const;
    void drawPage(eFigure figure, InHudElement* page);
    void renderPage(eFigure figure, ClTextureAsset* texture, int mode);
    void internalOpenDraw();
    void internalPageFlipDraw();
    void tickPages(float seconds);
    void flip(bool forward);
    ClHashedString bookName() const;
};
