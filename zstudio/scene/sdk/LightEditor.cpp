// What is where: the constants and the marker's octahedron; the light visualisers'
// base (the range shown while the light is selected, the marker always) and the point
// and spot visualisers; the range gizmos' and the marker's segments; the handlers' base
// (tool bar, items, visualiser); the ambient light's handler; the point light's
// handler with its switches, colour, range and intensities; the spot light's handler
// with its angles and their bounds; the descriptions and their registration.
#include "zsscene/LightEditor.h"

#include <math.h>

#include <string>
#include <vector>

#include "AttrItem.h"
#include "NumericValueDescs.h"
#include "PictureIcons.h"
#include "SelectionVisualizerBase.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "ValueOrder.h"
#include "zrender/Light.h"
#include "zscene/Lights.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/GizmoParts.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/UIBuilders.h"
#include "zsscene/CreateTools.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::Light;
using ZScene::AmbientLight;
using ZRender::SpotLight;
using Vec3 = ZMath::Vec3<float>;

// bit 0 clear: the host offers the create command for lights.
constexpr uint32_t kLightClassFlags = 2;
// The host's further ids of the ambient and point lights' classes.
constexpr ZUtils::UUID kAmbientLightSecondaryIds[] = {ZUtils::UUID::literal("{59C00676-819A-11D9-8001-000EA6B57523}"),
                                                      ZUtils::UUID::literal("{59C00678-819A-11D9-8001-000EA6B57523}"),
                                                      ZUtils::UUID::literal("{59C00677-819A-11D9-8001-000EA6B57523}")};
// Both ids stand in the ambient light's list too, in the same order, where one more precedes them.
constexpr ZUtils::UUID kLightSecondaryIds[] = {ZUtils::UUID::literal("{59C00678-819A-11D9-8001-000EA6B57523}"),
                                               ZUtils::UUID::literal("{59C00677-819A-11D9-8001-000EA6B57523}")};
// The visualisers' parts.
constexpr uint32_t kLightRangePart = 0;
// The marker takes two parts because drawing and picking use different shapes: the edges are
// drawn, the faces are only picked. The numbers are the indices updatePart switches on, and the
// visualiser's constructor sets its flags by them.
constexpr uint32_t kLightMarkerLinesPart = 1;
constexpr uint32_t kLightMarkerMeshPart = 2;
// The range gizmo: drawn as the gizmo of a selected object, with its thickness.
constexpr int32_t kRangeOption = 1;
constexpr float kRangeSetting = 0.005f;
// Distance of each corner from the light's origin, so the marker is 0.4 across whatever the
// light's range.
constexpr float kMarkerSize = 0.2f;
// A thirtieth of a full turn in radians: 2 * 3.14159 / 30 = 0.20944. The point light's circles
// take 30 steps of it; changing one number without the other leaves them open or overlapping.
constexpr float kTwelveDegrees = 0.20943952f;
// 3.14159 / 16 = 0.19635, so 32 steps close the spot light's circles.
constexpr float kSixteenthOfHalfTurn = 0.19634955f;

// The octahedron's corners, indexed as the edges and faces below name them.
constexpr float kCorners[6][3] = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
// Four edges round the ring of corners 0 to 3 in the plane y = 0, then four to corner 4 above it
// and four to corner 5 below.
constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 4},
                               {2, 4}, {3, 4}, {0, 5}, {1, 5}, {2, 5}, {3, 5}};
// The lower four faces name the ring's corners the other way round, which keeps the winding the
// same: for corners a, b, c the cross product (b - a) x (c - a) points outwards on all eight. For
// {0, 1, 4} it is (-1, 1, -1), away from the centre. Swapping two indices would turn a face inside
// out.
constexpr int kFaces[8][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}, {0, 3, 5}, {3, 2, 5}, {2, 1, 5}, {1, 0, 5}};

// Declared ahead because the visualisers call them before they are defined; the unnamed namespace
// opened again further down is the same one, so the definitions match.
std::vector<GizmoSegment> pointLightRangeSegments(float range);
std::vector<GizmoSegment> spotLightRangeSegments(float range, float innerAngle, float outerAngle);
std::vector<GizmoSegment> lightMarkerSegments();
std::vector<GizmoTriangle> lightMarkerTriangles();

