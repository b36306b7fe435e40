/*
 * Checks that the full scale is 2^bits rounded down to a thousand, plus 1000. For example, 16 bits
 * gives 65536, rounded to 65000, plus 1000 = 66000. Bits of 0, 31 or below zero give 0.
 */
#include "wizards/model/preview_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewFullScale, RoundsTheFullScaleDownToAThousandAndAddsOne) {
  struct Case {
    int bits, top;
  } const cases[] = {{16, 66000}, {12, 5000}, {18, 263000}, {1, 1000}, {30, 1073742000}, {0, 0}, {31, 0}, {-3, 0}};
  for (const Case& c : cases) EXPECT_EQ(PreviewFullScale(c.bits), c.top) << c.bits;
}

}  // namespace
