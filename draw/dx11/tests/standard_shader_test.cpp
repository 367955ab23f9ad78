// The standard shader: its program file compiles at every entry point, the permutation
// follows the vertex components and the samplers, the sampler slots check their entries
// and the program is shared by every standard shader of the process while its device
// lives.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DX11Model.h"
#include "DX11ProgramImpl.h"
#include "DX11ShaderCompile.h"
#include "DX11StandardShader.h"
#include "DX11TestSupport.h"
#include "zdrawd3d/StandardPermutation.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zdrawd3dtest/StandardSamplerSlots.h"
#include "zdrawstates/States.h"
#include "zio/URIManager.h"
#include "ziotest/KitFolder.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

// The tests read or copy the program from the data folder the build names. Only the copy made by
// enter() is there to be found by its plain name.
const std::filesystem::path kProgramFile = std::filesystem::path(Z_D3D_DATA_DIR) / "stdshader.hlsl";

// The variant functions return indices into the entry tables. The test compares entry names, not
// index numbers, so a table may be reordered as long as its function follows it.
TEST(DX11StandardPermutation, VertexAndPixelEntriesFollowComponentsAndSamplers)
{
    struct Case {
        bool normal, colour, texture;
        const char* entry;
    };
    // The table covers all eight combinations of the three flags. Two of them share an entry: with
    // a colour but no texture coordinates the normal makes no difference, so {true, true, false}
    // and {false, true, false} both give vs_main_plain.
    const Case cases[] = {
        {true, true, true, "vs_main"},         {true, false, true, "vs_main_nc"},
        {false, true, true, "vs_main_nl"},     {true, true, false, "vs_main_plain"},
        {false, true, false, "vs_main_plain"}, {false, false, false, "vs_main_basic"},
        {false, false, true, "vs_main_decal"}, {true, false, false, "vs_main_norm"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(kStandardVertexEntries[standardVertexVariant(c.normal, c.colour, c.texture)], c.entry)
            << c.normal << c.colour << c.texture;
    }
    EXPECT_STREQ(kStandardPixelEntries[standardPixelVariant(true, true)], "ps_main");
    EXPECT_STREQ(kStandardPixelEntries[standardPixelVariant(true, false)], "ps_main_no_specmap");
    // Once the first flag is false the second has no effect, so both calls must land on the same
    // entry.
    EXPECT_STREQ(kStandardPixelEntries[standardPixelVariant(false, true)], "ps_main_no_textures");
    EXPECT_STREQ(kStandardPixelEntries[standardPixelVariant(false, false)], "ps_main_no_textures");
}

TEST(DX11StandardProgramFile, EveryEntryPointCompiles)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ASSERT_EQ(uris->resolve(kProgramFile.c_str(), object.put()), ZUtils::kSuccess);
    std::vector<char> source;
    ASSERT_EQ(readMediaObject(object.get(), source), ZUtils::kSuccess);
    // The recorder starts after the file has been read, so what it holds comes from the compiles
    // below.
    ZTest::LogRecorder log;
    std::vector<uint8_t> code;
    // The source is read once and compiled once per entry. EXPECT instead of ASSERT keeps the loop
    // going, so one run names every entry that fails.
    for (const char* entry : kStandardVertexEntries) {
        EXPECT_EQ(
            compileShaderSource(kVertexStage, object.get(), source.data(), source.size(), entry, 0, nullptr, code),
            ZUtils::kSuccess)
            << entry;
    }
    for (const char* entry : kStandardPixelEntries) {
        EXPECT_EQ(compileShaderSource(kPixelStage, object.get(), source.data(), source.size(), entry, 0, nullptr, code),
                  ZUtils::kSuccess)
            << entry;
    }
    // A compile can succeed and still log something. Any recorded message fails the test, with the
    // text of the message as the reason.
    for (const auto& message : log.messages) {
        ADD_FAILURE() << message.text;
    }
}