// The index must be 0 to 5, as nothing checks it here. corner(3) scales (1, 0, 0) to (0.2, 0, 0).
Vec3 corner(int index)
{
    return Vec3(kCorners[index][0] * kMarkerSize, kCorners[index][1] * kMarkerSize, kCorners[index][2] * kMarkerSize);
}

// A light, its bulb lit.
constexpr const char* kLightPicture[] = {
    "                ", "      ####      ", "     #oooo#     ", "    #oooooo#    ",
    "    #oooooo#    ", "    #oooooo#    ", "     #oooo#     ", "      #oo#      ",
    "      #..#      ", "      #..#      ", "      ####      ", "                ",
    "  o    oo    o  ", "   o   oo   o   ", "                ", "                ",
};

constexpr const char* kLightColours = "  c None\n# c #403010\no c #FFE060\n. c #808080\n";

// Each light handler passes a key of its own, though all three icons are drawn from the same
// picture.
ZUtils::Ptr<Icon> lightIcon(const char* key)
{
    return registerPictureIcon(key, kLightPicture, kLightColours, LargeImage::SameSize);
}

// Serves the two intensity rows as well as the range row, so all three share the same numbers;
// 3.4028235e38 is the largest finite float, in effect no upper bound.
ZUtils::Ptr<ControlDesc> rangeDesc(const char* key, const char* label)
{
    return makeFloatValueDesc({key, label, nullptr, nullptr}, 1, 0.001f, 3.4028235e38f, 1.0f);
}

} // namespace

namespace StdObjLightHelpers {

// The range gizmo shows while the light is selected; both visualisers read it when they
// are given their view and again when the selection changes.
class LightVisualizerBase : public SelectionVisualizerBase {
public:
    LightVisualizerBase()
    {
        // The range gizmo is both drawn and picked, while the marker splits the two: its edges are
        // drawn and its faces picked, so the space between the edges can be hit without being
        // covered.
        setItemFlags(kLightRangePart, kPartDrawn | kPartPicked);
        setItemFlags(kLightMarkerLinesPart, kPartDrawn | kPartMesh);
        setItemFlags(kLightMarkerMeshPart, kPartPicked | kPartMesh);
    }

    ZUtils::Result setObject(ZUtils::Unknown* view) override
    {
        // Read before the view is handed on, so that an updatePart that follows finds selected()
        // up to date.
        readSelected();
        return SelectionVisualizerBase::setObject(view);
    }

    // The result tells whether the part is there: the range part follows the selection, the
    // marker's parts are there regardless of it, and an unknown index gives false. The segments
    // are already in the light's own frame, hence the identity matrix.
    bool updatePart(uint32_t index, GizmoPart* part) override
    {
        switch (index) {
        case kLightRangePart:
            // Without an entry there is no light to read a range from, so no segments are asked
            // for.
            if (selected() && entry())
                buildLinePart(part, rangeSegments(), ZMath::Matrix4f::identity, kRangeOption, kRangeSetting);
            return selected();
        case kLightMarkerLinesPart:
            buildLinePart(part, lightMarkerSegments(), ZMath::Matrix4f::identity, 0);
            return true;
        case kLightMarkerMeshPart:
            buildMeshPart(part, lightMarkerTriangles());
            return true;
        default:
            return false;
        }
    }

protected:
    // The range gizmo of the shown light (none without one).
    virtual std::vector<GizmoSegment> rangeSegments() = 0;
};

class LightVisualizerImpl final : public LightVisualizerBase {
protected:
    std::vector<GizmoSegment> rangeSegments() override
    {
        // Null when the entry gives no such light; the gizmo is then an empty list.
        ZUtils::Ptr<Light> light = entryObject<Light>(entry());
        return light ? pointLightRangeSegments(light->getRange()) : std::vector<GizmoSegment>{};
    }
};

} // namespace StdObjLightHelpers

