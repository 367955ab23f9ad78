// The statistics layer ("ZScene::CStatsLayer"): the engine's run-time statistics as a
// two-column table over the scene, one row per published statistic ("name: " on the
// left, its text on the right). It registers itself with the statistics manager and
// builds its rows from group layers and text layers, which do all its drawing.
//
//     ZUtils::Ptr<ZScene::StatsLayer> stats(ZScene::CStatsLayer::kCLSID);
//     stats->setPosition(ZMath::Vec2<float>(10, 700));
//     stats->setCompact(true);                       // level-0 statistics only
//     zone->addNode(stats.get());
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/Layer.h"
#include "zutils/Statistics.h"

namespace ZScene {

class StatsLayer : public Layer {
public:
    Z_INTERFACE(StatsLayer, Layer, "{06793FC4-FEEE-11D7-80CF-000D6104A52E}");

    // The font of every row with a reference; kFailure when none is set (the rows then
    // use the stroke font).
    virtual ZUtils::Result getFont(Font** out) = 0;
    virtual ZUtils::Result setFont(Font* font) = 0;
    // Text settings of every row, in layer units; setting one rebuilds the rows at the
    // next publication.
    virtual float getPointSize() = 0;
    virtual ZUtils::Result setPointSize(float size) = 0;
    virtual float getLineSpacing() = 0;
    virtual ZUtils::Result setLineSpacing(float spacing) = 0;
    virtual float getMargin() = 0;
    virtual ZUtils::Result setMargin(float margin) = 0;
    virtual ZUtils::Result getColor(ZMath::Vec4f& out) = 0;
    virtual ZUtils::Result setColor(const ZMath::Vec4f& color) = 0;
    // Only statistics of level 0.
    virtual bool isCompact() = 0;
    virtual ZUtils::Result setCompact(bool compact) = 0;
    // A statistic that any filter answers true for is hidden. addFilter: kInvalidData
    // for null; removeFilter: kFailure when absent.
    virtual ZUtils::Result addFilter(ZUtils::StatsFilter* filter) = 0;
    virtual ZUtils::Result removeFilter(ZUtils::StatsFilter* filter) = 0;
    virtual ZUtils::Result removeAllFilters() = 0;
};

struct CStatsLayer {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{06793FC6-FEEE-11D7-80CF-000D6104A52E}");
};

} // namespace ZScene
