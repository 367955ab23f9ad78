/*
 * Describes the camera to the studio: a property page of six rows, the matching scene attributes,
 * a visualizer and the class descriptions. The handler's constructor fills the table of rows once,
 * and the page, its constraints and the attributes all refer to those rows by the numbers of one
 * enumeration, so the order in which rows are added matters. When the host opens a page, one
 * method builds the controls and ties the two clip distances together, and another sets a watcher
 * on the values so that they refresh as a group. The camera holds the data; the handler keeps only
 * descriptions.
 */
#include "zsscene/CameraEditor.h"

#include <string>
#include <utility>
#include <vector>

#include "AttrItem.h"
#include "CameraVisualizer.h"
#include "NumericValueDescs.h"

#include "PictureIcons.h"
#include "TypeDescs.h"
#include "ValueOrder.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/AttrDesc.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostGizmos.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

// Class descriptions with this flag list only the interfaces they name.
constexpr uint32_t kCameraClassFlags = 2;

// The camera's picture, 16 by 16 pixels: a body with its lens and view-finder.
constexpr const char* kCameraPicture[] = {
    "                ", "                ", "                ", "   ###   ####   ",
    "  #####  ####   ", " ############## ", " #..........oo# ", " #...####.....# ",
    " #..#xxxx#....# ", " #..#xxxx#....# ", " #..#xxxx#....# ", " #...####.....# ",
    " #............# ", " ############## ", "                ", "                ",
};
constexpr const char* kCameraColours = "  c None\n# c #303838\n. c #8C98A8\nx c #D8E8F8\no c #F0C020\n";

// Attribute value-type codes of the camera's attributes.
constexpr int32_t kFloatValueType = 6;
constexpr int32_t kBox2ValueType = 16;
constexpr int32_t kBoolValueType = 1;

// Both angle rows share this help text and differ only in the heading. The text is built in a
// local string, which lives until the description has been created from it.
ZUtils::Ptr<ControlDesc> angleDesc(const char* key, const char* title, const char* tip, const char* heading)
{
    const std::string help = std::string("<H3>") + heading +
                             "</H3><P>Only polygons within the viewing angles and the front and far clipping "
                             "planes will be rendered.</P>";
    return ZUtils::Ptr<ControlDesc>(createAngleValueDesc(key, title, tip, help.c_str(), true).get());
}

// The viewport rectangle is shown and edited as four numbers: the minimum corner's x
// and y, then the maximum corner's.
ZUtils::Result viewportOf(ZUtils::Unknown*, ZScene::Camera* camera, ZMath::Vec4f& out)
{
    // A frustum with minimum corner (-1, -0.75) and maximum corner (1, 0.75) is shown as the four
    // numbers -1, -0.75, 1, 0.75.
    ZMath::Box2f frustum;
    const ZUtils::Result result = camera->getFrustumScreen(frustum);
    // When the camera reports a failure, the output keeps what it held and the result goes back to
    // the caller.
    if (ZUtils::succeeded(result))
        out = ZMath::Vec4f(frustum.min.x, frustum.min.y, frustum.max.x, frustum.max.y);
    return result;
}

// The inverse of viewportOf: x and y become the minimum corner, z and w the maximum. The order
// must match there and here, or a value read and written back unchanged would alter the frustum.
// Corners are passed on as typed; whether they are acceptable is left to the camera's result.
ZUtils::Result setViewport(ZUtils::Unknown*, ZScene::Camera* camera, const ZMath::Vec4f& corners)
{
    return camera->setFrustumScreen(ZMath::Box2f(corners.x, corners.y, corners.z, corners.w));
}

using ViewportValue = AdaptRefFnValueImpl<ZScene::Camera, ZMath::Vec4f, ZUtils::Unknown*>;

// The rows of the page, in order.
enum CameraRow : uint32_t { kFrontRow, kBackRow, kHorizontalRow, kVerticalRow, kViewportRow, kOrthographicRow };