namespace StdObjSpotLightHelpers {

class SpotLightVisualizerImpl final : public StdObjLightHelpers::LightVisualizerBase {
protected:
    std::vector<GizmoSegment> rangeSegments() override
    {
        // Asked for as SpotLight because the gizmo needs the two angles besides the range.
        ZUtils::Ptr<SpotLight> light = entryObject<SpotLight>(entry());
        return light ? spotLightRangeSegments(light->getRange(), light->getMinAngle(), light->getMaxAngle())
                     : std::vector<GizmoSegment>{};
    }
};

} // namespace StdObjSpotLightHelpers

namespace {

// The range gizmos in the light's own frame.
std::vector<GizmoSegment> pointLightRangeSegments(float r)
{
    std::vector<GizmoSegment> segments = {
        {Vec3(-r, 0, 0), Vec3(r, 0, 0)}, {Vec3(0, -r, 0), Vec3(0, r, 0)}, {Vec3(0, 0, -r), Vec3(0, 0, r)}};
    // One circle in each coordinate plane, x = 0, y = 0 and z = 0.
    const auto onCircle = [r](int plane, float a) {
        const float c = r * cosf(a), s = r * sinf(a);
        return plane == 0 ? Vec3(0, c, s) : plane == 1 ? Vec3(c, 0, s) : Vec3(c, s, 0);
    };
    // Adds 30 chords for each circle, 93 segments in all with the three axis lines. With r = 10
    // and plane 2 the first chord runs from (10, 0, 0) to about (9.78, 2.08, 0), and the last ends
    // where the first began, up to rounding.
    for (int plane = 0; plane < 3; ++plane) {
        Vec3 previous = onCircle(plane, 0.0f);
        for (int i = 1; i <= 30; ++i) {
            const Vec3 next = onCircle(plane, static_cast<float>(i) * kTwelveDegrees);
            segments.push_back({previous, next});
            previous = next;
        }
    }
    return segments;
}

std::vector<GizmoSegment> spotLightRangeSegments(float r, float innerAngle, float outerAngle)
{
    // The angles are the cone's full openings in radians, so half of each gives the radius at
    // distance r: r = 10 and an outer angle of 1.5708 (90 degrees) give 10 * tan(45 degrees) = 10.
    const float inner = r * tanf(innerAngle * 0.5f);
    const float outer = r * tanf(outerAngle * 0.5f);
    // The cone opens along +z from the light's origin; this first segment is its axis.
    std::vector<GizmoSegment> segments = {{Vec3(0, 0, 0), Vec3(0, 0, r)}};
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kQuarterTurn;
        // Straight edges from the apex to the outer circle, drawn for the outer cone alone; i = 0
        // ends at (0, outer, r).
        segments.push_back({Vec3(0, 0, 0), Vec3(outer * sinf(a), outer * cosf(a), r)});
    }
    // The inner and outer circles at the range, and both at half their size half-way.
    const float radii[4] = {inner, outer, inner * 0.5f, outer * 0.5f};
    // A cone's radius grows evenly with its depth, so half the radius belongs at half the depth.
    // Each entry pairs with the radius of the same index.
    const float depths[4] = {r, r, r * 0.5f, r * 0.5f};
    // Each circle keeps its own last point, because the loop below moves all four on together.
    // They start at angle 0, where the cosine is 1 and the sine 0.
    Vec3 previous[4];
    for (int c = 0; c < 4; ++c)
        previous[c] = Vec3(radii[c], 0, depths[c]);
    // 32 steps for four circles give 128 segments, 133 with the axis and the four edges.
    for (int i = 1; i <= 32; ++i) {
        const float a = static_cast<float>(i) * kSixteenthOfHalfTurn;
        for (int c = 0; c < 4; ++c) {
            const Vec3 next(radii[c] * cosf(a), radii[c] * sinf(a), depths[c]);
            segments.push_back({previous[c], next});
            previous[c] = next;
        }
    }
    return segments;
}

std::vector<GizmoSegment> lightMarkerSegments()
{
    std::vector<GizmoSegment> segments;
    for (const auto& edge : kEdges)
        segments.push_back({corner(edge[0]), corner(edge[1])});
    return segments;
}

