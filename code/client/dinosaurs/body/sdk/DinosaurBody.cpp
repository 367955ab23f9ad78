// The gastonia's body model: joints, foot helpers, the skin's boxes and the walk.
#include "dinosaurbody/DinosaurBody.h"

#include <stdint.h>

#include <string>
#include <utility>

#include "planet/FixedSymbols.h"
#include "zanimation/Chain.h"
#include "zanimation/KeyTrack.h"
#include "zrender/ProfileShaderClass.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/Skin.h"
#include "zstore/CreateStoredObject.h"
#include "zstore/Database.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

using Vec3f = ZMath::Vec3<float>;

// A foot's number is its index here, in kStrides and in the leg arrays below: even numbers stand
// on the right, the first two at the front. Its joint in the skeleton is that number plus one, so
// the order cannot change in one place alone.
constexpr uint32_t kFeet = 4;
constexpr const char* kFootNames[kFeet] = {"front_right", "front_left", "back_right", "back_left"};
// Where each leg stands in model units, front right first (+z is ahead, +x right).
constexpr float kLegX = 0.5f;
constexpr float kLegZ = 1.0f;
// The legs the stride carries: front right and back left.
constexpr bool kStrides[kFeet] = {true, false, false, true};
// The stride's sweep along z while its feet stand, its lift while they swing, and the
// phases of the walk at which its front foot plants and lifts.
constexpr float kSweep = 0.35f;
constexpr float kLift = 0.15f;
constexpr float kPlant = 0.28f;
// The pair stands for 0.87 - 0.28 = 0.59 of the cycle and swings for the other 0.41, which runs
// over the cycle's end.
constexpr float kLiftOff = 0.87f;

// The position is relative to the parent, since the joint takes the parent's world matrix as its
// input. Null when the object could not be made, which callers check before they add the joint to
// the zone.
ZUtils::Ptr<ZScene::Transform> jointAt(ZStore::Database* database, const char* name, ZScene::Node* parent,
                                       const Vec3f& position)
{
    auto joint = ZStore::createStoredObject<ZScene::Transform>(database, name, ZScene::CTransform::kCLSID);
    if (joint) {
        joint->setPosition(position);
        joint->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0);
    }
    return joint;
}

// The skin's geometry: boxes of 24 vertices (four per face, with the face's normal)
// and 12 triangles; each vertex follows `joint` and, at the box's top, `topWeight` of
// it with the rest on `other`.
class BoxWriter {
public:
    explicit BoxWriter(ZScene::IndexedMeshData* data) : mData(data) {}

