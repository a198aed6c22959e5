#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
struct ClAnimTriggerData;
struct ClObjHeader;

// A message's two operations: its own conversion into a script event, and
// the event name it stands for.
class ClMsgInterface
{
public:
    // True when a script handled the event.
    virtual bool handleByScript() const = 0;
    virtual const char* getName() const = 0;

protected:
    ~ClMsgInterface() = default;
};

// A message between engine objects: built on the sender's stack and handed to
// the receiver's handleMessage at once. Kinds 0 to 10 are the engine's; the
// game adds its own from 11 on.
class ClMsg : public ClMsgInterface
{
public:
    enum eKind : int16_t
    {
        MSG_BASE = 0,
        MSG_GENERIC = 1,
        MSG_RUVO = 2,
        MSG_OBJECT = 3,
        MSG_RESUME = 4,
        MSG_SERVICE = 5,
        MSG_EXPLOSION = 6,
        MSG_DONE_ROTATE = 7,
        MSG_OBJECT_POSITION = 8,
        MSG_WORLD_ANIM = 9,
        MSG_RUDI_RUVO = 10,
        MSG_ENGINE_KIND_COUNT = 11,
    };

    ClMsg(int16_t type, int16_t size);

    // The base conversion: the event named by the message.
    bool handleByScript() const override;
    // The name set on the message, else the kind's own name; null for a kind
    // that is not the engine's.
    const char* getName() const override;

    void setName(const char* name);
    // receiver must not be null.
    void setReceiver(ClAttributeObj* receiver);
    bool checkObjForHandleByScript(const ClObjHeader* header, const ClAttributeObj* object) const;

    int16_t mType;
    int16_t mSize;
    SYMBOL mHashName;
    const char* mpName;
    ClAttributeObj* mpSender;
    ClAttributeObj* mpReceiver;
    ClObjHeader* mpReceiverScriptHeader;
    uint32_t mReceiverID;

protected:
    // The receiver's header when the message may reach its script, else null.
    ClObjHeader* scriptReceiver() const;
};

class ClMsgGeneric : public ClMsg
{
public:
    ClMsgGeneric() : ClMsg(MSG_GENERIC, sizeof(ClMsgGeneric)) {}
    bool handleByScript() const override;
};

// An animation trigger of a figure (footsteps, sounds, animation events).
class ClMsgRuvoClient : public ClMsg
{
public:
    struct ClSoundParams
    {
        int mBankId;
        int mCueId;
        int mMaterial;
        int mEnemyId;
    };

    ClMsgRuvoClient()
        : ClMsg(MSG_RUVO, sizeof(ClMsgRuvoClient)), mAnimId(0), mSegmentMask(0), mTrigType(0), mBoneIndex(0),
          mFootPos(0.0f, 0.0f, 0.0f)
    {
        soundParams = ClSoundParams{0, 0, 0, 0};
    }

    int mAnimId;
    uint32_t mSegmentMask;
    // The animation layer's trigger kind.
    int mTrigType;
    int mBoneIndex;
    ClVector3d mFootPos;
    union
    {
        ClSoundParams soundParams;
        const ClAnimTriggerData* mpTriggerData;
    };
};

class ClMsgObject : public ClMsg
{
public:
    ClMsgObject() : ClMsg(MSG_OBJECT, sizeof(ClMsgObject)), mpInstigator(nullptr), mpInstigatorScriptHeader(nullptr) {}
    bool handleByScript() const override;
    void setInstigator(const ClAttributeObj* instigator);

    const ClAttributeObj* mpInstigator;
    ClObjHeader* mpInstigatorScriptHeader;

protected:
    ClMsgObject(int16_t type, int16_t size)
        : ClMsg(type, size), mpInstigator(nullptr), mpInstigatorScriptHeader(nullptr)
    {
    }
};

// Continues the receiver's suspended script thread.
class ClMsgResume : public ClMsg
{
public:
    ClMsgResume() : ClMsg(MSG_RESUME, sizeof(ClMsgResume)) {}
    bool handleByScript() const override;
};

class ClMsgService : public ClMsg
{
public:
    ClMsgService() : ClMsg(MSG_SERVICE, sizeof(ClMsgService)) {}
};

class ClMsgDoneRotate : public ClMsg
{
public:
    ClMsgDoneRotate() : ClMsg(MSG_DONE_ROTATE, sizeof(ClMsgDoneRotate)), mCurDegrees(0.0f) {}
    bool handleByScript() const override;

    float mCurDegrees;
};

class ClMsgObjectPosition : public ClMsgObject
{
public:
    ClMsgObjectPosition() : ClMsgObject(MSG_OBJECT_POSITION, sizeof(ClMsgObjectPosition)), mPosition(0, 0, 0) {}
    bool handleByScript() const override;

    ClVector3d mPosition;
};

class ClMsgWorldAnim : public ClMsg
{
public:
    ClMsgWorldAnim() : ClMsg(MSG_WORLD_ANIM, sizeof(ClMsgWorldAnim)) {}
    bool handleByScript() const override;
};

class ClMsgRudiRuvoClient : public ClMsg
{
public:
    ClMsgRudiRuvoClient()
        : ClMsg(MSG_RUDI_RUVO, sizeof(ClMsgRudiRuvoClient)), mAnimId(0), mBoneIndex(0), mpTriggerData(nullptr)
    {
    }

    int mAnimId;
    int mBoneIndex;
    const ClAnimTriggerData* mpTriggerData;
};