// The triangles hold points, not indices, so a corner shared by several faces is computed again
// for each of them.
std::vector<GizmoTriangle> lightMarkerTriangles()
{
    std::vector<GizmoTriangle> triangles;
    for (const auto& face : kFaces)
        triangles.push_back({{corner(face[0]), corner(face[1]), corner(face[2])}});
    return triangles;
}

// Each light's handler offers its create tool in the host's tool bar.
template <class Visualizer, const ZUtils::UUID& kCreateTool>
class LightHandlerBase : public SceneHandlerBase<UIBuilder, ScenePlugin, VisualizerPlugin> {
public:
    // The tool's id is a template argument, so each kind of light offers its own tool without a
    // field or a further override.
    ZUtils::Result buildUI(int32_t kind, UIItemList* target, bool flag) override
    {
        return buildCommandUI(kind, target, flag, kCreateTool);
    }
    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }
    // The out type is qualified because the template parameter Visualizer hides the host's class
    // of that name. detach() leaves the new object's reference to the caller; without it the
    // temporary pointer would release the object at the end of the statement. Null means that none
    // was made and is reported as failure.
    ZUtils::Result createVisualizer(ZStudio::Visualizer** out) override
    {
        *out = ZUtils::make<Visualizer>().detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }

protected:
    // Success for any other id means that there is nothing to show, not an error. The spot light
    // does not use this: it has to pass a step that links its two values.
    ZUtils::Result buildPage(const ZUtils::UUID& id, const ZUtils::UUID& own, ZUtils::Unknown* object,
                             ZUtils::Unknown* page)
    {
        return id == own ? mPage.build(id, object, page) : ZUtils::kSuccess;
    }

    // Filled by the constructors of the derived handlers.
    ValueGroupTable mPage;
    ScenePluginBase mItems;
};

// The light's switches and colour, reached through its flag bytes and three floats.
using SwitchValue = AdaptArgFnValueImpl<Light, bool, int>;
template <class I>
using ColourValue = AdaptRefFnValueImpl<I, Vec3, int>;

// The int is the extra argument of the value adapter and goes unused in all these functions. The
// light keeps the switch as a number: non-zero reads as on, and setEnabled writes exactly 1 or 0.
// The light must not be null, as it is used unchecked.
bool isEnabled(int, Light* light)
{
    return light->isEnabled() != 0;
}

ZUtils::Result setEnabled(int, Light* light, bool on)
{
    return light->setEnabled(on ? 1 : 0);
}

bool castsShadows(int, Light* light)
{
    return light->getShadows() != 0;
}

ZUtils::Result setShadows(int, Light* light, bool on)
{
    return light->setShadows(on ? 1 : 0);
}

// The point and the ambient light both hand their colour over as three floats.
template <class I>
ZUtils::Result getColour(int, I* light, Vec3& out)
{
    // The three components are filled in place, and the light's own result is passed on so that a
    // failure reaches the caller.
    return light->getColor(out.x, out.y, out.z);
}

template <class I>
ZUtils::Result setColour(int, I* light, const Vec3& colour)
{
    return light->setColor(colour.x, colour.y, colour.z);
}

// The ambient light's page holds its colour alone; it has no tool, gizmo or animated
// attribute.
class AmbientLightHandlerImpl final : public TablePageHandler<AmbientLight> {
public:
    AmbientLightHandlerImpl()
    {
        describe("AmbientLight", "Directionless ambient light", lightIcon("zstudio:scene:ambientLight").get(),
                 {AmbientLight::kIID, ZScene::CAmbientLight::kCLSID});
        mPage.setGroup(createPageDesc("AmbientLight", "AmbientLight properties",
                                      "<H3>AmbientLight Properties</H3><P></P>", "zstudio/scene/ambientLight"));
        // The getter and setter are templates shared with the point light, so AmbientLight is
        // spelled out to choose the right instance.
        mPage.addRow(createColorValueDesc({kAmbientLightColorKey, "Color", nullptr, nullptr}, 0),
                     bindValue<ColourValue<AmbientLight>>(&getColour<AmbientLight>, &setColour<AmbientLight>,
                                                          RefArgumentAccess<AmbientLight, Vec3, int>{}));
    }
};