    // Appends one box. Each normal axis comes twice in the table with its two spanning axes
    // swapped, which reverses the corners' order, so each side is written once per winding, both
    // with the same normal: 6 x 2 quads, 48 vertices and 24 triangles a box.
    void box(const Vec3f& low, const Vec3f& high, uint8_t joint, uint8_t other, float topWeight)
    {
        // Each face: its normal axis and sign, then two axes spanning it.
        const int faces[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
        for (const auto& face : faces)
            for (float side : {-1.0f, 1.0f}) {
                // Taken before the corners are written, as the two triangles below count from the
                // quad's first vertex.
                const uint32_t first = mVertices;
                for (int corner = 0; corner < 4; ++corner) {
                    float at[3];
                    // Indexing from x reads the vector as three floats in a row, so this relies on
                    // x, y and z lying next to each other. The corners go round the quad: low low,
                    // high low, high high, low high.
                    at[face[0]] = side < 0 ? (&low.x)[face[0]] : (&high.x)[face[0]];
                    at[face[1]] = (corner == 1 || corner == 2) ? (&high.x)[face[1]] : (&low.x)[face[1]];
                    at[face[2]] = corner >= 2 ? (&high.x)[face[2]] : (&low.x)[face[2]];
                    float normal[3] = {0.0f, 0.0f, 0.0f};
                    normal[face[0]] = side;
                    // The exact comparison holds because the height is copied unchanged from
                    // high.y. It also catches the upper corners of the side faces, so vertices
                    // that share a place share a weight and the skin does not split there.
                    const float weight = at[1] == high.y ? topWeight : 1.0f;
                    vertex(Vec3f(at[0], at[1], at[2]), Vec3f(normal[0], normal[1], normal[2]), joint, other, weight);
                }
                mData->addTriangle(first, first + 1, first + 2);
                mData->addTriangle(first, first + 2, first + 3);
            }
    }

private:
    void vertex(const Vec3f& position, const Vec3f& normal, uint8_t joint, uint8_t other, float weight)
    {
        const uint32_t v = mVertices++;
        mData->setVertexField(v, ZScene::kSemanticPosition, 0, position);
        mData->setVertexField(v, ZScene::kSemanticNormal, 0, normal);
        mData->setVertexField(v, ZScene::kSemanticWeight, 0, weight);
        mData->setVertexField(v, ZScene::kSemanticIndex, 0, ZDraw::Vec4b{joint, other, 0, 0});
    }

    // Not owned: the caller keeps the mesh data alive while it writes boxes.
    ZScene::IndexedMeshData* mData;
    // The next vertex to write. It starts at 0, so one writer has to write all the boxes of a
    // mesh; a second one would begin again over the first one's vertices.
    uint32_t mVertices = 0;
};

// `legs` holds kFeet places, the same ones that the skeleton's joints rest at. Null when the mesh
// data, the shader class or the symbol manager is not to be had.
ZUtils::Ptr<ZScene::IndexedMeshData> writeSkinData(ZStore::Database* database, ZScene::Skeleton* skeleton,
                                                   const Vec3f* legs)
{
    auto data = ZStore::createStoredObject<ZScene::IndexedMeshData>(database, nullptr, ZScene::CMeshData::kCLSID);
    auto shader = ZStore::createStoredObject<ZRender::ProfileShaderClass>(database, nullptr,
                                                                          ZRender::CProfileShaderClass::kCLSID);
    ZUtils::CSymbolManager symbols;
    if (!data || !shader || !symbols)
        return nullptr;
    shader->setClassName(symbols->intern(kDinosaurSkinShaderClass));
    // These four fields are the ones that BoxWriter sets on every vertex, with the same semantics
    // and element types; a change here needs its match there.
    data->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    data->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
    data->addField(ZScene::kElementFloat, ZScene::kSemanticWeight, 0);
    data->addField(ZScene::kElementVec4b, ZScene::kSemanticIndex, 0);
    BoxWriter boxes(data.get());
    // The torso, head and tail follow joint 0 alone, so they stay rigid with each other.
    boxes.box(Vec3f(-0.55f, 0.45f, -1.3f), Vec3f(0.55f, 1.0f, 1.3f), 0, 0, 1.0f);  // torso
    boxes.box(Vec3f(-0.25f, 0.6f, 1.3f), Vec3f(0.25f, 0.95f, 1.9f), 0, 0, 1.0f);   // head
    boxes.box(Vec3f(-0.15f, 0.55f, -2.4f), Vec3f(0.15f, 0.8f, -1.3f), 0, 0, 1.0f); // tail
    for (uint32_t foot = 0; foot < kFeet; ++foot) {
        const Vec3f& leg = legs[foot];
        // A leg reaches from the ground to 0.55, which is 0.1 into the torso's underside at 0.45,
        // so the joint stays covered as the leg swings. Foot 0 at (0.5, 0, 1) gives x from 0.37 to
        // 0.63 and z from 0.87 to 1.13.
        boxes.box(Vec3f(leg.x - 0.13f, 0.0f, leg.z - 0.13f), Vec3f(leg.x + 0.13f, 0.55f, leg.z + 0.13f),
                  static_cast<uint8_t>(foot + 1), 0, 0.5f);
    }
    // Room for the legs' swing.
    data->setBoundingBox(ZMath::Box3f(-1.0f, -0.5f, -2.8f, 1.0f, 1.5f, 2.4f));
    data->setSkeleton(skeleton);
    data->setShader(shader.get());
    return data;
}

// The stride's position over one cycle of the walk: swinging forward lifted from
// kLiftOff to kPlant (through the cycle's end), sweeping back on the ground between.
ZUtils::Ptr<ZAnimation::Track> strideTrack(float turn)
{
    const float swing = 1.0f - kLiftOff + kPlant;
    // Where the swing has got to when the cycle wraps: 0.13 of its 0.41 is done, so z is -0.35 +
    // 0.7 x 0.13 / 0.41, about -0.13. That keeps the forward speed the same on both sides of the
    // wrap.
    const float atStart = -kSweep + 2.0f * kSweep * (1.0f - kLiftOff) / swing;
    ZAnimation::CVec3fKeyTrack stride;
    // The first and last keys are equal, so the cycle repeats without a jump. The turn is a
    // constant sideways offset, and the height peaks at the wrap and is 0 from plant to lift-off.
    stride->addKey(ZAnimation::kKeyLinear, 0.0f, Vec3f(turn, kLift, atStart), nullptr);
    stride->addKey(ZAnimation::kKeyLinear, kPlant, Vec3f(turn, 0.0f, kSweep), nullptr);
    stride->addKey(ZAnimation::kKeyLinear, kLiftOff, Vec3f(turn, 0.0f, -kSweep), nullptr);
    stride->addKey(ZAnimation::kKeyLinear, 1.0f, Vec3f(turn, kLift, atStart), nullptr);
    return ZUtils::Ptr<ZAnimation::Track>(stride.get());
}

// The stride standing still under the body.
ZUtils::Ptr<ZAnimation::Track> restTrack()
{
    ZAnimation::CVec3fKeyTrack rest;
    // Two equal keys give the rest the same span from 0 to 1 as the walks, which the animation's
    // start and end rely on.
    rest->addKey(ZAnimation::kKeyLinear, 0.0f, Vec3f(0.0f, 0.0f, 0.0f), nullptr);
    rest->addKey(ZAnimation::kKeyLinear, 1.0f, Vec3f(0.0f, 0.0f, 0.0f), nullptr);
    return ZUtils::Ptr<ZAnimation::Track>(rest.get());
}

// The tracks move the stride's position only, so both legs that hang from it move alike. False
// when the link could not be made or the stride offers no attributes.
bool writeAnimations(ZStore::Database* database, ZScene::Transform* stride)
{
    ZShell::CObjectSet animations;
    // The walks and the run, each a pair of left and right turning variants, and the rest.
    const std::pair<uint32_t, float> walks[] = {{kGastoniaWalkLeftAnimation, -0.1f},
                                                {kGastoniaWalkRightAnimation, 0.1f},
                                                {kGastoniaRunLeftAnimation, -0.1f},
                                                {kGastoniaRunRightAnimation, 0.1f}};
    auto add = [&](uint32_t symbol, ZAnimation::Track* track) {
        ZAnimation::CTrackSet tracks;
        tracks->setTrack(ZScene::kAttrPosition, 0, track);
        ZAnimation::CTrackAnimation animation;
        animation->setTrackSet(tracks.get());
        animation->setStart(0.0f);
        animation->setEnd(1.0f);
        animations->addObject(symbol, animation.get());
    };
    // The track depends on the turn alone, so a run variant has the same keys as the walk variant
    // of its side.
    for (const auto& [symbol, turn] : walks)
        add(symbol, strideTrack(turn).get());
    add(kGastoniaRestAnimation, restTrack().get());
    ZUtils::Ptr<ZShell::AttributeProvider> target;
    auto link = ZStore::createStoredObject<ZAnimation::AnimationSetLink>(database, nullptr,
                                                                         ZAnimation::CAnimationSetLink::kCLSID);
    if (!link || ZUtils::failed(target.query(stride)))
        return false;
    link->setAttributes(target.get());
    link->setAnimationSet(animations.get());
    return true;
}

} // namespace

