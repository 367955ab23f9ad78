// What is where: the ray tester's icon and the arrow of a ray; the visualiser's node,
// which recolours the arrows by the rays' hits; the visualiser; the handler; the
// descriptions and their registration.
#include "zsscene/RayTesterEditor.h"

#include <string>
#include <vector>

#include "PictureIcons.h"
#include "SelectionVisualizerBase.h"
#include "TypeDescs.h"
#include "zmath/Color.h"
#include "zscene/Intersection.h"
#include "zscene/RayTester.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/GizmoParts.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::RayTester;
using Vec3 = ZMath::Vec3<float>;

constexpr uint32_t kRayTesterClassFlags = 0x1105;
constexpr uint32_t kArrowsPart = 0;
constexpr uint32_t kLinesPerRay = 3;
// The head's strokes: a tenth of the ray's length back and to either side.
constexpr float kHeadBack = 0.9f;
constexpr float kHeadSide = 0.1f;

// Three rays from a common source.
constexpr const char* kRayTesterPicture[] = {
    "                ", "           ###  ", "          ## #  ", "        ##   #  ",
    "       #        ", "     ##         ", "    #       ##  ", "  o#......### # ",
    " ooo         #  ", "  o#            ", "    #           ", "     ##     #   ",
    "       #  ##    ", "        ## #    ", "          ###   ", "                ",
};
constexpr const char* kRayTesterColours = "  c None\n# c #A03020\n. c #A03020\no c #F0C040\n";

// The colour with red, green and blue turned to their complements, opaque, as eight
// bits a channel.
ZMath::Vec4f complement(const ZMath::Vec4f& colour)
{
    ZMath::Color4b packed(colour);
    packed.setRed(255 - packed.red());
    packed.setGreen(255 - packed.green());
    packed.setBlue(255 - packed.blue());
    packed.setAlpha(255);
    return ZMath::Vec4f(packed);
}

// The three lines of the ray's arrow in the ray's space.
std::vector<GizmoSegment> rayArrow(const ZMath::Rayf& ray)
{
    const Vec3 start = ray.start().xyz(), end = ray.end().xyz();
    const Vec3 d = end - start;
    const float length = d.length();
    if (length <= 0.0f)
        return {{start, end}, {start, end}, {start, end}};
    const Vec3 along = d * (1.0f / length);
    // The world's up, or its x axis for a ray along the up, without its part along the ray.
    Vec3 up(0.0f, 1.0f, 0.0f);
    if (ZMath::cross(up, along).length() <= 1e-6f)
        up = Vec3(1.0f, 0.0f, 0.0f);
    Vec3 across;
    ZMath::normalize(across, up - along * ZMath::dot(up, along));
    const Vec3 side = ZMath::cross(across, along);
    const Vec3 back = start + d * kHeadBack;
    return {{start, end}, {back - side * (kHeadSide * length), end}, {back + side * (kHeadSide * length), end}};
}

