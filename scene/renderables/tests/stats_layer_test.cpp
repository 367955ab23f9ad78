// The statistics layer with texts of a fixed measure: rows built from publications,
// compact mode and filters, the table's layout with rows that do not fit hidden,
// resets on a setting change, an invisible table left alone, the operations it
// refuses, and its stored form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CodecRoundTrip.h"
#include "LayerImpl.h"
#include "StatsLayerImpl.h"
#include "zscenerenderables/TextLayer.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec2;
using ZUtils::Ptr;

// A text whose glyphs are half as wide as the point size, one line high, placed as an
// image layer.
class MeasuredText final : public ZScene::StatsText {
public:
    // The text owns its layer, and layer() hands out a plain pointer, valid while the text lives.
    // The other members are public so that tests can read back what the table passed in.
    MeasuredText() : mLayer(ZUtils::make<ZScene::LayerImpl>(nullptr)) {}
    ZScene::Layer* layer() override { return mLayer.get(); }
    void setStyle(const ZScene::StatsTextStyle& style) override { this->style = style; }
    void setUnwrapped() override { unwrapped = true; }
    void setText(const char* value) override { text = value; }
    // Gives widths that can be worked out by hand: "fps: " at point size 10 is 5 glyphs of 5
    // units, so 25 wide and 10 high. No font is involved.
    Vec2<float> textExtent() override { return {0.5f * style.pointSize * float(text.size()), style.pointSize}; }

    ZScene::StatsTextStyle style;
    std::string text;
    bool unwrapped = false;

private:
    Ptr<ZScene::LayerImpl> mLayer;
};

// The table gets this function as its source of texts. That is what allows the tests to cast a
// row's key to MeasuredText with static_cast.
std::unique_ptr<ZScene::StatsText> makeMeasuredText()
{
    return std::make_unique<MeasuredText>();
}

class Statistic final : public ZUtils::Implement<ZUtils::Statistic> {
public:
    // Copies both strings, so the pointers from getName() and getText() stay good for as long as
    // the statistic lives.
    Statistic(const char* name, uint32_t level, const char* text) : mName(name), mLevel(level), mText(text) {}
    uint32_t getCategory() override { return 0; }
    uint32_t getLevel() override { return mLevel; }
    const char* getName() override { return mName.c_str(); }
    const char* getText() override { return mText.c_str(); }

private:
    std::string mName;
    uint32_t mLevel;
    std::string mText;
};

class NamedFilter final : public ZUtils::Implement<ZUtils::StatsFilter> {
public:
    explicit NamedFilter(const char* name) : mName(name) {}
    // True means the statistic is left out of the table. An empty name matches every statistic,
    // and any other name is compared by content.
    bool isFiltered(ZUtils::Statistic* statistic) override { return mName.empty() || mName == statistic->getName(); }

private:
    std::string mName;
};

struct StatsLayerTest : ::testing::Test {
    void SetUp() override
    {
        // The table is 200 wide and 50 high. A point size of 10 and a line spacing of 2 put the
        // rows 12 apart. "memory" has the longest name, so it sets the place of the value column,
        // and it is the one statistic of level 1.
        layer = ZUtils::make<ZScene::StatsLayerImpl>(nullptr, &makeMeasuredText);
        layer->setExtent({200, 50});
        layer->setPointSize(10);
        layer->setLineSpacing(2);
        layer->setMargin(4);
        statistics = {ZUtils::make<Statistic>("fps", 0, "60"), ZUtils::make<Statistic>("draws", 0, "120"),
                      ZUtils::make<Statistic>("memory", 1, "12 MB")};
    }
    void publish(const std::vector<Ptr<Statistic>>& published)
    {
        // Each call hands over a complete set: a statistic missing from it loses its row. The rows
        // can be checked as soon as consume returns.
        ZUtils::CUnknownCollector collector;
        ASSERT_TRUE(collector);
        for (const Ptr<Statistic>& statistic : published) {
            // add takes a count and an array of pointers, so a single statistic goes in as the
            // address of a local pointer.
            ZUtils::Unknown* item = statistic.get();
            collector->add(1, &item);
        }
        layer->consume(collector.get());
    }
    // The rows' key texts in layout order.
    std::vector<std::string> keys() const
    {
        std::vector<std::string> found;
        for (const auto& entry : layer->rows())
            found.push_back(static_cast<MeasuredText*>(entry.second.key.get())->text);
        // The result is alphabetical whatever order rows() is walked in, so expected lists must be
        // written alphabetically too.
        std::sort(found.begin(), found.end());
        return found;
    }

    Ptr<ZScene::StatsLayerImpl> layer;
    std::vector<Ptr<Statistic>> statistics;
};

