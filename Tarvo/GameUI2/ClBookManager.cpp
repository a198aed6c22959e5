/*
 * Runs the pause book as a state machine: enter and exit request a change, tick advances the
 * states, and draw picks what to show from mBookState. Opening goes through a fade, the book's
 * opening animation and one leaf turn; closing plays the same stages backwards, and flip starts a
 * turn between sections while the book is open. Each page is an element tree drawn into an
 * off-screen buffer, whose texture is then put on one of three page figures. initialize must have
 * built the figures before enter will open the book, and destruct closes it, frees the figures and
 * drops the level's pointers. The turning figure's animation time decides both when a turn ends
 * and which page the moving leaf shows.
 */
#include "Tarvo/GameUI2/ClBookManager.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/ClDrawVisitor.h"
#include "QzEngine/EngineGUI/Visitors/ClResetLayoutVisitor.h"
#include "QzEngine/EngineGUI/Visitors/ClTickVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Sections/InBookSection.h"
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"
#include "Tarvo/GameUI2/Widgets/ClInventoryDescriptionWidget.h"

using namespace QzWidgetBuild;

namespace
{
const ClHashedString& bookElementName()
{
    static const ClHashedString name("book");
    return name;
}

// Guards calls that name the book element, since this manager can run while no such element
// exists.
bool bookRegistered()
{
    return QzHudManagement::getUntypedNamedElement(bookElementName()) != nullptr;
}

// Starts from the element's top layer, so that decorators wrapped around it, such as a fade, are
// ticked too. A null element is skipped, which lets callers pass pages that a section may not
// have.
void visitTick(InHudElement* element, float seconds)
{
    if (element)
    {
        ClTickVisitor visitor;
        visitor.setDeltaSeconds(seconds, seconds);
        QzHudManagement::visitSubtree(&visitor, element->getTopLayer());
    }
}

// Null when the node, its section or the page is missing; visitTick and drawPage both accept that
// null, so callers need no checks of their own.
InHudElement* leftPage(const ClSectionNode* node)
{
    return node && node->mpSection ? node->mpSection->getLeftPage() : nullptr;
}

InHudElement* rightPage(const ClSectionNode* node)
{
    return node && node->mpSection ? node->mpSection->getRightPage() : nullptr;
}

// Both book lights share this colour and radius and differ in type and in the vector stored as
// position, which for the sun is a unit direction.
ClEngineLightProperties bookLight(unsigned int type, const ClVector3d& position)
{
    ClEngineLightProperties light;
    light.mPosition = position;
    light.mType = type;
    light.mMinColor = ClVector3d(0.5f, 0.5f, 0.5f);
    light.mMinRadius = 100000.0f;
    return light;
}
} // namespace

// The object is created on first use and never deleted, so its destructor does not run at program
// exit.
ClBookManager& ClBookManager::instance()
{
    static ClBookManager* const sInstance = new ClBookManager();
    return *sInstance;
}

ClBookManager::ClBookManager() : mReadTime(1.0f)
{
    mCameraShiftMatrixUp.loadIdentity();
}

