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

#include "zmath/Vector.h"
#include "zsdescriptions/HostViews.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Font;
}

namespace ZStudio {

class ContextMenu;
class Entry;
class HitList;
class Tool;

// A diagram shown in a viewport: it takes the viewport's events.
class Diagram : public EventHandler {
public:
    Z_INTERFACE(Diagram, EventHandler, "{42F40CC8-4A2D-11DA-8002-000EA6B57523}");
    // Element creation and the diagram's menus.
    // Makes an element of the class where the diagram point lies, as one step of the
    // host's undo history: on empty space a member of the shown group at the point's
    // time, on a group a member of that group, on an element a successor connected to
    // its end, on a time connection an element halfway along it that takes the
    // connection's place. `owner` is handed to the plan pages' service; the new element
    // in `out` with a reference. 0x80000003 for a class the group takes no members of
    // ("Can't add child of class: %s" logged), 0x80000000 over anything else.
    virtual ZUtils::Result createElement(const ZMath::Vec2<float>& point, const ZUtils::UUID& classId,
                                         ZUtils::Unknown* owner, ZUtils::Unknown** out) = 0;
    // Fills the context menu for the diagram point: the host's entries, a submenu per
    // entry under the point, "Create" (a command per element class the shown group
    // takes, by category) and "Selection" (for the selected elements).
    virtual ZUtils::Result buildContextMenu(const ZMath::Vec2<float>& point, ContextMenu* menu) = 0;
    // Adds a separator and the diagram's commands ("Execute Timeline", "Stop Timeline",
    // "Layout Diagram"), each run with the diagram as its context.
    virtual ZUtils::Result addCommands(ContextMenu* list) = 0;
    // The items under the diagram point beyond the depth, nearest first, as a HitList
    // (each hit's object the plan object its item shows, its point where the ray meets
    // the item); kFailure when none lies there.
    virtual ZUtils::Result pickFrom(const ZMath::Vec2<float>& point, float depth, HitList** out) = 0;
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
    // Categories and create tools of the plan element classes, and showing a group.
    // The tool-box category of the class: the text its description gives as a
    // DiagramCategory, else "Timeline Containers", "Timeline Elements", "Other
    // Containers" or "Other Elements" by whether it is a time element and a group; null
    // for a class the host does not describe. The text stays valid.
    virtual const char* getCategoryName(const ZUtils::UUID& classId) = 0;
    // The first create tool (an ElementCreationTool) of the class, with a reference;
    // 0x80000003 when there is none.
    virtual ZUtils::Result findCreateTool(const ZUtils::UUID& classId, Tool** out) = 0;
    // Shows the timeline diagram of the entry's element group in the host viewport (a
    // ZStudio::Viewport); 0x80000003 without either or for an entry of no group,
    // 0x80000000 when the diagram cannot be made.
    virtual ZUtils::Result showGroupInViewport(ZUtils::Unknown* viewport, Entry* entry) = 0;
};

inline constexpr ZUtils::UUID kDiagramMgrClass = ZUtils::UUID::literal("{42F40CD2-4A2D-11DA-8002-000EA6B57523}");

} // namespace ZStudio
