// Constant buffers fed from the device's states: the bytes written equal the states
// they come from, user-defined states are declared for the program's life, buffers of
// one name, size and layout are shared and a conflicting layout gets its own, palette
// matrices beyond the palette count are not written.
#include <cstring>
#include <string>
#include <vector>

#include "DX11ProgramImpl.h"
#include "DX11TestSupport.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zdrawstates/States.h"
#include "zutils/Symbol.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

// The buffer both frame shaders declare. Offsets by the HLSL packing rules: M 0,
// StateLightPosition_2 64, StateAlphaReference 80, StateLighting 84, Tiles 88, Weights
// 96/112/128, StateNoSuchThing 144; size 160.
const std::string kFrameBuffer = "cbuffer Frame_G : register(b0) {\n"
                                 "    float4x4 StateWorldViewProjectionMatrix;\n"
                                 "    float4 StateClearColor_0;\n"
                                 "    float StateAlphaReference;\n"
                                 "    bool StateLighting;\n"
                                 "    int2 Tiles;\n"
                                 "    float Weights[3];\n"
                                 "    float4 StateNoSuchThing;\n"
                                 "};\n";

// Reads every member of Frame_G and the last matrix of Skin_P, so the compiler has no unused
// member or buffer to leave out. Skin_P is 6 matrices of 64 bytes, 384 in all.
const std::string kFrame =
    kFrameBuffer + "cbuffer Skin_P : register(b1) { float4x4 StatePaletteMatrix[6]; };\n"
                   "float4 main() : SV_Target {\n"
                   "    float4 r = mul(StateWorldViewProjectionMatrix, StateClearColor_0) + StateAlphaReference;\n"
                   "    r += (StateLighting ? 1 : 0) + Tiles.y + Weights[2] + StateNoSuchThing;\n"
                   "    return r + StatePaletteMatrix[5][0];\n"
                   "}\n";

// The same buffer with the same layout, read by another shader.
const std::string kSameFrame = kFrameBuffer + "float4 main() : SV_Target { return StateClearColor_0 + Weights[0]; }\n";

// Same name and size, another state at offset 0.
const char* const kOtherFrame = "cbuffer Frame_G : register(b0) {\n"
                                "    float4 StateFogColor;\n"
                                "    float4 Padding[9];\n"
                                "};\n"
                                "float4 main() : SV_Target { return StateFogColor + Padding[8]; }\n";

// Compiles pixel programs and compares the bytes of the constant buffers they bind with values of
// the device's states.
class DX11ConstantBufferTest : public DX11DeviceTest {
protected:
    // Compiles the pixel stage alone; the tests then bind it as variant 0. A compile error is
    // reported but the program is still returned, as the ASSERT macros cannot be used in a
    // function with a result.
    ZUtils::Ptr<DX11ProgramImpl> makeProgram(const std::string& source)
    {
        ZUtils::Ptr<DX11ProgramImpl> program = ZDrawD3DTest::shaderOf<DX11ProgramImpl, DX11Program>(*device);
        EXPECT_EQ(program->compileProgramText(kPixelStage, source.c_str(), "main", 0, nullptr), ZUtils::kSuccess);
        return program;
    }

    // The bytes of the constant buffer bound at a pixel-stage slot.
    std::vector<uint8_t> boundBytes(size_t slot)
    {
        // Looks up what is bound at the moment of the call. The bytes are returned by value, so a
        // result kept from one bind does not change with the next.
        const ZD3D11::StageRecord& stage = contextRecord(*device).stages[ZD3D11::kPixelStage];
        if (slot >= stage.constantBuffers.size() || stage.constantBuffers[slot] == nullptr) {
            ADD_FAILURE() << "no buffer at slot " << slot;
            return {};
        }
        return ZD3D11::bytesOf(stage.constantBuffers[slot]);
    }