// Runs in a folder of its own, holding the program file or not, so that the lookup by
// plain name finds what the test means.
class DX11StandardShaderTest : public DX11Test {
protected:
    // Each test calls this before it touches the device, which is null until then. The file is
    // copied before the folder changes, so a relative data path still resolves, and the device is
    // made last, so that it starts with the new folder as the current one.
    void enter(bool withFile)
    {
        previous = std::filesystem::current_path();
        if (withFile) {
            std::filesystem::copy_file(kProgramFile, folder / "stdshader.hlsl");
        }
        std::filesystem::current_path(folder.path());
        device = initDevice();
    }
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow. An empty path means enter() never got as far as changing it. This runs before the
    // members are destroyed, so the temporary folder is no longer the current one when it goes.
    void TearDown() override
    {
        if (!previous.empty()) {
            std::filesystem::current_path(previous);
        }
    }
    ZUtils::Ptr<DX11StandardShader> makeShader()
    {
        return ZDrawD3DTest::shaderOf<DX11StandardShader, StandardShader>(*device);
    }
    // The semantics listed here become the components of the vertices, and these decide which
    // vertex variant a draw picks.
    ZUtils::Ptr<Model> makeModel(const std::vector<uint32_t>& semantics)
    {
        return ZDrawD3DTest::triangleOf(*device, semantics);
    }

    // Members are destroyed in reverse order, so the fixture lets go of its device before the
    // folder goes.
    ZTest::TempFolder folder;
    std::filesystem::path previous;
    ZUtils::Ptr<DX11RendererImpl> device;
};

