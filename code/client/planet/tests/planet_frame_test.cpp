// The planet's frame on the null device: its update following the navigator's camera
// (activity by distance, the level of detail descending and rising with the camera),
// the first render building the geometry, the per-view cull, the renderers queued and
// given the planet, and a device reset rebuilding the patch geometry.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AtmosphereImpl.h"
#include "ChunkAssetImpls.h"
#include "PlanetImpl.h"
#include "PlanetPartDoubles.h"
#include "SubsystemDoubles.h"
#include "TestServers.h"
#include "planet/OceanRenderer.h"
#include "planet/PlanetManager.h"
#include "planetcreatorbase/ClipLoadingTask.h"
#include "planetcreatorbase/ClipTasks.h"
#include "planettest/ChunkServersDouble.h"
#include "planettest/ClipTestSupport.h"
#include "planettest/PrivateRoot.h"
#include "planettest/RaisedWorkQueue.h"
#include "planettest/ServedClipStore.h"
#include "planettest/StarDouble.h"
#include "task/Task.h"
#include "zdraw/Renderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zmessage/MessageManager.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/RenderContext.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using HV::ChunkKey;
using PlanetTest::RendererDouble;
using ZUtils::Ptr;

// Gives every key an empty default chunk asset (loaded at once) drawn by one renderer.
class RenderedStoreDouble final : public ZUtils::Implement<HV::Store> {
public:
    ZUtils::Result addChunkAsset(HV::ChunkAssetMaker*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getChunkAsset(const ChunkKey&, HV::ChunkAssetMaker** out) override
    {
        // Counts the assets given, by which the outage test sees that chunks were made again.
        ++made;
        auto asset = ZTest::make<HV::DefaultChunkAssetImpl>();
        // All assets share this renderer, so a test can check that the planet lists it once
        // however many chunks use it.
        asset->setRenderer(renderer.get());
        *out = asset.detach();
        return ZUtils::kSuccess;
    }
    Ptr<RendererDouble> renderer = ZTest::make<RendererDouble>();
    // The chunk assets given: one per chunk made.
    int made = 0;
};

// Fixture for whole frames on the null device. The transform places the camera, the navigator
// offers the camera, and the manager holds the navigator, from where the planet's update picks it
// up. A test moves the place, calls update and then schedule; in that order each frame culls and
// queues for the new position.
class PlanetFrame : public testing::Test {
protected:
    static constexpr float kRadius = 1000.0f;

    PlanetFrame()
    {
        planet = ZUtils::make<HV::PlanetImpl>(nullptr);
        // Heights run from one radius, 1000, up to 1100.
        planet->setDisplacementRange(kRadius, kRadius + 100.0f);
        planet->setChunkStore(store.get());
        planet->addGlobalRenderer(global.get());
        EXPECT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        // What the planet's shader profile declares.
        device->declareUserState(0x1000186, 0, ZDraw::kStateMatrix, "group matrix");
        device->declareUserState(0x1000137, 0, ZDraw::kStateVec4f, "height range");
        device->declareUserState(0x10001DB, 0, ZDraw::kStateVec4f, "node centroid");
        // This state's id is looked up by its name at run time, unlike the fixed ids above.
        ZUtils::CSymbolManager symbols;
        device->declareUserState(symbols->intern("PlanetNodeLevel"), 0, ZDraw::kStateInt, "node level");
        context->setRenderer(device.get());
        // The inherited object identifies the view: the visible slots and nodes are later asked
        // for with the same pointer.
        context->setInheritedObject(view);
        // The camera takes its world matrix from the transform, so moving the place moves the
        // camera.
        camera->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
        // Far enough for the most distant test position, 641 radii or 641000 units, so the far
        // plane does not decide that case.
        camera->setBackClip(1.0e6f);
        navigator->camera = camera;
        navigator->sceneSetUp = true;
        manager->setNavigator(navigator.get());
        placeCamera(3.0f);
    }
    // Takes the navigator out of the manager again, so that it is not left registered after the
    // test.
    ~PlanetFrame() override { manager->setNavigator(nullptr); }