    // A size below sizeof(T) compares just the front of a value, such as the first 8 bytes of a
    // Vec4i. A larger one would read past the object.
    template <class T>
    static std::vector<uint8_t> bytesOfValue(const T& value, size_t size = sizeof(T))
    {
        const auto* begin = reinterpret_cast<const uint8_t*>(&value);
        return std::vector<uint8_t>(begin, begin + size);
    }

    // There is no range check: offset + size has to lie within the bytes, so the size of the
    // buffer has to be known first.
    static std::vector<uint8_t> slice(const std::vector<uint8_t>& bytes, size_t offset, size_t size)
    {
        return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + size);
    }
};

// Gives the buffers standard states, user states and one name that no state has, then compares
// them range by range after a bind.
TEST_F(DX11ConstantBufferTest, BufferBytesAreTheStatesTheyComeFrom)
{
    ZTest::LogRecorder log;
    ZUtils::Ptr<DX11ProgramImpl> program = makeProgram(kFrame);
    // The unknown state name is logged once, when the shader is reflected.
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, "Unknown state name StateNoSuchThing");

    Matrix4f world = Matrix4f::identity;
    world.setPosition(ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(device->setState(StateWorldMatrix, 0, world), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateClearColor, 0, Vec4f(0.1f, 0.2f, 0.3f, 0.4f)), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateAlphaReference, 0, 0.75f), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateLighting, 0, true), ZUtils::kSuccess);
    // Tiles is an int2 in the shader but a Vec4i as a state. Its place is 8 bytes, so 7 and 8 are
    // written and 9 and 10 are left out.
    ASSERT_EQ(device->setState(ZUtils::internSymbol("Tiles"), 0, Vec4i(7, 8, 9, 10)), ZUtils::kSuccess);
    // Each array element is a state index of its own. HLSL starts every element on a 16-byte
    // boundary, so Weights[2] lies at 96 + 2 * 16 = 128; element 0 is not set and is expected as
    // 0.
    ASSERT_EQ(device->setState(ZUtils::internSymbol("Weights"), 2, 2.5f), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StatePaletteMatrixCount, 0, int32_t{4}), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);

    const std::vector<uint8_t> frame = boundBytes(0);
    ASSERT_EQ(frame.size(), 160u);
    Matrix4f worldViewProjection;
    // The expected product is read back from the device, so the test checks that buffer and state
    // agree, not how the matrices are multiplied.
    device->getState(StateWorldViewProjectionMatrix, 0, worldViewProjection);
    Vec4f clear;
    device->getState(StateClearColor, 0, clear);
    struct Expected {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // An HLSL bool takes 4 bytes in a constant buffer, so true is compared as a 32-bit 1 and not
    // as a one-byte C++ bool.
    const uint32_t one = 1;
    // The bytes of the unknown name are expected to be 0xFD, the value that bytes show here when
    // no state has written them.
    const Expected expected[] = {
        {"WorldViewProjectionMatrix", 0, bytesOfValue(worldViewProjection)},
        {"ClearColor", 64, bytesOfValue(clear)},
        {"AlphaReference", 80, bytesOfValue(0.75f)},
        {"Lighting", 84, bytesOfValue(one)},
        {"Tiles (8 bytes of a Vec4i)", 88, bytesOfValue(Vec4i(7, 8, 9, 10), 8)},
        {"Weights[0]", 96, bytesOfValue(0.0f)},
        {"Weights[2]", 128, bytesOfValue(2.5f)},
        {"unknown state", 144, std::vector<uint8_t>(16, 0xFD)},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(slice(frame, e.offset, e.bytes.size()), e.bytes) << e.what;
    }
    // Palette matrices 4 and 5 are beyond the palette count.
    const std::vector<uint8_t> skin = boundBytes(1);
    ASSERT_EQ(skin.size(), 384u);
    Matrix4f palette;
    // With a count of 4, index 3 is the last matrix written.
    device->getState(StatePaletteMatrix, 3, palette);
    EXPECT_EQ(slice(skin, 3 * 64, 64), bytesOfValue(palette));
    // Starts at 4 * 64 = 256 and covers 128 bytes, up to the end at 384.
    EXPECT_EQ(slice(skin, 4 * 64, 128), std::vector<uint8_t>(128, 0xFD));

    // Unchanged states write nothing; a changed one writes the buffer once.
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    // The first bind has already mapped buffers, so the checks below compare with this count and
    // not with zero.
    const size_t maps = record.count("Map");
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(record.count("Map"), maps);
    ASSERT_EQ(device->setState(StateAlphaReference, 0, 0.25f), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    // Two buffers are bound but just one is mapped: the alpha reference lies in Frame_G, and
    // Skin_P does not depend on it.
    EXPECT_EQ(record.count("Map"), maps + 1);
    EXPECT_EQ(slice(boundBytes(0), 80, 4), bytesOfValue(0.25f));
}

// The test never sets these states; compiling the program is what declares them, and its release
// takes them away.
TEST_F(DX11ConstantBufferTest, UserStatesLiveAsLongAsTheirProgram)
{
    uint32_t type = 0;
    const char* text = nullptr;
    {
        // The inner scope releases the program before the last two checks.
        ZUtils::Ptr<DX11ProgramImpl> program = makeProgram(kFrame);
        ASSERT_EQ(device->getUserStateInfo(ZUtils::internSymbol("Tiles"), 0, type, text), ZUtils::kSuccess);
        EXPECT_EQ(type, uint32_t{kStateVec4i});
        // Index 2 is the last element of Weights[3], so the whole array has to be declared and not
        // just its first element.
        ASSERT_EQ(device->getUserStateInfo(ZUtils::internSymbol("Weights"), 2, type, text), ZUtils::kSuccess);
        EXPECT_EQ(type, uint32_t{kStateFloat});
    }
    EXPECT_TRUE(ZUtils::failed(device->getUserStateInfo(ZUtils::internSymbol("Tiles"), 0, type, text)));
    EXPECT_TRUE(ZUtils::failed(device->getUserStateInfo(ZUtils::internSymbol("Weights"), 2, type, text)));
}

// The third program's Frame_G has one float4 and nine more, 10 * 16 = 160 bytes, so it matches the
// others in name and size and differs only in its members.
TEST_F(DX11ConstantBufferTest, DeviceBuffersAreSharedUnlessTheirLayoutsConflict)
{
    ZUtils::Ptr<DX11ProgramImpl> first = makeProgram(kFrame);
    ZUtils::Ptr<DX11ProgramImpl> second = makeProgram(kSameFrame);
    ZUtils::Ptr<DX11ProgramImpl> other = makeProgram(kOtherFrame);
    ASSERT_EQ(device->setState(StateFogColor, 0, Vec4f(0.5f, 0.5f, 0.5f, 1.0f)), ZUtils::kSuccess);
    const ZD3D11::StageRecord& stage = contextRecord(*device).stages[ZD3D11::kPixelStage];
    ASSERT_EQ(first->bindVariants(0, 0, 0), ZUtils::kSuccess);
    // The pointer is copied now because the next bind writes to the same slot of the record.
    ID3D11Buffer* shared = stage.constantBuffers[0];
    ASSERT_EQ(second->bindVariants(0, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(stage.constantBuffers[0], shared);
    ASSERT_EQ(other->bindVariants(0, 0, 0), ZUtils::kSuccess);
    // A null pointer would also differ from the shared buffer, so it has to be ruled out first.
    ASSERT_NE(stage.constantBuffers[0], nullptr);
    EXPECT_NE(stage.constantBuffers[0], shared);
    Vec4f fog;
    device->getState(StateFogColor, 0, fog);
    // The buffer of its own must also be filled from the state its layout names at offset 0.
    EXPECT_EQ(slice(boundBytes(0), 0, 16), bytesOfValue(fog));
}

} // namespace
} // namespace DX11Test
