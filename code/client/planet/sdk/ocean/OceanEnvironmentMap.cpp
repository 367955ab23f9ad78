/*
 * Keeps the sea's reflected sky current by moving a viewpoint node and rendering an
 * environment-map node, whose drawing of the ocean leads back into the pass here. The set-up must
 * come first, since an update without a viewpoint fails. The profile found during an update is the
 * link between the two halves: by it the ocean recognises a draw made for the map. The private
 * targets of the pass are made at the first pass that needs them and then reused for every face.
 */
#include "OceanEnvironmentMap.h"

#include "planet/Atmosphere.h"
#include "planet/Star.h"
#include "planetcreatorbase/DummyRenderContext.h"
#include "sceneplus/EnvMapRenderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zrender/Renderable.h"
#include "zstore/DatabaseManager.h"

namespace HV {

namespace {

constexpr uint32_t kFacePhase = 1;

// The source bound to the node's parent-transform input, or null.
ZUtils::Ptr<ZScene::Node> parentOf(ZUtils::Unknown* object)
{
    // No object, an object that is not a node and a failed input lookup all give null, so callers
    // need to test only the result.
    ZUtils::Ptr<ZScene::Node> node, source;
    uint32_t id = 0, slot = 0;
    if (!object || ZUtils::failed(node.query(object)) ||
        ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)))
        return nullptr;
    return source;
}

// Gives the device's render target back when the pass ends, whatever way it ends.
class RememberedTarget {
public:
    // The device is held as a plain pointer and must outlive this object. If the current target
    // cannot be read, valid() is false and the destructor changes nothing.
    explicit RememberedTarget(ZDraw::Renderer* device) : mDevice(device)
    {
        mValid = ZUtils::succeeded(device->getRenderTarget(mTarget.put()));
    }
    ~RememberedTarget()
    {
        if (mValid)
            mDevice->setRenderTarget(mTarget.get());
    }
    // A copy would set the target a second time when it ended, perhaps over one bound since.
    RememberedTarget(const RememberedTarget&) = delete;
    RememberedTarget& operator=(const RememberedTarget&) = delete;
    bool valid() const { return mValid; }
    void restore() { mDevice->setRenderTarget(mTarget.get()); }

private:
    ZDraw::Renderer* mDevice;
    ZUtils::Ptr<ZDraw::RenderTarget> mTarget;
    bool mValid = false;
};

} // namespace

OceanEnvironmentMap::OceanEnvironmentMap() : mDatabase(ZStore::CMemoryDatabase::kCLSID)
{
    // If the database cannot be made writable and opened it is dropped; setUp then makes no cube,
    // and each pass returns at once.
    if (mDatabase && (ZUtils::failed(mDatabase->setMode(ZStore::ReadWrite)) || ZUtils::failed(mDatabase->open())))
        mDatabase = nullptr;
    // The database is the renderer's own: off the manager's list of open databases, so
    // that what it holds at run time is never taken for the content of a database
    // someone opened (a console's listing or search of them).
    ZStore::CDatabaseManager manager;
    if (mDatabase && manager)
        manager->disconnect(mDatabase.get());
}

OceanEnvironmentMap::~OceanEnvironmentMap()
{
    // The cube's level buffers live in the database and hold the cube: dropping them
    // lets both go with the database.
    mNode = nullptr;
    // The node was given the cube as its target, so it is released before the cube loses its
    // levels.
    if (mCube)
        mCube->setLevels(0);
}

void OceanEnvironmentMap::setUp(ZScene::Container* owner)
{
    // Made once: a later initialisation keeps the objects (and the cube's name).
    if (mNode)
        return;
    if (mDatabase)
        mDatabase->createObject(0, "envmapCubeRenderTexture", ZRender::CRenderCubeTexture::kCLSID,
                                ZRender::RenderCubeTexture::kIID, mCube.putVoid());
    ZUtils::Ptr<ZImageTools::PixelFormat> colour(ZImageTools::kFormatRGBA16F);
    if (mCube) {
        mCube->setLevels(1);
        mCube->setEdge(kEdge);
        mCube->setFormat(colour.get());
        mCube->setDoubleBuffered(false);
    }
    mViewpoint = ZUtils::Ptr<ZScene::Transform>(ZScene::CTransform::kCLSID);
    mNode = ZUtils::Ptr<ZScene::EnvMapRenderer>(ZScenePlus::kEnvMapRendererClass);
    // mNode also marks the set-up as done, so if the node could not be made, a later call runs the
    // whole set-up again.
    if (!mNode)
        return;
    // The node is given the format of its depth buffer; the colour format was set on the cube.
    ZUtils::Ptr<ZImageTools::PixelFormat> depth(ZImageTools::kFormatD32F);
    mNode->setContainer(owner);
    mNode->setTarget(mCube.get());
    mNode->setFormat(depth.get());
    ZUtils::Ptr<ZScene::Node> viewpoint;
    viewpoint.query(mViewpoint.get());
    // This link lasts, so update only has to move the viewpoint for the node to follow.
    mNode->setInput(ZScene::kAttrWorldMatrix, 0, viewpoint.get(), ZScene::kAttrWorldMatrix, 0);
}

