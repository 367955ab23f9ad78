#include "zsscene/CameraEditor.h"

#include <numbers>
#include <string>

#include "zscenerenderables/Camera.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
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

// The picture as an XPM text, each pixel drawn `scale` times in both directions.
std::string cameraXpm(int scale)
{
    const int side = 16 * scale;
    std::string xpm = std::to_string(side) + " " + std::to_string(side) + " 5 1\n" +
                      "  c None\n# c #303838\n. c #8C98A8\nx c #D8E8F8\no c #F0C020\n";
    for (const char* row : kCameraPicture) {
        std::string line;
        for (int column = 0; column < 16; ++column)
            line.append(static_cast<size_t>(scale), row[column]);
        for (int copy = 0; copy < scale; ++copy)
            xpm += line + "\n";
    }
    return xpm;
}

ZUtils::Ptr<ControlDesc> clipDesc(const char* key, const char* label, const char* tip, const char* help)
{
    return makeFloatValueDesc({key, label, tip, help}, 1, 0.0f, 3.4028235e38f, 1.0f);
}

ZUtils::Ptr<ControlDesc> angleDesc(const char* key, const char* label, const char* tip)
{
    return makeFloatValueDesc({key, label, tip,
                               "<H3>View angle</H3><P>Only polygons within the viewing angles and the front and "
                               "far clipping planes will be rendered.</P>"},
                              1, 0.0f, std::numbers::pi_v<float>, 0.01f);
}

class CameraHandlerImpl final : public SceneHandlerBase<> {
public:
    CameraHandlerImpl()
    {
        using ZScene::Camera;
        setName("Camera");
        setDescription("Viewing position within the scene graph");
        setIcon(registerIcon("zstudio:scene:camera", cameraXpm(1).c_str(), cameraXpm(2).c_str()).get());
        addUUID(Camera::kIID);
        addUUID(ZScene::CCamera::kCLSID);
        mPage.setGroup(createPageDesc("Camera", "Camera properties",
                                      "<H3>Camera Properties</H3><P>Definition of the camera frustum</P>"));
        mPage.addRow(clipDesc(kCameraFrontClipKey, "Front Clip", "Frustum Front Clipping Distance",
                              "<H3>Front Clip</H3><P>Polygons between the camera's current position and a plane "
                              "this distance from the camera are not rendered.</P>"),
                     bindValue<FnValueImpl<Camera, float>>(&Camera::getFrontClip, &Camera::setFrontClip));
        mPage.addRow(clipDesc(kCameraBackClipKey, "Back Clip", "Frustum Back Clipping Distance",
                              "<H3>Back Clip</H3><P>Polygons beyond a plane this distance from the camera and "
                              "perpendicular to the direction of view are not rendered.</P>"),
                     bindValue<FnValueImpl<Camera, float>>(&Camera::getBackClip, &Camera::setBackClip));
        mPage.addRow(angleDesc(kCameraHorizontalAngleKey, "Horizontal View", "Horizontal View Angle (radians)"),
                     bindValue<FnValueImpl<Camera, float>>(&Camera::getHAngle, &Camera::setHAngle));
        mPage.addRow(angleDesc(kCameraVerticalAngleKey, "Vertical View", "Vertical View Angle (radians)"),
                     bindValue<FnValueImpl<Camera, float>>(&Camera::getVAngle, &Camera::setVAngle));
        mPage.addRow(makePlainValueDesc({kCameraOrthographicKey, "Orthographic",
                                         "Toggle between Perspective and Orthographic views",
                                         "<H3>Orthographic</H3><P>When checked the camera will render using an "
                                         "orthographic projection which must be controlled by setting the camera "
                                         "frustum. When unchecked the camera renders using a perspective "
                                         "projection which is controlled by setting the horizontal and vertical "
                                         "viewing angles.</P>"},
                                        0),
                     bindValue<FnValueImpl<Camera, bool>>(&Camera::isOrthographic, &Camera::setOrthographic));
    }

    // The lens group, for the camera's interface only.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != ZScene::Camera::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

private:
    ValueGroupTable mPage;
};

class CameraSceneInterfaceDescBase0 : public SceneInterfaceDescBase {
public:
    CameraSceneInterfaceDescBase0() { setId(ZScene::Camera::kIID); }
};

class CameraSceneInterfaceDescBase final : public CameraSceneInterfaceDescBase0 {
public:
    CameraSceneInterfaceDescBase() { addBaseId(ZScene::Node::kIID); }
};

class CCameraSceneClassDescBase0 : public SceneClassDescBase {
public:
    CCameraSceneClassDescBase0() { setClassId(ZScene::CCamera::kCLSID); }
};

class CCameraSceneClassDescBase final : public CCameraSceneClassDescBase0 {
public:
    CCameraSceneClassDescBase()
    {
        setCategory("Scene");
        setFlags(kCameraClassFlags);
        addInterfaceId(ZScene::Camera::kIID);
    }
};

template <class T>
using Singleton = PluginClass<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<CameraHandlerImpl> sHandler(kCameraHandlerClass, "ZStudio::CameraHandlerImpl", "CameraHandler",
                                            "zsscene");
const Singleton<CameraSceneInterfaceDescBase> sInterfaceDesc(cameraInterfaceDescClass(), "CameraSceneInterfaceDescBase",
                                                             "SceneInterfaceDescBase implementation for Camera",
                                                             "zsscene");
const Singleton<CCameraSceneClassDescBase> sClassDesc(cameraClassDescClass(), "CCameraSceneClassDescBase",
                                                      "SceneClassDescBase implementation for CCamera", "zsscene");

} // namespace

const ZUtils::UUID& cameraInterfaceDescClass()
{
    static const ZUtils::UUID id = descriptionClassId(ZScene::Camera::kIID, "ZScene::Camera");
    return id;
}

const ZUtils::UUID& cameraClassDescClass()
{
    static const ZUtils::UUID id = descriptionClassId(ZScene::CCamera::kCLSID, "ZScene::CCamera");
    return id;
}

} // namespace ZStudio
