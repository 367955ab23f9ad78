// The gizmos the editing tools draw over an edited object in a tools viewport. For an
// object of a type whose handler is a VisualizerPlugin the host makes a visualiser,
// gives it the object's entry (setEntry) and its view (setObject), and keeps it while it
// shows the object. A visualiser's parts are gizmo parts of the host: scene nodes
// (ZScene::Node) made by class id that the visualiser puts into the shown object's
// container and ties to the object's transform source, each drawing what it is given
// (setNode: a line-set holder or a mesh).
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zutils/Collectors.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Entry;

class GizmoPart : public ZUtils::Unknown {
public:
    Z_INTERFACE(GizmoPart, ZUtils::Unknown, "{F345D26D-239F-11DA-8002-000EA6B57523}");
    // What the part draws (null: nothing), held.
    virtual ZUtils::Result setNode(ZUtils::Unknown* node) = 0;
    // With a reference; null when it draws nothing.
    virtual ZUtils::Result getNode(ZUtils::Unknown** out) = 0;
};

// The entry a gizmo part stands for (picking a part picks the entry).
class GizmoEntry : public ZUtils::Unknown {
public:
    Z_INTERFACE(GizmoEntry, ZUtils::Unknown, "{59C0066D-819A-11D9-8001-000EA6B57523}");
    // Told before a new entry is given.
    virtual ZUtils::Result clearEntry() = 0;
    // Held (null: none).
    virtual ZUtils::Result setEntry(Entry* entry) = 0;
};

// Lines a gizmo part draws: segments, each placed by a matrix, with the host's
// drawing option and a second setting (a thickness) of its own.
class LineSet : public ZUtils::Unknown {
public:
    Z_INTERFACE(LineSet, ZUtils::Unknown, "{987220CE-B87D-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result addSegment(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to,
                                      const ZMath::Matrix4f& placing) = 0;
    virtual uint32_t getSegmentCount() = 0;
    virtual ZUtils::Result setOption(int32_t option) = 0;
    virtual ZUtils::Result setSetting(float value) = 0;
};
inline constexpr ZUtils::UUID kLineSetClass = ZUtils::UUID::literal("{2A9F0CEE-C116-11D8-8001-000D6104A52E}");

// Lines of their own colours, answered by the host's line sets: a line added with a
// colour, or given one later, is drawn in it instead of the colour the set's option
// chooses. Line i is the set's i-th segment, however it was added. Colours are red,
// green, blue and alpha from 0 to 1.
class ColouredLines : public ZUtils::Unknown {
public:
    Z_INTERFACE(ColouredLines, ZUtils::Unknown, "{5AC935A7-468E-4F41-B759-33F930A46090}");
    // The segment from `from` to `to`, as placed as the points are.
    virtual ZUtils::Result addLine(const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to,
                                   const ZMath::Vec4f& colour) = 0;
    // kInvalidData for an index at or beyond the segment count.
    virtual ZUtils::Result setLineColour(uint32_t index, const ZMath::Vec4f& colour) = 0;
};

// What a line part draws: the line sets it is handed.
class LineSetHolder : public ZUtils::Unknown {
public:
    Z_INTERFACE(LineSetHolder, ZUtils::Unknown, "{2A9F0CED-C116-11D8-8001-000D6104A52E}");
    // Forgets the line sets.
    virtual ZUtils::Result clear() = 0;
    virtual ZUtils::Result addLineSet(LineSet* lines) = 0;
    virtual uint32_t getLineSetCount() = 0;
    // The set at the index, in the order added, with a reference; kInvalidData out of
    // range.
    virtual ZUtils::Result getLineSet(uint32_t index, LineSet** out) = 0;
};
inline constexpr ZUtils::UUID kLineSetHolderClass = ZUtils::UUID::literal("{2A9F0CEF-C116-11D8-8001-000D6104A52E}");

// The host's two gizmo part classes: the first draws lines, the second meshes.
inline constexpr ZUtils::UUID kGizmoPartClass = ZUtils::UUID::literal("{F345D26E-239F-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kSecondGizmoPartClass = ZUtils::UUID::literal("{F345D26C-239F-11DA-8002-000EA6B57523}");

// What a viewport tells its visualisers: how far it draws and picks gizmos (a count
// above 1 keeps the parts drawn, or pickable, at most 1 takes them out).
class GizmoView : public ZUtils::Unknown {
public:
    Z_INTERFACE(GizmoView, ZUtils::Unknown, "{29F76AD6-BFB0-46A0-B9A2-FE5B86602C2D}");
    virtual uint32_t getDrawCount() = 0;
    virtual uint32_t getPickCount() = 0;
};

// The colour a view draws gizmos in, answered by the host's views beside GizmoView.
class GizmoViewColour : public ZUtils::Unknown {
public:
    Z_INTERFACE(GizmoViewColour, ZUtils::Unknown, "{D59EEC20-EED4-493E-A484-F70DDD2B622D}");
    // Red, green, blue and alpha from 0 to 1.
    virtual ZMath::Vec4f getGizmoColour() = 0;
};

class Visualizer : public ZUtils::Unknown {
public:
    Z_INTERFACE(Visualizer, ZUtils::Unknown, "{F345D26F-239F-11DA-8002-000EA6B57523}");
    // The shown object's entry (held; null: none).
    virtual ZUtils::Result setEntry(Entry* entry) = 0;
    // The view (a GizmoView, not held; null: none); the parts are brought up to date.
    virtual ZUtils::Result setObject(ZUtils::Unknown* view) = 0;
    // Builds part `index` on the part's node for the shown object; whether it is shown.
    virtual bool updatePart(uint32_t index, GizmoPart* part) = 0;
};

// A handler that offers a visualiser for the objects of its type.
class VisualizerPlugin : public UUIDPlugin {
public:
    Z_INTERFACE(VisualizerPlugin, UUIDPlugin, "{F345D270-239F-11DA-8002-000EA6B57523}");
    // A new visualiser (count 1).
    virtual ZUtils::Result createVisualizer(Visualizer** out) = 0;
};

// A plug-in's help contents: texts "path:Title" ("zstudio/scene/index:Scene Contents").
class HelpPlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(HelpPlugin, ZUtils::Unknown, "{036132EC-5174-11D8-80D0-000D6104A52E}");
    // A new collector of the texts, in the order they were added.
    virtual ZUtils::Result getHelpItems(ZUtils::StringCollector** out) = 0;
};

} // namespace ZStudio
