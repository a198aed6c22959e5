#pragma once
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

class ClPropInstance;
struct ClProp;

// A prop drawn from the "drawdata" prop asset of its collection, placed by the
// prop's matrix; a model of several objects keeps one world matrix per object.
// Breaking into pieces and rigid bodies come with the props' damage.
class ClStaticPropObj : public ClPropObj
{
public:
    static const ClRTTI msRTTI;

    ClStaticPropObj();

    void updateMatrix(const ClMatrix& matrix) override;
    void reset() override;
    void setAssetCollection(SYMBOL collection) override;
    void setIlluminationTargets(float ceiling, float floor, float speed) override;
    void draw(ClCamera& camera, int flags) override;

    // Name, collection, collision type and physics type.
    void initializeBySymbol(SYMBOL name, SYMBOL collection, int collisionType, int physicsType);

    // Name and collection strings, collision and physics types: reset, then
    // initialised from the collection.
    void sauStaticPropInit();
    // Binds the class's methods in the loaded script image; nothing without one.
    static void registerScriptMethods();

    ClPropInstance* mpPropInstance;
    ClPropInstance* mpExpPropInstance;
    int mPhysicsType;
    int mFixedModulationColor;
    int mNumSubobjs;
    ClMatrix* mpSubobjMatrices;

private:
    // Each object's own matrix times the prop's.
    void placeSubobjects();
};