TEST_F(StatsLayerTest, EachPublishedStatisticGetsARowOfKeyAndValue)
{
    publish(statistics);
    EXPECT_EQ(keys(), (std::vector<std::string>{"draws: ", "fps: ", "memory: "}));
    // Keys start at the left edge; values at the widest key plus the margin.
    for (const auto& entry : layer->rows()) {
        const ZScene::StatsLayerImpl::Row& row = entry.second;
        Vec2<float> position;
        row.group->getPosition(position);
        EXPECT_EQ(position.x, 0.0f);
        // The value column is shared by the whole table: "fps: " is just 25 wide, yet its value
        // also starts at 44, which is 8 glyphs of 5 plus the margin of 4.
        row.value->layer()->getPosition(position);
        EXPECT_EQ(position.x, 5.0f * 8.0f + 4.0f) << "\"memory: \" is 8 glyphs of 5 units";
        auto* key = static_cast<MeasuredText*>(row.key.get());
        EXPECT_TRUE(key->unwrapped);
        EXPECT_EQ(key->style.pointSize, 10.0f);
        EXPECT_EQ(key->style.phase, ZScene::kLayerForegroundPhase);
        Vec2<float> origin;
        row.group->getOrigin(origin);
        // With this origin the group is placed by its top edge, so its y position is the top of
        // the row.
        EXPECT_EQ(origin, Vec2<float>(0, 1));
    }

    // A statistic no longer published loses its row.
    publish({statistics[0], statistics[2]});
    EXPECT_EQ(keys(), (std::vector<std::string>{"fps: ", "memory: "}));
}

TEST_F(StatsLayerTest, CompactModeAndFiltersHideStatistics)
{
    publish(statistics);
    layer->setCompact(true);
    // The set is published again after each change of mode or filter, and the rows are checked
    // after that.
    publish(statistics);
    EXPECT_EQ(keys(), (std::vector<std::string>{"draws: ", "fps: "})) << "level 1 is left out";
    layer->setCompact(false);

    // The empty name makes this filter match everything, so the table ends up without rows.
    auto all = ZUtils::make<NamedFilter>("");
    ASSERT_EQ(layer->addFilter(all.get()), ZUtils::kSuccess);
    publish(statistics);
    EXPECT_TRUE(layer->rows().empty());
    ASSERT_EQ(layer->removeFilter(all.get()), ZUtils::kSuccess);
    publish(statistics);
    EXPECT_EQ(layer->rows().size(), 3u);

    auto fps = ZUtils::make<NamedFilter>("fps");
    layer->addFilter(fps.get());
    publish(statistics);
    EXPECT_EQ(keys(), (std::vector<std::string>{"draws: ", "memory: "}));
    EXPECT_EQ(layer->removeAllFilters(), ZUtils::kSuccess);
    // removeAllFilters has already dropped this filter, so removing it by itself finds nothing and
    // fails.
    EXPECT_EQ(layer->removeFilter(fps.get()), ZUtils::kFailure);
    EXPECT_EQ(layer->addFilter(nullptr), ZUtils::kInvalidData);
}