// Builds everything the book needs for a level but leaves it hidden. Missing pieces do not stop
// the setup: null elements are skipped later, and a missing figure or page turn only clears
// mbFiguresReady, which makes enter refuse.
void ClBookManager::initialize()
{
    QzHudDisplay::initBackBufferCopy();
    mpOffScreenElement = elements().createEmptyWidget();
    if (mpOffScreenElement)
    {
        mpOffScreenElement->setWidth(scPageWidth);
        mpOffScreenElement->setHeight(scPageHeight);
        mpOffScreenElement->setAnchor(anchor(0.0f, 0.0f, 0.0f, 0.0f));
    }
    mpOffScreenAnchor = anchor(0.0f, 0.0f, 0.0f, 0.0f);
    // The world empties its list with each level; adding twice links once.
    ClWorld::addOcclusionCallback(&mIsOccludingCB);

    // The book theme is active only while the widgets below are built; the previous theme is put
    // back before returning, so every path through here must reach that restore.
    const ClMenuTheme* const previous = ClMenuTheme::getActive();
    ClMenuTheme::setActive(&ClBookTheme::instance());
    mIsOccluding = false;
    mBookState = BOOK_HIDDEN;
    mpBookSections = nullptr;
    mpCurSection = nullptr;
    mpPlayerObj = nullptr;
    mbFocusRightPage = false;
    mTurnDirection = 0;
    mbLeafTrans = mbExitTrans = false;
    mCurTime = 0.0f;

    mpBackGround = nullptr;
    // The black image is wrapped in a fade that starts fully transparent. mpBackGround is set only
    // when both exist, so a null there means no fade, and the book still works without it.
    if (ClImageWidget* image = widget<ClImageWidget>(elements().createImageWidget()))
    {
        image->setColor(ClColor{{{0, 0, 0, 255}}});
        if (ClColorModulationDecorator* fade =
                widget<ClColorModulationDecorator>(elements().createColorModulationDecorator(image)))
        {
            fade->setAlphaModulation(0.0f, 0.0f);
            fade->setAnchor(anchor(0.0f, 0.0f, 0.0f, 0.0f));
            mpBackGround = fade;
        }
    }

    initCam();
    initLights();

    // The slots are cleared without releasing anything, so figures from an earlier run must
    // already have gone through releaseFigures.
    for (Figure& figure : maFigures)
    {
        figure = Figure{};
    }
    bool made = createRuvoActor("threeDpage", maFigures[FIGURE_LEFT], false);
    // The call stands before "&& made" so that it runs even after an earlier failure; the other
    // way round, the short circuit would skip the remaining figures and their error messages.
    made = createRuvoActor("threeDpage", maFigures[FIGURE_RIGHT], false) && made;
    made = createRuvoActor("threeDpage", maFigures[FIGURE_TURNING], true) && made;
    // Prefers the "Notebook" collection when the repository has it and falls back to "Book".
    const char* const book = QzAssetRepository::getAssetCollection("Notebook") ? "Notebook" : "Book";
    made = createRuvoActor(book, maFigures[FIGURE_BOOK], false) && made;
    mTurnTime = 0;
    if (made)
    {
        ClAttributeObj* const object = maFigures[FIGURE_BOOK].mpObject;
        // This offset reaches the screen through the object's matrix, which draw passes when
        // rendering the book; the page figures are rendered with an identity matrix.
        object->setPosition(ClVector3d(0.0f, -0.05f, -0.015f));
        maFigures[FIGURE_BOOK].mpActor->updatePosition(1.0f, ClActor::eMoveOwner);
        maFigures[FIGURE_BOOK].mpActor->buildActor();
        const ClRuvoSkeleton* const skeleton = maFigures[FIGURE_RIGHT].mpActor->getSkeleton();
        // The turn length is read from the right page, but it serves all three page figures
        // because they are built from the same "threeDpage" collection.
        const int end = maFigures[FIGURE_RIGHT].mpActor->animExists(0) && skeleton ? skeleton->getEndTime(0, 0) : 0;
        // The turn ends one unit short of the end: a turn of 1 or less never would.
        if (end > 1)
        {
            mTurnTime = static_cast<unsigned int>(end);
            // At speed 0 the resting pages hold one pose each: the right page lies at the start of
            // the turn and the left page at its end, like a leaf already turned over.
            startAnim(FIGURE_RIGHT, 0.0f, 0);
            startAnim(FIGURE_LEFT, 0.0f, mTurnTime);
        }
        else
        {
            ClDevConsole::printf("ClBookManager: {rERROR}: the page figure \"threeDpage\" has no page turn: the "
                                 "book will not open\n");
            made = false;
        }
    }
    mbFiguresReady = made;

    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    mpLeafPage = factory.createLeafPageWidget();
    mpInventoryDescriptionWidget = nullptr;
    if (ClInventoryDescriptionWidget* const description =
            ClInventoryDescriptionWidget::findInstance(factory.createInventoryDescriptionWidget()))
    {
        description->setWidth(0.6f);
        description->setHeight(0.07f);
        description->setAnchor(anchor(0.5f, 0.0f, 0.5f, 0.75f));
        mpInventoryDescriptionWidget = description;
    }
    ClMenuTheme::setActive(previous);
    const float height = QzHudDisplay::getDisplayHeight();
    // Half the height left over around a page, negated. With a page height of 0.87, a display
    // height of 1 gives -(1 - 0.87) * 0.5 = -0.065. updateScreenPointerPosition adds it to the
    // cursor's y.
    mScreenYOffset = -((height - scPageHeight * height) * 0.5f);
}