ZUtils::Result OceanEnvironmentMap::update(Planet* planet, ZDraw::Renderer* device, ZRender::RenderContext* context)
{
    const ZMath::Vec3<float>* camera = planet->getCameraPosition();
    ZMath::Vec3<float> up(0.0f, 0.0f, 0.0f);
    // With radius 1000 and the camera at (0, 2000, 0), up is (0, 1, 0) and the viewpoint goes to
    // (0, 1050, 0). Without a camera position up stays zero, which puts the viewpoint at its
    // parent's origin.
    if (camera)
        ZMath::normalize(up, *camera);
    const float distance = static_cast<float>(double(planet->getRadius()) + double(kViewpointHeight));

    ZUtils::Ptr<ZScene::Node> parent = parentOf(planet);
    if (!parent)
        return ZUtils::kFailure;
    // For such a planet the transform directly above it is skipped and the one above that is used.
    if (planet->isDynamicSceneCentreProvider())
        parent = parentOf(parent.get());
    ZUtils::Ptr<ZScene::Node> viewpoint;
    if (!mViewpoint || ZUtils::failed(viewpoint.query(mViewpoint.get())))
        return ZUtils::kFailure;
    // Bound again at every update, so the viewpoint follows a planet that has been moved under
    // another parent.
    viewpoint->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0);
    mViewpoint->setPosition(up * distance);
    ZScene::UpdateState state;
    // The viewpoint's matrix must be brought up to date before the node below renders from it.
    viewpoint->update(nullptr, state, 0);

    // The search is repeated until the profile is found, then the result is kept. While it is
    // null, isProfile matches nothing.
    if (!mProfile)
        mProfile = ZStore::findNamedObject<ZRender::ShaderProfile>("ocean-envmap-profile");
    ZUtils::Ptr<ZRender::Renderable> node;
    if (mNode && ZUtils::succeeded(node.query(mNode.get())))
        node->render(context, device, mProfile.get(), kFacePhase, nullptr);
    // Success means that the viewpoint was placed; a missing node or a failed draw is not
    // reported.
    return ZUtils::kSuccess;
}

bool OceanEnvironmentMap::makePassTarget(ZDraw::Renderer* device)
{
    mPassTarget = nullptr;
    mPassColour = nullptr;
    mPassDepth = nullptr;
    ZUtils::Ptr<ZImageTools::PixelFormat> colourFormat, depthFormat(ZImageTools::kFormatD32F);
    // Format and edge come from the cube, so the sun's image matches a face texel for texel.
    mCube->getFormat(colourFormat.put());
    const uint16_t edge = mCube->getEdge();
    ZUtils::Ptr<ZDraw::RenderTexture> colour, depth;
    ZUtils::Ptr<ZDraw::Buffer> colourLevel, depthLevel;
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    ZUtils::Ptr<ZDraw::Sampler> colourSampler, depthSampler;
    // The chain stops at the first failure, and later steps use what earlier ones made, so the
    // order matters: textures, then their level buffers, then the attachments and samplers.
    if (!colourFormat || !depthFormat ||
        ZUtils::failed(device->createRenderTexture(colourFormat.get(), edge, edge, 1, colour.put())) ||
        ZUtils::failed(device->createRenderTexture(depthFormat.get(), edge, edge, 1, depth.put())) ||
        ZUtils::failed(device->createRenderTarget(target.put())) ||
        ZUtils::failed(colour->getLevelBuffer(0, colourLevel.put())) ||
        ZUtils::failed(depth->getLevelBuffer(0, depthLevel.put())) ||
        ZUtils::failed(target->attach(ZDraw::kAttachColor, 0, colourLevel.get())) ||
        ZUtils::failed(target->attach(ZDraw::kAttachDepth, 0, depthLevel.get())) ||
        ZUtils::failed(device->createSampler(colourSampler.put())) ||
        ZUtils::failed(device->createSampler(depthSampler.put())) ||
        ZUtils::failed(colourSampler->setTexture(colour.get())) ||
        ZUtils::failed(depthSampler->setTexture(depth.get())))
        return false;
    // The members are set only after every step has succeeded, so a pass finds either the full set
    // or nothing.
    mPassTarget = target;
    mPassColour = colourSampler;
    mPassDepth = depthSampler;
    return true;
}

void OceanEnvironmentMap::pass(Planet* planet, ZRender::RenderContext* context, ZDraw::Renderer* device,
                               ZRender::ShaderProfile* profile, uint32_t phase)
{
    if (!mCube || !planet)
        return;
    if ((!mPassTarget || !mPassColour || !mPassDepth) && !makePassTarget(device))
        return;
    RememberedTarget face(device);
    if (!face.valid())
        return;
    device->setRenderTarget(mPassTarget.get());
    // The target is reused from face to face, so without the clear the sun of an earlier face
    // would remain in it.
    device->clear(ZDraw::kClearAll);
    ZUtils::Ptr<Star> star;
    planet->getSun(star.put());
    ZUtils::Ptr<ZRender::Renderable> sun;
    // Leaving here is enough to give the face its target back, through the destructor of `face`,
    // and the cull state has not been touched yet.
    if (!star || ZUtils::failed(sun.query(star.get())))
        return;
    // Culling is switched back on at the end rather than restored to a remembered value, so a
    // return added in between would leave it off.
    device->setState(ZDraw::StateCullBackFacing, 0, false);
    // The sun must be drawn while the private target is bound. A draw queued in `context` could
    // run after the target has been switched back.
    auto immediate = ZUtils::make<DummyRenderContext>(device);
    immediate->setRenderImmediately(true);
    sun->render(immediate.get(), device, profile, phase, nullptr);
    // The atmosphere reads the private images while it draws, so they must no longer be the render
    // target.
    face.restore();
    ZUtils::Ptr<Atmosphere> atmosphere;
    planet->getAtmosphere(atmosphere.put());
    // The sun went only into the private target, so with the atmosphere missing or disabled this
    // pass adds nothing to the face.
    if (atmosphere && atmosphere->isEnabled())
        atmosphere->renderWithSceneMaps(planet, device, context, profile, mPassColour.get(), mPassDepth.get());
    device->setState(ZDraw::StateCullBackFacing, 0, true);
}

} // namespace HV