TEST_F(DX11StandardShaderTest, DrawsPickTheVariantOfTheVerticesAndSamplers)
{
    enter(true);
    ZUtils::Ptr<DX11StandardShader> shader = makeShader();
    ZUtils::Ptr<DX11StandardShader> other = makeShader();
    DX11ProgramImpl* program = standardProgram<DX11Api>(device.get());
    ASSERT_NE(program, nullptr);
    // One index serves both kinds of stage: group n holds vertex entry n and, while the shorter
    // pixel table lasts, pixel entry n as well. The second loop uses the groups without a null
    // check because this one has already asserted them.
    for (uint32_t variant = 0; variant < kStandardVertexEntries.size(); ++variant) {
        ASSERT_NE(program->group(variant), nullptr) << variant;
        EXPECT_NE(program->group(variant)->stage(kVertexStage), nullptr) << kStandardVertexEntries[variant];
    }
    for (uint32_t variant = 0; variant < kStandardPixelEntries.size(); ++variant) {
        EXPECT_NE(program->group(variant)->stage(kPixelStage), nullptr) << kStandardPixelEntries[variant];
    }

    ZUtils::Ptr<Sampler> diffuse;
    ASSERT_EQ(device->createSampler(diffuse.put()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setSampler(0, 0, diffuse.get()), ZUtils::kSuccess);
    // Position, normal and texture without a colour lead to vs_main_nc, a bare position to
    // vs_main_basic, so the two models must bind different vertex shaders.
    ZUtils::Ptr<Model> lit = makeModel({kSemanticPosition, kSemanticNormal, kSemanticTexture});
    ZUtils::Ptr<Model> bare = makeModel({kSemanticPosition});
    // The record is a reference that changes with each draw, which is why the shader pointers are
    // copied into locals before the next one.
    const ZD3D11::ContextRecord& record = contextRecord(*device);

    ASSERT_EQ(shader->renderModel(lit.get(), 0), ZUtils::kSuccess);
    ID3D11DeviceChild* litVertex = record.stages[ZD3D11::kVertexStage].shader;
    ID3D11DeviceChild* diffuseOnlyPixel = record.stages[ZD3D11::kPixelStage].shader;
    ASSERT_EQ(shader->renderModel(bare.get(), 0), ZUtils::kSuccess);
    EXPECT_NE(record.stages[ZD3D11::kVertexStage].shader, litVertex);
    // Another shader without samplers: the same program, another pixel variant.
    ASSERT_EQ(other->renderModel(lit.get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(record.stages[ZD3D11::kVertexStage].shader, litVertex);
    EXPECT_NE(record.stages[ZD3D11::kPixelStage].shader, diffuseOnlyPixel);
    // Going back to the first shader must bring back its own pixel variant: the choice is made
    // again at each draw and is not kept in the shared program.
    ASSERT_EQ(shader->renderModel(lit.get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(record.stages[ZD3D11::kPixelStage].shader, diffuseOnlyPixel);
    // Four draws succeeded so far: lit, bare, lit through the other shader, and lit again.
    EXPECT_EQ(record.draws.size(), 4u);

    // Without a position there is no draw.
    ZUtils::Ptr<Model> flat = makeModel({kSemanticNormal, kSemanticTexture});
    EXPECT_EQ(shader->renderModel(flat.get(), 0), ZUtils::kFailure);
    EXPECT_EQ(record.draws.size(), 4u);
}

// A device made once the first has shut down draws with a program made for it.
TEST_F(DX11StandardShaderTest, ADeviceMadeAfterTheFirstHasGoneHasTheProgramMadeAgain)
{
    enter(true);
    {
        ZUtils::Ptr<DX11StandardShader> shader = makeShader();
        ASSERT_NE(standardProgram<DX11Api>(device.get()), nullptr);
    }
    // The old device has to be released first. In a plain device = initDevice() the right side
    // runs before the assignment, so both devices would be alive together and the program would
    // not have to be made again.
    device = nullptr;
    device = initDevice();
    ZUtils::Ptr<DX11StandardShader> shader = makeShader();
    DX11ProgramImpl* program = standardProgram<DX11Api>(device.get());
    ASSERT_NE(program, nullptr);
    // A program kept from the first device would still name that one as its renderer.
    EXPECT_EQ(program->renderer(), device.get());
    ZUtils::Ptr<Model> model = makeModel({kSemanticPosition});
    ASSERT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);
    EXPECT_NE(contextRecord(*device).stages[ZD3D11::kVertexStage].shader, nullptr);
}

TEST_F(DX11StandardShaderTest, SamplerSlotsCheckEntriesAndIndices)
{
    enter(true);
    ZUtils::Ptr<DX11StandardShader> shader = makeShader();
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    // The helper makes the calls, both good and bad; the lines after it check what they logged.
    ZDrawD3DTest::expectStandardSamplerSlots(*shader, sampler.get());
    std::vector<std::string> texts;
    for (const auto& message : log.messages) {
        texts.push_back(message.text);
    }
    const std::string badEntry =
        "Raising error: Failure #0x80000003: Shader::setSampler called with invalid sampler entry";
    // The whole list is compared, so the order counts and one extra message fails the test.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         badEntry, "Shader::setSampler: only slot 0 is supported for this shader.", badEntry}));
}

// The build puts the program file beside the driver: a program started anywhere finds it.
TEST_F(DX11StandardShaderTest, TheProgramFileInstalledBesideTheDriverIsFound)
{
    // Recording begins before the device exists, so a warning given while it starts up is caught
    // too.
    ZTest::LogRecorder log;
    // The test folder is left without the file, so a program that turns up must come from another
    // place than the current folder.
    enter(false);
    const char* bin = getenv("Z_TEST_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(bin) / "stdshader.hlsl"));
    DX11ProgramImpl* program = standardProgram<DX11Api>(device.get());
    ASSERT_NE(program, nullptr);
    ASSERT_NE(program->group(0), nullptr);
    EXPECT_NE(program->group(0)->stage(kVertexStage), nullptr);
    for (const auto& message : log.messages) {
        EXPECT_NE(message.text, "Cannot find standard shader file");
    }
}

TEST_F(DX11StandardShaderTest, AMissingProgramFileWarnsOnceAndDrawsWithoutStages)
{
    ZTest::LogRecorder log;
    // A kit without the file.
    ZTest::TempFolder kit;
    // The kit is redirected before the device is made. The wrapper is needed because a failed
    // ASSERT inside a helper only leaves the helper, and the test would run on with the wrong kit.
    ASSERT_NO_FATAL_FAILURE(ZIOTest::pointKitAt(kit.path()));
    enter(false);
    ZUtils::Ptr<DX11StandardShader> shader = makeShader();
    ZUtils::Ptr<DX11StandardShader> other = makeShader();
    size_t warnings = 0;
    for (const auto& message : log.messages) {
        // Two shaders were made on the device, yet the text may appear only once: the failed
        // lookup is not reported again for the second.
        warnings += message.text == "Cannot find standard shader file" ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1u);
    ZUtils::Ptr<Model> model = makeModel({kSemanticPosition});
    // A missing program does not fail the draw. It returns success with no vertex shader bound.
    EXPECT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(contextRecord(*device).stages[ZD3D11::kVertexStage].shader, nullptr);
}

} // namespace
} // namespace DX11Test