// The scene node a ray tester's arrows are drawn through: it answers the node itself
// and hands every other question to its line-set holder, which the host's gizmo part
// draws, and every other node operation to the holder's own node (a holder that is no
// node leaves the node standing alone). Each update asks the ray tester which rays
// hit something and, when any ray's answer changed, colours every arrow: the hit
// colour for a hit, the miss colour otherwise. The first update after a build always
// colours them (no answer is known before it), so that a ray that never hits is never
// shown as hitting. It asks for another update every time, so that it follows the
// rays frame by frame.
class RayTesterVisualizerNode final : public ZUtils::Implement<ZScene::Node> {
public:
    RayTesterVisualizerNode(RayTester* tester, LineSetHolder* group, uint32_t rayCount, const ZMath::Vec4f& hitColour)
        : mTester(tester), mGroup(group), mRayCount(rayCount), mHits(rayCount, kUnknown), mHitColour(hitColour),
          mMissColour(complement(hitColour))
    {
        if (mGroup)
            mGroupNode.query(mGroup.get());
    }

    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        if (id == ZScene::Node::kIID || id == ZUtils::Unknown::kIID)
            return Implement::queryInterface(id, out);
        *out = nullptr;
        return mGroup ? mGroup->queryInterface(id, out) : ZUtils::kNoInterface;
    }

    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override
    {
        bool changed = false;
        for (uint32_t ray = 0; mTester && ray < mRayCount && ray < mTester->getRayCount(); ++ray) {
            ZUtils::Ptr<ZScene::Intersection> hit;
            mTester->getHit(ray, hit.put());
            const uint8_t hits = hit ? kHit : kMissed;
            if (hits != mHits[ray]) {
                mHits[ray] = hits;
                changed = true;
            }
        }
        if (changed)
            recolour();
        if (mGroupNode)
            mGroupNode->update(context, state, flags);
        state.wantsUpdate = true;
    }

    void setContainerEntry(ZScene::ContainerEntry* entry) override
    {
        if (mGroupNode)
            mGroupNode->setContainerEntry(entry);
        else
            mContainerEntry = entry;
    }
    ZScene::ContainerEntry* getContainerEntry() override
    {
        return mGroupNode ? mGroupNode->getContainerEntry() : mContainerEntry;
    }
    ZUtils::Result setContainer(ZScene::Container* container) override
    {
        return mGroupNode ? mGroupNode->setContainer(container) : ZUtils::kSuccess;
    }
    ZUtils::Result getContainer(ZScene::Container** out) override
    {
        *out = nullptr;
        return mGroupNode ? mGroupNode->getContainer(out) : ZUtils::kSuccess;
    }
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override
    {
        *out = nullptr;
        return mGroupNode ? mGroupNode->getInputs(out) : ZUtils::kNotImplemented;
    }
    ZUtils::Result getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override
    {
        *sourceNode = nullptr;
        return mGroupNode ? mGroupNode->getInput(id, slot, sourceNode, sourceId, sourceSlot) : ZUtils::kNotImplemented;
    }
    ZUtils::Result setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                            uint32_t sourceSlot) override
    {
        return mGroupNode ? mGroupNode->setInput(id, slot, source, sourceId, sourceSlot) : ZUtils::kNotImplemented;
    }
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override
    {
        return mGroupNode ? mGroupNode->getBoundingBox(box, matrix) : ZUtils::kNotImplemented;
    }
    void activate() override
    {
        if (mGroupNode)
            mGroupNode->activate();
    }
    void deactivate() override
    {
        if (mGroupNode)
            mGroupNode->deactivate();
    }
    void invalidate() override
    {
        if (mGroupNode)
            mGroupNode->invalidate();
    }
    void requestUpdate() override
    {
        if (mGroupNode)
            mGroupNode->requestUpdate();
    }

private:
    // The line sets of the holder in order, each line of ray c's arrow (lines 3c to
    // 3c + 2) that the set holds; the walk ends at the first set without colours.
    void recolour()
    {
        for (uint32_t set = 0; mGroup && set < mGroup->getLineSetCount(); ++set) {
            ZUtils::Ptr<LineSet> lines;
            ZUtils::Ptr<ColouredLines> coloured;
            if (ZUtils::failed(mGroup->getLineSet(set, lines.put())) || !lines ||
                ZUtils::failed(coloured.query(lines.get())) || !coloured)
                return;
            const uint32_t held = lines->getSegmentCount();
            for (uint32_t ray = 0; ray < mRayCount; ++ray)
                for (uint32_t line = ray * kLinesPerRay; line < (ray + 1) * kLinesPerRay && line < held; ++line)
                    coloured->setLineColour(line, mHits[ray] == kHit ? mHitColour : mMissColour);
        }
    }

    ZUtils::Ptr<RayTester> mTester;
    ZUtils::Ptr<LineSetHolder> mGroup;
    // The holder's own node (null: the holder is none).
    ZUtils::Ptr<ZScene::Node> mGroupNode;
    const uint32_t mRayCount;
    // What ray i met at the last update.
    static constexpr uint8_t kUnknown = 0, kMissed = 1, kHit = 2;
    std::vector<uint8_t> mHits;
    const ZMath::Vec4f mHitColour;
    const ZMath::Vec4f mMissColour;
    ZScene::ContainerEntry* mContainerEntry = nullptr;
};

