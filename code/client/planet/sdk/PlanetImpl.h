// The planet object ("HV::CPlanet"): its links, shape, appearance and procedural-height
// settings, its two inputs (the parent's world matrix and the camera it follows), its
// view-tracking attribute, the lights that reach it, and its stored form (version 17).
// A planet registers with the planet manager while it lives, which sets its tessellation.
#pragma once

#include <stdint.h>

#include <map>
#include <optional>
#include <vector>

#include "ChunkRuntimeRegistry.h"
#include "DeviceResetListenerBase.h"
#include "PatchTopology.h"
#include "PlanetHeightImages.h"
#include "PlanetNodeContext.h"
#include "PlanetNodePool.h"
#include "PlanetNodeTree.h"
#include "RoadGridModels.h"
#include "TextureGroups.h"
#include "planet/FieldSetters.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/ShadowCastSets.h"
#include "planet/SphereSlotDrawing.h"
#include "task/Task.h"
#include "zattributes/AttributeProviderBase.h"
#include "zimagetools/ImageTools.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscenehelp/ChildHelper.h"
#include "zscenehelp/LightTracker.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

class BaseShape;

// The nodes a planet found visible for one view (a render context's inherited object)
// in the current frame, per chunk slot, with the counts of its cull.
struct PlanetViewRecord {
    ZUtils::Ptr<ZUtils::Unknown> view;
    std::vector<std::vector<PlanetNode*>> visible;
    uint32_t visibleCount = 0;
    uint32_t culledCount = 0;
};

