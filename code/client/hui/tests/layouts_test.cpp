// The four layouts: where they put the visible children, the sizes they give them and
// the container, invisible children, margins, and sizes written only when they change.
#include <gtest/gtest.h>

#include "hui/Layouts.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIControlContainerBaseExt.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// A container with chosen margins (left, right, top, bottom) that counts its size changes.
class Box final : public HV::UIControlContainerBaseExt<HV::UIControlContainer> {
public:
    // mSize is assigned directly instead of through the size attribute, so the starting size is
    // not counted and sizeChanges begins at 0.
    Box(Vec2 size, std::array<float, 4> margins = {0, 0, 0, 0}) : mMargins(margins) { mSize = size; }
    ZUtils::Result getMargins(float (&margins)[4]) override
    {
        std::copy(mMargins.begin(), mMargins.end(), margins);
        return ZUtils::kSuccess;
    }
    // The base class still gets every change after the count, so a Box otherwise reacts to
    // attributes as an ordinary container does.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        if (id == HV::UIAttrSize)
            ++sizeChanges;
        return UIControlContainerBaseExt::attributeChanged(id, slot, attribute);
    }
    // Grows by 10 in height whenever it is laid out.
    bool growsWhenLaidOut = false;
    // The growing branch replaces the base layout, so such a box places no children of its own. It
    // adds 10 on each call, which makes the number of calls visible: a height of 20 becomes 30
    // after one and 40 after two.
    void doLayout() override
    {
        if (growsWhenLaidOut)
            HV::setUIVec2f(mainInterface(), HV::UIAttrSize, Vec2(mSize.x, mSize.y + 10));
        else
            UIControlContainerBaseExt::doLayout();
    }
    int sizeChanges = 0;

private:
    std::array<float, 4> mMargins;
};

struct Child {
    Vec2 size;
    bool visible = true;
};

struct Laid {
    std::vector<Vec2> positions, sizes;
    Vec2 container;
};

// Builds a container with its children, runs one layout of the given class and returns what the
// attributes hold afterwards. The results keep the order of `children`, invisible ones included,
// so an index means the same child in the input and in the result.
Laid layOut(const ZUtils::UUID& layoutClass, Vec2 containerSize, const std::vector<Child>& children,
            std::array<float, 4> margins = {0, 0, 0, 0})
{
    auto container = ZUtils::make<Box>(containerSize, margins);
    std::vector<Ptr<Box>> made;
    for (const Child& c : children) {
        auto child = ZUtils::make<Box>(c.size);
        container->addControl(child->mainInterface());
        // A mark no case expects from a layout: a child still at (-1, -1) afterwards was never
        // positioned, which is how the cases recognise invisible and ignored children.
        HV::setUIVec2f(child->mainInterface(), HV::UIAttrPosition, Vec2(-1, -1));
        if (!c.visible)
            HV::setUIBool(child->mainInterface(), HV::UIAttrVisible, false);
        made.push_back(child);
    }
    auto layout = ZTest::create<HV::UILayout>(layoutClass);
    EXPECT_TRUE(layout);
    if (layout) {
        // By now the children, their visibility and their position marks are all in place, so the
        // layout works on the finished arrangement.
        container->setLayout(layout.get());
        container->doLayout();
    }
    Laid laid;
    for (const auto& child : made) {
        laid.positions.push_back(HV::getUIVec2f(child->mainInterface(), HV::UIAttrPosition));
        laid.sizes.push_back(HV::getUIVec2f(child->mainInterface(), HV::UIAttrSize));
    }
    laid.container = HV::getUIVec2f(container->mainInterface(), HV::UIAttrSize);
    return laid;
}

// The tolerance is needed because the horizontal shares are thirds, which a float cannot hold
// exactly.
void expectVec(const Vec2& got, const Vec2& expected, const std::string& what)
{
    EXPECT_NEAR(got.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-4f) << what;
}

