/*
 * Checks how engine messages are named and how they turn into events on script objects. The
 * fixture builds a script class whose handlers write an identifying number and their arguments to
 * sNotes, then binds two script objects to headers of the loaded image. A test sets a message's
 * receiver, which also records the script header, and delivers it with handleMessage or
 * handleByScript. The return value tells whether a script took the message, and sNotes tells which
 * handler ran and with what.
 */
#include <functional>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"

namespace
{
using R = ScriptCode::Reg;

TEST(ClMsgNames, KindNamesAndSetNames)
{
    struct Case
    {
        int16_t mType;
        const char* mpSet;
        const char* mpExpected;
    };
    // A name that was set wins over the name of the kind, even for a number that has none, such as
    // 11. Without a set name, numbers outside the table give null instead of a string.
    const Case cases[] = {
        {0, nullptr, "BASE"},
        {1, nullptr, "GENERIC"},
        {1, "OnHit", "OnHit"},
        {2, nullptr, "RUVO"},
        {4, nullptr, "RESUME"},
        {7, nullptr, "DONE_ROTATE"},
        {8, nullptr, "OBJECT_POSITION"},
        {10, nullptr, "RUDI_RUVO"},
        {11, nullptr, nullptr},
        {-1, nullptr, nullptr},
        {11, "GameKind", "GameKind"},
    };
    for (const Case& c : cases)
    {
        ClMsg msg(c.mType, sizeof(ClMsg));
        if (c.mpSet)
        {
            msg.setName(c.mpSet);
        }
        // When no name was set this compares with the symbol of a null pointer, which the message
        // must hold from construction.
        EXPECT_EQ(msg.mHashName, QzMakeSymbol(c.mpSet));
        if (c.mpExpected)
        {
            EXPECT_STREQ(msg.getName(), c.mpExpected);
        }
        else
        {
            EXPECT_EQ(msg.getName(), nullptr);
        }
    }
}

// A receiver "r" and an instigator "i" with handlers that note what they get.
class ClMsgTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mB.addNative("Note");
        mB.addNative("Wait");
        const int cls = mB.addClass("Thing");
        // Builds a handler that notes its id and then its arguments in order. Arguments lie below
        // the frame in 4-byte steps with the first one deepest: for four of them the offsets are
        // -16, -12, -8 and -4.
        auto noting = [](int id, int args)
        {
            ScriptCode c;
            c.pushInt(id).native("Note", 1);
            for (int k = 0; k < args; ++k)
            {
                c.load(R::FRAME, static_cast<int16_t>(-4 * (args - k))).native("Note", 1);
            }
            return c.ret(static_cast<int16_t>(1 + args), 0);
        };
        mB.addHandler(cls, 0, "OnBase", noting(0, 0));
        mB.addHandler(cls, 0, "GENERIC", noting(1, 0));
        mB.addHandler(cls, 0, "RuvoTrigger", noting(2, 0));
        mB.addHandler(cls, 0, "OBJECT", noting(3, 1));
        mB.addHandler(cls, 0, "DoneRotate", noting(7, 1));
        mB.addHandler(cls, 0, "OBJECT_POSITION", noting(8, 4));
        mB.addHandler(cls, 0, "WORLD_ANIM", noting(9, 0));
        // Note 4 comes after the suspend, so it appears only once the thread has been resumed.
        mB.addHandler(cls, 0, "Sleep",
                      ScriptCode().latent("Wait", 0).suspend(1).pushInt(4).native("Note", 1).ret(1, 0));
        mR = mB.addObject(cls, "r");
        mI = mB.addObject(cls, "i");
        // This object is never passed to initializeObject, which gives the tests a header that is
        // not yet bound.
        mLate = mB.addObject(cls, "late", "", 0, true, true);
        loadWithNote(mB);
        // The latent function does nothing, so the waiting thread goes on only when a test resumes
        // it.
        ClScript::regLatentFunc("Wait", [](ClScriptObj*) {});
        mpR = QzMakeScriptObject();
        mpI = QzMakeScriptObject();
        ClScript::initializeObject(header(mR), mpR);
        ClScript::initializeObject(header(mI), mpI);
    }

    ScriptImageBuilder mB;
    int mR = 0, mI = 0, mLate = 0;
    ClScriptObj* mpR = nullptr;
    ClScriptObj* mpI = nullptr;
};