class PlanetImpl : public ZShell::AttributeProviderBase<ZScene::LightTracker<ZUtils::ImplementAggregatable<
                       Planet, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent, ZScene::Overlappable,
                       ZRender::Renderable, DeviceResetListenerBase, SphereSlotDrawing>>> {
public:
    // The version of the stored form this build writes; 17 adds the texture-space level.
    static constexpr uint32_t kVersion = 17;
    // The tessellation that forms stored before version 14 are read with.
    static constexpr int32_t kOldFormTessellation = 40;

    explicit PlanetImpl(ZUtils::Unknown* outer);
    ~PlanetImpl() override;

    // Node
    void setContainerEntry(ZScene::ContainerEntry* entry) override { mEntry = entry; }
    ZScene::ContainerEntry* getContainerEntry() override { return mEntry; }
    ZUtils::Result setContainer(ZScene::Container* container) override;
    ZUtils::Result getContainer(ZScene::Container** out) override { return ZUtils::handOut(mContainer, out); }
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                            uint32_t sourceSlot) override;
    // Follows the navigator's camera, decides whether the planet is active and runs the
    // level of detail; empties the per-view records.
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    // Builds the root nodes (once the geometry exists) and adds the shadow-cast set.
    void activate() override;
    void deactivate() override;
    void invalidate() override {}
    void requestUpdate() override {}

    // Planet
    ZUtils::Result setChunkStore(Store* store) override;
    ZUtils::Result setSun(Star* sun) override { return ZUtils::setMember(mSun, sun); }
    ZUtils::Result getSun(Star** out) override { return ZUtils::handOut(mSun, out); }
    ZUtils::Result setAtmosphere(Atmosphere* atmosphere) override { return ZUtils::setMember(mAtmosphere, atmosphere); }
    ZUtils::Result getAtmosphere(Atmosphere** out) override { return ZUtils::handOut(mAtmosphere, out); }
    ZUtils::Result setTopographyMode(uint32_t mode) override { return ZUtils::setMember(mTopographyMode, mode); }
    ZUtils::Result getTopographyMode(uint32_t* out) override;
    ZUtils::Result getGlobalRenderers(ZUtils::UnknownCollector** out) override;
    ZUtils::Result addGlobalRenderer(Renderer* renderer) override;
    ZUtils::Result removeGlobalRenderer(Renderer* renderer) override;
    ZUtils::Result setDisplacementRange(float minimum, float maximum) override;
    ZUtils::Result getDisplacementRange(float* minimum, float* maximum) override;
    ZUtils::Result setHeightScale(float scale) override;
    ZUtils::Result getScaledDisplacementRange(float* minimum, float* maximum) override;
    float getHeightScale() override { return mHeightScale; }
    ZUtils::Result setBaseRadius(float fraction) override { return store(mBaseRadius, fraction); }
    float getBaseRadius() override { return mBaseRadius; }
    float getInitialBaseRadius() override { return mInitialBaseRadius; }
    float getRadius() override { return radiusAt(mBaseRadius); }
    float getInitialRadius() override { return radiusAt(mInitialBaseRadius); }
    float getScaledDisplacementMin() override { return mScaledMinimum; }
    float getScaledDisplacementMax() override { return mScaledMaximum; }
    float getLowerRadius() override { return mScaledMinimum; }
    uint32_t getGroupCount() override { return mGroups.getGroupCount(); }
    ZUtils::Result getSpherePoint(const ZMath::Vec2<float>& point, const ChunkKey& key, ZMath::Vec4f* out) override
    {
        return mGroups.spherePoint(point, key, *out);
    }
    ZUtils::Result locateBaseFace(uint32_t group, const ZMath::Vec2<float>& point, ZMath::Vec4f* positions,
                                  ZMath::Vec2<float>* texCoords, ZMath::Vec4f* lines, uint32_t* face) override
    {
        return mGroups.locate(group, point, positions, texCoords, lines, face);
    }
    ZUtils::Result getCamera(ZScene::Node** out) override { return ZUtils::handOut(mCamera, out); }
    const ZMath::Vec3<float>* getCameraPosition() override { return &mCameraPosition; }
    ZUtils::Result getTransforms(ZMath::Matrix4f* world, ZMath::Matrix4f* view, ZMath::Matrix4f* projection) override;
    ZUtils::Result getPosition(ZMath::Vec3<float>* out) override;
    bool isActive() override { return mActive; }
    ZUtils::Result setSatellite(bool satellite) override { return store(mSatellite, satellite); }
    bool isSatellite() override { return mSatellite; }
    ZUtils::Result setActiveCameraDistance(float distance) override;
    float getActiveCameraDistance() override { return mActiveCameraDistance * getRadius(); }
    ZUtils::Result getBounds(ZMath::Box3f* box, ZMath::Matrix4f* matrix) override;
    ZUtils::Result setClipRadius(float radius) override { return store(mClipRadius, radius); }
    float getClipRadius() override { return mClipRadius; }
    ZUtils::Result setColor(float red, float green, float blue) override;
    ZUtils::Result getColor(float* red, float* green, float* blue) override;
    ZUtils::Result getNeighbour(uint32_t group, const ZMath::Vec2<int32_t>& offset, uint32_t* neighbour,
                                ZMath::Matrix4f* flip, uint8_t* swapped) override;
    ZUtils::Result getGroupMatrix(uint32_t group, ZMath::Matrix4f* out) override;
    uint32_t getLevelLimit() override { return 9; }
    float getChunkEdgeLength(uint32_t group, uint32_t level) override;
    ZUtils::Result setDetailSettings(PlanetDetailSettings* settings) override;
    ZUtils::Result getDetailSettings(PlanetDetailSettings** out) override
    {
        return ZUtils::handOut(mDetailSettings, out);
    }
    ZUtils::Result setDynamicSceneCentreProvider(bool provider) override
    {
        return store(mDynamicSceneCentreProvider, provider);
    }
    bool isDynamicSceneCentreProvider() override { return mDynamicSceneCentreProvider; }
    ZUtils::Result setRoadRender(bool render) override { return store(mRoadRender, render); }
    bool isRoadRender() override { return mRoadRender; }
    uint32_t getNameSymbol() override;
    bool hasDetailSettings() override { return static_cast<bool>(mDetailSettings); }
    ZUtils::Result setApplyHeightDetailNoise(bool apply) override { return store(mApplyHeightDetailNoise, apply); }
    bool isApplyHeightDetailNoise() override { return mApplyHeightDetailNoise; }
    ZUtils::Result setHeightDetailNoiseFrequency(float frequency) override;
    float getHeightDetailNoiseFrequency() override { return mHeightDetailNoiseFrequency; }
    ZUtils::Result setHeightDetailNoiseAmplitude(float amplitude) override;
    float getHeightDetailNoiseAmplitude() override { return mHeightDetailNoiseAmplitude; }
    ZUtils::Result setNoiseHeightRange(float range) override;
    float getNoiseHeightRange() override { return mNoiseHeightRange; }
    uint32_t getTextureSpaceLevel() override;
    ZUtils::Result setTextureSpaceLevel(uint32_t level) override;
    uint32_t getShapeGroupCount() override;
    ZUtils::Result setHasHeight(bool hasHeight) override { return store(mHasHeight, hasHeight); }
    bool hasHeight() override { return mHasHeight; }
    ZUtils::Result setFractalHeight(bool fractal) override { return store(mFractalHeight, fractal); }
    bool isFractalHeight() override { return mFractalHeight; }
    ZUtils::Result setFractalSeed(uint32_t seed) override { return store(mFractalSeed, seed); }
    uint32_t getFractalSeed() override { return mFractalSeed; }
    ZUtils::Result setFractalIterations(uint32_t iterations) override { return store(mFractalIterations, iterations); }
    uint32_t getFractalIterations() override { return mFractalIterations; }
    ZUtils::Result setFractalBaseNoiseFrequency(float frequency) override
    {
        return store(mFractalBaseNoiseFrequency, frequency);
    }
    float getFractalBaseNoiseFrequency() override { return mFractalBaseNoiseFrequency; }
    ZUtils::Result setFractalBaseNoiseAmplitude(float amplitude) override
    {
        return store(mFractalBaseNoiseAmplitude, amplitude);
    }
    float getFractalBaseNoiseAmplitude() override { return mFractalBaseNoiseAmplitude; }
    ZUtils::Result setFractalBaseNoiseHeightRange(float range) override
    {
        return store(mFractalBaseNoiseHeightRange, range);
    }
    float getFractalBaseNoiseHeightRange() override { return mFractalBaseNoiseHeightRange; }
    ZUtils::Result addClipStore(ClipStore* store) override;
    ZUtils::Result findGlobalRenderer(const ZUtils::UUID& iid, ZUtils::Unknown** out) override;
    bool isReady() override { return mReady; }
    bool hasChunksLoading() override { return mChunksLoading; }
    ZUtils::Result setTessellation(int32_t tessellation) override;
    int32_t getTessellation() override { return mTessellation; }
    ZUtils::Result rebuild() override;
    ZUtils::Result findChunkRuntime(const ChunkKey& key, ChunkRuntime** out) override
    {
        return mChunks.findChunkRuntime(key, out);
    }
    ZUtils::Result getChunkRuntimeAt(uint32_t slot, ChunkRuntime** out) override
    {
        return mChunks.getChunkRuntimeAt(slot, out);
    }
    ZUtils::Result getChunkRuntime(const ChunkKey& key, ChunkRuntime** out) override
    {
        return mChunks.getChunkRuntime(key, out);
    }
    ChunkRuntime* getSlotRuntime(uint32_t slot, uint32_t) override { return mChunks.slotRuntime(slot); }
    ZUtils::Result getRoadGrid(uint32_t width, uint32_t height, ZDraw::Model** out) override
    {
        return mRoadGrids.get(width, height, out);
    }
    ZUtils::Result getDefaultChunkRenderer(Renderer** out) override;
    ZUtils::Result intersect(const ZMath::Vec3<float>& direction, float* distance) override;
    ZUtils::Result getFractalHeightMap(ChunkRuntime* runtime, ZImageTools::Image** map, TaskHandle** task) override;
    ZUtils::Result resetFractalHeight() override;
    ZUtils::Result getFirstExtrapolatedMap(PlanetFirstExtrapolatedMap** out) override;
    ZUtils::Result applyRenderStates(ZDraw::Renderer* device, ZRender::RenderContext* context,
                                     ZRender::ShaderProfile* profile) override;
    ZUtils::Result applyWorldMatrix(ZDraw::Renderer* device) override;
    ZUtils::Result applyTopographyMode(ZDraw::Renderer* device) override;
    uint32_t getVisibleSlotCount(ZUtils::Unknown* view) override;
    uint32_t getVisibleNodeCount(ZUtils::Unknown* view, uint32_t slot) override;
    ZUtils::Result drawChunkSlot(ZDraw::Renderer* device, ZUtils::Unknown* unused, ZUtils::Unknown* view, uint32_t slot,
                                 ZDraw::Shader* shader, int64_t minimum, int64_t maximum) override;
    // SphereSlotDrawing.
    ZUtils::Result drawChunkSlotOnSphere(ZDraw::Renderer* device, ZUtils::Unknown* view, uint32_t slot,
                                         ZDraw::Shader* shader, int64_t minimum, int64_t maximum, float radius,
                                         float tolerance, const ZMath::Vec3<float>& eye,
                                         float tolerancePerDistance) override;

    // Renderable: culls the view's nodes, then queues the renderers and the
    // atmosphere. 1 (nothing queued) while the planet is not ready to draw.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    // The planet draws through its renderers only.
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    // The draw device dropped its device objects: the patch geometry is rebuilt.
    ZUtils::Result deviceReset() override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kPlanetClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // The planes the fractal heights are made from, one per fractal iteration, made on
    // the first call from the fractal seed (a seed of 0 is first replaced by a drawn
    // one, kept without marking the planet modified). Each is a unit normal and an
    // offset w.
    const std::vector<ZMath::Vec4f>& getFractalPlanes();
    // `count` planes from the process's pseudo-random sequence restarted at `seed`.
    ZUtils::Result generateFractalPlanes(uint32_t count, uint32_t seed);
    // The group's map is complete: kept, its task forgotten; the planes are freed once
    // every group has its map.
    void storeFractalHeightMap(uint32_t group, ZImageTools::Image* map);
    // Takes the map of the group's task when it ended: 0 with the map stored, the
    // task's failure (task forgotten) or kTaskNotFinished while it runs.
    ZUtils::Result collectFractalHeightMap(uint32_t group);
    bool hasFractalPlanes() const { return !mFractalPlanes.empty(); }
    // The edge of a fractal height map, in texels.
    static constexpr uint32_t kFractalMapSize = 512;

    // The root faces: the texture groups, the patch grid and one root node per face of
    // the base shape; anything built before is released first.
    ZUtils::Result buildRootNodes();
    // Records the level-1 chunks of every group in list 2 of the first extrapolated map.
    ZUtils::Result requestFractalCorners();
    // Destroys every node and empties the height image cache.
    void releaseRootNodes();
    // Hands the roots to the level-of-detail tree when it has no leaves and updates it;
    // true when every root chunk is loaded (kept as the ready flag).
    bool runLevelOfDetail();
    // Finds the view's visible nodes per chunk slot (once per view and frame); on the
    // first view also lists the renderers to queue. 0, or 1 when nothing is visible.
    ZUtils::Result cullView(ZDraw::Renderer* device, ZUtils::Unknown* view, ZRender::ShaderProfile* profile);
    // The renderers the planet queues, listed by the first view's cull.
    const std::vector<ZUtils::Ptr<Renderer>>& listedRenderers() const { return mRenderers; }
    const std::vector<PlanetNode*>& rootNodes() const { return mRootNodes; }
    // The view's visible nodes per chunk slot, as the renderers draw them.
    const std::vector<std::vector<PlanetNode*>>& visibleNodes(ZUtils::Unknown* view)
    {
        return viewRecord(view).visible;
    }
    PlanetNodeContext& nodeContext() { return mNodeContext; }
    PlanetNodeTree& nodeTree() { return mNodeTree; }
    ChunkRuntimeRegistry& chunkRuntimes() { return mChunks; }
    // The readable height image of a chunk's height map data and the chunk's height
    // range (millimetres), through the cache of the 32 most recently used.
    ZUtils::Result getHeightImage(ZUtils::Unknown* source, uint32_t, ZImageTools::Image** image, int64_t* lowest,
                                  int64_t* highest)
    {
        return mHeightImages.get(source, image, lowest, highest);
    }
    // The road grid models, built once when road render is on.
    ZUtils::Result buildRoadGrids(ZDraw::Renderer* device);

    // The shadow-cast set found after loading ("ShadowCastSet/" + the planet's name).
    ShadowCastSet* shadowCastSet() const { return mShadowCastSet.get(); }