// Rows, attributes and constraints are tied together by CameraRow. A new row needs its enumerator,
// its addRow call and its entry in the attribute table at the same position, and the list of
// watched rows if it should refresh with the others.
class CameraHandlerImpl final : public SceneHandlerBase<ScenePlugin, VisualizerPlugin> {
public:
    CameraHandlerImpl()
    {
        using ZScene::Camera;
        describe("Camera", "Viewing position within the scene graph",
                 registerPictureIcon("zstudio:scene:camera", kCameraPicture, kCameraColours).get(),
                 {Camera::kIID, ZScene::CCamera::kCLSID});
        mPage.setGroup(createPageDesc("Camera", "Camera properties",
                                      "<H3>Camera Properties</H3><P>Definition of the camera frustum</P>",
                                      "zstudio/scene/camera"));
        // From here the rows have to be added in the order of CameraRow, because later code finds
        // them by that number.
        mPage.addRow(createNonNegativeValueDesc(
                         kCameraFrontClipKey, "Front Clip", "Frustum Front Clipping Distance",
                         "<H3>Front Clip</H3><P>Polygons between the camera's current position and a plane "
                         "this distance from the camera are not rendered.</P>"),
                     bindValue<FnValueImpl<Camera, float>>(&Camera::getFrontClip, &Camera::setFrontClip));
        mPage.addRow(
            createNonNegativeValueDesc(kCameraBackClipKey, "Back Clip", "Frustum Back Clipping Distance",
                                       "<H3>Back Clip</H3><P>Polygons beyond a plane this distance from the camera and "
                                       "perpendicular to the direction of view are not rendered.</P>"),
            bindValue<FnValueImpl<Camera, float>>(&Camera::getBackClip, &Camera::setBackClip));
        mPage.addRow(angleDesc(kCameraHorizontalAngleKey, "Horizontal View", "Horizontal View Angle (degrees)",
                               "Horizontal View"),
                     bindValue<FnValueImpl<Camera, float>>(&Camera::getHAngle, &Camera::setHAngle));
        mPage.addRow(
            angleDesc(kCameraVerticalAngleKey, "Vertical View", "Vertical View Angle (degrees)", "Vertical View"),
            bindValue<FnValueImpl<Camera, float>>(&Camera::getVAngle, &Camera::setVAngle));
        mPage.addRow(ZUtils::Ptr<ControlDesc>(
                         createValueDesc(kCameraViewportKey, "Viewport", "Front rectangle of the camera frustum",
                                         "<H3>Viewport</H3><P>Defines the rectangle through which the camera views "
                                         "the scene. For orthographic cameras this is the only way to change the "
                                         "frustum. For perspective cameras you can use the horizontal and vertical "
                                         "angles instead</P>",
                                         1)
                             .get()),
                     bindValue<ViewportValue>(&viewportOf, &setViewport));
        mPage.addRow(ZUtils::Ptr<ControlDesc>(
                         createValueDesc(kCameraOrthographicKey, "Orthographic",
                                         "Toggle between Perspective and Orthographic views",
                                         "<H3>Orthographic</H3><P>When checked the camera will render using an "
                                         "orthographic projection which must be controlled by setting the camera "
                                         "frustum. When unchecked the camera renders using a perspective "
                                         "projection which is controlled by setting the horizontal and vertical "
                                         "viewing angles.</P>",
                                         0)
                             .get()),
                     bindValue<FnValueImpl<Camera, bool>>(&Camera::isOrthographic, &Camera::setOrthographic));
        // Indexed by row number, so the entries follow CameraRow: entry 4, for example, pairs the
        // frustum attribute with the viewport row.
        const std::pair<uint32_t, int32_t> attributes[] = {
            {ZScene::kAttrFrontClip, kFloatValueType},    {ZScene::kAttrBackClip, kFloatValueType},
            {ZScene::kAttrHAngle, kFloatValueType},       {ZScene::kAttrVAngle, kFloatValueType},
            {ZScene::kAttrFrustumScreen, kBox2ValueType}, {ZScene::kAttrOrthographic, kBoolValueType}};
        // This has to run after all rows have been added, since addAttribute takes the label and
        // description from the finished row.
        for (uint32_t row = kFrontRow; row <= kOrthographicRow; ++row)
            addAttribute(attributes[row].first, row, attributes[row].second);
    }

    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