// Fills the slot step by step and returns false at the first missing piece. What was made up to
// then stays in the slot, where releaseFigures finds it, so a failed call needs no cleanup here.
bool ClBookManager::createRuvoActor(const char* name, Figure& figure, bool keepTexture)
{
    void* const memory = ClMemory::allocate(sizeof(ClAttributeObj), 16);
    if (!memory)
    {
        ClDevConsole::printf("ClBookManager: {rERROR}: no memory for the figure \"%s\"\n", name);
        return false;
    }
    figure.mpObject = new (memory) ClAttributeObj();
    figure.mpActor = static_cast<ClRuvoActor*>(ClActor::createActor(ACTOR_TYPE_RUVO, figure.mpObject));
    if (!figure.mpActor)
    {
        ClDevConsole::printf("ClBookManager: {rERROR}: no memory for the figure \"%s\"\n", name);
        return false;
    }
    figure.mpActor->initialize(ClActorInitData(name), false, nullptr);
    // The skeleton gets the object's transform nodes as its bone array, so these have to be
    // created first.
    if (figure.mpObject->createTransforms() && figure.mpActor->getSkeleton())
    {
        figure.mpActor->getSkeleton()->SetBoneArray(figure.mpObject->mpTransformNode);
    }
    figure.mpDraw = ClDrawManager::smManager.allocateFromPool();
    if (!figure.mpDraw)
    {
        ClDevConsole::printf("ClBookManager: {rERROR}: no draw slot for the figure \"%s\"\n", name);
        return false;
    }
    ClMatrix identity;
    identity.loadIdentity();
    ClVector3d minimum(0.0f, 0.0f, 0.0f);
    ClVector3d maximum(0.0f, 0.0f, 0.0f);
    figure.mpActor->getVisibilityExtents(identity, minimum, maximum);
    figure.mpDraw->setVisibilityAabb(minimum, maximum);
    // Asked for by the turning page alone; its diffuse texture is kept in mpPageBackGround.
    if (keepTexture)
    {
        mpPageBackGround = figure.mpActor->getDiffuseTextureAsset();
    }
    if (!figure.mpActor->hasFigure())
    {
        ClDevConsole::printf("ClBookManager: {rERROR}: no figure \"%s\"\n", name);
        return false;
    }
    return true;
}

// Copes with partly built figures, as each pointer is checked, and with repeated calls, as each
// slot is cleared. The object goes last because the actor was created on it.
void ClBookManager::releaseFigures()
{
    for (Figure& figure : maFigures)
    {
        if (figure.mpDraw)
        {
            ClDrawManager::smManager.releaseToPool(figure.mpDraw, false);
        }
        if (figure.mpActor)
        {
            figure.mpActor->release();
        }
        if (figure.mpObject)
        {
            figure.mpObject->destroy();
        }
        figure = Figure{};
    }
    mbFiguresReady = false;
}

// onExit has to come first: it walks the section list, which forgetLevel then drops.
void ClBookManager::destruct()
{
    onExit();
    releaseFigures();
    forgetLevel();
    QzHudDisplay::termBackBufferCopy();
}

void ClBookManager::hostReset()
{
    for (Figure& figure : maFigures)
    {
        figure = Figure{};
    }
    mbFiguresReady = false;
    mBookState = BOOK_HIDDEN;
    mIsOccluding = false;
    mpBookWidget = nullptr;
    forgetLevel();
}

// Only forgets the pointers and frees nothing. Code that runs afterwards finds an empty section
// list and null elements, which tick and draw tolerate.
void ClBookManager::forgetLevel()
{
    // The level's players, sections and elements go with it.
    mpPlayerObj = nullptr;
    mpBookSections = mpCurSection = nullptr;
    mpOffScreenElement = nullptr;
    mpOffScreenAnchor = nullptr;
    mpBackGround = nullptr;
    mpLeafPage = nullptr;
    mpInventoryDescriptionWidget = nullptr;
}

// Unlinks the callback through which the world asks whether the book hides it; initialize links it
// again.
void ClBookManager::resetForRespawn()
{
    ClWorld::removeOcclusionCallback(&mIsOccludingCB);
}

// Runs at initialize and again at each opening, so the viewport and aspect ratio follow the
// display's current settings. Letterboxed 16:9 uses a fixed horizontal aspect of 1.333333 instead
// of the display's own.
void ClBookManager::initCam()
{
    mCamera.init();
    mCamera.initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClViewport::ViewportType(2));
    mCamera.mbFreeCam = true;
    const float aspectX = ClDisplay::smAspectRatioMode == ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9
                              ? 1.333333f
                              : ClDisplay::smAspectRatioX;
    mCamera.projection(0.5235988f, aspectX, ClDisplay::smAspectRatioY, 0.1f, 1024.0f);
    mCamera.moveTo(0.0f, -2.1f, 0.5f);
    mCameraShiftMatrixUp.loadIdentity();
}

