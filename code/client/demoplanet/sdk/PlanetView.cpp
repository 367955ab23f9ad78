#include "demoplanet/PlanetView.h"

#include <algorithm>

#include "planet/ChunkRuntime.h"
#include "planet/FixedSymbols.h"
#include "planet/OceanRenderer.h"
#include "planet/Texture.h"
#include "stars/StarField.h"
#include "zdraw/Resources.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zio/Persistent.h"
#include "zstore/DatabaseManager.h"

namespace DemoPlanet {

namespace {

// Thin enough over the planet's small radius that the ground shows through from orbit.
constexpr float kRayleighScattering = 0.0015f;
// The sea level: halfway up the height range.
constexpr float kSeaLevel = 0.5f;
// Waves a fraction of a metre high, small against the planet's few metres of relief.
constexpr float kWaveBaseSize = 0.2f;
// The sun, far beyond the planet on the +z axis: the side the camera sees keeps the
// ambient light it had without one.
constexpr float kSunDistance = 1.0e6f;

} // namespace

PlanetView::PlanetView(ZDraw::Renderer* device, uint32_t width, uint32_t height)
    : mDevice(device), mWidth(width), mHeight(height)
{}

PlanetView::~PlanetView()
{
    if (mManager)
        mManager->setNavigator(nullptr);
}

bool PlanetView::open(const std::string& profileDatabase)
{
    mShaders = ZStore::CDatabase(("file://" + profileDatabase).c_str(), ZStore::ReadOnly);
    ZStore::CDatabaseManager databases;
    ZUtils::Ptr<ZRender::Shader> atmosphereShader;
    if (!mShaders || !databases)
        return false;
    databases->getObjectByName("halvoran-profile-glsl", ZRender::ShaderProfile::kIID, mProfile.putVoid());
    databases->getObjectByName("planet-atmosphere", ZRender::Shader::kIID, atmosphereShader.putVoid());
    mPlanet = ZUtils::Ptr<HV::Planet>(HV::kPlanetClass);
    mAtmosphere = ZUtils::Ptr<HV::Atmosphere>(HV::kAtmosphereClass);
    mManager = ZUtils::Ptr<HV::PlanetManager>(HV::kPlanetManagerClass);
    ZRender::CRenderContext context;
    if (!mProfile || !atmosphereShader || !mPlanet || !mAtmosphere || !mManager || !context || !makeSceneTarget() ||
        !setUpSurface(mPlanet.get()) || !setUpSea())
        return false;

    mAtmosphere->setShader(atmosphereShader.get());
    mAtmosphere->setRayleighScatteringConstant(kRayleighScattering);
    mAtmosphere->setEnabled(true);
    mPlanet->setAtmosphere(mAtmosphere.get());

    mNavigator = ZUtils::make<DescentNavigator>(kRadius);
    mManager->setNavigator(mNavigator.get());
    mContext = context;
    mContext->setRenderer(mDevice);
    mContext->setShaderProfile(mProfile.get());
    mContext->setInheritedObject(mNavigator->place());
    return true;
}

bool PlanetView::setUpSea()
{
    ZStore::CDatabaseManager databases;
    ZUtils::Ptr<ZRender::Shader> sea;
    databases->getObjectByName("planet-ocean", ZRender::Shader::kIID, sea.putVoid());
    ZUtils::Ptr<HV::OceanRenderer> ocean(HV::kOceanRendererClass);
    HV::CStar sun;
    mSunPlace = ZUtils::Ptr<ZScene::Transform>(ZScene::CTransform::kCLSID);
    mPlanetPlace = ZUtils::Ptr<ZScene::Transform>(ZScene::CTransform::kCLSID);
    ZUtils::Ptr<ZScene::Node> sunNode, sunPlaceNode, planetNode, planetPlaceNode;
    if (!sea || !ocean || !sun || !mSunPlace || !mPlanetPlace || ZUtils::failed(sunNode.query(sun.get())) ||
        ZUtils::failed(sunPlaceNode.query(mSunPlace.get())) || ZUtils::failed(planetNode.query(mPlanet.get())) ||
        ZUtils::failed(planetPlaceNode.query(mPlanetPlace.get())))
        return false;
    ocean->setOceanShaders(sea.get(), sea.get());
    ocean->setWaveBaseSize(kWaveBaseSize);
    ocean->setEnabled(true);
    // The sea level is the level the planet starts with, as a loaded planet's is: the
    // heights are made about it and the chunks drawn from it.
    ZUtils::Ptr<ZIO::Persistent> stored;
    mPlanet->setBaseRadius(kSeaLevel);
    if (ZUtils::failed(stored.query(mPlanet.get())) || ZUtils::failed(stored->onLoaded()))
        return false;
    mPlanet->addGlobalRenderer(ocean.get());

    // The ocean's environment map places its viewpoint in the planet's parent's space
    // and draws the sky over the sun's image.
    planetNode->setInput(ZScene::kAttrWorldMatrix, 0, planetPlaceNode.get(), ZScene::kAttrWorldMatrix, 0);
    mSunPlace->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, kSunDistance));
    ZScene::UpdateState state;
    sunPlaceNode->update(nullptr, state, 0);
    sunNode->setInput(ZScene::kAttrWorldMatrix, 0, sunPlaceNode.get(), ZScene::kAttrWorldMatrix, 0);
    mPlanet->setSun(sun.get());
    return true;
}