TEST(Layouts, PlaceTheVisibleChildrenAndSizeTheContainer)
{
    // `positions` and `sizes` need one entry per child, invisible ones too, in the order of
    // `children`; margins are left, right, top, bottom.
    struct Case {
        const char* name;
        ZUtils::UUID layout;
        Vec2 container;
        std::array<float, 4> margins;
        std::vector<Child> children;
        std::vector<Vec2> positions, sizes;
        Vec2 containerAfter;
    };
    // Three children in a width of 300 leave 300 - 2 * 4 = 292 after the two gaps, about 97.33
    // each, so the second starts at 101.33 and the third at 202.67.
    const float third = 292.0f / 3.0f;
    // The vertical layouts leave an inset of 5 inside the margins and add the spacing of 4 after
    // the last child as well. In the first case the width is 200 - 10 = 190, the second child
    // starts at 5 + 20 + 4 = 29 and the height is 29 + 30 + 4 + 5 = 68. Without a visible child
    // only margins and insets remain: 3 + 5 + 5 + 4 = 17. In the grow case the hidden child's 120
    // sets the width, giving 1 + 5 + 120 + 5 + 2 = 133. The single child layout ignores the second
    // child.
    const Case cases[] = {
        {"vertical: stretched to the inner width, stacked with spacing",
         HV::kVerticalLayoutClass,
         {200, 10},
         {0, 0, 0, 0},
         {{{20, 20}}, {{50, 30}}},
         {{5, 5}, {5, 29}},
         {{190, 20}, {190, 30}},
         {200, 68}},
        {"vertical with margins and an invisible child that takes no room",
         HV::kVerticalLayoutClass,
         {200, 10},
         {1, 2, 3, 4},
         {{{20, 20}}, {{50, 30}, false}, {{10, 10}}},
         {{6, 8}, {-1, -1}, {6, 32}},
         {{187, 20}, {50, 30}, {187, 10}},
         {200, 55}},
        {"vertical without a visible child",
         HV::kVerticalLayoutClass,
         {200, 10},
         {0, 0, 3, 4},
         {{{20, 20}, false}},
         {{-1, -1}},
         {{20, 20}},
         {200, 17}},
        {"vertical grow: the widest width, the container wraps, invisible widths count",
         HV::kVerticalGrowLayoutClass,
         {500, 500},
         {1, 2, 0, 0},
         {{{50, 10}}, {{80, 20}}, {{120, 5}, false}},
         {{6, 5}, {6, 19}, {-1, -1}},
         {{120, 10}, {120, 20}, {120, 5}},
         {133, 48}},
        {"horizontal: equal shares without inset",
         HV::kHorizontalLayoutClass,
         {300, 7},
         {0, 0, 0, 0},
         {{{10, 20}}, {{10, 40}}, {{10, 30}}},
         {{0, 0}, {third + 4, 0}, {2 * third + 8, 0}},
         {{third, 20}, {third, 40}, {third, 30}},
         {300, 40}},
        {"horizontal without a visible child",
         HV::kHorizontalLayoutClass,
         {300, 7},
         {0, 0, 2, 3},
         {{{10, 20}, false}},
         {{-1, -1}},
         {{10, 20}},
         {300, 5}},
        {"single child: at the margins, wrapped",
         HV::kSingleChildLayoutClass,
         {500, 500},
         {3, 3, 11, 3},
         {{{40, 20}}, {{7, 7}}},
         {{3, 11}, {-1, -1}},
         {{40, 20}, {7, 7}},
         {46, 34}},
    };
    for (const Case& c : cases) {
        const Laid laid = layOut(c.layout, c.container, c.children, c.margins);
        // This has to stop the test on a mismatch, because the loop below uses one index for the
        // laid and the expected vectors.
        ASSERT_EQ(laid.positions.size(), c.positions.size()) << c.name;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            expectVec(laid.positions[i], c.positions[i], std::string(c.name) + ": position " + std::to_string(i));
            expectVec(laid.sizes[i], c.sizes[i], std::string(c.name) + ": size " + std::to_string(i));
        }
        expectVec(laid.container, c.containerAfter, std::string(c.name) + ": container");
    }
}

// Fixes the order of measuring and laying out: a child that changes its height during its own
// layout does not affect the row in the same pass.
TEST(Layouts, AHorizontalRowUsesTheHeightFromBeforeAChildsOwnLayout)
{
    auto row = ZUtils::make<Box>(Vec2(100, 1));
    auto growing = ZUtils::make<Box>(Vec2(10, 20));
    growing->growsWhenLaidOut = true;
    row->addControl(growing->mainInterface());
    auto layout = ZTest::create<HV::UILayout>(HV::kHorizontalLayoutClass);
    row->setLayout(layout.get());
    row->doLayout();
    // The 30 shows that the child was laid out exactly once, from 20; the row keeps the 20
    // measured before that.
    EXPECT_EQ(HV::getUIVec2f(growing->mainInterface(), HV::UIAttrSize).y, 30.0f);
    EXPECT_EQ(HV::getUIVec2f(row->mainInterface(), HV::UIAttrSize).y, 20.0f);
}

// The first pass settles the sizes, with the child 190 wide and the column 5 + 20 + 4 + 5 = 34
// high. The second computes the same values, so neither counter may move.
TEST(Layouts, AnUnchangedSizeIsNotWrittenAgain)
{
    auto column = ZUtils::make<Box>(Vec2(200, 10));
    auto child = ZUtils::make<Box>(Vec2(20, 20));
    column->addControl(child->mainInterface());
    auto layout = ZTest::create<HV::UILayout>(HV::kVerticalLayoutClass);
    column->setLayout(layout.get());
    column->doLayout();
    // Counts are taken after the first pass because that one does write new sizes; only the
    // difference made by the second matters.
    const int columnChanges = column->sizeChanges, childChanges = child->sizeChanges;
    column->doLayout();
    EXPECT_EQ(column->sizeChanges, columnChanges);
    EXPECT_EQ(child->sizeChanges, childChanges);
}

} // namespace