void ClBookManager::initLights()
{
    mbookAmbientProperties = bookLight(ClEngineLightProperties::eTypeAmbient, ClVector3d(0.0f, 0.0f, 0.0f));
    ClVector3d sun(0.5f, -1.0f, 1.0f);
    // The vector (0.5, -1, 1) has length sqrt(0.25 + 1 + 1) = 1.5, so the sun becomes about
    // (0.333, -0.667, 0.667). The length check avoids a division by zero if the vector is ever
    // edited to zero.
    const float length = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z);
    if (length > 0.0f)
    {
        sun = ClVector3d(sun.x / length, sun.y / length, sun.z / length);
    }
    mbookSunProperties = bookLight(ClEngineLightProperties::eTypeSun, sun);
}

// Must run before setBookLights; afterwards it would save the book's own lights, and
// restoreEngineLights would leave them on in the world.
void ClBookManager::saveEngineLights()
{
    moldBookAmbientProperties = ClDynamicLightManager::getAmbientProperties();
    moldBookSunProperties = ClDynamicLightManager::getSunProperties();
}

void ClBookManager::setBookLights()
{
    ClDynamicLightManager::setAmbientProperties(mbookAmbientProperties);
    ClDynamicLightManager::setSunProperties(mbookSunProperties);
}

void ClBookManager::restoreEngineLights()
{
    ClDynamicLightManager::setAmbientProperties(moldBookAmbientProperties);
    ClDynamicLightManager::setSunProperties(moldBookSunProperties);
}

// Speed 0 holds the pose at startTime, and a negative speed plays backwards from it, so a reversed
// animation has to start at its end time. A missing actor is ignored.
void ClBookManager::startAnim(eFigure figure, float speed, unsigned int startTime)
{
    if (ClRuvoActor* const actor = maFigures[figure].mpActor)
    {
        actor->setRuvoAnim(0, 0, 0, speed, false, 0xFFFFFFFFu, static_cast<int>(startTime));
    }
}

// Gives 0 without an actor, which tick takes as a finished turn.
int ClBookManager::turningTime() const
{
    const ClRuvoActor* const actor = maFigures[FIGURE_TURNING].mpActor;
    return actor ? actor->getCurrentTime(0) : 0;
}

// Appends at the tail and then makes the first section current again, so a setCurrentSection call
// has to follow the last add. The node must not be in the list already: clearing its mpNext would
// cut off whatever comes after it.
void ClBookManager::addBookSection(ClSectionNode* node)
{
    if (!node)
    {
        return;
    }
    node->mpNext = nullptr;
    if (!mpBookSections)
    {
        node->mpPrev = nullptr;
        mpBookSections = node;
    }
    else
    {
        ClSectionNode* last = mpBookSections;
        while (last->mpNext)
        {
            last = last->mpNext;
        }
        last->mpNext = node;
        node->mpPrev = last;
    }
    mpCurSection = mpBookSections;
}

// The first section of the type wins. The walk stops at a node without a section, and when nothing
// matches the current section stays as it was.
void ClBookManager::setCurrentSection(ClHashedString type)
{
    for (ClSectionNode* node = mpBookSections; node && node->mpSection; node = node->mpNext)
    {
        if (node->mpSection->getSectionType() == type)
        {
            mpCurSection = node;
            return;
        }
    }
}

InHudElement* ClBookManager::getCurrentPage()
{
    return mbFocusRightPage ? rightPage(mpCurSection) : leftPage(mpCurSection);
}

void ClBookManager::enter()
{
    if (QzHudManagement::isUILocked())
    {
        return;
    }
    if (!mbFiguresReady)
    {
        ClDevConsole::printf("ClBookManager: {rERROR}: the book's figures are missing: it stays closed\n");
        return;
    }
    // The lock is held through the fade and the opening leaf; tick calls unlockUI once that leaf
    // has turned.
    QzHudManagement::lockUI();
    mBookState = BOOK_INIT;
}

// Returns true only when closing has really begun. A locked UI, a turn in progress or a book in
// tutorial mode refuses, and the caller may ask again later.
bool ClBookManager::exit()
{
    if (QzHudManagement::isUILocked() || mBookState != BOOK_OPEN)
    {
        return false;
    }
    if (ClBookWidget* const book = QzHudManagement::getNamedElement<ClBookWidget>(bookElementName());
        book && book->isInTutorialMode())
    {
        return false;
    }
    QzHudManagement::removeFocusRequest(bookElementName());
    mBookState = BOOK_PREPPAGECLOSE;
    return true;
}

// Only prepares a turn: the figure is posed at time 0 and the next tick starts the motion. Because
// this sets the state to BOOK_PREPFORTURN, a caller that sets mBookState itself must do so
// beforehand. Positive directions turn forward, the others back.
void ClBookManager::turnPage(int direction)
{
    startAnim(FIGURE_TURNING, 0.0f, 0);
    if (ClRuvoActor* const actor = maFigures[FIGURE_TURNING].mpActor)
    {
        actor->updatePosition(0.5f, ClActor::eKeepOwner);
        actor->buildActor();
    }
    mBookState = BOOK_PREPFORTURN;
    mTurnDirection = direction;
}