    // The camera on the -z axis at `radii` planet radii from the centre, looking at it.
    void placeCamera(float radii) { place->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, -radii * kRadius)); }
    void update()
    {
        ZScene::UpdateState state;
        Ptr<ZScene::Node> placeNode;
        placeNode.query(place.get());
        // The place is updated before the planet, so that its world matrix is current when the
        // planet follows the camera.
        placeNode->update(nullptr, state, 0);
        planet->update(nullptr, state, 0);
        // Keeps whether the planet reported a bounding box, which shows a test whether the update
        // did its work.
        hadBox = state.hasBox;
    }
    ZUtils::Result schedule()
    {
        // The camera's view has to be on the device before the planet schedules with it.
        camera->applyToRenderer(device.get(), ZMath::Vec2<float>(64.0f, 64.0f), true);
        return planet->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0);
    }
    // Updates and schedules until the planet queues its renderers (at most `frames`).
    void runUntilReady(int frames = 10)
    {
        // Ends as soon as the planet is ready, so the frame count only bounds a planet that never
        // gets there.
        for (int i = 0; i < frames && !planet->isReady(); ++i) {
            update();
            schedule();
        }
        ASSERT_TRUE(planet->isReady());
        // Opens a new frame, whose view has not been culled yet; a test can move on with schedule
        // directly.
        update();
    }
    uint32_t modelCount()
    {
        uint32_t models = 0;
        // Only leaves are looked at, since they are the nodes without children to draw in their
        // place.
        forEachLeaf([&](HV::PlanetNode* leaf) { models += leaf->drawModel() ? 1 : 0; });
        return models;
    }
    // Draws the view's visible nodes of every slot; the number of nodes with a model.
    uint32_t drawVisible()
    {
        Ptr<ZDraw::Shader> shader;
        device->createShader(ZDraw::StandardShader::kIID, shader.putVoid());
        // The slot count is asked for the view, and slots without visible nodes are passed through
        // as well.
        for (uint32_t slot = 0; slot < planet->getVisibleSlotCount(view); ++slot)
            planet->drawChunkSlot(device.get(), nullptr, view, slot, shader.get(), 0, 0);
        uint32_t drawn = 0;
        // Counts the leaves that hold a model after drawing, not the draw calls made. Zero means
        // that nothing in the forest has geometry.
        forEachLeaf([&](HV::PlanetNode* leaf) { drawn += leaf->drawModel() ? 1 : 0; });
        return drawn;
    }
    template <class Visit>
    void forEachLeaf(Visit visit)
    {
        std::vector<HV::PlanetNode*> pending(planet->rootNodes().begin(), planet->rootNodes().end());
        while (!pending.empty()) {
            HV::PlanetNode* node = pending.back();
            pending.pop_back();
            // A node with children is replaced by its four children on the stack and is not
            // visited itself.
            if (!node->hasChildren()) {
                visit(node);
                continue;
            }
            for (uint32_t i = 0; i < 4; ++i)
                pending.push_back(node->child(i));
        }
    }
    uint32_t leafCount()
    {
        uint32_t count = 0;
        forEachLeaf([&](HV::PlanetNode*) { ++count; });
        return count;
    }

    Ptr<HV::PlanetManager> manager{HV::kPlanetManagerClass};
    Ptr<RenderedStoreDouble> store = ZTest::make<RenderedStoreDouble>();
    Ptr<RendererDouble> global = ZTest::make<RendererDouble>();
    Ptr<HV::PlanetImpl> planet;
    Ptr<ZDraw::Renderer> device;
    ZRender::CRenderContext context;
    // Stands for the view and keeps it alive. It must come before the view pointer, which is
    // initialised from it.
    Ptr<RendererDouble> viewObject = ZTest::make<RendererDouble>();
    ZUtils::Unknown* view = static_cast<HV::Renderer*>(viewObject.get());
    ZScene::CTransform place;
    Ptr<ZScene::Camera> camera{ZScene::CCamera::kCLSID};
    Ptr<PlanetTest::NavigatorDouble> navigator = ZUtils::make<PlanetTest::NavigatorDouble>();
    bool hadBox = false;
};

