// The timeline-diagram plug-in's shared service (kDiagramMgrClass, one per process):
// the layout metrics every diagram, item and view sizes itself by, the diagram font,
// the time display formats and their frame rates, and the register of live diagrams.
// Diagrams add themselves when they are made and remove themselves when they go.
//
// Diagram coordinates: x is plan time at getMetric(kTimeScaleMetric), 25 units a
// second; y runs down the rows; z is depth.
//
//     ZUtils::Ptr<ZStudio::DiagramMgr> manager(ZStudio::kDiagramMgrClass);
//     const float unitsPerSecond = manager->getMetric(ZStudio::kTimeScaleMetric);
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostViews.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Font;
}

namespace ZStudio {

// A diagram shown in a viewport: it takes the viewport's events.
class Diagram : public EventHandler {
public:
    Z_INTERFACE(Diagram, EventHandler, "{42F40CC8-4A2D-11DA-8002-000EA6B57523}");
};

// Indices of getMetric that the diagrams use by name.
inline constexpr uint32_t kTimeScaleMetric = 1;
inline constexpr uint32_t kNearDepthMetric = 2;
inline constexpr uint32_t kFarDepthMetric = 3;
inline constexpr uint32_t kItemDepthMetric = 4;
inline constexpr uint32_t kMinZoomMetric = 5;
inline constexpr uint32_t kMaxZoomMetric = 6;
inline constexpr uint32_t kDepthStepMetric = 7;
inline constexpr uint32_t kCameraDepthMetric = 8;
inline constexpr uint32_t kRowHeightMetric = 10;
inline constexpr uint32_t kRubberBandDepthMetric = 23;
inline constexpr uint32_t kRowGapMetric = 32;
inline constexpr uint32_t kFirstRowMetric = 33;
inline constexpr uint32_t kMarkerDepthMetric = 40;
// The highest metric index and time display format.
inline constexpr uint32_t kLastMetric = 40;
inline constexpr uint32_t kLastTimeDisplayFormat = 8;
// How many font indices getFont serves (0: item labels, 1: the time axis).
inline constexpr uint32_t kFontCount = 3;

class DiagramMgr : public ZUtils::Unknown {
public:
    Z_INTERFACE(DiagramMgr, ZUtils::Unknown, "{42F40CCF-4A2D-11DA-8002-000EA6B57523}");
    // The layout metric of the index; 0 with "Unsupported metric %u" logged past
    // kLastMetric.
    virtual float getMetric(uint32_t index) = 0;
    // The diagram palette (kStandardDiagramPaletteClass, a ZStudio::Palette), with a
    // reference.
    virtual ZUtils::Result getPalette(ZUtils::Unknown** out) = 0;
    // The diagram font of the index, with a reference (the same font for every
    // index; null when the system's font could not be made into one); 0x80000003
    // past kFontCount.
    virtual ZUtils::Result getFont(uint32_t index, ZScene::Font** out) = 0;
    virtual uint32_t getTimeDisplayFormat() = 0;
    // Frames a second of the format; 0 with "Unsupported time display format %u"
    // logged past kLastTimeDisplayFormat.
    virtual float getFrameRate(uint32_t format) = 0;
    // Registers the diagram (once); 0x80000003 for none.
    virtual ZUtils::Result addDiagram(Diagram* diagram) = 0;
    // Takes the diagram out of the register; 0x80000003 for none.
    virtual ZUtils::Result removeDiagram(Diagram* diagram) = 0;
    virtual uint32_t getDiagramCount() = 0;
    // With a reference; 0x80000003 out of range.
    virtual ZUtils::Result getDiagram(uint32_t index, Diagram** out) = 0;
    // Deletes the plan's connections, then its elements, that the host has selected, as
    // one step of the host's undo history ("Delete timeline items"); the first
    // deletion's failure cancels the step (undoing what it did) and is answered.
    // Nothing (0) when no plan object is selected.
    virtual ZUtils::Result removeSelection() = 0;
};

inline constexpr ZUtils::UUID kDiagramMgrClass = ZUtils::UUID::literal("{42F40CD2-4A2D-11DA-8002-000EA6B57523}");

} // namespace ZStudio
