/*
 * Checks how a raw controller status becomes named buttons, axes and a screen pointer. Each device
 * map first decides with isValid() whether a status belongs to it; update() then takes the status
 * in, and the getters answer from what was taken. The statuses are built by hand, so error codes
 * and attachments can be paired freely. The text form of the device type ids is tested as well.
 */
#include <gtest/gtest.h>

#include "HostSdk/PAD/KPAD.h"
#include "QzMachine/MachineHID/ClClassicDeviceMap_WII.h"
#include "QzMachine/MachineHID/ClCoreDeviceMap_WII.h"
#include "QzMachine/MachineHID/ClFreestyleDeviceMap_WII.h"
#include "QzMachine/MachineHID/ClInputDeviceTypeId.h"
#include "QzMachine/MachineHID/ClNullDeviceMap_WII.h"

#include <cstring>
#include <string>

namespace
{
// Everything not given as an argument is zero, so a test sees just the inputs it sets itself. The
// default format carries both acceleration and pointer data.
KPADStatus makeStatus(int8_t error, uint8_t kind, uint8_t format = WPAD_FMT_CORE_ACC_DPD)
{
    KPADStatus s;
    std::memset(&s, 0, sizeof(s));
    s.mError = error;
    s.mDevType = kind;
    s.mDataFormat = format;
    return s;
}
} // namespace

