#include "demoplanet/PlanetView.h"

#include <algorithm>

#include "demoplanet/PlanetSurface.h"
#include "planet/ChunkRuntime.h"
#include "planet/FixedSymbols.h"
#include "planet/Star.h"
#include "planet/Texture.h"
#include "zdraw/Resources.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zshell/Attribute.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"

namespace DemoPlanet {

namespace {

// The demo is drawn on a software rasteriser as often as not. Its chunk patches have
// 24 vertices an edge instead of the planet manager's default 40 (the settings' free
// choice): the rasteriser shades every patch vertex on the drawing thread, and 24 takes
// a third of them for the same chunks and maps.
constexpr int32_t kDemoTessellation = 24;

// Its sea takes the waves of the lowest wave detail (32 waves, fewer of them summed in
// the larger layers), whose wave maps draw in less than half the time of the default
// detail's.
void takeLowestWaveDetail(HV::OceanRenderer* ocean)
{
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ZUtils::Ptr<ZShell::Attribute> detail;
    if (ZUtils::succeeded(attributes.query(ocean)) &&
        ZUtils::succeeded(attributes->getAttribute(HV::kOceanWaveDetailAttribute, 0, detail.put())) && detail)
        detail->setUInt(0);
}

} // namespace

PlanetView::PlanetView(ZDraw::Renderer* device, uint32_t width, uint32_t height)
    : mDevice(device), mWidth(width), mHeight(height)
{}

PlanetView::~PlanetView()
{
    if (mManager)
        mManager->setNavigator(nullptr);
}

bool PlanetView::open(const std::string& sceneDatabase)
{
    mDatabase = ZStore::CDatabase(("file://" + sceneDatabase).c_str(), ZStore::ReadOnly);
    ZUtils::Ptr<ZStore::Index> names;
    if (!mDatabase || ZUtils::failed(mDatabase->getNameIndex(names.put())) || !names)
        return false;
    names->getObject("halvoran-profile-glsl", ZRender::ShaderProfile::kIID, mProfile.putVoid());
    names->getObject(kPlanetName, HV::Planet::kIID, mPlanet.putVoid());
    if (mPlanet)
        mPlanet->getAtmosphere(mAtmosphere.put());
    names->getObject(kOceanName, HV::OceanRenderer::kIID, mOcean.putVoid());
    if (mOcean)
        takeLowestWaveDetail(mOcean.get());
    mManager = ZUtils::Ptr<HV::PlanetManager>(HV::kPlanetManagerClass);
    ZRender::CRenderContext context;
    float radius = 0.0f, highest = 0.0f;
    if (!mProfile || !mPlanet || !mAtmosphere || !mManager || !context || !placeSun(names.get()) ||
        !makeSceneTarget() || ZUtils::failed(mPlanet->getDisplacementRange(&radius, &highest)))
        return false;

    mManager->setTessellation(kDemoTessellation);
    mNavigator = ZUtils::make<DescentNavigator>(radius);
    mManager->setNavigator(mNavigator.get());
    mContext = context;
    mContext->setRenderer(mDevice);
    mContext->setShaderProfile(mProfile.get());
    mContext->setInheritedObject(mNavigator->place());
    return true;
}

bool PlanetView::placeSun(ZStore::Index* names)
{
    // The planet's sun stands at its place (linked here too, for scenes stored before
    // the sun kept its link). Nothing moves the place, so one update gives it its
    // world matrix.
    ZUtils::Ptr<HV::Star> sun;
    mPlanet->getSun(sun.put());
    names->getObject(kSunPlaceName, ZScene::Transform::kIID, mSunPlace.putVoid());
    ZUtils::Ptr<ZScene::Node> sunPlace;
    if (!sun || !mSunPlace || ZUtils::failed(sunPlace.query(mSunPlace.get())))
        return false;
    if (ZUtils::failed(mSunPlace->getPosition(mSunPosition)))
        return false;
    ZScene::UpdateState state;
    sunPlace->update(nullptr, state, 0);
    return ZUtils::succeeded(sun->setInput(ZScene::kAttrWorldMatrix, 0, sunPlace.get(), ZScene::kAttrWorldMatrix, 0));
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

ZUtils::Result PlanetView::frame(float progress, bool shown)
{
    if (!mPlanet)
        return ZUtils::kFailure;
    mNavigator->moveTo(progress);
    // A new frame for what is made once a frame (the sea's waves), as the Screen counts
    // its frames, when the camera has moved.
    if (progress != mProgress)
        mContext->setUserValue(mContext->getUserValue() + 1);
    mProgress = progress;
    ZScene::UpdateState state;
    mPlanet->update(nullptr, state, 0);
    // Nothing the planet loads waits on the sea, so a frame not shown leaves it out too.
    if (mOcean && mAtmosphereAndSea)
        mOcean->setEnabled(shown);

    ZUtils::Ptr<ZDraw::RenderTarget> window;
    mDevice->getDefaultRenderTarget(window.put());
    mDevice->setRenderTarget(mAtmosphereAndSea ? mSceneTarget.get() : window.get());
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
    if (!mAtmosphereAndSea || !shown)
        return result;

    mDevice->setRenderTarget(window.get());
    mDevice->setState(ZDraw::StateDepthTest, 0, false);
    mDevice->setState(ZDraw::StateDepthWrite, 0, false);
    mDevice->clear(ZDraw::kClearAll);
    const ZUtils::Result sky = mAtmosphere->renderWithSceneMaps(mPlanet.get(), mDevice, mContext.get(), mProfile.get(),
                                                                mSceneSampler.get(), mSceneSampler.get());
    return ZUtils::failed(result) ? result : sky;
}

bool PlanetView::descendOver(const ZMath::Quat4f& turn)
{
    mNavigator->descendOver(turn);
    const ZMath::Vec3<float> side = cross(turn.up(), turn.direction());
    mSunPlace->setPosition(side * mSunPosition.x + turn.up() * mSunPosition.y + turn.direction() * mSunPosition.z);
    ZUtils::Ptr<ZScene::Node> sunPlace;
    if (ZUtils::failed(sunPlace.query(mSunPlace.get())))
        return false;
    ZScene::UpdateState state;
    sunPlace->update(nullptr, state, 0);
    // The frame after the turn draws the new place.
    mProgress = -1.0f;
    return true;
}

void PlanetView::drawAtmosphereAndSea(bool drawn)
{
    mAtmosphereAndSea = drawn;
    if (mOcean)
        mOcean->setEnabled(drawn);
}

bool PlanetView::isReady()
{
    return mPlanet && mPlanet->isReady();
}

bool PlanetView::hasChunksLoading()
{
    return mPlanet && mPlanet->hasChunksLoading();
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