    // The lens group, for the camera's interface only; the front clip stays at or below
    // the back clip, and the back clip at or above the front clip.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // Any other interface id is no error: the method succeeds and adds nothing for it.
        if (id != ZScene::Camera::kIID)
            return ZUtils::kSuccess;
        // The callback receives the values in row order once the group has been built, which is
        // why the row numbers can index them directly.
        return mPage.build(id, object, page,
                           [](InterfaceControlGroup* group, const std::vector<ZUtils::Ptr<Value>>& values) {
                               Value* front = values[kFrontRow].get();
                               Value* back = values[kBackRow].get();
                               keepInOrder(group, front, back);
                           });
    }

    // The six values move together: the angles and the viewport follow from each other
    // in the camera, so a change of one reads all of them again.
    ZUtils::Result createConstraints(const ZUtils::UUID& id, ZUtils::Unknown*, ZUtils::Unknown* page) override
    {
        // The page is asked for two interfaces: the group, to find the values in, and the
        // constraint list, to hand the watcher to.
        ZUtils::Ptr<ControlGroup> group;
        ZUtils::Ptr<ConstraintList> constraints;
        ZUtils::Ptr<MultiValueWatcher> watcher;
        // Lacking any of these, the method still reports success: the page then works, only
        // without the joint refresh.
        if (id != ZScene::Camera::kIID || !page || ZUtils::failed(group.query(page)) ||
            ZUtils::failed(constraints.query(page)) || ZUtils::failed(watcher.create(kMultiValueWatcherClass)) ||
            !watcher)
            return ZUtils::kSuccess;
        // Values are looked up by the row's description, the one the controls were built from. A
        // row without a value on this page is passed over and the rest are still watched.
        for (uint32_t row : {kViewportRow, kFrontRow, kHorizontalRow, kVerticalRow, kOrthographicRow, kBackRow}) {
            ZUtils::Ptr<Value> value;
            if (ZUtils::succeeded(group->findValue(mPage.rowDesc(row), value.put())) && value)
                watcher->watchValue(value.get());
        }
        // Added last, when the watcher already knows every value that was found.
        constraints->addConstraint(watcher.get());
        return ZUtils::kSuccess;
    }

    ZUtils::Result createVisualizer(Visualizer** out) override
    {
        *out = ZUtils::make<StdObjCameraHelpers::CameraVisualizerImpl>().detach();
        // Each request makes a new visualizer, and detach hands its reference to the caller, who
        // has to release it.
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }

private:
    // The attribute's name and value description are those of the page's row.
    void addAttribute(uint32_t id, uint32_t row, int32_t valueType)
    {
        // A row without a description yields no attribute and no message, so a row number that is
        // out of step shows up only as an attribute missing from the host's list.
        ZUtils::Ptr<ControlDesc> shown(mPage.rowDesc(row));
        if (!shown)
            return;
        if (ZUtils::Ptr<AttrDesc> attribute = makeAttrItem(id, shown->getLabel(), shown.get(), valueType))
            mItems.addItem(attribute.get());
    }

    // Filled only in the constructor; getItems hands the same items out on each request.
    ScenePluginBase mItems;
    ValueGroupTable mPage;
};

// With the flag set, the class lists just the interfaces named here, so without the addInterfaceId
// call the camera's own interface would be absent from its description.
class CCameraSceneClassDescBase final : public SceneClassDescOf<ZScene::CCamera> {
public:
    CCameraSceneClassDescBase()
    {
        setCategory("Scene");
        setFlags(kCameraClassFlags);
        addInterfaceId(ZScene::Camera::kIID);
    }
};

// Building this static object registers the handler, the interface description and the class
// description together under the plug-in's name.
const SceneEditorClasses<CameraHandlerImpl, BasedInterfaceDesc<ZScene::Camera>, CCameraSceneClassDescBase>
    sCameraClasses(kCameraHandlerClass, ZScene::Camera::kIID, "ZScene::Camera", ZScene::CCamera::kCLSID,
                   "ZScene::CCamera", "zsscene");

} // namespace

} // namespace ZStudio
