#include <gtest/gtest.h>

#include "field/FieldCanvas.h"

namespace {

struct TapCase {
    Vec2 point;
    bool opens;
};

class MenuBand : public ::testing::TestWithParam<TapCase> {};

TEST_P(MenuBand, OpensOnlyBesideThePadInsideTheBand) {
    EXPECT_EQ(FieldCanvas::opensMenu(GetParam().point), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Taps, MenuBand,
                         ::testing::Values(TapCase{{414, 300}, false},  // on the pad
                                           TapCase{{100, 300}, true},   // left of the pad
                                           TapCase{{750, 160}, true},   // right, low in the band
                                           TapCase{{100, 500}, false},  // above the band
                                           TapCase{{100, 154}, false},  // band edges are outside
                                           TapCase{{100, 407}, false},
                                           TapCase{{215, 406}, false},  // just inside the pad rim
                                           TapCase{{213, 406}, true}));

}  // namespace
