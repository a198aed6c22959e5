#pragma once
#include "QzMachine/Dev/ClLinkedList.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

class ClPhysicsAttrib;
class ClRigidBody;
class ClPropInstance;
struct ClProp;

// A prop drawn from the "drawdata" prop asset of its collection, placed by the
// prop's matrix; a model of several objects keeps one world matrix per object.
// Destroyed, such a model breaks into one flying piece per object and fades;
// physics type 1 makes the whole prop a rigid body.
class ClStaticPropObj : public ClPropObj
{
public:
    static const ClRTTI msRTTI;

    enum eExplodeState
    {
        E_INITIAL_STATE = 0,
        E_EXPLODING = 1,
        E_EXPLODED = 2
    };
    static constexpr float scDeathFadeTime = 1.75f;
    static constexpr float scRebuildFadeTime = 1.0f;

    ClStaticPropObj();

    void updateMatrix(const ClMatrix& matrix) override;
    void removeAllAttributesAndServices() override;
    void reset() override;
    // Refused while broken: only reconstruct brings the prop back.
    void activate() override;
    void deactivate() override;
    void setAssetCollection(SYMBOL collection) override;
    void setIlluminationTargets(float ceiling, float floor, float speed) override;
    void draw(ClCamera& camera, int flags) override;
    void tickAction(float dt) override;
    void tickCollision(float dt) override;
    void handleDeathFade() override;
    void handleExplosion(const ClMsgExplosion* msg) override;
    void handleStruckAndDestroyedProp(const ClVector3d&, float) override;
    // The volume of the collision type the script gave: a box of the prop's
    // box, or the model's first collision mesh.
    virtual void setUpCollisionAttrib();

    // One piece per object of the instance's model while the pool gives them.
    int allocatePieces(const ClPropInstance* instance);
    // Breaks into pieces started where the objects are; whole without any.
    void goToPieces(ClPropInstance* instance);
    // Pushes the flying pieces, else the whole body.
    void generateExplosionImpulse(const ClMsgExplosion* msg);
    // Whole, active and fading in again.
    void reconstruct();
    void resurrect();
    // -1 takes the colour from the ground again.
    void setFixedModulationColor(int colour);
    ClRigidBody* getRigidBody() const;

    // For cinematics: the objects' matrices of a static prop. Any other
    // object, or an index outside the objects, has none and reads identity;
    // a set matrix is drawn until the prop works its matrices out again.
    static int getPropNumSubobjs(const ClAttributeObj* object);
    static ClMatrix getPropSubobjMatrix(const ClAttributeObj* object, int index);
    static void setPropSubobjMatrix(ClAttributeObj* object, int index, const ClMatrix& matrix);

    // Name, collection, collision type and physics type.
    void initializeBySymbol(SYMBOL name, SYMBOL collection, int collisionType, int physicsType);

    // Name and collection strings, collision and physics types: reset, then
    // initialised from the collection.
    void sauStaticPropInit();
    void sauReconstruct() { reconstruct(); }
    void sauResurrect() { resurrect(); }
    // Binds the class's methods in the loaded script image; nothing without one.
    static void registerScriptMethods();

    ClPropInstance* mpPropInstance;
    ClPropInstance* mpExpPropInstance;
    ClPhysicsAttrib* mpPhysicsAttrib;
    int mPhysicsType;
    int mFixedModulationColor;
    ClLinkedList mPieceList;
    eExplodeState mExplodeState;
    int mNumSubobjs;
    ClMatrix* mpSubobjMatrices;

private:
    // Each object's own matrix times the prop's.
    void placeSubobjects();
    void releasePhysicsAttrib();
};