// The size counts the terminator: "1-1-1-2" has 7 characters, so 8 bytes are enough and 7 are not.
// The long row checks that large numbers are written in full.
TEST(ClInputDeviceTypeId, TextFormAndItsBufferLimit)
{
    const struct
    {
        ClInputDeviceTypeId id;
        unsigned int size;
        bool ok;
        const char* text;
    } cases[] = {
        {ClInputDeviceTypeId(1, 1, 1, 2), 8, true, "1-1-1-2"},
        {ClInputDeviceTypeId(1, 1, 1, 2), 7, false, nullptr},
        {ClInputDeviceTypeId(), 256, true, "0-0-0-0"},
        {ClInputDeviceTypeId(4000000000u, 65535, 10, 18446744073709551615ull), 256, true,
         "4000000000-65535-10-18446744073709551615"},
        {ClInputDeviceTypeId(123, 0, 0, 0), 3, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        char buffer[256];
        // Filled with a character other than the terminator, so strlen() below finds an end within
        // c.size only if toString() wrote one, including when it returns false.
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(c.id.toString(buffer, c.size), c.ok);
        EXPECT_LT(std::strlen(buffer), c.size);
        if (c.text)
        {
            EXPECT_STREQ(buffer, c.text);
        }
    }
    EXPECT_TRUE(ClInputDeviceTypeId().isNull());
    EXPECT_NE(ClFreestyleDeviceMap_WII::scmTypeId, ClClassicDeviceMap_WII::scmTypeId);
}

// With error 0 the attachment alone decides, and at most one map accepts. The future, unsupported
// and unknown kinds count as a bare remote, while "not found" and the unlisted kind 7 match no
// map.
TEST(ClDeviceMap_WII, AcceptanceByErrorCodeAndAttachment)
{
    // These maps are never updated, so no data format remembered from an earlier status affects
    // the answers.
    const ClNullDeviceMap_WII null;
    const ClCoreDeviceMap_WII core;
    const ClFreestyleDeviceMap_WII nunchuk;
    const ClClassicDeviceMap_WII classic;
    const struct
    {
        int8_t error;
        uint8_t kind;
        // The answers can overlap: a corrupted status with a Classic Controller suits both the
        // null and the classic map, so code that picks a map must care about the order in which it
        // asks. A busy Nunchuk still belongs to its own map, but a busy port with nothing found
        // goes to the null map.
        bool null, core, nunchuk, classic;
    } cases[] = {
        {0, WPAD_DEV_CORE, false, true, false, false},
        {0, WPAD_DEV_NUNCHUK, false, false, true, false},
        {0, WPAD_DEV_CLASSIC, false, false, false, true},
        {0, WPAD_DEV_FUTURE, false, true, false, false},
        {0, WPAD_DEV_NOT_SUPPORTED, false, true, false, false},
        {0, WPAD_DEV_UNKNOWN, false, true, false, false},
        {0, WPAD_DEV_NOT_FOUND, false, false, false, false},
        {0, 7, false, false, false, false},
        {WPAD_ERR_BUSY, WPAD_DEV_NUNCHUK, false, false, true, false},
        {WPAD_ERR_BUSY, WPAD_DEV_NOT_FOUND, true, false, false, false},
        {WPAD_ERR_CORRUPTED, WPAD_DEV_CLASSIC, true, false, false, true},
        {WPAD_ERR_NO_CONTROLLER, WPAD_DEV_CORE, true, false, false, false},
        {WPAD_ERR_TRANSFER, WPAD_DEV_NUNCHUK, true, false, false, false},
        {WPAD_ERR_INVALID, WPAD_DEV_CLASSIC, true, false, false, false},
        {-5, WPAD_DEV_CORE, false, false, false, false},
        {-5, WPAD_DEV_NOT_FOUND, true, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "error " << int(c.error) << " kind " << int(c.kind));
        const KPADStatus s = makeStatus(c.error, c.kind);
        EXPECT_EQ(null.isValid(&s), c.null);
        EXPECT_EQ(core.isValid(&s), c.core);
        EXPECT_EQ(nunchuk.isValid(&s), c.nunchuk);
        EXPECT_EQ(classic.isValid(&s), c.classic);
    }
}

// The first accepted update fixes the data format. From then on a status in another format is
// refused by both isValid() and update(), until reset() clears the memory.
TEST(ClDeviceMap_WII, ABareRemoteThatChangesItsDataFormatIsRejectedUntilReset)
{
    ClCoreDeviceMap_WII core;
    const KPADStatus acc = makeStatus(0, WPAD_DEV_CORE, WPAD_FMT_CORE_ACC);
    const KPADStatus pointer = makeStatus(0, WPAD_DEV_CORE, WPAD_FMT_CORE_ACC_DPD);
    ASSERT_TRUE(core.update(&acc, 1));
    EXPECT_FALSE(core.isValid(&pointer));
    EXPECT_FALSE(core.update(&pointer, 1));
    // A good status with a count of 0 is refused too, since there is nothing to read.
    EXPECT_FALSE(core.update(&acc, 0));
    core.reset();
    EXPECT_TRUE(core.update(&pointer, 1));
}

// Each screen coordinate is 0.5 plus position times sensitivity. With the default 0.45, position
// (1, -1) gives 0.5 + 0.45 = 0.95 and 0.5 - 0.45 = 0.05.
TEST(ClDeviceMap_WII, PointerFollowsTheDataFormatAndTheSensitivity)
{
    const struct
    {
        uint8_t format;
        int8_t valid;
        bool active;
        // The third row shows that an invalid pointer still moves the coordinates but is not
        // active. Without pointer data in the format the coordinates rest at the centre, 0.5,
        // whatever the valid flag says, and the plain core format leaves the acceleration at 0 as
        // well.
        float x, y, accY;
    } cases[] = {
        {WPAD_FMT_CORE_ACC_DPD, 1, true, 0.95f, 0.05f, 2.0f},
        {WPAD_FMT_CORE_ACC_DPD_FULL, 1, true, 0.95f, 0.05f, 2.0f},
        {WPAD_FMT_CORE_ACC_DPD, 0, false, 0.95f, 0.05f, 2.0f},
        {WPAD_FMT_CORE_ACC, 1, false, 0.5f, 0.5f, 2.0f},
        {WPAD_FMT_CORE, 1, false, 0.5f, 0.5f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.format));
        // A new map for every row, because one map would refuse the change of format.
        ClCoreDeviceMap_WII core;
        KPADStatus s = makeStatus(0, WPAD_DEV_CORE, c.format);
        s.mPos = {1.0f, -1.0f};
        s.mPointerValid = c.valid;
        s.mAcc = {0.0f, 2.0f, 0.0f};
        ASSERT_TRUE(core.update(&s, 1));
        EXPECT_EQ(core.isActive(), c.active);
        EXPECT_FLOAT_EQ(core.getScreenX(), c.x);
        EXPECT_FLOAT_EQ(core.getScreenY(), c.y);
        EXPECT_FLOAT_EQ(core.getRelativeAxisValue(1), c.accY);
    }
    ClCoreDeviceMap_WII core;
    // Position (1, 1) now gives 0.5 + 0.25 = 0.75 across and 0.5 + 0.5 = 1.0 down, so the two
    // sensitivities are applied separately.
    core.setSensitivity(0.25f, 0.5f);
    KPADStatus s = makeStatus(0, WPAD_DEV_CORE);
    s.mPos = {1.0f, 1.0f};
    ASSERT_TRUE(core.update(&s, 1));
    EXPECT_FLOAT_EQ(core.getScreenX(), 0.75f);
    EXPECT_FLOAT_EQ(core.getScreenY(), 1.0f);
}

