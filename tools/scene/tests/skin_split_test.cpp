// Skin splitting and joint maps on generated skins: the split count, pieces within
// the joint limit with their positions and joints unchanged, refusals, and joint
// maps rebuilt over the joints a skin uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "zscenerenderables/MeshData.h"
#include "zscenetools/MeshCreator.h"
#include "ztest/LogRecorder.h"
#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/Logger.h"

namespace {

using ZMath::Vec3;
using ZScene::IndexedMeshData;
using ZUtils::Ptr;

// Slot i of joints goes with slot i of weights. A slot of weight 0 binds the vertex to nothing,
// whatever joint it names.
struct SkinVertex {
    Vec3<float> position;
    std::array<uint8_t, 4> joints;
    std::array<float, 4> weights;
};

// The triangle list is flat, three vertex numbers for each triangle.
Ptr<IndexedMeshData> newSkin(const std::vector<SkinVertex>& vertices, const std::vector<uint32_t>& triangles)
{
    Ptr<IndexedMeshData> skin(ZScene::CMeshData::kCLSID);
    // A non-fatal check, since GoogleTest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(skin);
    skin->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    skin->addField(ZScene::kElementVec4b, ZScene::kSemanticIndex, 0);
    skin->addField(ZScene::kElementVec4f, ZScene::kSemanticWeight, 0);
    for (uint32_t v = 0; v < vertices.size(); ++v) {
        const SkinVertex& vertex = vertices[v];
        skin->setVertexField(v, ZScene::kSemanticPosition, 0, vertex.position);
        skin->setVertexField(v, ZScene::kSemanticIndex, 0,
                             ZDraw::Vec4b{vertex.joints[0], vertex.joints[1], vertex.joints[2], vertex.joints[3]});
        skin->setVertexField(v, ZScene::kSemanticWeight, 0,
                             ZMath::Vec4f(vertex.weights[0], vertex.weights[1], vertex.weights[2], vertex.weights[3]));
    }
    // The list's length must be a multiple of three, or the last pass would read past its end.
    for (size_t i = 0; i < triangles.size(); i += 3)
        skin->addTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
    return skin;
}

// A strip of `quads` quads along x; quad q is bound to joints q and q + 1 (each
// corner with both at weight 0.5), so neighbouring quads share a joint.
Ptr<IndexedMeshData> jointStrip(uint32_t quads)
{
    std::vector<SkinVertex> vertices;
    std::vector<uint32_t> triangles;
    for (uint32_t q = 0; q < quads; ++q) {
        // Quads share no vertices, because the corners on a common border are bound to different
        // joints. Quad 2 owns vertices 8 to 11, spans x from 2 to 3 and is bound to joints 2 and
        // 3. Joints are stored as bytes, so a strip can have at most 255 quads.
        uint32_t first = uint32_t(vertices.size());
        for (uint32_t corner = 0; corner < 4; ++corner)
            vertices.push_back({Vec3<float>(float(q + corner % 2), float(corner / 2), 0),
                                {uint8_t(q), uint8_t(q + 1), 0, 0},
                                {0.5f, 0.5f, 0, 0}});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
    }
    return newSkin(vertices, triangles);
}

// Each triangle as its three corners' positions and skeleton joints of weight > 0.
struct Corner {
    float x, y, z;
    std::vector<uint8_t> joints;
    // Compares position first, then the joint list. It gives the tests both the equality and the
    // order that std::sort needs on arrays of corners.
    auto operator<=>(const Corner&) const = default;
};
using Triangle = std::array<Corner, 3>;

// Brings a source skin and a split piece into one form. Vertex numbers are left out and joints are
// led back to the skeleton, so the two compare equal whenever the geometry and its binding are the
// same.
std::vector<Triangle> trianglesOf(IndexedMeshData* skin)
{
    std::vector<Triangle> triangles;
    for (uint32_t t = 0; t < skin->getTriangleCount(); ++t) {
        uint32_t corners[3] = {};
        skin->getTriangle(t, corners[0], corners[1], corners[2]);
        Triangle triangle;
        for (int k = 0; k < 3; ++k) {
            Vec3<float> position;
            ZDraw::Vec4b joints{};
            ZMath::Vec4f weights;
            skin->getVertexField(corners[k], ZScene::kSemanticPosition, 0, position);
            skin->getVertexField(corners[k], ZScene::kSemanticIndex, 0, joints);
            skin->getVertexField(corners[k], ZScene::kSemanticWeight, 0, weights);
            triangle[k] = {position.x, position.y, position.z, {}};
            const uint8_t slots[4] = {joints.x, joints.y, joints.z, joints.w};
            for (int slot = 0; slot < 4; ++slot) {
                uint8_t joint = slots[slot];
                // With a joint map the slot holds a place in the map, not a skeleton joint. In a
                // piece with the map {3, 4, 5}, slot value 1 means joint 4. Without a map the
                // value is the joint itself.
                if (skin->getJointMapCount() > 0)
                    skin->getJointMapEntry(joint, joint);
                // Slots of weight 0 are left out, as their joint has no effect and may be
                // renumbered to 0 when a map is built.
                if (weights[slot] > 0)
                    triangle[k].joints.push_back(joint);
            }
        }
        triangles.push_back(triangle);
    }
    return triangles;
}

// Entry i of the result is the skeleton joint that the skin's vertices name as i.
std::vector<uint8_t> jointMapOf(IndexedMeshData* skin)
{
    std::vector<uint8_t> map(skin->getJointMapCount());
    for (uint32_t i = 0; i < map.size(); ++i)
        skin->getJointMapEntry(i, map[i]);
    return map;
}

std::vector<Ptr<IndexedMeshData>> newTargets(uint32_t count)
{
    std::vector<Ptr<IndexedMeshData>> targets;
    for (uint32_t i = 0; i < count; ++i)
        targets.emplace_back(ZScene::CMeshData::kCLSID);
    return targets;
}

// The plain pointers are only lent for the call, and the targets stay owned by the caller's
// vector. The piece count passed on is the size of that vector, which lets a test offer a wrong
// number of targets.
ZUtils::Result split(ZScene::MeshCreator* creator, IndexedMeshData* skin, uint32_t limit,
                     std::vector<Ptr<IndexedMeshData>>& targets)
{
    std::vector<IndexedMeshData*> plain;
    for (auto& target : targets)
        plain.push_back(target.get());
    return creator->splitSkin(skin, limit, uint32_t(plain.size()), plain.data(), nullptr);
}

class SkinSplitting : public ::testing::Test {
protected:
    ZScene::CMeshCreator creator;
};

// A logger that groups its output in sections, as an export log does: what it is handed
// as "[title" ... "]" around the messages.
class SectionRecorder final : public ZUtils::Implement<ZUtils::Logger, ZUtils::SectionLogger> {
public:
    // Raw text is dropped, so that the recorded lines hold messages and section marks alone.
    ZUtils::Result write(const char*) override { return ZUtils::kSuccess; }
    ZUtils::Result logMessage(ZUtils::Log*, uint32_t, uint32_t, const char* text) override
    {
        lines.push_back(text);
        return ZUtils::kSuccess;
    }
    // The arguments are consumed by this one formatting, and a title longer than 255 characters is
    // cut. The bracket stays open, with endSection adding the closing one as a line of its own.
    void beginSection(const char* format, va_list* arguments) override
    {
        char title[256];
        vsnprintf(title, sizeof title, format, *arguments);
        lines.push_back(std::string("[") + title);
    }
    void endSection() override { lines.push_back("]"); }
    std::vector<std::string> lines;
};

// A section recorder that is the log's default logger for the scope. The log holds the
// logger it writes to, so the recorder's own destruction comes only after another
// logger replaced it, too late to put the defaults back.
struct InstalledSectionRecorder {
    // The recorder's initialiser has already run when this body starts, so there is a logger to
    // install.
    InstalledSectionRecorder() { ZUtils::CLog::theLog()->setDefaultLogger(recorder.get()); }
    ~InstalledSectionRecorder() { ZUtils::CLog::theLog()->setDefaultLogger(nullptr); }
    // A copy would reset the default logger when it is destroyed, while the first object is still
    // in scope.
    InstalledSectionRecorder(const InstalledSectionRecorder&) = delete;
    InstalledSectionRecorder& operator=(const InstalledSectionRecorder&) = delete;

