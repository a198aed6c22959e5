#pragma once

class ClAttributeObj;
class ClTransformGraphVisitor;
class ClTransformNode;

// The link from a node of the transform graph back to the object it places.
class ClTransformLeaf
{
public:
    ClTransformLeaf() : mpParent(nullptr), mpAttributeObj(nullptr), mpSibling(nullptr) {}
    ClTransformLeaf(const ClTransformLeaf&) = delete;
    ClTransformLeaf& operator=(const ClTransformLeaf&) = delete;

    // Null detaches.
    virtual void attachToNode(ClTransformNode* node);
    virtual int accept(ClTransformGraphVisitor* visitor);
    // Hands the parent node's world matrix to the object.
    virtual void update();

    ClTransformNode* mpParent;
    ClAttributeObj* mpAttributeObj;
    ClTransformLeaf* mpSibling;
};