// Fills the Nunchuk and classic maps once and then reads counts, names and values through the
// shared interface. The core and null maps get no status, so they show what a map reports before
// its first update.
TEST(ClDeviceMap_WII, NamedButtonsAndAxesOfEachMap)
{
    ClCoreDeviceMap_WII core;
    ClFreestyleDeviceMap_WII nunchuk;
    ClClassicDeviceMap_WII classic;
    ClNullDeviceMap_WII null;

    KPADStatus s = makeStatus(0, WPAD_DEV_NUNCHUK);
    // The Nunchuk's C button arrives in the same button word as the remote's own buttons, whereas
    // the Classic Controller has a separate word in its extension data.
    s.mHold = WPAD_BUTTON_PLUS | WPAD_BUTTON_C;
    s.mExtension.mNunchuk.mStick = {0.25f, -0.5f};
    s.mExtension.mNunchuk.mAcc = {0.1f, 0.2f, 0.3f};
    ASSERT_TRUE(nunchuk.update(&s, 1));
    // The status is reused while the Nunchuk map is still to be read below, so that map must have
    // kept its own values.
    s = makeStatus(0, WPAD_DEV_CLASSIC);
    s.mHold = WPAD_BUTTON_A;
    s.mExtension.mClassic.mHold = WPAD_CL_TRIGGER_ZL | WPAD_CL_BUTTON_DOWN;
    s.mExtension.mClassic.mRightStick = {0.0f, 0.75f};
    s.mExtension.mClassic.mLeftTrigger = 0.5f;
    s.mExtension.mClassic.mRightTrigger = 1.0f;
    ASSERT_TRUE(classic.update(&s, 1));

    const struct
    {
        const InDeviceMap_WII* map;
        // An attachment adds to the remote's inputs: the Nunchuk makes 11 + 2 = 13 buttons and 3 +
        // 3 = 6 relative axes, the Classic Controller 11 + 15 = 26 buttons.
        unsigned int buttons, absolute, relative;
        const char* name;
    } counts[] = {{&null, 0, 0, 0, ""},
                  {&core, 11, 0, 3, "Wii Remote"},
                  {&nunchuk, 13, 2, 6, "Wii Remote with Nunchuk"},
                  {&classic, 26, 6, 3, "Wii Remote with Classic Controller"}};
    for (const auto& c : counts)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.map->getButtonCount(), c.buttons);
        EXPECT_EQ(c.map->getAbsoluteAxisCount(), c.absolute);
        EXPECT_EQ(c.map->getRelativeAxisCount(), c.relative);
        EXPECT_EQ(c.map->getOrientationCount(), 0u);
        EXPECT_STREQ(c.map->getName(), c.name);
        // An index equal to the count is the first one out of range. It yields an empty name, an
        // unpressed button and an axis value of 0, not a failure.
        EXPECT_STREQ(c.map->getButtonName(c.buttons), "");
        EXPECT_FALSE(c.map->getButtonPressed(c.buttons));
        EXPECT_FLOAT_EQ(c.map->getAbsoluteAxisValue(c.absolute), 0.0f);
    }

    const struct
    {
        const InDeviceMap_WII* map;
        unsigned int index;
        const char* name;
        // The remote's buttons keep their indices under an attachment and the extra ones start at
        // 11. The remote's A at 4 and the Classic Controller's at 15 are separate, so holding the
        // first leaves the second unpressed.
        bool pressed;
    } buttons[] = {{&core, 0, "up", false},         {&core, 10, "home", false},    {&nunchuk, 8, "plus", true},
                   {&nunchuk, 11, "fs_c", true},    {&nunchuk, 12, "fs_z", false}, {&classic, 4, "a", true},
                   {&classic, 13, "cl_down", true}, {&classic, 25, "cl_zl", true}, {&classic, 15, "cl_a", false}};
    for (const auto& b : buttons)
    {
        SCOPED_TRACE(b.name);
        EXPECT_STREQ(b.map->getButtonName(b.index), b.name);
        EXPECT_EQ(b.map->getButtonPressed(b.index), b.pressed);
    }

    const struct
    {
        const InDeviceMap_WII* map;
        bool absolute;
        unsigned int index;
        const char* name;
        // The left trigger was set to 0.5 but reads 0, while the right one at 1.0 reads 1.0, so
        // trigger values are not passed on unchanged.
        float value;
    } axes[] = {{&nunchuk, true, 0, "fs_x", 0.25f},       {&nunchuk, true, 1, "fs_y", -0.5f},
                {&nunchuk, false, 5, "fs_accel_z", 0.3f}, {&nunchuk, false, 0, "accel_x", 0.0f},
                {&classic, true, 3, "cl_right_y", 0.75f}, {&classic, true, 4, "cl_ltrigger", 0.0f},
                {&classic, true, 5, "cl_rtrigger", 1.0f}, {&classic, false, 2, "accel_z", 0.0f}};
    for (const auto& a : axes)
    {
        SCOPED_TRACE(a.name);
        EXPECT_STREQ(a.absolute ? a.map->getAbsoluteAxisName(a.index) : a.map->getRelativeAxisName(a.index), a.name);
        EXPECT_FLOAT_EQ(a.absolute ? a.map->getAbsoluteAxisValue(a.index) : a.map->getRelativeAxisValue(a.index),
                        a.value);
    }
}
