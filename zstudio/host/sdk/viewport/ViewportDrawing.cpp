#include "ViewportDrawing.h"

#include <stdlib.h>

#include <cstring>

#include <QCoreApplication>
#include <QFileInfo>

#include "zdraw/DrawTypes.h"
#include "zdrawopengl/OGLRenderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Symbol.h"
#include "zutils/WorkQueue.h"

namespace ZStudioHost {

ViewportDrawing& ViewportDrawing::shared()
{
    static ViewportDrawing drawing;
    return drawing;
}

bool ViewportDrawing::begin(std::string* problem)
{
    if (mScreen)
        return true;
    // A device that could not start is not tried again at every refresh.
    if (!mFailure.empty()) {
        *problem = mFailure;
        return false;
    }
    // The device's own window stays offscreen: what it draws reaches the viewports as
    // pictures, whatever display Qt uses.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ZUtils::Ptr<ZDraw::Renderer> device(ZDraw::kGLRendererClass);
    if (!device || ZUtils::failed(device->init(nullptr, "zstudio viewports", 16, 16, nullptr, nullptr, false))) {
        *problem = mFailure = "The OpenGL device could not be started.";
        return false;
    }
    ZScene::CScreen screen;
    if (!screen) {
        device->shutdown();
        *problem = mFailure = "The scene library could not be loaded.";
        return false;
    }
    // The viewports pace themselves by the host's refresh; each clears its own target.
    screen->setTargetFrameRate(0.0f);
    screen->setClearFlags(0);
    screen->setClearColor(ZMath::Vec4f(kBackground[0], kBackground[1], kBackground[2], kBackground[3]));
    if (ZUtils::failed(screen->begin(device.get()))) {
        device->shutdown();
        *problem = mFailure = "The Screen could not begin on the OpenGL device.";
        return false;
    }
    mDevice = device;
    mScreen = screen;
    return true;
}

bool ViewportDrawing::makeTarget(uint32_t width, uint32_t height)
{
    if (mTarget && width == mWidth && height == mHeight)
        return true;
    mTarget = nullptr;
    mColour = nullptr;
    ZUtils::Ptr<ZDraw::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZDraw::PixelFormat> depthFormat;
    ZUtils::Ptr<ZDraw::RenderTexture> colour;
    ZUtils::Ptr<ZDraw::Buffer> level, depth;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    if (!rgba || ZUtils::failed(mDevice->getDepthFormat(depthFormat.put())) ||
        ZUtils::failed(mDevice->createRenderTexture(rgba.get(), width, height, 1, colour.put())) ||
        ZUtils::failed(colour->getLevelBuffer(0, level.put())) ||
        ZUtils::failed(mDevice->createBuffer(depthFormat.get(), width, height, depth.put())) ||
        ZUtils::failed(mDevice->createRenderTarget(target.put())) ||
        ZUtils::failed(target->attach(ZDraw::kAttachColor, 0, level.get())) ||
        ZUtils::failed(target->attach(ZDraw::kAttachDepth, 0, depth.get())))
        return false;
    mColour = colour;
    mTarget = target;
    mWidth = width;
    mHeight = height;
    return true;
}

bool ViewportDrawing::draw(ZScene::SceneContext* scene, uint32_t width, uint32_t height, QImage* picture,
                           std::string* problem)
{
    if (!begin(problem))
        return false;
    if (width == 0 || height == 0 || !makeTarget(width, height)) {
        *problem = "No render target of " + std::to_string(width) + " x " + std::to_string(height) + " pixels.";
        return false;
    }
    ZUtils::Ptr<ZDraw::RenderTarget> window;
    mDevice->getRenderTarget(window.put());
    mDevice->setRenderTarget(mTarget.get());
    // Whatever clear colour the scene drawn last left on the device, the background is
    // the viewport's.
    mDevice->setState(ZDraw::StateClearColor, 0,
                      ZDraw::Vec4f(kBackground[0], kBackground[1], kBackground[2], kBackground[3]));
    mDevice->clear(1 | 2);
    scene->setExtent(static_cast<float>(width), static_cast<float>(height));
    // The scene stays the Screen's until another viewport draws, so its nodes stay
    // active between the refreshes.
    mScreen->setSceneContext(scene);
    mScreen->frame();
    ZUtils::Ptr<ZDraw::Image> image;
    const bool read = ZUtils::succeeded(mColour->readLevel(0, image.put())) && image && image->getWidth() == width &&
                      image->getHeight() == height;
    mDevice->setRenderTarget(window.get());
    if (!read) {
        *problem = "The viewport's picture could not be read back.";
        return false;
    }
    // The texture's rows run from the bottom up, as GL counts them.
    QImage copy(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
    for (uint32_t row = 0; row < height; ++row)
        std::memcpy(copy.scanLine(static_cast<int>(height - 1 - row)), image->getData() + row * image->getPitch(),
                    width * 4);
    *picture = copy;
    return true;
}

namespace {

// The planet's switches of the program profile, set as the main program sets them: the
// scene drawn into buffers of the target's size, with its atmosphere and its sea.
struct ProfileSwitch {
    const char* name;
    bool on;
    const char* description;
};
constexpr ProfileSwitch kPlanetSwitches[] = {
    {"HV::AtmosphereDrawn", true, "The planet's atmosphere is drawn"},
    {"HV::SceneBuffersHalf", false, "The scene's buffers at half the window's size"},
    {"HV::SceneBuffersNone", true, "The scene's buffers at the window's size"},
    {"HV::OceanDrawn", true, "The planet's ocean is drawn"},
    {"HV::OceanWavesFrozen", false, "The ocean's waves stand still"},
};

void setPlanetSwitches(ZRender::ShaderProfile* profile)
{
    ZUtils::CSymbolManager symbols;
    if (!symbols)
        return;
    for (const ProfileSwitch& entry : kPlanetSwitches) {
        const uint32_t variable = symbols->intern(entry.name);
        ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
        if (profile->setVariable(variable, entry.on) == ZUtils::kInvalidData)
            profile->addVariable(variable, entry.description, entry.on);
    }
}

// Opened read-only and connected to the database manager, so that it stays open.
ZUtils::Ptr<ZStore::Database> openData(const QFileInfo& file)
{
    if (!file.isFile())
        return nullptr;
    return ZStore::CDatabase(("file://" + file.canonicalFilePath().toStdString()).c_str(), ZStore::ReadOnly);
}

} // namespace

ZUtils::Ptr<ZRender::ShaderProfile> ViewportDrawing::programProfile()
{
    if (!ZStore::CDatabaseManager())
        return nullptr;
    // Held with its database: once no viewport holds it, the database would let the
    // object go and load it again without the switches.
    if (mProgramProfile)
        return mProgramProfile;
    if (ZUtils::Ptr<ZRender::ShaderProfile> profile = ZStore::findNamedObject<ZRender::ShaderProfile>(kProfileName))
        return profile;
    // The profile's database and the planet's data creators' beside it, as the main
    // program opens them: the planets' maps are made with the latter's shaders.
    const QString data = QCoreApplication::applicationDirPath() + "/../data/";
    if (!mProfileDatabase)
        mProfileDatabase = openData(QFileInfo(data + "profile-glsl.z2"));
    if (!mCreatorsDatabase)
        mCreatorsDatabase = openData(QFileInfo(data + "datacreators_profile-glsl.z2"));
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    if (!mProfileDatabase || !(profile = ZStore::findNamedObject<ZRender::ShaderProfile>(kProfileName)))
        return nullptr;
    // The program's own profile (never the edited database's) takes the main program's
    // switches.
    setPlanetSwitches(profile.get());
    mProgramProfile = profile;
    return profile;
}

void ViewportDrawing::release(ZScene::SceneContext* scene)
{
    ZUtils::Ptr<ZScene::SceneContext> current;
    if (mScreen && ZUtils::succeeded(mScreen->getSceneContext(current.put())) && current.get() == scene)
        mScreen->setSceneContext(nullptr);
}

void ViewportDrawing::end()
{
    mFailure.clear();
    if (!mScreen)
        return;
    mTarget = nullptr;
    mColour = nullptr;
    mScreen->end();
    // The Screen's loader queue goes before the device it loads for.
    if (ZUtils::CBackgroundWorkQueue queue; queue)
        queue->shutdown();
    mDevice->shutdown();
    mScreen = nullptr;
    mDevice = nullptr;
    mProgramProfile = nullptr;
    mProfileDatabase = nullptr;
    mCreatorsDatabase = nullptr;
}

ZUtils::Result DrawingServiceImpl::beginDrawing()
{
    std::string problem;
    return ViewportDrawing::shared().begin(&problem) ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStudioHost
