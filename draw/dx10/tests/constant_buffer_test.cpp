// Shader groups of shader model 4.0 and their buffers: the layouts read from the
// reflected programs, the buffers filled from the device's states and bound to the
// stages that read them, light-set buffers only while a light set is kept, texture
// entries that keep their views while missing, and a texture leaving the stages before
// it is drawn into.
#include <cstring>
#include <string>
#include <vector>

#include "DX10Light.h"
#include "DX10ProgramImpl.h"
#include "DX10TestSupport.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zdrawstates/States.h"
#include "ztest/LogRecorder.h"
#include "zutils/Symbol.h"

namespace DX10Test {
namespace {

using namespace ZDraw;

// Offsets by the packing rules: StateWorldViewProjectionMatrix_2 0, Colours 64/80/96,
// Weights 112/128/144, tint 160, StateNoSuchThing 176, unread 192; size 208.
const char* const kLayouts = "cbuffer Frame_G : register(b0) {\n"
                             "    float4x4 StateWorldViewProjectionMatrix_2;\n"
                             "    float4 Colours[3];\n"
                             "    float Weights[3];\n"
                             "    float4 tint;\n"
                             "    float4 StateNoSuchThing;\n"
                             "    float4 unread;\n"
                             "};\n"
                             "cbuffer Sun_L : register(b1) { float4 StateLightColor; };\n"
                             "cbuffer Fixed_CP : register(b2) { int passes; };\n"
                             "Texture2D diffuse : register(t0);\n"
                             "Texture2D glow : register(t1);\n"
                             "SamplerState diffuseSampler : register(s0);\n"
                             "float4 main(float2 uv : TEXCOORD0) : SV_Target {\n"
                             "    float4 r = mul(StateWorldViewProjectionMatrix_2, Colours[2]) + Weights[2] + tint;\n"
                             "    r += StateNoSuchThing + StateLightColor + passes;\n"
                             "    return r * diffuse.Sample(diffuseSampler, uv) + glow.Sample(diffuseSampler, uv);\n"
                             "}\n";

// Each test compiles HLSL text for the pixel stage, binds it with bindVariants and reads from the
// device's record what ended up in the slots. A slot's place in the record is the register number
// in the source: b0 to b2 for buffers, t0 and t1 for views, s0 for the sampler.
class DX10ConstantBufferTest : public DX10SmallDeviceTest {
protected:
    // Compiles the text with the entry point main. A failed compilation is reported with EXPECT
    // because ASSERT cannot be used in a function that returns a value, so the caller gets the
    // program even then.
    ZUtils::Ptr<DX10ProgramImpl> makeProgram(const char* source)
    {
        ZUtils::Ptr<DX10ProgramImpl> program = ZDrawD3DTest::shaderOf<DX10ProgramImpl, DX10Program>(*device);
        EXPECT_EQ(program->compileString(kPixelStage, source, "main", 0, nullptr), ZUtils::kSuccess);
        return program;
    }
    // Returns a reference into the live record, so a test can fetch it once and see the effect of
    // later binds through it.
    const ZD3D11::StageRecord& pixelStage() { return record(*device).stages[ZD3D11::kPixelStage]; }
};

// A matrix name ending in _2 becomes the state without the suffix and index 2, and an array
// becomes one row per element. The variable the program doesn't read and the one with an unknown
// state name get no row, yet their space counts: the last one starts at 192 and takes 16 bytes, so
// the size is 208.
TEST_F(DX10ConstantBufferTest, LayoutsFollowTheReflectedPrograms)
{
    // The recorder has to exist before the program is compiled, since the unknown state name is
    // logged while the layouts are built.
    ZTest::LogRecorder log;
    ZUtils::Ptr<DX10ProgramImpl> program = makeProgram(kLayouts);
    EXPECT_EQ(log.count("Unknown state name StateNoSuchThing"), 1u) << log.matching("");
    const std::vector<ZUtils::Ptr<D3DBufferDesc>>& layouts = program->group(0)->stage(kPixelStage)->bufferLayouts();
    ASSERT_EQ(layouts.size(), 3u);

    struct Expected {
        const char* name;
        uint32_t size;
        uint32_t frequency;
        bool dynamic;
        std::vector<BufferDescEntry> entries;
    };
    // A variable that isn't a built-in state is identified by its interned name, so interning the
    // same text here gives the id that the layout holds.
    const uint32_t tint = ZUtils::internSymbol("tint");
    const uint32_t colours = ZUtils::internSymbol("Colours");
    const uint32_t weights = ZUtils::internSymbol("Weights");
    // Elements of a constant buffer array start at multiples of 16 bytes, so the first two Weights
    // floats get rows of 16 bytes. The last one is not padded and gets 4, ending at 148. The
    // float4 after it may not cross a 16-byte boundary and moves up to 160. Frequency and the
    // dynamic flag go with the ending of the buffer name: _G for device and _L for lights are
    // dynamic, _CP for program is not.
    const Expected expected[] = {
        {"Frame_G",
         208,
         kFrequencyDevice,
         true,
         {{0, 64, StateWorldViewProjectionMatrix, 2, kStateMatrix},
          {64, 16, colours, 0, kStateVec4f},
          {80, 16, colours, 1, kStateVec4f},
          {96, 16, colours, 2, kStateVec4f},
          {112, 16, weights, 0, kStateFloat},
          {128, 16, weights, 1, kStateFloat},
          {144, 4, weights, 2, kStateFloat},
          {160, 16, tint, 0, kStateVec4f}}},
        {"Sun_L", 16, kFrequencyLights, true, {{0, 16, StateLightColor, 0, kStateVec4f}}},
        {"Fixed_CP", 16, kFrequencyProgram, false, {{0, 4, ZUtils::internSymbol("passes"), 0, kStateInt}}},
    };
    for (size_t at = 0; at < std::size(expected); ++at) {
        const Expected& e = expected[at];
        ASSERT_TRUE(layouts[at]) << e.name;
        const D3DBufferDesc& layout = *layouts[at];
        EXPECT_EQ(layout.name(), e.name);
        EXPECT_EQ(layout.size(), e.size) << e.name;
        EXPECT_EQ(layout.frequency(), e.frequency) << e.name;
        EXPECT_EQ(layout.dynamic(), e.dynamic) << e.name;
        EXPECT_EQ(layout.kind(), kConstantBuffer) << e.name;
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // expected number of rows.
        ASSERT_EQ(layout.entries().size(), e.entries.size()) << e.name;
        for (size_t row = 0; row < e.entries.size(); ++row) {
            const BufferDescEntry& got = layout.entries()[row];
            const BufferDescEntry& want = e.entries[row];
            EXPECT_EQ(got.offset, want.offset) << e.name << " row " << row;
            EXPECT_EQ(got.size, want.size) << e.name << " row " << row;
            EXPECT_EQ(got.stateId, want.stateId) << e.name << " row " << row;
            EXPECT_EQ(got.index, want.index) << e.name << " row " << row;
            EXPECT_EQ(got.type, want.type) << e.name << " row " << row;
        }
    }
    // The program's own variables are user-defined states while it lives.
    uint32_t type = 0;
    const char* text = nullptr;
    // Index 2 is the last of the three Weights elements, so the lookup shows that the whole array
    // was registered and not just its first element.
    ASSERT_EQ(device->getUserStateInfo(weights, 2, type, text), ZUtils::kSuccess);
    EXPECT_EQ(type, uint32_t{kStateFloat});
    program = nullptr;
    EXPECT_TRUE(ZUtils::failed(device->getUserStateInfo(weights, 2, type, text)));
}

// Binding fills the buffers from the states' current values. The light buffer's slot stays null
// until the device has a light list, and a further bind is needed before it appears.
TEST_F(DX10ConstantBufferTest, AppliedStagesReadTheStatesAndLightBuffersOnlyWithALightSet)
{
    ZUtils::Ptr<DX10ProgramImpl> program = makeProgram(kLayouts);
    // The states tint and passes are declared by the program's own variables, so they can be set
    // only after it was compiled and while it lives.
    ASSERT_EQ(device->setState(ZUtils::internSymbol("tint"), 0, Vec4f(0.5f, 0.25f, 0.125f, 1.0f)), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZUtils::internSymbol("passes"), 0, int32_t{3}), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    const ZD3D11::StageRecord& stage = pixelStage();
    ASSERT_EQ(stage.constantBuffers.size(), 3u);
    ASSERT_NE(stage.constantBuffers[0], nullptr);
    EXPECT_EQ(stage.constantBuffers[1], nullptr) << "no light set is kept";
    ASSERT_NE(stage.constantBuffers[2], nullptr);
    const std::vector<uint8_t> frame = ZD3D11::bytesOf(stage.constantBuffers[0]);
    ASSERT_EQ(frame.size(), 208u);
    const float tint[4] = {0.5f, 0.25f, 0.125f, 1.0f};
    EXPECT_EQ(std::memcmp(frame.data() + 160, tint, sizeof(tint)), 0);
    // Bytes 176 to 207 hold StateNoSuchThing and unread, 16 bytes each, which makes the 32 bytes
    // compared here.
    EXPECT_EQ(std::vector<uint8_t>(frame.begin() + 176, frame.end()), std::vector<uint8_t>(32, 0xFD))
        << "unknown and unread variables are never written";
    int32_t count = 0;
    // Copying the bytes avoids reading an int through a pointer to bytes, and it happens within
    // the same statement, while the returned bytes still exist.
    std::memcpy(&count, ZD3D11::bytesOf(stage.constantBuffers[2]).data(), sizeof(count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(stage.shader, program->group(0)->stage(kPixelStage)->shader());

    ZUtils::Ptr<Light> sun;
    ASSERT_EQ(device->createLight(0, sun.put()), ZUtils::kSuccess);
    // Setting the list alone does not touch the stage here; the next bindVariants puts the light's
    // buffer into slot 1.
    ASSERT_EQ(device->setLightList(sun.get()), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    EXPECT_NE(stage.constantBuffers[1], nullptr) << "the light's own buffer";
}

// The two textures are swapped between the slots in the course of the test: first diffuse reads
// other and glow reads canvas, later the reverse. That way the draw into canvas must clear slot 0
// and leave slot 1 alone.
TEST_F(DX10ConstantBufferTest, MissingTextureEntriesKeepTheirViewsAndTargetsLeaveTheStages)
{
    ZUtils::Ptr<DX10ProgramImpl> program = makeProgram(kLayouts);
    ZUtils::Ptr<RenderTexture> canvas = ZDrawD3DTest::renderTextureOf(*device);
    ZUtils::Ptr<RenderTexture> other = ZDrawD3DTest::renderTextureOf(*device);
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->setSampler(ZUtils::internSymbol("diffuseSampler"), 0, sampler.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setTexture(ZUtils::internSymbol("diffuse"), 0, other.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setTexture(ZUtils::internSymbol("glow"), 0, canvas.get()), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    const ZD3D11::StageRecord& stage = pixelStage();
    ASSERT_EQ(stage.views.size(), 2u);
    ASSERT_NE(stage.views[0], nullptr);
    ASSERT_NE(stage.views[1], nullptr);
    // Both textures are sampled with diffuseSampler, so two views need just one sampler slot.
    ASSERT_EQ(stage.samplers.size(), 1u);
    EXPECT_NE(stage.samplers[0], nullptr);
    // The pointer is copied, not referenced, because the slot is overwritten by a later bind and
    // the old value is compared with the new one.
    ID3D11ShaderResourceView* const diffuseView = stage.views[0];

    // The glow variable now reads an entry that holds nothing: its view stays.
    ASSERT_EQ(program->setGroupValues("glow", 0, ZUtils::internSymbol("nothingHere"), 0), ZUtils::kSuccess);
    // Taken before the bind, so the comparison after it shows that a missing texture leaves the
    // slot as it was and does not set it to null.
    ID3D11ShaderResourceView* const glowView = stage.views[1];
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(stage.views[1], glowView);

    // Drawing into the texture the diffuse slot reads takes it off the stage first.
    ASSERT_EQ(program->setGroupValues("glow", 0, ZUtils::internSymbol("glow"), 0), ZUtils::kSuccess);
    ASSERT_EQ(device->setTexture(ZUtils::internSymbol("diffuse"), 0, canvas.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setTexture(ZUtils::internSymbol("glow"), 0, other.get()), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    // Slot 0 changed from the view of other to that of canvas, which proves that canvas is really
    // being read before the draw below.
    EXPECT_NE(stage.views[0], diffuseView);
    ASSERT_NE(stage.views[0], nullptr);
    // Direct3D does not allow a texture to be read by a shader while it is the render target, so
    // making canvas the target must first empty the slot that reads it.
    ZDrawD3DTest::drawInto(*device, *canvas);
    EXPECT_EQ(stage.views[0], nullptr);
    EXPECT_NE(stage.views[1], nullptr);
}

} // namespace
} // namespace DX10Test