void ClBookManager::flip(bool forward)
{
    if (mBookState != BOOK_OPEN || !mpCurSection)
    {
        return;
    }
    ClSectionNode* found = forward ? mpCurSection->mpNext : mpCurSection->mpPrev;
    // Skips nodes that have no section or an invisible one: with A, a hidden B and C, going
    // forward from A lands on C. Running off the end of the list leaves the book as it is, with no
    // sound and no turn.
    while (found && !(found->mpSection && found->mpSection->isVisible()))
    {
        found = forward ? found->mpNext : found->mpPrev;
    }
    if (!found)
    {
        return;
    }
    if (mpCurSection->mpSection)
    {
        mpCurSection->mpSection->onExit();
    }
    // The old section leaves before this and the new one enters after it, so code called from
    // onEnter already sees the new current section.
    mpCurSection = found;
    found->mpSection->onEnter();
    mbFocusRightPage = false;
    found->mpSection->focusLeftPage();
    turnPage(forward ? +1 : -1);
}

void ClBookManager::flipSectionNext()
{
    flip(true);
}

void ClBookManager::flipSectionPrev()
{
    flip(false);
}

void ClBookManager::togglePageFocus()
{
    InBookSection* const section = mpCurSection ? mpCurSection->mpSection : nullptr;
    if (!section)
    {
        return;
    }
    const bool before = mbFocusRightPage;
    // The focus calls report whether the page took the focus. Going left, the flag becomes the
    // opposite of that answer, so a refusal leaves it on the right page; going right, a refusal
    // leaves it false. The sound then plays only for a real change.
    mbFocusRightPage = mbFocusRightPage ? !section->focusLeftPage() : section->focusRightPage();
    if (mbFocusRightPage != before)
    {
        playHook("PauseMenuChangePage");
    }
}

void ClBookManager::setFocusOnLeftPage()
{
    if (mbFocusRightPage)
    {
        togglePageFocus();
    }
}

void ClBookManager::setFocusOnRightPage()
{
    if (!mbFocusRightPage)
    {
        togglePageFocus();
    }
}

void ClBookManager::onFocus()
{
    if (!mpCurSection || !mpCurSection->mpSection)
    {
        return;
    }
    if (mbFocusRightPage)
    {
        mpCurSection->mpSection->focusRightPage();
    }
    else
    {
        mpCurSection->mpSection->focusLeftPage();
    }
    // Walks the same nodes as onLostFocus, from the current section to the end of the list, so the
    // two undo each other as long as the current section has not changed in between.
    for (ClSectionNode* node = mpCurSection; node; node = node->mpNext)
    {
        if (node->mpSection)
        {
            node->mpSection->setNavVisible(true);
        }
    }
}

void ClBookManager::onLostFocus()
{
    for (ClSectionNode* node = mpCurSection; node; node = node->mpNext)
    {
        if (node->mpSection)
        {
            node->mpSection->setNavVisible(false);
        }
    }
    if (mpCurSection && mpCurSection->mpSection)
    {
        mpCurSection->mpSection->lostFocus();
    }
}

void ClBookManager::select()
{
    if (mBookState == BOOK_OPEN && mpCurSection && mpCurSection->mpSection)
    {
        mpCurSection->mpSection->select(mbFocusRightPage);
    }
}

// tick calls this after the fade-in time has passed, so the world is hidden only once the
// background is meant to cover it. A new opening starts on the left page.
void ClBookManager::onEnter()
{
    mIsOccluding = true;
    mbFocusRightPage = false;
    if (mpCurSection && mpCurSection->mpSection)
    {
        mpCurSection->mpSection->onEnter();
        mpCurSection->mpSection->focusLeftPage();
    }
}

void ClBookManager::onExit()
{
    // Every section is told to leave, not just the current one, as this also serves destruct,
    // which may close the book in any state.
    for (ClSectionNode* node = mpBookSections; node; node = node->mpNext)
    {
        if (node->mpSection)
        {
            node->mpSection->onExit();
        }
    }
    mBookState = BOOK_HIDDEN;
    if (bookRegistered())
    {
        QzHudManagement::deactivateElementSubtree(bookElementName());
    }
    // The next opening starts at the first section unless setCurrentSection picks another.
    mpCurSection = mpBookSections;
    QzHudManagement::unlockUI();
}