protected:
    void declareAttributes() override;

private:
    // The listed clip stores are left (ClipStore::forgetPlanet): the planet is freed, or
    // its list is read anew.
    void leaveClipStores();

    template <class T>
    ZUtils::Result store(T& member, T value)
    {
        return storeChanged(member, value, [this] { notifyStorage(true); });
    }
    float radiusAt(float fraction) const { return mDisplacementMin + (mDisplacementMax - mDisplacementMin) * fraction; }
    void recomputeScaledRange();
    // The name under which the planet is stored in its database, or "" outside one.
    ZUtils::String storedName();
    ZUtils::Result persistLinks(ZIO::Codec* codec);
    ZUtils::Result persistShape(ZIO::Codec* codec, uint32_t version);
    ZUtils::Result persistHeightSettings(ZIO::Codec* codec, uint32_t version);
    void findShadowCastSet();
    // Lists a renderer to queue (once) and gives it the planet.
    void listRenderer(Renderer* renderer);
    ZUtils::Ptr<ShadowCastSetManager> shadowCastSetManager();
    // The view's record of this frame, made empty when the view has none.
    PlanetViewRecord& viewRecord(ZUtils::Unknown* view);
    // Sets the slot's group matrix and height range for its drawing and gives the
    // view's visible nodes in it (null past the slots).
    const std::vector<PlanetNode*>* beginSlotDrawing(ZDraw::Renderer* device, ZUtils::Unknown* view, uint32_t slot,
                                                     int64_t minimum, int64_t maximum);

    // Node
    ZScene::ContainerEntry* mEntry = nullptr;
    ZScene::Container* mContainer = nullptr;
    ZScene::ChildHelper mParent;
    ZScene::ChildHelper mCameraInput{kPlanetCameraInput};

    // Linked objects.
    ZUtils::Ptr<Store> mChunkStore;
    ZUtils::Ptr<Star> mSun;
    ZUtils::Ptr<Atmosphere> mAtmosphere;
    ZUtils::Ptr<PlanetDetailSettings> mDetailSettings;
    std::vector<ZUtils::Ptr<Renderer>> mGlobalRenderers;
    std::vector<ZUtils::Ptr<ClipStore>> mClipStores;
    ZUtils::Ptr<ZScene::Node> mCamera;
    ZUtils::Ptr<ShadowCastSet> mShadowCastSet;
    const BaseShape* mShape;

    // Shape and appearance.
    float mDisplacementMin = 6000000.0f;
    float mDisplacementMax = 6500000.0f;
    float mBaseRadius = 0.0f;
    float mInitialBaseRadius = 0.0f;
    float mHeightScale = 1.0f;
    float mScaledMinimum = 6000000.0f;
    float mScaledMaximum = 6500000.0f;
    int32_t mTessellation = 40;
    bool mSatellite = false;
    float mActiveCameraDistance = 640.0f;
    float mClipRadius = 0.0f;
    float mColor[3] = {0.5f, 0.5f, 0.5f};
    bool mDynamicSceneCentreProvider = false;
    bool mRoadRender = false;
    float mNoiseHeightRange = 0.0f;
    bool mHasHeight = false;
    bool mApplyHeightDetailNoise = false;
    float mHeightDetailNoiseFrequency = 250.0f;
    float mHeightDetailNoiseAmplitude = 0.5f;
    bool mFractalHeight = false;
    uint32_t mFractalSeed = 0;
    uint32_t mFractalIterations = 1000;
    float mFractalBaseNoiseFrequency = 0.0f;
    float mFractalBaseNoiseAmplitude = 0.0f;
    float mFractalBaseNoiseHeightRange = 0.0f;
    uint32_t mTopographyMode = 0;
    bool mViewTracking = true;
    ZMath::Vec4f mAmbientColor{0.5f, 0.5f, 0.5f, 0.5f};
    // Set explicitly or read from a stored form; otherwise the name decides.
    std::optional<uint32_t> mTextureSpaceLevel;

    // Run-time state.
    bool mActive = true;
    bool mReady = false;
    bool mChunksLoading = true;
    // Set by the first render while active; root nodes are built only from then on.
    bool mGeometryReady = false;
    // The chunk server returns the planet has rebuilt for (PlanetManagerImpl::clipServerReturns).
    uint32_t mClipServerReturns = 0;
    std::vector<ZUtils::Ptr<Renderer>> mRenderers;
    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
    ZMath::Matrix4f mView = ZMath::Matrix4f::identity;
    ZMath::Matrix4f mProjection = ZMath::Matrix4f::identity;
    ZMath::Vec3<float> mCameraPosition{0.0f, 0.0f, 0.0f};
    ZMath::Box3f mBoundingBox;
    ZMath::Box3f mBounds;
    uint32_t mNameSymbol = 0;
    std::vector<ZMath::Vec4f> mFractalPlanes;
    // Per texture group: its fractal height map, or the task making it.
    std::vector<ZUtils::Ptr<ZImageTools::Image>> mFractalMaps;
    std::vector<ZUtils::Ptr<TaskHandle>> mFractalTasks;
    // Filed when the root faces are built.
    TextureGroups mGroups;

    // Chunks and their level-of-detail nodes.
    PatchTopology mTopology;
    PlanetNodeContext mNodeContext;
    PlanetNodePool mNodePool;
    PlanetNodeTree mNodeTree;
    std::vector<PlanetNode*> mRootNodes;
    ChunkRuntimeRegistry mChunks{this, mNodeContext.slots};
    PlanetHeightImages mHeightImages;
    RoadGridModels mRoadGrids;
    ZUtils::Ptr<PlanetFirstExtrapolatedMap> mFirstExtrapolatedMap;
    // Emptied by every update.
    std::map<ZUtils::Unknown*, PlanetViewRecord> mViews;
};

} // namespace HV