TEST_F(ClMsgTest, EngineKindsBecomeScriptEvents)
{
    // Floats reach the handlers as their 32-bit patterns, and Note records integers: 1.0f is
    // expected as 0x3F800000 and not as 1.
    const int pos1 = static_cast<int>(floatBits(1.0f));
    // Each sender builds its message on the stack, as senders do, and delivers it.
    struct Case
    {
        const char* mpName;
        std::function<bool(ClScriptObj* receiver, ClScriptObj* instigator)> mSend;
        bool mHandled;
        std::vector<int> mNotes;
    };
    // The receiver has to be set before delivery. Taking the message by reference keeps the
    // derived message whole, with its extra fields.
    auto deliver = [](ClMsg& m, ClScriptObj* r)
    {
        m.setReceiver(r);
        EXPECT_EQ(m.mReceiverID, r->mUniqueID);
        return r->handleMessage(&m);
    };
    // The event name is not always the one getName gives: the rotate message runs the DoneRotate
    // handler although its kind is called DONE_ROTATE. A base message needs a set name to reach a
    // handler. An instigator arrives as its script object number, here mI, and as 0 when there is
    // none.
    const Case cases[] = {
        {"base with name",
         [&](ClScriptObj* r, ClScriptObj*)
         {
             ClMsg m(0, sizeof(ClMsg));
             m.setName("OnBase");
             return deliver(m, r);
         },
         true,
         {0}},
        {"base without name",
         [&](ClScriptObj* r, ClScriptObj*)
         {
             ClMsg m(0, sizeof(ClMsg));
             return deliver(m, r);
         },
         false,
         {}},
        {"generic",
         [&](ClScriptObj* r, ClScriptObj*)
         {
             ClMsgGeneric m;
             return deliver(m, r);
         },
         true,
         {1}},
        {"ruvo",
         [&](ClScriptObj* r, ClScriptObj*)
         {
             ClMsgRuvoClient m;
             m.setName("RuvoTrigger");
             return deliver(m, r);
         },
         true,
         {2}},
        {"object with script instigator",
         [&](ClScriptObj* r, ClScriptObj* i)
         {
             ClMsgObject m;
             m.setInstigator(i);
             return deliver(m, r);
         },
         true,
         {3, mI}},
        {"object without instigator",
         [&](ClScriptObj* r, ClScriptObj*)
         {
             ClMsgObject m;
             return deliver(m, r);
         },
         true,
         {3, 0}},
        {"service",
         [&](ClScriptObj* r, ClScriptObj*)
         {
             ClMsgService m;
             return deliver(m, r);
         },
         false,
         {}},
        {"done rotate",
         [&](ClScriptObj* r, ClScriptObj*)
         {
             ClMsgDoneRotate m;
             m.mCurDegrees = 90.0f;
             return deliver(m, r);
         },
         true,
         {7, static_cast<int>(floatBits(90.0f))}},
        {"object position",
         [&](ClScriptObj* r, ClScriptObj* i)
         {
             ClMsgObjectPosition m;
             m.setInstigator(i);
             m.mPosition = ClVector3d(1.0f, 1.0f, 1.0f);
             return deliver(m, r);
         },
         true,
         {8, mI, pos1, pos1, pos1}},
        {"world anim",
         [&](ClScriptObj* r, ClScriptObj*)
         {
             ClMsgWorldAnim m;
             return deliver(m, r);
         },
         true,
         {9}},
        {"rudi ruvo",
         [&](ClScriptObj* r, ClScriptObj*)
         {
             ClMsgRudiRuvoClient m;
             return deliver(m, r);
         },
         false,
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpName);
        // sNotes is shared by the cases, so leftovers of the previous one would spoil the
        // comparison.
        sNotes.clear();
        EXPECT_EQ(c.mSend(mpR, mpI), c.mHandled);
        EXPECT_EQ(sNotes, c.mNotes);
    }
}

TEST_F(ClMsgTest, ResumeContinuesTheWaitingThread)
{
    // The same message is sent twice. With no thread waiting it is refused and logged; once Sleep
    // has suspended, it runs the rest of that handler and is reported as handled.
    ClMsgResume resume;
    resume.setReceiver(mpR);
    EXPECT_FALSE(mpR->handleMessage(&resume));
    EXPECT_EQ(logCount("holds no suspended thread"), 1);
    // The event counts as handled as soon as the handler has started, although it is suspended and
    // has noted nothing yet.
    EXPECT_TRUE(ClScript::handleEvent(header(mR), "Sleep"));
    EXPECT_TRUE(sNotes.empty());
    EXPECT_TRUE(mpR->handleMessage(&resume));
    EXPECT_EQ(sNotes, std::vector<int>({4}));
}

TEST_F(ClMsgTest, MessagesReachOnlyTheBoundScript)
{
    ClMsgGeneric msg;
    msg.setReceiver(mpR);
    // A plain attribute object as a later receiver keeps the earlier header.
    ClAttributeObj plain;
    msg.setReceiver(&plain);
    EXPECT_EQ(msg.mpReceiverScriptHeader, header(mR));
    // The header kept from the first receiver is bound to mpR and not to the plain object, so the
    // script must not run on its behalf.
    EXPECT_FALSE(msg.handleByScript());

    // The header rebound to another object: the old receiver's message stops there.
    msg.setReceiver(mpR);
    ClScriptObj* other = QzMakeScriptObject();
    // The header now belongs to the new object while the message still names mpR, and this
    // mismatch is what stops delivery.
    ClScript::initializeObject(header(mR), other);
    EXPECT_FALSE(msg.handleByScript());

    // A run-time object whose header is not yet initialised.
    ClMsgGeneric late;
    late.setReceiver(mpI);
    // The header is replaced by hand, because setReceiver takes the one bound to mpI, which is
    // initialised.
    late.mpReceiverScriptHeader = header(mLate);
    EXPECT_FALSE(late.checkObjForHandleByScript(header(mLate), mpI));
    sNotes.clear();
    EXPECT_FALSE(late.handleByScript());
    // A false result alone would not show that no handler had started, so the notes are checked as
    // well.
    EXPECT_TRUE(sNotes.empty());
}
} // namespace