// Does at most one state's work per call and then advances pages and figures, so an animation
// started in the switch already moves in the same tick. A hidden book returns early and ticks
// nothing.
void ClBookManager::tick(float seconds)
{
    ClColorModulationDecorator* const fade =
        mpBackGround ? ClColorModulationDecorator::findInstance(mpBackGround) : nullptr;
    switch (mBookState)
    {
    case BOOK_HIDDEN:
        return;
    case BOOK_INIT:
        mCurTime = 0.0f;
        initCam();
        if (fade)
        {
            fade->setAlphaModulation(1.0f, mTransTime);
            fade->setColorModulation(ClVector3d(mColor.maRgba[0], mColor.maRgba[1], mColor.maRgba[2]), mTransTime);
        }
        startAnim(FIGURE_TURNING, 0.0f, 0);
        startAnim(FIGURE_BOOK, 0.0f, 0);
        startAnim(FIGURE_BOOK, 2.0f, 0);
        playHook("PauseMenuOpen");
        mBookState = BOOK_ENTER;
        break;
    case BOOK_ENTER:
        mCurTime += seconds;
        if (mCurTime >= mTransTime)
        {
            // Without a registered book element the sections are not entered and the world stays
            // visible, but the state machine still moves on.
            if (bookRegistered())
            {
                onEnter();
            }
            if (mpPlayerObj)
            {
                QzHudManagement::pushFocusRequest(bookElementName(), mpPlayerObj->getIndex(), 1);
            }
            saveEngineLights();
            setBookLights();
            // turnPage replaces this state at once with BOOK_PREPFORTURN; the book counts as open
            // only after the leaf has turned. The leaf flags may be set after the call because the
            // next tick is the first to read them.
            mBookState = BOOK_OPEN;
            mCurTime = 0.0f;
            turnPage(+1);
            mbLeafTrans = true;
            mbExitTrans = false;
        }
        break;
    case BOOK_OPEN:
        break;
    case BOOK_PREPFORTURN:
    {
        // The opening and closing leaf turns at twice the speed of a turn between sections, 3.0
        // against 1.5.
        const float speed = mbLeafTrans ? scLeafTurnSpeed : scPageTurnSpeed;
        if (mTurnDirection > 0)
        {
            startAnim(FIGURE_TURNING, speed, 0);
        }
        else
        {
            // Going back plays the same animation reversed, from its last time down to 0.
            startAnim(FIGURE_TURNING, -speed, mTurnTime);
        }
        playHook("PauseMenuPageTurn");
        QzHudManagement::lockUI();
        mBookState = BOOK_PAGETURN;
        break;
    }
    case BOOK_PAGETURN:
    {
        mCurTime += seconds;
        const int t = turningTime();
        // With a turn time of 30, times 1 to 28 count as turning; 29 ends a forward turn and 0 a
        // backward one. A negative time becomes a huge unsigned number and ends it as well. The
        // end > 1 check in initialize keeps mTurnTime - 1 from wrapping around.
        const bool turning = t != 0 && static_cast<unsigned int>(t) < mTurnTime - 1;
        if (!turning)
        {
            mTurnDirection = 0;
            mCurTime = 0.0f;
            // When closing, the UI stays locked here and onExit unlocks it after the fade-out;
            // after any other turn it is unlocked below.
            if (mbExitTrans)
            {
                mbExitTrans = false;
                mBookState = BOOK_PREPEXIT;
            }
            else
            {
                if (mpBookWidget)
                {
                    mpBookWidget->showNavHud(true);
                    mpBookWidget->updateNavHud();
                }
                QzHudManagement::unlockUI();
                mBookState = BOOK_OPEN;
            }
            // Cleared for both outcomes, so that later turns between sections use the slower speed
            // and the neighbouring sections' pages.
            mbLeafTrans = false;
        }
        break;
    }
    case BOOK_PREPPAGECLOSE:
        // Both flags must be set before the turn starts: the first selects the leaf page and its
        // speed, the second sends the finished turn on to BOOK_PREPEXIT instead of back to
        // BOOK_OPEN.
        mbLeafTrans = true;
        mbExitTrans = true;
        turnPage(-1);
        playHook("PauseMenuClose");
        if (mpBookWidget)
        {
            mpBookWidget->showNavHud(false);
        }
        break;
    case BOOK_PREPEXIT:
        mCurTime = 0.0f;
        if (fade)
        {
            fade->setAlphaModulation(0.0f, mTransTime);
            fade->setColorModulation(ClVector3d(mColor.maRgba[0], mColor.maRgba[1], mColor.maRgba[2]), mTransTime);
        }
        restoreEngineLights();
        // Cleared when the fade-out starts rather than when it ends, so the world is there again
        // behind the fading background.
        mIsOccluding = false;
        if (const ClRuvoActor* const actor = maFigures[FIGURE_BOOK].mpActor; actor && actor->getSkeleton())
        {
            // Reverses the opening animation, from its end at speed -2. std::max keeps a negative
            // end time from becoming a huge unsigned start time.
            startAnim(FIGURE_BOOK, -2.0f, static_cast<unsigned int>(std::max(0, actor->getSkeleton()->getEndTime(0, 0))));
        }
        mBookState = BOOK_EXIT;
        break;
    case BOOK_EXIT:
        mCurTime += seconds;
        if (mCurTime >= mTransTime)
        {
            onExit();
        }
        break;
    }
    tickPages(seconds);
}