    ZUtils::Ptr<SectionRecorder> recorder = ZUtils::make<SectionRecorder>();
};

TEST_F(SkinSplitting, TheJointMapsAreBuiltInALogSectionOfTheirOwn)
{
    InstalledSectionRecorder installed;
    SectionRecorder* recorder = installed.recorder.get();
    // Six quads use the seven joints 0 to 6, more than the four allowed, so joint maps have to be
    // worked out.
    Ptr<IndexedMeshData> skin = jointStrip(6);
    creator->getSkinSplitCount(skin.get(), 4);
    // The skin was given no name, hence the empty quotes in the title.
    auto opened = std::find(recorder->lines.begin(), recorder->lines.end(), "[Constructing joint maps for ''");
    ASSERT_NE(opened, recorder->lines.end());
    ASSERT_LT(opened + 2, recorder->lines.end());
    // Finding the text at position 0 means that the line begins with it; the count that follows is
    // left open.
    EXPECT_EQ(opened[1].rfind("skin has ", 0), 0u) << "the triangle count is logged inside the section";
    EXPECT_EQ(opened[2], "]");
}

// Triangle 0 uses joints 0 to 2 and triangle 1 joints 3 to 5. Together they need six, more than
// the limit of four, and they share none, so each must become a piece with three joints.
TEST_F(SkinSplitting, DisjointPartsBecomeOnePieceEachWithItsJointMap)
{
    std::vector<SkinVertex> vertices;
    for (uint8_t joint = 0; joint < 6; ++joint)
        vertices.push_back({Vec3<float>(joint, 0, 0), {joint, 0, 0, 0}, {1, 0, 0, 0}});
    Ptr<IndexedMeshData> skin = newSkin(vertices, {0, 1, 2, 3, 4, 5});

    ASSERT_EQ(creator->getSkinSplitCount(skin.get(), 4), 2u);
    auto targets = newTargets(2);
    ASSERT_EQ(split(creator.get(), skin.get(), 4, targets), ZUtils::kSuccess);
    EXPECT_EQ(jointMapOf(targets[0].get()), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(jointMapOf(targets[1].get()), (std::vector<uint8_t>{3, 4, 5}));
    for (uint32_t v = 0; v < 3; ++v) {
        ZDraw::Vec4b joints{};
        targets[1]->getVertexField(v, ZScene::kSemanticIndex, 0, joints);
        // The second piece numbers its vertices and joints anew: its vertex 0 was vertex 3, and
        // joint 3 is now entry 0 of its map.
        EXPECT_EQ(joints.x, v);
    }
    // The expected triangles are read from the source skin, so the pieces are checked against it
    // and not against a second table of values.
    std::vector<Triangle> expected = trianglesOf(skin.get());
    EXPECT_EQ(trianglesOf(targets[0].get()), std::vector<Triangle>{expected[0]});
    EXPECT_EQ(trianglesOf(targets[1].get()), std::vector<Triangle>{expected[1]});
}

TEST_F(SkinSplitting, PiecesKeepWithinTheLimitAndKeepEveryTriangle)
{
    Ptr<IndexedMeshData> skin = jointStrip(12); // joints 0 to 12
    // Thirteen joints exceed the largest limit tried, so more than one piece is expected each
    // time. The same skin serves all three rounds.
    for (uint32_t limit : {4u, 5u, 8u}) {
        uint32_t count = creator->getSkinSplitCount(skin.get(), limit);
        ASSERT_GT(count, 1u) << limit;
        auto targets = newTargets(count);
        ASSERT_EQ(split(creator.get(), skin.get(), limit, targets), ZUtils::kSuccess) << limit;
        std::vector<Triangle> pieces;
        for (auto& target : targets) {
            // The size of a piece's map is the number of joints it needs at once, which is what
            // the limit is about.
            EXPECT_LE(target->getJointMapCount(), limit);
            for (const Triangle& triangle : trianglesOf(target.get()))
                pieces.push_back(triangle);
        }
        std::vector<Triangle> expected = trianglesOf(skin.get());
        // Splitting may put the triangles in another order, so both lists are sorted first. As
        // duplicates are kept, a triangle that was lost or written twice makes the lists differ.
        std::sort(pieces.begin(), pieces.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pieces, expected) << limit;
    }
}

TEST_F(SkinSplitting, SkinsThatNeedNoSplitOrCannotBeSplitAreRefused)
{
    ZTest::LogRecorder log;
    Ptr<IndexedMeshData> plain(ZScene::CMeshData::kCLSID);
    plain->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    // A mesh without joint or weight fields counts as one piece.
    EXPECT_EQ(creator->getSkinSplitCount(plain.get(), 4), 1u);
    auto one = newTargets(1);
    // The number of targets agrees with the count of 1, so the refusal comes from there being
    // nothing to split.
    EXPECT_EQ(split(creator.get(), plain.get(), 4, one), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Mesh doesn't need to be split"), 1u);

    // Five joints named, even at weight 0, but only one triangle: no split.
    Ptr<IndexedMeshData> few = newSkin({{Vec3<float>(0, 0, 0), {0, 1, 2, 3}, {1, 0, 0, 0}},
                                        {Vec3<float>(1, 0, 0), {4, 0, 0, 0}, {1, 0, 0, 0}},
                                        {Vec3<float>(0, 1, 0), {0, 0, 0, 0}, {1, 0, 0, 0}}},
                                       {0, 1, 2});
    EXPECT_EQ(creator->getSkinSplitCount(few.get(), 5), 1u);

    Ptr<IndexedMeshData> strip = jointStrip(6);
    uint32_t needed = creator->getSkinSplitCount(strip.get(), 4);
    // One target more than needed. The message must name both numbers, and the first target has to
    // stay empty.
    auto wrong = newTargets(needed + 1);
    EXPECT_EQ(split(creator.get(), strip.get(), 4, wrong), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("needs to be split into " + std::to_string(needed) + " meshes for joint count 4, but " +
                        std::to_string(needed + 1) + " provided"),
              1u);
    EXPECT_EQ(wrong[0]->getVertexCount(), 0u);

    // A triangle bound to four joints never fits a model of two: refused, not looped.
    Ptr<IndexedMeshData> wide = newSkin({{Vec3<float>(0, 0, 0), {0, 1, 2, 3}, {0.25f, 0.25f, 0.25f, 0.25f}},
                                         {Vec3<float>(1, 0, 0), {0, 0, 0, 0}, {1, 0, 0, 0}},
                                         {Vec3<float>(0, 1, 0), {0, 0, 0, 0}, {1, 0, 0, 0}}},
                                        {0, 1, 2});
    // A count of 0 says that no split exists, as distinct from 1, where none is needed.
    EXPECT_EQ(creator->getSkinSplitCount(wide.get(), 2), 0u);
    EXPECT_EQ(log.count("No joint of the skin fits into a model of 2 joints"), 1u);
    auto two = newTargets(2);
    EXPECT_EQ(split(creator.get(), wide.get(), 2, two), ZUtils::kInvalidData);
}

TEST_F(SkinSplitting, JointMapNumbersTheUsedJointsFromZero)
{
    Ptr<IndexedMeshData> skin = newSkin({{Vec3<float>(0, 0, 0), {9, 5, 7, 0}, {0.5f, 0.5f, 0, 0}},
                                         {Vec3<float>(1, 0, 0), {5, 0, 0, 0}, {1, 0, 0, 0}},
                                         {Vec3<float>(0, 1, 0), {9, 0, 0, 0}, {1, 0, 0, 0}}},
                                        {0, 1, 2});
    ASSERT_EQ(creator->buildJointMap(skin.get()), ZUtils::kSuccess);
    // Joints 9 and 5 have weight somewhere in the skin. In ascending order 5 becomes 0 and 9
    // becomes 1, so the first vertex's slots 9, 5 turn into 1, 0.
    EXPECT_EQ(jointMapOf(skin.get()), (std::vector<uint8_t>{5, 9}));
    ZDraw::Vec4b joints{};
    skin->getVertexField(0, ZScene::kSemanticIndex, 0, joints);
    // Joint 7 stands in a slot of weight 0: it becomes 0.
    EXPECT_EQ((std::array<uint8_t, 4>{joints.x, joints.y, joints.z, joints.w}), (std::array<uint8_t, 4>{1, 0, 0, 0}));

    // As many entries as used joints: left alone, whatever they hold.
    skin->setJointMapEntry(0, 42);
    EXPECT_EQ(creator->buildJointMap(skin.get()), ZUtils::kFalse);
    // The 42 serves as a mark: had the map been built again, it would have been overwritten.
    EXPECT_EQ(jointMapOf(skin.get()), (std::vector<uint8_t>{42, 9}));
}

} // namespace