class LightHandlerImpl final : public LightHandlerBase<StdObjLightHelpers::LightVisualizerImpl, kCreateLightToolClass> {
public:
    // Rows are added in page order: enabled, colour, range, the two intensities, shadows. Each is
    // entered twice, as a page row and as an attribute item, with the same control description for
    // both.
    LightHandlerImpl()
    {
        describe("Light", "Omni-directional illumination", lightIcon("zstudio:scene:light").get(),
                 {Light::kIID, ZScene::CLight::kCLSID});
        mPage.setGroup(
            createPageDesc("Light", "Light properties", "<H3>Light Properties</H3><P></P>", "zstudio/scene/light"));
        addSwitch(kLightEnabledKey, "Enabled", nullptr, ZScene::kAttrEnabled, &isEnabled, &setEnabled);
        ZUtils::Ptr<ControlDesc> colour = createColorValueDesc({kLightColorKey, "Color", nullptr, nullptr}, 0);
        mPage.addRow(colour, bindValue<ColourValue<Light>>(&getColour<Light>, &setColour<Light>,
                                                           RefArgumentAccess<Light, Vec3, int>{}));
        mItems.addItem(makeAttrItem(ZScene::kAttrColor, "Color", colour.get(), kColourAttribute).get());
        struct Row {
            const char* key;
            const char* label;
            // Separate from the label because the intensities are spelled differently in the two
            // places: "Intensity at origin" on the page, "Intensity at Origin" as an attribute.
            const char* attributeLabel;
            uint32_t attribute;
            // Pointers to members let one loop serve all three floats; each row must pair the
            // getter and setter of the same value.
            float (Light::*get)();
            ZUtils::Result (Light::*set)(float);
        };
        const Row rows[] = {
            {kLightRangeKey, "Range", "Range", ZScene::kAttrRange, &Light::getRange, &Light::setRange},
            {kLightIntensityOriginKey, "Intensity at origin", "Intensity at Origin", ZScene::kAttrIntensityO,
             &Light::getIntensityO, &Light::setIntensityO},
            {kLightIntensityRangeKey, "Intensity at range", "Intensity at Range", ZScene::kAttrIntensityR,
             &Light::getIntensityR, &Light::setIntensityR},
        };
        for (const Row& row : rows) {
            ZUtils::Ptr<ControlDesc> description = rangeDesc(row.key, row.label);
            mPage.addRow(description, bindValue<FnValueImpl<Light, float>>(row.get, row.set));
            mItems.addItem(makeAttrItem(row.attribute, row.attributeLabel, description.get(), kFloatAttribute).get());
        }
        addSwitch(kLightShadowsKey, "Shadows", "Enable/disable shadow casting", ZScene::kAttrShadows, &castsShadows,
                  &setShadows);
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        return buildPage(id, Light::kIID, object, page);
    }

private:
    void addSwitch(const char* key, const char* label, const char* tip, uint32_t attribute, SwitchValue::Getter get,
                   SwitchValue::Setter set)
    {
        // The tip may be null, as it is for the Enabled switch.
        ZUtils::Ptr<ControlDesc> description = makePlainValueDesc({key, label, tip, nullptr}, 0);
        mPage.addRow(description, bindValue<SwitchValue>(get, set, ArgumentAccess<Light, bool, int>{}));
        mItems.addItem(makeAttrItem(attribute, label, description.get(), kBoolAttribute).get());
    }
};