// The sections before and after the current one are ticked too, since a turn draws their pages
// next to the current ones.
void ClBookManager::tickPages(float seconds)
{
    visitTick(mpBackGround, seconds);
    visitTick(leftPage(mpCurSection), seconds);
    visitTick(rightPage(mpCurSection), seconds);
    if (mpCurSection && mpCurSection->mpPrev)
    {
        visitTick(leftPage(mpCurSection->mpPrev), seconds);
        visitTick(rightPage(mpCurSection->mpPrev), seconds);
    }
    if (mpCurSection && mpCurSection->mpNext)
    {
        visitTick(leftPage(mpCurSection->mpNext), seconds);
        visitTick(rightPage(mpCurSection->mpNext), seconds);
    }
    visitTick(mpLeafPage, seconds);
    visitTick(mpInventoryDescriptionWidget, seconds);
    for (Figure& figure : maFigures)
    {
        if (figure.mpActor)
        {
            figure.mpActor->updatePosition(seconds, ClActor::eKeepOwner);
            figure.mpActor->buildActor();
        }
    }
}

void ClBookManager::draw()
{
    if (mBookState == BOOK_HIDDEN)
    {
        return;
    }
    mCamera.tick();
    if (mpBackGround)
    {
        ClDrawVisitor visitor;
        QzHudManagement::visitSubtree(&visitor, mpBackGround->getTopLayer());
    }
    // Each figure's attribute is added for the duration of this draw and removed at the end, so a
    // path that returns early in between would leave them registered.
    for (Figure& figure : maFigures)
    {
        if (figure.mpDraw)
        {
            ClDrawManager::smManager.addAttribute(figure.mpDraw, figure.mpObject, false);
        }
    }
    // The book goes first and the pages follow. In the states not listed in the switch below, only
    // the background and the book are drawn.
    if (ClRuvoActor* const book = maFigures[FIGURE_BOOK].mpActor; book && book->hasFigure())
    {
        ClMatrix world = maFigures[FIGURE_BOOK].mpObject->mLocation.mMatrix;
        book->mpThisFramesRuvoFigure->renderDirect(&mCamera, world, nullptr, 0);
    }
    switch (mBookState)
    {
    case BOOK_OPEN:
        internalOpenDraw();
        break;
    case BOOK_PREPFORTURN:
        // When closing, the leaf has not started to move yet, so the open pages stay up for this
        // step.
        if (mbExitTrans)
        {
            internalOpenDraw();
        }
        else
        {
            internalPageFlipDraw();
        }
        break;
    case BOOK_PAGETURN:
        internalPageFlipDraw();
        break;
    default:
        break;
    }
    for (Figure& figure : maFigures)
    {
        if (figure.mpDraw)
        {
            ClDrawManager::smManager.removeAttribute(figure.mpDraw, false);
        }
    }
}

// Hangs the page under the off-screen element for as long as it takes to draw it, then puts the
// resulting texture on the figure. A null page leaves that figure undrawn, which
// internalPageFlipDraw relies on.
void ClBookManager::drawPage(eFigure figure, InHudElement* page)
{
    if (!page)
    {
        return;
    }
    // This has to fail before drawing is switched to the off-screen buffer; from then on,
    // restoreFrameBuffer must be reached or later drawing would go to the wrong target.
    if (!QzHudDisplay::initOffScreenBuffer(scPageWidth, scPageHeight))
    {
        return;
    }
    QzHudDisplay::setDrawToOffScreenBuffer();
    InHudElement* const top = page->getTopLayer();
    // Drops the layout the page already has, so that it is laid out against the page-sized parent
    // it is about to get.
    ClResetLayoutVisitor reset;
    QzHudManagement::visitSubtree(&reset, top);
    if (mpOffScreenElement)
    {
        mpOffScreenElement->resetLayout();
        mpOffScreenElement->addChild(top, mpOffScreenAnchor);
        ClDrawVisitor visitor;
        QzHudManagement::visitSubtree(&visitor, top);
        // The page is only borrowed and must be detached again; otherwise it would remain a child
        // of the off-screen element after the draw.
        mpOffScreenElement->removeChild(top);
    }
    ClTextureAsset* const texture = QzHudDisplay::getOffScreenBufferAsTexture();
    QzHudDisplay::restoreFrameBuffer();
    renderPage(figure, texture, 0);
}