TEST_F(StatsLayerTest, RowsThatDoNotFitBelowTheTableAreHidden)
{
    std::vector<Ptr<Statistic>> five;
    for (const char* name : {"a", "b", "c", "d", "e"})
        five.push_back(ZUtils::make<Statistic>(name, 0, "1"));
    // The fourth row runs from 14 down to 4 and fits. The fifth starts at 2 and would end at -8.
    publish(five);
    ASSERT_EQ(layer->rows().size(), 5u);
    // Rows of 10 + 2 from the top edge at 50: the fifth would end below 0.
    std::vector<float> tops;
    int visible = 0;
    // The expected tops are listed from the top down and are not sorted first, so this also checks
    // that rows() is walked in layout order. A hidden row stays in rows() and keeps its computed
    // position.
    for (const auto& entry : layer->rows()) {
        Vec2<float> position;
        entry.second.group->getPosition(position);
        tops.push_back(position.y);
        visible += entry.second.group->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(tops, (std::vector<float>{50, 38, 26, 14, 2}));
    EXPECT_EQ(visible, 4);
}

TEST_F(StatsLayerTest, SettingsRebuildTheRowsButAnInvisibleTableIsLeftAlone)
{
    publish(statistics);
    layer->setPointSize(20);
    // The rows go away at the change itself and come back, in the new size, with the next
    // publication.
    EXPECT_TRUE(layer->rows().empty());
    publish(statistics);
    // Hidden rows count as well: at 22 units a row, the third would start at 6 and end at -14,
    // below the table.
    ASSERT_EQ(layer->rows().size(), 3u);
    EXPECT_EQ(static_cast<MeasuredText*>(layer->rows().begin()->second.key.get())->style.pointSize, 20.0f);

    layer->setVisible(false);
    publish({statistics[0]});
    // A visible table would have dropped to one row after this publication.
    EXPECT_EQ(layer->rows().size(), 3u);
}

TEST_F(StatsLayerTest, RefusedOperations)
{
    ZTest::LogRecorder log;
    EXPECT_EQ(layer->setExtent({0, 5}), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Invalid Layer dimensions specified"), 1u);
    // The refused extent, with its width of zero, must leave the one from SetUp in place.
    EXPECT_EQ(layer->extent(), Vec2<float>(200, 50));
    Ptr<ZScene::Font> font;
    // SetUp assigns no font, so there is none to hand out.
    EXPECT_EQ(layer->getFont(font.put()), ZUtils::kFailure);
    EXPECT_EQ(layer->setAngle(1.0f), ZUtils::kFailure);
    EXPECT_EQ(layer->setPreserveAspect(true), ZUtils::kFailure);
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    EXPECT_EQ(layer->getBoundingBox(box, matrix), ZUtils::kNotImplemented);
}

TEST_F(StatsLayerTest, TheStoredFormKeepsSettingsAndRepairsOldPhases)
{
    layer->setPosition({10, 700});
    layer->setColor(ZMath::Vec4f(1, 0, 0, 1));
    layer->setCompact(true);
    // This phase, stored with sort key 0, must come back as the foreground phase with sort key 4,
    // as checked at the end.
    layer->setPhase(0x06080004, 0);
    std::string bytes = RenderablesTest::writeFields(
        ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, layer.get(), 5); });
    ASSERT_FALSE(bytes.empty());
    // The copy starts without any of the settings made in SetUp, so the extent, point size and
    // margin found below must come from the stored bytes.
    auto copy = ZUtils::make<ZScene::StatsLayerImpl>(nullptr, &makeMeasuredText);
    ASSERT_EQ(
        RenderablesTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                    [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, copy.get(), 5); }),
        ZUtils::kSuccess);
    // Loading has two steps, reading the fields and then onLoaded, and the checks look at the
    // state after both.
    copy->onLoaded();
    Vec2<float> position;
    copy->getPosition(position);
    EXPECT_EQ(position, Vec2<float>(10, 700));
    EXPECT_EQ(copy->extent(), Vec2<float>(200, 50));
    EXPECT_EQ(copy->getPointSize(), 10.0f);
    EXPECT_EQ(copy->getMargin(), 4.0f);
    ZMath::Vec4f color;
    copy->getColor(color);
    EXPECT_EQ(color, ZMath::Vec4f(1, 0, 0, 1));
    EXPECT_TRUE(copy->isCompact());
    EXPECT_EQ(copy->getPhase(), ZScene::kLayerForegroundPhase);
    EXPECT_EQ(copy->getSortKey(), 4u);
    // Version 5 is the newest one accepted. The null codec is never needed, because the call must
    // fail before using it.
    EXPECT_EQ(copy->persist(nullptr, 6), ZUtils::kFailure);
}

// Runs without the fixture, so the layer uses its own text layers in place of MeasuredText.
TEST(StatsLayer, TheFactoryMadeLayerBuildsItsRowsOfTextLayers)
{
    auto stats = ZTest::create<ZScene::StatsLayer>(ZScene::CStatsLayer::kCLSID);
    ASSERT_TRUE(stats);
    stats->setExtent({300, 100});
    Ptr<ZUtils::StatsConsumer> consumer;
    // Publications go in through the consumer interface of the same object, as a caller without
    // access to the implementation class would send them.
    ASSERT_EQ(consumer.query(stats.get()), ZUtils::kSuccess);
    auto fps = ZUtils::make<Statistic>("fps", 0, "60");
    ZUtils::CUnknownCollector collector;
    ASSERT_TRUE(collector);
    ZUtils::Unknown* item = fps.get();
    collector->add(1, &item);
    EXPECT_EQ(consumer->consume(collector.get()), ZUtils::kSuccess);
    // rows() belongs to the implementation class, so the interface pointer has to be cast before
    // the row can be inspected.
    auto* impl = dynamic_cast<ZScene::StatsLayerImpl*>(stats.get());
    ASSERT_NE(impl, nullptr);
    ASSERT_EQ(impl->rows().size(), 1u);
    const ZScene::StatsLayerImpl::Row& row = impl->rows().begin()->second;
    Ptr<ZScene::TextLayer> key;
    ASSERT_EQ(key.query(row.key->layer()), ZUtils::kSuccess);
    EXPECT_STREQ(key->getText(), "fps: ");
    // The width depends on the font used, so the test asks just for a positive one.
    EXPECT_GT(row.key->textExtent().x, 0.0f);
}

} // namespace