bool PlanetView::makeSceneTarget()
{
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::PixelFormat> depthFormat;
    mDevice->getDepthFormat(depthFormat.put());
    ZUtils::Ptr<ZDraw::Buffer> colour, depth;
    if (!rgba || !depthFormat ||
        ZUtils::failed(mDevice->createRenderTexture(rgba.get(), mWidth, mHeight, 1, mSceneColour.put())) ||
        ZUtils::failed(mSceneColour->getLevelBuffer(0, colour.put())) ||
        ZUtils::failed(mDevice->createBuffer(depthFormat.get(), mWidth, mHeight, depth.put())) ||
        ZUtils::failed(mDevice->createRenderTarget(mSceneTarget.put())) ||
        ZUtils::failed(mSceneTarget->attach(ZDraw::kAttachColor, 0, colour.get())) ||
        ZUtils::failed(mSceneTarget->attach(ZDraw::kAttachDepth, 0, depth.get())) ||
        ZUtils::failed(mDevice->createSampler(mSceneSampler.put())))
        return false;
    return ZUtils::succeeded(mSceneSampler->setTexture(mSceneColour.get()));
}

ZUtils::Result PlanetView::frame(float progress)
{
    if (!mPlanet)
        return ZUtils::kFailure;
    mNavigator->moveTo(progress);
    // A new frame for what is made once a frame (the sea's waves), as the Screen counts
    // its frames.
    mContext->setUserValue(mContext->getUserValue() + 1);
    ZScene::UpdateState state;
    mPlanet->update(nullptr, state, 0);

    ZUtils::Ptr<ZDraw::RenderTarget> window;
    mDevice->getDefaultRenderTarget(window.put());
    mDevice->setRenderTarget(mSceneTarget.get());
    const ZMath::Vec2<float> extent{float(mWidth), float(mHeight)};
    mNavigator->camera()->applyToRenderer(mDevice, extent, true);
    mContext->setNearClip(mNavigator->camera()->getFrontClip());
    mContext->setFarClip(mNavigator->camera()->getBackClip());
    mDevice->setState(ZDraw::StateDepthTest, 0, true);
    mDevice->setState(ZDraw::StateDepthWrite, 0, true);
    mDevice->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
    mDevice->clear(ZDraw::kClearAll);
    ZUtils::Ptr<ZRender::Renderable> drawn;
    drawn.query(mPlanet.get());
    ZUtils::Result result = drawn ? mContext->render(drawn.get()) : ZUtils::kFailure;

    mDevice->setRenderTarget(window.get());
    mDevice->setState(ZDraw::StateDepthTest, 0, false);
    mDevice->setState(ZDraw::StateDepthWrite, 0, false);
    mDevice->clear(ZDraw::kClearAll);
    const ZUtils::Result sky = mAtmosphere->renderWithSceneMaps(mPlanet.get(), mDevice, mContext.get(), mProfile.get(),
                                                                mSceneSampler.get(), mSceneSampler.get());
    return ZUtils::failed(result) ? result : sky;
}

bool PlanetView::isReady()
{
    return mPlanet && mPlanet->isReady();
}

PlanetView::Detail PlanetView::detail()
{
    Detail detail;
    if (!mPlanet)
        return detail;
    ZUtils::Unknown* view = mNavigator->place();
    const uint32_t slots = mPlanet->getVisibleSlotCount(view);
    for (uint32_t slot = 0; slot < slots; ++slot) {
        HV::ChunkRuntime* runtime = mPlanet->getSlotRuntime(slot, 0);
        const uint32_t nodes = mPlanet->getVisibleNodeCount(view, slot);
        if (!runtime || nodes == 0)
            continue;
        detail.nodes += nodes;
        ++detail.chunks;
        const uint32_t level = runtime->getKey().level;
        if (level > detail.deepestLevel)
            detail.relief = 0;
        if (level >= detail.deepestLevel)
            detail.relief = std::max(detail.relief, heightRangeOf(runtime));
        detail.deepestLevel = std::max(detail.deepestLevel, level);
    }
    return detail;
}

int64_t PlanetView::heightRangeOf(HV::ChunkRuntime* runtime)
{
    ZUtils::Ptr<HV::AssetHandle> asset;
    ZUtils::Ptr<ZUtils::Unknown> data;
    ZUtils::Ptr<HV::Texture> heights;
    int64_t low = 0, high = 0;
    if (ZUtils::failed(runtime->getAsset(HV::kChunkMapsCategory, HV::kHeightMapKey, asset.put())) || !asset ||
        ZUtils::failed(asset->getData(data.put())) || !data || ZUtils::failed(heights.query(data.get())) ||
        ZUtils::failed(heights->getHeightRange(&low, &high)))
        return 0;
    return high - low;
}

} // namespace DemoPlanet