void ClBookManager::renderPage(eFigure figure, ClTextureAsset* texture, int mode)
{
    ClRuvoActor* const actor = maFigures[figure].mpActor;
    if (actor && actor->hasFigure())
    {
        ClMatrix identity;
        identity.loadIdentity();
        actor->mpThisFramesRuvoFigure->renderDirect(&mCamera, identity, texture, mode);
    }
}

void ClBookManager::internalOpenDraw()
{
    drawPage(FIGURE_LEFT, leftPage(mpCurSection));
    drawPage(FIGURE_RIGHT, rightPage(mpCurSection));
    // With the depth of the pages cleared, whatever is drawn afterwards is not hidden behind them.
    QzHudDisplay::clearDepthBuffer();
}

// The moving leaf shows one page for the first half of the turn and another for the second. flip
// has already changed the current section, so in a forward turn from A to its neighbour B, B is
// current and A is prev. With a turn time of 30, the leaf shows A's right page at time 10 and B's
// left page at time 20.
void ClBookManager::internalPageFlipDraw()
{
    const float t = static_cast<float>(turningTime());
    const float half = 0.5f * static_cast<float>(mTurnTime);
    const ClSectionNode* const prev = mpCurSection ? mpCurSection->mpPrev : nullptr;
    const ClSectionNode* const next = mpCurSection ? mpCurSection->mpNext : nullptr;
    if (mTurnDirection > 0)
    {
        if (!mbLeafTrans)
        {
            drawPage(FIGURE_LEFT, leftPage(prev));
        }
        drawPage(FIGURE_RIGHT, rightPage(mpCurSection));
        if (t < half)
        {
            drawPage(FIGURE_TURNING, mbLeafTrans ? mpLeafPage : rightPage(prev));
        }
        else
        {
            drawPage(FIGURE_TURNING, leftPage(mpCurSection));
        }
    }
    else if (!mbLeafTrans)
    {
        // Going back, the time runs down from mTurnTime, so the first half of the turn is where t
        // is above half: the leaf shows the left page of the section being left, then the right
        // page of the new one. Without a next section the second half draws no leaf.
        drawPage(FIGURE_LEFT, leftPage(mpCurSection));
        drawPage(FIGURE_RIGHT, rightPage(next));
        drawPage(FIGURE_TURNING, t > half ? leftPage(next) : (next ? rightPage(mpCurSection) : nullptr));
    }
    else
    {
        // Closing: the leaf carries the current left page over and then shows the leaf page. The
        // left figure is not drawn, as no earlier page lies under the leaf.
        drawPage(FIGURE_RIGHT, rightPage(mpCurSection));
        drawPage(FIGURE_TURNING, t > half ? leftPage(mpCurSection) : mpLeafPage);
    }
    QzHudDisplay::clearDepthBuffer();
}

void ClBookManager::setInventoryDescription(SYMBOL id)
{
    if (ClInventoryDescriptionWidget* const description =
            mpInventoryDescriptionWidget ? ClInventoryDescriptionWidget::findInstance(mpInventoryDescriptionWidget)
                                         : nullptr)
    {
        description->setStringBySymbol(id);
    }
}

// Reads the cursor's position and moves the focus to the page under it. A null cursor leaves x, y
// and the focus unchanged.
void ClBookManager::updateScreenPointerPosition(ClCursorWidget* cursor, float& x, float& y)
{
    if (!cursor)
    {
        return;
    }
    x = cursor->getResolvedXPos();
    y = cursor->getResolvedYPos();
    if (x < 0.5f * QzHudDisplay::getDisplayWidth())
    {
        setFocusOnLeftPage();
    }
    else
    {
        setFocusOnRightPage();
        // x is halved only if the right page really took the focus. On a display 640 wide, x = 200
        // is left of 320 and stays 200, while x = 480 becomes 240 on the right page and stays 480
        // if that page refuses.
        if (mbFocusRightPage)
        {
            x *= 0.5f;
        }
    }
    // Moves y up by the margin above the page and stops at 0: with a display height of 1, 0.5
    // becomes 0.435 and 0.03 becomes 0.
    y = std::max(0.0f, y + mScreenYOffset);
}
