#include <gtest/gtest.h>

#include "QzMachine/Memory/ClImageView.h"
#include "QzMath/QzBE.h"

TEST(ClImageView, RefusesEverythingThatDoesNotFit)
{
    // The view covers the first 16 bytes of a larger buffer, so pointers past its
    // end stay valid to form.
    uint8_t image[32] = {'A', 'W', 'A', 'D', 0, 0, 0, 1, 'n', 'a', 'm', 'e', 0, 'x', 'y', 'z'};
    const ClImageView view(image, 16, "Test");

    EXPECT_NE(view.at<QzBE<uint32_t>>(12), nullptr);
    EXPECT_EQ(view.at<QzBE<uint32_t>>(13), nullptr);
    EXPECT_EQ(view.at<QzBE<uint32_t>>(0xFFFFFFFEu), nullptr);
    EXPECT_TRUE(view.contains(16, 0));
    EXPECT_FALSE(view.contains(17, 0));

    EXPECT_NE(view.array<QzBE<uint32_t>>(0, 4), nullptr);
    EXPECT_EQ(view.array<QzBE<uint32_t>>(4, 4), nullptr);
    // A count whose byte size wraps 32 bits must not pass.
    EXPECT_EQ(view.array<QzBE<uint32_t>>(0, 0x40000001u), nullptr);

    EXPECT_STREQ(view.string(8), "name");
    EXPECT_EQ(view.string(13), nullptr); // "xyz" has no terminator
    EXPECT_EQ(view.string(16), nullptr);

    uint32_t offset = 0;
    EXPECT_TRUE(view.offsetOf(image + 8, offset));
    EXPECT_EQ(offset, 8u);
    EXPECT_FALSE(view.offsetOf(image + 17, offset));
    EXPECT_FALSE(view.fail("bad count %u", 7u));
}
