// The tray pictures read on every panel: black, the dark greys of dark desktops, the light
// greys of light ones and white, at every size a tray draws them.

#include "TrayPictures.h"
#include "PanelContrast.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

struct NamedPicture {
    const char* name;
    TrayPicture picture;
};

void PrintTo(const NamedPicture& named, std::ostream* out) {
    *out << named.name;
}

constexpr NamedPicture kTrayPictures[] = {
    {"On", TrayPicture::On}, {"Off", TrayPicture::Off}, {"Run", TrayPicture::Run}};

// No one colour stands out from both a dark and a light grey panel; a picture with dark and
// light parts in balance gets about half of its pixels to stand out from each. A picture that
// leans on one kind of panel (a dark green face, a thin grey line) falls well below this.
constexpr double kLeastShareStandingOut = 0.4;

using PictureAtSize = std::tuple<NamedPicture, int>;

class TrayPictureOnPanelsTest : public ::testing::TestWithParam<PictureAtSize> {};

TEST_P(TrayPictureOnPanelsTest, EnoughOfThePictureStandsOutFromEveryPanel) {
    const auto& [named, size] = GetParam();
    const QIcon picture = LoadTrayPicture(named.picture);
    ASSERT_FALSE(picture.isNull());
    for (const QColor& panel : panel_contrast::kPanels) {
        EXPECT_GE(panel_contrast::HighContrastShare(picture, size, panel), kLeastShareStandingOut)
            << named.name << " picture at " << size << " px on a " << panel.name().toStdString()
            << " panel";
    }
}

INSTANTIATE_TEST_SUITE_P(AllPicturesAndSizes, TrayPictureOnPanelsTest,
                         ::testing::Combine(::testing::ValuesIn(kTrayPictures),
                                            ::testing::ValuesIn(panel_contrast::kTraySizes)),
                         [](const ::testing::TestParamInfo<PictureAtSize>& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(std::get<1>(info.param)) + "px";
                         });

} // namespace