TEST_F(PlanetFrame, TheFirstRenderBuildsTheGeometryAndOnlyALoadedPlanetQueuesItsRenderers)
{
    update();
    // The first schedule builds the root nodes but has nothing to draw yet, so it answers kFalse
    // and queues no renderer.
    EXPECT_EQ(schedule(), ZUtils::kFalse);
    EXPECT_EQ(planet->rootNodes().size(), 20u) << "the roots exist from the first render";
    EXPECT_EQ(global->scheduled, 0u);
    update();
    ASSERT_TRUE(planet->isReady()) << "empty chunk assets load at once";
    EXPECT_EQ(schedule(), ZUtils::kSuccess);
    EXPECT_EQ(global->scheduled, 1u);
    // All 20 or more chunks name this renderer, yet it is queued a single time.
    EXPECT_EQ(store->renderer->scheduled, 1u) << "the chunks' renderer, listed once";
    EXPECT_EQ(global->planet, static_cast<HV::Planet*>(planet.get()));
    EXPECT_EQ(store->renderer->planet, static_cast<HV::Planet*>(planet.get()));
    // The chunks' renderer and the global one, in that order.
    EXPECT_EQ(planet->listedRenderers().size(), 2u);
    EXPECT_EQ(planet->listedRenderers()[0].get(), static_cast<HV::Renderer*>(store->renderer.get()));
    EXPECT_GT(planet->getVisibleSlotCount(view), 0u);
}

// The sea, a global renderer added last, is listed (and so queued and drawn) before the
// ground's renderer and the other global renderers: the ground under it then fails the
// depth test before it is shaded.
TEST_F(PlanetFrame, TheSeaIsListedBeforeTheGround)
{
    Ptr<HV::OceanRenderer> sea{HV::kOceanRendererClass};
    ASSERT_TRUE(sea);
    // Added after the fixture's global renderer, so first place in the list cannot come from the
    // order of adding.
    planet->addGlobalRenderer(sea.get());
    // Two rounds are needed: the first builds the geometry, the second finds the planet ready and
    // fills the list.
    update();
    schedule();
    update();
    ASSERT_EQ(schedule(), ZUtils::kSuccess);
    const auto& listed = planet->listedRenderers();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].get(), static_cast<HV::Renderer*>(sea.get()));
    EXPECT_EQ(listed[1].get(), static_cast<HV::Renderer*>(store->renderer.get()));
    EXPECT_EQ(listed[2].get(), static_cast<HV::Renderer*>(global.get()));
}

// A global renderer taken away after the first view listed it is no longer queued;
// one that is held twice stays until its last entry goes.
TEST_F(PlanetFrame, ARemovedGlobalRendererIsNoLongerQueued)
{
    // The constructor added this renderer already, so it is now held twice.
    planet->addGlobalRenderer(global.get());
    update();
    schedule();
    update();
    ASSERT_EQ(schedule(), ZUtils::kSuccess);
    // Two entries still queue it only once per schedule.
    ASSERT_EQ(global->scheduled, 1u);
    EXPECT_EQ(planet->removeGlobalRenderer(global.get()), ZUtils::kSuccess);
    // No update comes between removal and schedule: the list must follow the removal within the
    // same frame.
    ASSERT_EQ(schedule(), ZUtils::kSuccess);
    EXPECT_EQ(global->scheduled, 2u) << "still held once";
    EXPECT_EQ(planet->removeGlobalRenderer(global.get()), ZUtils::kSuccess);
    ASSERT_EQ(schedule(), ZUtils::kSuccess);
    // The count stays at 2 although another schedule ran, which is how the missing renderer shows.
    EXPECT_EQ(global->scheduled, 2u) << "gone";
    EXPECT_EQ(planet->listedRenderers().size(), 1u) << "the chunks' renderer alone";
}