// Builds from the root outwards, as each joint needs its parent to exist. A failure returns null
// at once and leaves what was made before it as it is.
ZUtils::Ptr<ZScene::Node> writeGastoniaBody(ZStore::Database* database, const char* name)
{
    auto body = ZStore::createStoredObject<ZScene::Zone>(database, name, ZScene::CZone::kCLSID);
    ZUtils::Ptr<ZScene::Node> root;
    if (!body || ZUtils::failed(body->getRoot(root.put())) || !root)
        return nullptr;
    auto torso = jointAt(database, nullptr, root.get(), Vec3f(0.0f, 0.0f, 0.0f));
    // It rests at the root's origin, so its animated position is a pure offset to its legs: at
    // phase 0.28 the front right foot is at z = 1 + 0.35 = 1.35, and at 0.87 it is at 0.65.
    auto stride = jointAt(database, nullptr, root.get(), Vec3f(0.0f, 0.0f, 0.0f));
    auto skeleton = ZStore::createStoredObject<ZScene::Skeleton>(database, nullptr, ZScene::CSkeleton::kCLSID);
    auto skin = ZStore::createStoredObject<ZScene::Skin>(database, nullptr, ZScene::CSkin::kCLSID);
    if (!torso || !stride || !skeleton || !skin)
        return nullptr;
    body->addNode(torso.get());
    body->addNode(stride.get());
    // Joint 0 is the torso and joints 1 to 4 are the feet in order.
    skeleton->setJointCount(kFeet + 1);
    Vec3f legs[kFeet];
    ZUtils::Ptr<ZScene::Transform> legJoints[kFeet];
    for (uint32_t foot = 0; foot < kFeet; ++foot) {
        // Foot 2, back right, comes to (0.5, 0, -1), and foot 3, back left, to (-0.5, 0, -1).
        legs[foot] = Vec3f(foot % 2 == 0 ? kLegX : -kLegX, 0.0f, foot < 2 ? kLegZ : -kLegZ);
        ZScene::Node* carrier = kStrides[foot] ? static_cast<ZScene::Node*>(stride.get()) : root.get();
        legJoints[foot] = jointAt(database, nullptr, carrier, legs[foot]);
        const std::string helperName = std::string("gastonia_") + kFootNames[foot] + "_foot_helperShape";
        // The helper sits at its leg joint's origin and so shares its world placement. Its name is
        // built from the foot alone, not from the body's `name`.
        auto helper = jointAt(database, helperName.c_str(), legJoints[foot].get(), Vec3f(0.0f, 0.0f, 0.0f));
        if (!legJoints[foot] || !helper)
            return nullptr;
        body->addNode(legJoints[foot].get());
        body->addNode(helper.get());
        // The rest pose has to agree with the places the leg boxes are built around, or the legs
        // would be drawn displaced from their joints.
        skeleton->setJoint(foot + 1, legs[foot], ZMath::Quat4f::identity(), Vec3f(1.0f, 1.0f, 1.0f));
    }
    auto data = writeSkinData(database, skeleton.get(), legs);
    if (!data || ZUtils::failed(skin->addMeshData(data.get())))
        return nullptr;
    skin->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
    // The index of each joint input is the joint number in the skeleton and in the vertices; all
    // three have to keep the same numbering.
    skin->setInput(ZScene::kAttrJoint, 0, torso.get(), ZScene::kAttrWorldMatrix, 0);
    for (uint32_t foot = 0; foot < kFeet; ++foot)
        skin->setInput(ZScene::kAttrJoint, foot + 1, legJoints[foot].get(), ZScene::kAttrWorldMatrix, 0);
    body->addNode(skin.get());
    if (!writeAnimations(database, stride.get()))
        return nullptr;
    return ZUtils::Ptr<ZScene::Node>(body.get());
}

} // namespace HV