class SpotLightHandlerImpl final
    : public LightHandlerBase<StdObjSpotLightHelpers::SpotLightVisualizerImpl, kCreateSpotLightToolClass> {
public:
    // The page has the two angles alone; the range that the gizmo also reads has no row here.
    SpotLightHandlerImpl()
    {
        describe("SpotLight", "Directional illumination", lightIcon("zstudio:scene:spotlight").get(),
                 {SpotLight::kIID, ZScene::CSpotLight::kCLSID});
        mPage.setGroup(createPageDesc("SpotLight", "SpotLight properties", "<H3>SpotLight Properties</H3><P></P>",
                                      "zstudio/scene/spotlight"));
        struct Row {
            const char* key;
            const char* label;
            uint32_t attribute;
            float (SpotLight::*get)();
            ZUtils::Result (SpotLight::*set)(float);
        };
        // The order matters: createControls takes value 0 as the inner angle and value 1 as the
        // outer one. A row added in front would tie the wrong pair together.
        const Row rows[] = {
            {kSpotLightMinAngleKey, "Inner Angle", ZScene::kAttrMinAngle, &SpotLight::getMinAngle,
             &SpotLight::setMinAngle},
            {kSpotLightMaxAngleKey, "Outer Angle", ZScene::kAttrMaxAngle, &SpotLight::getMaxAngle,
             &SpotLight::setMaxAngle},
        };
        for (const Row& row : rows) {
            // Radians, shown in degrees from none to a full turn.
            ZUtils::Ptr<ControlDesc> description(
                createAngleValueDesc(row.key, row.label, nullptr, nullptr, false).get());
            // The angles are bound without conversion, in the radians that the gizmo's tanf needs;
            // only their display is in degrees.
            mPage.addRow(description, bindValue<FnValueImpl<SpotLight, float>>(row.get, row.set));
            mItems.addItem(makeAttrItem(row.attribute, row.label, description.get(), kFloatAttribute).get());
        }
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != SpotLight::kIID)
            return ZUtils::kSuccess;
        // The inner angle stays at or below the outer one, the outer at or above the inner.
        return mPage.build(id, object, page,
                           [](InterfaceControlGroup* group, const std::vector<ZUtils::Ptr<Value>>& values) {
                               // Relies on both rows having produced a value, since the indices
                               // are not checked.
                               Value* inner = values[0].get();
                               Value* outer = values[1].get();
                               keepInOrder(group, inner, outer);
                           });
    }
};

// The descriptions show their handlers' names, texts and icons.
using AmbientLightSceneInterfaceDescBase = BasedInterfaceDesc<AmbientLight>;
using CAmbientLightSceneClassDescBase = SecondaryIdsClassDesc<ZScene::CAmbientLight, kAmbientLightSecondaryIds>;
// One object registers the handler and both descriptions; the point and spot lights below use a
// separate object for each.
const SceneEditorClasses<AmbientLightHandlerImpl, AmbientLightSceneInterfaceDescBase, CAmbientLightSceneClassDescBase>
    sAmbientLightClasses(kAmbientLightHandlerClass, AmbientLight::kIID, "ZScene::AmbientLight",
                         ZScene::CAmbientLight::kCLSID, "ZScene::CAmbientLight", "zsscene");
const PluginSingleton<LightHandlerImpl> sLightHandler(kLightHandlerClass, "ZStudio::CLightHandler", "LightHandler",
                                                      "zsscene");
const PluginSingleton<SpotLightHandlerImpl> sSpotLightHandler(kSpotLightHandlerClass, "ZStudio::CSpotLightHandler",
                                                              "SpotLightHandler", "zsscene");
using LightSceneInterfaceDescBase = SceneInterfaceDescOf<Light>;
// The interface is named under ZRender and the class under ZScene, so the two descriptions of one
// light carry different prefixes.
const SceneDescClass<LightSceneInterfaceDescBase> sLightInterfaceDesc(Light::kIID, "ZRender::Light", "zsscene");
using CLightSceneClassDescBase = SecondaryIdsClassDesc<ZScene::CLight, kLightSecondaryIds, kLightClassFlags>;
const SceneDescClass<CLightSceneClassDescBase> sLightClassDesc(ZScene::CLight::kCLSID, "ZScene::CLight", "zsscene");
using SpotLightSceneInterfaceDescBase = SceneInterfaceDescOf<SpotLight>;
const SceneDescClass<SpotLightSceneInterfaceDescBase> sSpotLightInterfaceDesc(SpotLight::kIID, "ZRender::SpotLight",
                                                                              "zsscene");
using CSpotLightSceneClassDescBase = FlaggedClassDesc<ZScene::CSpotLight, kLightClassFlags>;
// Has the point light's class flags but names no further ids.
const SceneDescClass<CSpotLightSceneClassDescBase> sSpotLightClassDesc(ZScene::CSpotLight::kCLSID, "ZScene::CSpotLight",
                                                                       "zsscene");

} // namespace

} // namespace ZStudio