TEST_F(PlanetFrame, ThePlanetHandsItselfToItsAtmosphereBeforeSchedulingIt)
{
    auto atmosphere = ZTest::make<HV::AtmosphereImpl>();
    planet->setAtmosphere(atmosphere.get());
    // The first round builds the geometry; the atmosphere is scheduled in the second, once the
    // planet is ready.
    update();
    schedule();
    update();
    ASSERT_EQ(schedule(), ZUtils::kSuccess);
    Ptr<HV::Planet> drawnFor;
    ASSERT_EQ(atmosphere->getPlanet(drawnFor.put()), ZUtils::kSuccess);
    EXPECT_EQ(drawnFor.get(), static_cast<HV::Planet*>(planet.get()));
}

TEST_F(PlanetFrame, ThePlanetFacingNodesAreVisibleAndAViewIsCulledOncePerFrame)
{
    runUntilReady();
    ASSERT_EQ(schedule(), ZUtils::kSuccess);
    uint32_t visible = 0;
    // Visible nodes are kept by chunk slot, so the view's total is the sum over its slots.
    for (uint32_t slot = 0; slot < planet->getVisibleSlotCount(view); ++slot)
        visible += planet->getVisibleNodeCount(view, slot);
    // Nodes whose normal in view space has z below 0.4 face the camera: from 3 radii
    // some 70% of the sphere.
    const uint32_t leaves = leafCount();
    // The part of a sphere with z below 0.4 is (0.4 + 1) / 2 = 0.7. The bounds of one half and
    // four fifths leave room for the coarse patches.
    EXPECT_GT(visible, leaves / 2);
    EXPECT_LT(visible, leaves * 4 / 5);
    // A slot outside the view's records counts as empty and is not an error.
    EXPECT_EQ(planet->getVisibleNodeCount(view, 9999), 0u);

    // Two more schedules follow, one in this frame and one in the next, hence the + 2 at the end.
    const uint32_t queued = global->scheduled;
    // Looking away within the same frame changes nothing: the view was culled.
    place->setOrientation(ZMath::Quat4f(0.0f, 1.0f, 0.0f, 0.0f));
    ASSERT_EQ(schedule(), ZUtils::kSuccess);
    uint32_t again = 0;
    for (uint32_t slot = 0; slot < planet->getVisibleSlotCount(view); ++slot)
        again += planet->getVisibleNodeCount(view, slot);
    EXPECT_EQ(again, visible);
    // The next frame culls afresh: nothing is in view.
    update();
    EXPECT_EQ(schedule(), ZUtils::kSuccess);
    again = 0;
    for (uint32_t slot = 0; slot < planet->getVisibleSlotCount(view); ++slot)
        again += planet->getVisibleNodeCount(view, slot);
    EXPECT_EQ(again, 0u);
    EXPECT_EQ(global->scheduled, queued + 2) << "the renderers are queued also when nothing is visible";
}

TEST_F(PlanetFrame, ACameraBeyondTheActiveDistanceMakesThePlanetQueueNothing)
{
    runUntilReady();
    struct Case {
        float radii;
        bool active;
    };
    // The two distances lie on either side of 640 radii. The far one comes first, so the second
    // case also shows that an inactive planet becomes active again.
    for (const Case& c : {Case{641.0f, false}, Case{639.0f, true}}) {
        SCOPED_TRACE(c.radii);
        const uint32_t before = global->scheduled;
        placeCamera(c.radii);
        update();
        EXPECT_EQ(planet->isActive(), c.active);
        // The result is kSuccess in both cases, so only the renderer's count tells whether
        // anything was queued.
        EXPECT_EQ(schedule(), ZUtils::kSuccess);
        EXPECT_EQ(global->scheduled > before, c.active);
    }
}

TEST_F(PlanetFrame, WithoutASetUpSceneTheUpdateDoesNothing)
{
    // With the scene not set up, the update must neither report a box nor take over the camera,
    // although the navigator offers one.
    navigator->sceneSetUp = false;
    update();
    EXPECT_FALSE(hadBox);
    Ptr<ZScene::Node> followed;
    planet->getCamera(followed.put());
    EXPECT_EQ(followed.get(), nullptr);
    navigator->sceneSetUp = true;
    // The same planet picks up the camera on the next update, so the skipped one left nothing
    // behind that blocks it.
    update();
    planet->getCamera(followed.put());
    EXPECT_EQ(followed.get(), static_cast<ZScene::Node*>(camera.get()));
}

TEST_F(PlanetFrame, TheCameraInputFollowsTheNodeThatPlacesTheCamera)
{
    // The camera offers only its lens as attributes: the planet's camera input is bound
    // to the camera's place, and binding it reports nothing.
    ZTest::LogRecorder log;
    // The recorder above must exist before this update, as the input is bound here and a complaint
    // would be logged now.
    update();
    Ptr<ZScene::Node> source;
    // The slot starts at 1 so that the expected 0 proves it was written.
    uint32_t attribute = 0, slot = 1;
    ASSERT_EQ(planet->getInput(HV::kPlanetCameraInput, 0, source.put(), &attribute, &slot), ZUtils::kSuccess);
    EXPECT_EQ(source.get(), static_cast<ZScene::Node*>(place.get()));
    EXPECT_EQ(attribute, ZScene::kAttrWorldMatrix);
    EXPECT_EQ(slot, 0u);
    EXPECT_EQ(log.matching("attribute"), "");
}

TEST_F(PlanetFrame, TheLevelOfDetailFollowsTheNavigatorsCameraDownAndUp)
{
    runUntilReady();
    // The leaf count at three radii is the reference for the way down and for the way back.
    const uint32_t far = leafCount();
    // 1010 units from the centre, within the displacement range of 1000 to 1100.
    placeCamera(1.01f);
    // Splits spread over frames, and new chunks have to load before they are drawn, so the camera
    // rests here for 20 frames.
    for (int i = 0; i < 20; ++i) {
        update();
        schedule();
    }
    const uint32_t near = leafCount();
    EXPECT_GT(near, far) << "nodes under the camera split";
    placeCamera(3.0f);
    for (int i = 0; i < 20; ++i) {
        update();
        schedule();
    }
    // Equality, not just a drop: splitting and merging must leave no extra nodes behind.
    EXPECT_EQ(leafCount(), far) << "and merge again as it rises";
}

TEST_F(PlanetFrame, ADeviceResetRebuildsThePatchGeometryAndTheNextFramesDrawAgain)
{
    runUntilReady();
    ASSERT_EQ(schedule(), ZUtils::kSuccess);
    // Proves that models exist before the reset, without which the zero below would mean nothing.
    EXPECT_GT(drawVisible(), 0u);
    ZMessage::CMessageManager messages;
    ZMessage::CMessage reset;
    reset->setType(7);
    reset->setInterfaceId(ZDraw::Renderer::kIID);
    // The planet is not called directly: the reset reaches it through the message system,
    // addressed by the renderer's interface id.
    messages->send(nullptr, nullptr, reset.get());
    // The roots are there again straight after the message, still without models; those return
    // with the following frames.
    ASSERT_EQ(planet->rootNodes().size(), 20u);
    EXPECT_EQ(modelCount(), 0u) << "no device object survives the reset";
    EXPECT_EQ(planet->getVisibleSlotCount(view), 0u) << "no record points at the nodes that went";
    // Goes through the same frames as a first start, since readiness has to be reached anew.
    runUntilReady();
    EXPECT_EQ(schedule(), ZUtils::kSuccess);
    EXPECT_GT(drawVisible(), 0u);
}

// A clip below level 0 that no chunk server gave during an outage (its chunk drawn
// from its ancestors) is asked for again until the server answers, past the load's
// own tries; then the planet makes its chunks again, so that each one drawn that way
// asks for its own clip, and draws again.
TEST_F(PlanetFrame, AClipGivenUpOnInAnOutageComesOnceTheServerIsBackAndThePlanetRemakesItsChunks)
{
    ZTest::shutDownWorkQueueAtEnd();
    PlanetTest::PrivateRoot root;
    ASSERT_EQ(root.result(), ZUtils::kSuccess);
    const std::string png = PlanetTest::clipBytes(PlanetTest::encodeClip("image/png", 2, 2).get());
    // Answers each request with the same image. It refers to png, which therefore has to outlive
    // both servers.
    auto answer = [&png](const std::string& request, int handle) {
        NetTest::ScriptedServer::send(handle, PlanetTest::pngClipAnswer(request, png));
        return true;
    };
    // Started only to obtain a port. Its address goes into the server list, and destroying it then
    // leaves an address where nobody answers.
    auto server = std::make_unique<NetTest::ScriptedServer>(answer);
    const int port = server->port();
    auto servers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{server->url("/")});
    server.reset(); // the outage
    // The pattern takes group, level, x and y, so the key {3, 2, 1, 1} becomes
    // 3_l02_x0001_y0001.png, the name looked for in the cache below.
    auto clips = ZUtils::make<PlanetTest::ServedClipStore>(servers.get(), "%d_l%02d_x%04d_y%04d.png");
    // The planet gets ready despite the outage because its own chunks come from the store double,
    // not from the clip server.
    runUntilReady();
    ASSERT_EQ(schedule(), ZUtils::kSuccess);
    // The number of assets before the failing load; growth beyond it means that chunks were made
    // again.
    const int made = store->made;
    PlanetTest::RaisedWorkQueue raised;
    ZMessage::CTickBroadcaster ticks;
    ASSERT_TRUE(ticks);
    auto frame = [&] {
        // The tick comes first, so that work waiting for time to pass can advance before the
        // planet updates.
        ticks->tick(0.02f);
        update();
        schedule();
    };
    Ptr<HV::TaskHandle> loading;
    // Level 2 is below level 0, so a failed load has ancestors to draw from.
    ASSERT_EQ(HV::scheduleClipLoad(clips.get(), {3, 2, 1, 1}, loading.put()), ZUtils::kSuccess);
    // Frames keep running while waiting, as the load and its retries depend on them.
    ASSERT_TRUE(ZTest::pollUntil(
        [&] {
            frame();
            return loading->getStatus() != HV::kTaskNotFinished;
        },
        60.0));
    EXPECT_TRUE(ZUtils::failed(loading->getStatus())) << "the chunk is drawn from its ancestors meanwhile";
    // Problems counted so far belong to the load's own tries.
    const int atGiveUp = servers->problems;
    EXPECT_TRUE(ZTest::pollUntil(
        [&] {
            frame();
            // More new problems than the load has retries can only come from requests made after
            // it gave up.
            return servers->problems > atGiveUp + int(HV::ClipLoader::kDeeperRetries);
        },
        60.0))
        << "the clip is still asked for: " << servers->problems - atGiveUp;
    EXPECT_EQ(store->made, made) << "nothing is made again while the server is down";
    // The same port is needed because the server list still holds the first server's address.
    server = std::make_unique<NetTest::ScriptedServer>(answer, port); // back
    ASSERT_EQ(server->port(), port);
    const std::string cached = root / "data/cache/lru1/3_l02_x0001_y0001.png";
    EXPECT_TRUE(ZTest::pollUntil(
        [&] {
            frame();
            // All three must hold in one frame: chunks made again, the planet ready with them, and
            // the clip written to the cache. They may come about in different frames.
            return store->made > made && planet->isReady() && std::filesystem::exists(cached);
        },
        60.0))
        << "chunks made again: " << store->made - made;
    const std::vector<unsigned char> bytes = ZTest::readFile(cached);
    // The cached file must hold the served bytes unchanged.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), png);
    EXPECT_GT(drawVisible(), 0u);
}
} // namespace

namespace {

// A star keeps no world matrix of its own: the planet is lit from where the star's
// place puts it.
TEST(PlanetDrawStates, TheSunsDirectionComesFromTheStarsPlace)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    // The state has to be declared before the planet can set it and the test can read it back.
    device->declareUserState(0x100010E, 0, ZDraw::kStateVec4f, "planet state");
    ZScene::CTransform place;
    place->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, -250.0f));
    Ptr<ZScene::Node> placeNode;
    ASSERT_EQ(placeNode.query(place.get()), ZUtils::kSuccess);
    ZScene::UpdateState state;
    // Brings the place's world matrix up to date, since no scene is running that would do it.
    placeNode->update(nullptr, state, 0);
    auto sun = ZUtils::make<PlanetTest::StarDouble>();
    // Binds the star to the place in the way a scene does; the star itself is given no position.
    ASSERT_EQ(sun->setInput(ZScene::kAttrWorldMatrix, 0, placeNode.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    planet->setDisplacementRange(1000.0f, 1200.0f);
    ASSERT_EQ(planet->setSun(sun.get()), ZUtils::kSuccess);
    ASSERT_EQ(planet->applyRenderStates(device.get(), nullptr, nullptr), ZUtils::kSuccess);
    ZDraw::Vec4f direction;
    device->getState(0x100010E, 0, direction);
    // From (0, 0, -250) to the planet at the origin is +z; normalised this is (0, 0, 1), with w 0
    // as for a direction. The distance of 250 drops out.
    EXPECT_EQ(direction, (ZDraw::Vec4f{0.0f, 0.0f, 1.0f, 0.0f})) << "from the sun at -z towards the planet";
}

TEST(PlanetDrawStates, TheRadiiAndTheEyeAreHandedOutAndNoSunDirectionWithoutASun)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    const struct {
        uint32_t id, type;
    } states[] = {{0x1000111, ZDraw::kStateVec4f}, {0x100010F, ZDraw::kStateVec4f}, {0x100010E, ZDraw::kStateVec4f},
                  {0x1000110, ZDraw::kStateFloat}, {0x10001DC, ZDraw::kStateFloat}, {0x1000136, ZDraw::kStateVec4f},
                  {0x1000113, ZDraw::kStateFloat}};
    for (const auto& state : states)
        device->declareUserState(state.id, 0, state.type, "planet state");
    const ZDraw::Vec4f untouched(7.0f, 7.0f, 7.0f, 7.0f);
    // A value the planet would not produce, so that finding it again proves the state was left
    // alone.
    device->setState(0x100010E, 0, untouched);
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    // The view matrix moves the world by +50 along z, so the eye itself is at -50, the inverse of
    // that shift.
    view[3] = ZMath::Vec4f(0.0f, 0.0f, 50.0f, 1.0f);
    device->setState(ZDraw::StateViewMatrix, 0, view);

    auto planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    planet->setDisplacementRange(1000.0f, 1200.0f);
    // Halfway through the range of 1000 to 1200, which gives the 1100 expected below. The initial
    // base radius stays 0 and gives 1000.
    planet->setBaseRadius(0.5f);
    planet->setColor(0.25f, 0.5f, 0.75f);
    ASSERT_EQ(planet->applyRenderStates(device.get(), nullptr, nullptr), ZUtils::kSuccess);

    ZDraw::Vec4f value;
    device->getState(0x100010E, 0, value);
    EXPECT_EQ(value, untouched) << "no sun";
    device->getState(0x1000111, 0, value);
    // The three colour parts arrive with 1 as the fourth.
    EXPECT_EQ(value, (ZDraw::Vec4f{0.25f, 0.5f, 0.75f, 1.0f}));
    device->getState(0x100010F, 0, value);
    EXPECT_FLOAT_EQ(value.z, -50.0f) << "the eye in planet space";
    float radius = 0.0f;
    device->getState(0x1000110, 0, radius);
    // r0 + (r - r0) x height scale, r0 the radius at the initial base radius (0).
    EXPECT_FLOAT_EQ(radius, 1100.0f);
    device->getState(0x10001DC, 0, radius);
    EXPECT_FLOAT_EQ(radius, 1000.0f);
}

} // namespace
