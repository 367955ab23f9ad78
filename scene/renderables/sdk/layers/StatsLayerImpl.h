// The statistics layer class ("ZScene::CStatsLayer"); stored form version 5.
#pragma once

#include <stdint.h>

#include <map>
#include <memory>
#include <vector>

#include "StatsText.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscenehelp/ChildHelper.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenerenderables/StatsLayer.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"
#include "zutils/Statistics.h"

namespace ZScene {

// Shows statistics as a table of text rows and presents the table as an ordinary layer. Placement
// and visibility go to an inner group layer, which also holds a group for each row and schedules
// the drawing. consume() is where statistics come in and the rows are rebuilt; the font, sizes,
// margin, colour, phase and sort key kept here are the look that the texts of the rows share. The
// key and value texts come from a replaceable maker, so the row handling does not depend on real
// text layers.
class StatsLayerImpl final
    : public NodeBaseExt<ScheduleOnlyRenderable<
          ZUtils::ImplementAggregatable<StatsLayer, Cloneable, ZUtils::StatsConsumer, ZShell::AttributeProvider,
                                        ZRender::Renderable, ZIO::Persistent>>> {
public:
    static constexpr uint32_t kVersion = 5;

    // The maker is a plain function pointer, so a replacement has to be a free function or a
    // lambda that captures nothing.
    explicit StatsLayerImpl(ZUtils::Unknown* outer, StatsTextMaker maker = &makeTextLayerText);
    ~StatsLayerImpl() override;

    // Layer: placement and visibility are the inner group layer's.
    ZUtils::Result getPosition(ZMath::Vec2<float>& out) override { return mInner->getPosition(out); }
    ZUtils::Result getExtent(ZMath::Vec2<float>& out) override { return mInner->getExtent(out); }
    ZUtils::Result getOrigin(ZMath::Vec2<float>& out) override { return mInner->getOrigin(out); }
    float getAngle() override { return 0.0f; }
    ZUtils::Result setPosition(const ZMath::Vec2<float>& position) override;
    // The table's size; a non-positive component is refused with kInvalidData.
    ZUtils::Result setExtent(const ZMath::Vec2<float>& extent) override;
    ZUtils::Result setOrigin(const ZMath::Vec2<float>& origin) override;
    // Refused for every angle, even the 0 that getAngle() reports, so code that copies all
    // placement settings between layers must expect this failure.
    ZUtils::Result setAngle(float) override { return ZUtils::kFailure; }
    bool isVisible() override { return mInner->isVisible(); }
    ZUtils::Result setVisible(bool visible) override { return mInner->setVisible(visible); }
    ZUtils::Result setPhase(uint32_t phase, uint32_t sortKey) override;
    // Answered from the copy kept here, not by the inner layer, since each text needs the phase
    // and sort key through its StatsTextStyle.
    uint32_t getPhase() override { return mPhase; }
    uint32_t getSortKey() override { return mSortKey; }
    // Refused for both values, even the false that getPreserveAspect() reports.
    ZUtils::Result setPreserveAspect(bool) override { return ZUtils::kFailure; }
    bool getPreserveAspect() override { return false; }

    // StatsLayer
    ZUtils::Result getFont(Font** out) override;
    ZUtils::Result setFont(Font* font) override;
    float getPointSize() override { return mPointSize; }
    ZUtils::Result setPointSize(float size) override { return setSetting(mPointSize, size); }
    float getLineSpacing() override { return mLineSpacing; }
    ZUtils::Result setLineSpacing(float spacing) override { return setSetting(mLineSpacing, spacing); }
    float getMargin() override { return mMargin; }
    ZUtils::Result setMargin(float margin) override { return setSetting(mMargin, margin); }
    ZUtils::Result getColor(ZMath::Vec4f& out) override;
    ZUtils::Result setColor(const ZMath::Vec4f& color) override;
    bool isCompact() override { return mCompact; }
    ZUtils::Result setCompact(bool compact) override;
    ZUtils::Result addFilter(ZUtils::StatsFilter* filter) override;
    ZUtils::Result removeFilter(ZUtils::StatsFilter* filter) override;
    ZUtils::Result removeAllFilters() override;

    // StatsConsumer: rebuilds and lays out the rows; always 0.
    ZUtils::Result consume(ZUtils::UnknownCollector* statistics) override;

    // AttributeProvider: the inner layer's attributes.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;

    // Node
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override { return mInput.getInputs(out); }
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override
    {
        return mInput.getInput(id, slot, sourceNode, sourceId, sourceSlot);
    }
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override;
    // A zero extent component takes the scene context's.
    void activate() override;
    void deactivate() override;
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;

    // Renderable: the inner layer schedules the rows.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // Names the public CStatsLayer class rather than this implementation, paired with the
        // version of the stored form.
        return ZIO::describePersistent(info, CStatsLayer::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // For tests: the inner group layer and the rows in layout order.
    Layer* innerLayer() const { return mInner.get(); }
    // The two unique_ptr members make a row movable but not copyable, so a map entry is made in
    // place or moved in.
    struct Row {
        // Held so that its address is not taken by another statistic while the row lives.
        ZUtils::Ptr<ZUtils::Unknown> statistic;
        // The inner layer's child for this row, which resetRows() takes out there when the rows
        // are forgotten.
        ZUtils::Ptr<Layer> group;
        // Owned by the row alone. StatsText::layer() hands out an uncounted pointer, so one taken
        // from this text is good only while the row lives, unless the receiver counts it.
        std::unique_ptr<StatsText> key;
        std::unique_ptr<StatsText> value;
        bool seen = false;
    };
    // The map sorts by the statistic's address, so the order holds while the rows live but can
    // differ from one run to the next.
    const std::map<ZUtils::Unknown*, Row>& rows() const { return mRows; }
    // The extent stored in this object, whereas getExtent() asks the inner layer.
    ZMath::Vec2<float> extent() const { return mExtent; }

private:
    // Takes the field by reference so that point size, line spacing and margin share one path for
    // a change: setMargin(4) arrives as field mMargin with value 4.
    ZUtils::Result setSetting(float& field, float value);
    // The result carries the font as a bare pointer, so use it while mFont still holds that font.
    StatsTextStyle style() const;
    // Removes every row group from the inner layer and forgets the rows.
    void resetRows();
    // Can fail because the maker gives null when no text layer can be made.
    bool makeRow(Row& row);
    void layOutRows();
    Container* innerContainer() const;

    // Must be set before any of the forwarding methods above is called, as they use it without a
    // null check.
    ZUtils::Ptr<Layer> mInner;
    StatsTextMaker mMaker;
    // setExtent() refuses zero, so a zero component marks one that has not been set and is left
    // for activate() to fill.
    ZMath::Vec2<float> mExtent{0.0f, 0.0f};
    // Starts null, which StatsTextStyle reads as the stroke font.
    ZUtils::Ptr<Font> mFont;
    float mPointSize = 16.0f;
    float mLineSpacing = 2.0f;
    float mMargin = 8.0f;
    ZMath::Vec4f mColor{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t mPhase = kLayerForegroundPhase;
    uint32_t mSortKey = 0;
    bool mCompact = false;
    // Counted references, so a filter stays alive here even after the caller that added it lets
    // go.
    std::vector<ZUtils::Ptr<ZUtils::StatsFilter>> mFilters;
    // Keyed by the statistic's identity.
    std::map<ZUtils::Unknown*, Row> mRows;
    ChildHelper mInput{kAttrMatrix};
    ZMath::Box3f mCachedBox;
    // The start values mark the box as both not valid and dirty, so mCachedBox holds nothing
    // usable until it is first worked out.
    bool mCachedBoxValid = false;
    bool mBoxDirty = true;
    ZUtils::CStatsManager mManager;
};

} // namespace ZScene