// The arrows of the shown ray tester, drawn and picked, built again when the tester
// changes and when the selection of it changes.
class RayTesterVisualizerImpl final : public SelectionVisualizerBase {
public:
    RayTesterVisualizerImpl() { setItemFlags(kArrowsPart, kPartDrawn | kPartPicked); }

    ZUtils::Result setEntry(Entry* shown) override
    {
        const ZUtils::Result result = SelectionVisualizerBase::setEntry(shown);
        readSelected();
        return result;
    }

    // Shown whether or not the tester is selected; without a view the arrows' lines
    // are empty but the node still follows the hits.
    bool updatePart(uint32_t index, GizmoPart* part) override
    {
        ZUtils::Ptr<RayTester> tester;
        if (index != kArrowsPart || !part || !entry() ||
            ZUtils::failed(entry()->getObject(RayTester::kIID, tester.putVoid())) || !tester)
            return false;
        ZMath::Vec4f colour(1.0f, 1.0f, 1.0f, 1.0f);
        ZUtils::Ptr<LineSet> lines;
        ZUtils::Ptr<ColouredLines> coloured;
        ZUtils::Ptr<LineSetHolder> group;
        if (ZUtils::failed(lines.create(kLineSetClass)) || !lines || ZUtils::failed(coloured.query(lines.get())) ||
            ZUtils::failed(group.create(kLineSetHolderClass)) || !group)
            return false;
        if (view()) {
            ZUtils::Ptr<GizmoViewColour> viewColour;
            if (ZUtils::succeeded(viewColour.query(view())) && viewColour)
                colour = viewColour->getGizmoColour();
            for (uint32_t ray = 0; ray < tester->getRayCount(); ++ray) {
                ZMath::Rayf shown;
                if (ZUtils::failed(tester->getRay(ray, shown)))
                    break;
                for (const GizmoSegment& segment : rayArrow(shown))
                    coloured->addLine(segment.from, segment.to, colour);
            }
        }
        lines->setOption(0);
        group->addLineSet(lines.get());
        ZUtils::Ptr<RayTesterVisualizerNode> node =
            ZUtils::make<RayTesterVisualizerNode>(tester.get(), group.get(), tester->getRayCount(), colour);
        if (!node)
            return false;
        part->setNode(static_cast<ZScene::Node*>(node.get()));
        return true;
    }
};

class RayTesterHandlerImpl final : public SceneHandlerBase<VisualizerPlugin> {
public:
    RayTesterHandlerImpl()
    {
        describe("RayTester", "Collection of rays.",
                 registerPictureIcon("zstudio:scene:rayTester", kRayTesterPicture, kRayTesterColours).get(),
                 {RayTester::kIID, ZScene::CRayTester::kCLSID});
        mPage.setGroup(createPageDesc("RayTester", "RayTester properties", "<H3>RayTester Properties</H3><P></P>",
                                      "zstudio/scene/raytester"));
    }

    // One empty group: the rays have no row on the page.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id == RayTester::kIID)
            mPage.build(id, object, page);
        return ZUtils::kSuccess;
    }

    ZUtils::Result createVisualizer(Visualizer** out) override
    {
        *out = ZUtils::make<RayTesterVisualizerImpl>().detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }

private:
    ValueGroupTable mPage;
};

const SceneEditorClasses<RayTesterHandlerImpl, SceneInterfaceDescOf<RayTester>,
                         FlaggedClassDesc<ZScene::CRayTester, kRayTesterClassFlags>>
    sRayTesterClasses(kRayTesterHandlerClass, RayTester::kIID, "ZScene::RayTester", ZScene::CRayTester::kCLSID,
                      "ZScene::CRayTester", "zsscene");

} // namespace

} // namespace ZStudio
