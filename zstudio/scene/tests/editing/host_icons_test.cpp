// The Qt pictures of the host's icons: a registered icon fills a Qt icon with its small
// and large pictures and a pixmap with the small one; without an icon both stay empty.
#include <string>

#include <gtest/gtest.h>

#include "zsframework/HandlerHelpers.h"
#include "zsframework/HostIcons.h"

namespace {

// A square picture of one colour, `side` pixels wide.
std::string squareXpm(int side)
{
    std::string xpm = std::to_string(side) + " " + std::to_string(side) + " 1 1\n# c #3080C0\n";
    for (int row = 0; row < side; ++row)
        xpm += std::string(static_cast<size_t>(side), '#') + "\n";
    return xpm;
}

TEST(HostIcons, ARegisteredIconGivesItsPicturesToQt)
{
    ZUtils::Ptr<ZStudio::Icon> icon =
        ZStudio::registerIcon("zstudio:test:square", squareXpm(16).c_str(), squareXpm(32).c_str());
    ASSERT_TRUE(icon);
    QIcon shown;
    EXPECT_EQ(&ZStudio::makeIconSet(icon.get(), shown), &shown);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(shown.availableSizes().contains(QSize(32, 32)));
    QPixmap first;
    ZStudio::makePixmap(icon.get(), first);
    EXPECT_EQ(first.size(), QSize(16, 16));
    EXPECT_EQ(first.toImage().pixelColor(3, 3), QColor("#3080C0"));

    // Without an icon, what was there before goes.
    EXPECT_TRUE(ZStudio::makeIconSet(nullptr, shown).isNull());
    EXPECT_TRUE(ZStudio::makePixmap(nullptr, first).isNull());
}

} // namespace
