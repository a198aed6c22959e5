/*
 * Three HUD marks: a label for each of two players, a marker on a swing point and a plain prompt
 * box. Labels and marker rest on object anchors: tick or attachToObject tells the anchor which
 * object to follow, and the drawing works from the resolved position. The prompt has a fixed
 * anchor at the centre of its parent.
 */
#include "QzEngine/EngineGUI/ClHudVertex.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/Anchors/ClObjectAnchor.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClJackSwingActivationWidget.h"
#include "Tarvo/GameUI2/Widgets/ClJackSwingWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPlayerIdWidget.h"

using namespace QzWidgetBuild;

// --- the player labels ---

ClPlayerIdWidget::ClPlayerIdWidget()
{
    setWidth(1.0f);
    setHeight(1.0f);
    setVisible(true);
    const char* keys[] = {"XU_16_001", "XU_16_002"};
    // A label and its anchor are stored together or not at all, so tick can test the label alone
    // before it uses the anchor. When one player's pair fails, the other still gets his.
    for (int i = 0; i < 2; ++i)
    {
        ClTextWidget* label = widget<ClTextWidget>(elements().createTextWidget());
        ClObjectAnchor* place = ClGameHudAnchorFactory::instance().createObjectAnchor(0.5f, 2.0f);
        if (!label || !place)
        {
            ClDevConsole::printf("ClPlayerIdWidget: {rERROR}: out of interface memory: no label for player %d\n",
                                 i + 1);
            continue;
        }
        label->setStyle(style("PlayerId"));
        label->setWidth(0.03f);
        label->setHeight(0.03f);
        label->setJustification(ClTextLayout::JUSTIFY_CENTER);
        label->setWrapping(ClTextLayout::WRAP_TRUNCATE);
        label->setString(QzMakeSymbol(keys[i]));
        label->setVisible(false);
        addChild(top(label), place);
        maText[i] = label;
        maAnchors[i] = place;
    }
}

void ClPlayerIdWidget::tick(float machineDt, float gameDt)
{
    ClEmptyWidget::tick(machineDt, gameDt);
    const ClPlayer* second = QzPlayerManagement::findPlayer(2);
    // Decides for both labels at once: without a human second player, or with the Player1Only flag
    // set, player 1 goes unlabelled too.
    const bool shown = second && second->isHuman() && !QzStore::readBool(QzMakeSymbol("/Level/MGArenas/Player1Only"));
    for (int i = 0; i < 2; ++i)
    {
        if (!maText[i])
        {
            continue;
        }
        const ClPlayer* player = shown ? QzPlayerManagement::findPlayer(unsigned(i + 1)) : nullptr;
        const ClCharacterObj* character =
            player && player->isHuman() ? ClCharacterObj::dynamicCast(player->getCharacter()) : nullptr;
        const bool alive = character && character->mCharacterStats.mHP > 0;
        if (alive)
        {
            // Set again on each tick, as a player's character may change. For a dead or missing
            // character the anchor keeps its former object, and the label is hidden instead.
            maAnchors[i]->setObject(character);
        }
        maText[i]->setVisible(alive);
    }
}

// --- the swing point marker ---

ClJackSwingActivationWidget::ClJackSwingActivationWidget()
{
    if (ClObjectAnchor* place = ClGameHudAnchorFactory::instance().createObjectAnchor(0.5f, 0.5f))
    {
        setAnchor(place);
    }
    setWidth(0.1f);
    setHeight(0.1f);
    setVisible(true);
    mpTexActive = texture("JackSwingIndicator");
}

void ClJackSwingActivationWidget::attachToObject(const ClAttributeObj* object)
{
    InAnchor* place = getAnchor();
    // The type test guards the cast, since another kind of anchor may have been set on the widget.
    // A null object is ignored and leaves the earlier attachment in place; it does not detach.
    if (object && place && place->getAnchorType() == ClObjectAnchor::getType())
    {
        static_cast<ClObjectAnchor*>(place)->setObject(object);
    }
}

const ClAttributeObj* ClJackSwingActivationWidget::getAttachedObject() const
{
    const InAnchor* place = getAnchor();
    return place && place->getAnchorType() == ClObjectAnchor::getType()
               ? static_cast<const ClObjectAnchor*>(place)->getObject()
               : nullptr;
}

// Goes by the camera, not by where a character faces: the nearest human-controlled character only
// has to exist. Without an attached object, a camera or such a character the marker stays undrawn.
bool ClJackSwingActivationWidget::testCharacterHeading() const
{
    const ClAttributeObj* object = getAttachedObject();
    const ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (!object || !camera || !ClCharacterManager::getNearestHumanControlledCharacter(object->mLocation.mPosition))
    {
        return false;
    }
    const ClMatrix view = camera->getCameraMatrix();
    const ClVector3d toObject = object->mLocation.mPosition - view.getTranslation();
    // The dot product with the camera matrix's second row, taken as the view direction. Only the
    // sign counts, so nothing is normalised; an object exactly sideways gives 0 and counts as not
    // in view. Without this test a point behind the camera could still be given a place on the
    // screen.
    return toObject.x * view._21 + toObject.y * view._22 + toObject.z * view._23 > 0.0f;
}

void ClJackSwingActivationWidget::draw() const
{
    if (!isVisible() || !testCharacterHeading())
    {
        return;
    }
    const float x = getResolvedXPos(), y = getResolvedYPos();
    const ClColor& colour = mbIsTargeted ? sTargetColor : sActiveColor;
    QzHudDisplay::drawBox(ClHudVertex(x, y, 0.0f, 0.0f, colour),
                          ClHudVertex(x + getResolvedWidth(), y + getResolvedHeight(), 1.0f, 1.0f, colour),
                          mpTexActive, QzHudDisplay::DRAW_MODE_TEXTURE);
}

// --- the swing prompt ---

ClJackSwingWidget::ClJackSwingWidget()
{
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    setWidth(0.1f);
    setHeight(0.1f);
    setVisible(true);
    // The outline is optional: if the decorator could not be made, the widget still draws its two
    // lines.
    if (ClOutlineDecorator* outline = decorate<ClOutlineDecorator>(this))
    {
        outline->setOutlineColor(ClColor{{{255, 255, 255, 255}}});
    }
}

void ClJackSwingWidget::draw() const
{
    if (!isVisible())
    {
        return;
    }
    const ClColor green = QzHudManagement::getModulatedColor(getTopLayer(), ClColor{{{0, 255, 0, 128}}});
    const float x = getResolvedXPos(), y = getResolvedYPos();
    const float w = getResolvedWidth(), h = getResolvedHeight();
    // Just the right and the bottom edge are drawn here, in half-transparent green modulated by
    // the top layer.
    QzHudDisplay::drawLine(x + w, y, x + w, y + h, green);
    QzHudDisplay::drawLine(x, y + h, x + w, y + h, green);
}
