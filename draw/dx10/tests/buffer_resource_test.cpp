// Shader data buffers: constant buffers written through a staging copy and flushed when
// handed out, dynamic ones mapped in place, the bind flags of each kind, and texture
// buffers read through a view, with the results of failed creations.
#include <cstring>
#include <vector>

#include "DX10BufferResource.h"
#include "DX10TestSupport.h"
#include "ztest/LogRecorder.h"

namespace DX10Test {

namespace {

using namespace ZDraw;

using BufferResourceTest = DX10SmallDeviceTest;

// The buffer is written in lockBuffer and unlockBuffer but reaches the device buffer only in
// getBuffer, which copies when something was written since the last copy. The sequence is lock,
// fill, unlock, then two hand-outs, of which the first makes one CopyResource call and the second
// makes none.
TEST_F(BufferResourceTest, StaticBuffersUploadTheirStagingCopyOnceWhenHandedOut)
{
    const size_t own = device->resourceCount();
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<DX10BufferResource> buffer = ZUtils::make<DX10BufferResource>(device.get(), 16, 0, result);
    ASSERT_EQ(result, ZUtils::kSuccess);
    // A living buffer counts as one resource of the device, and the count must fall back once the
    // last reference is dropped at the end.
    EXPECT_EQ(device->resourceCount(), own + 1);
    void* data = nullptr;
    ASSERT_EQ(buffer->lockBuffer(&data), ZUtils::kSuccess);
    const uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::memcpy(data, bytes, sizeof(bytes));
    ASSERT_EQ(buffer->unlockBuffer(), ZUtils::kSuccess);
    // This is a reference to the live record, so the counts read further down include calls made
    // after this line.
    const ZD3D11::ContextRecord& calls = record(*device);
    // Direct3D lets the CPU map a staging resource for plain writing but not one of default usage,
    // so this map type shows that the staging copy was mapped.
    EXPECT_EQ(calls.mapTypes.back(), D3D11_MAP_WRITE);
    // Counted after the unlock: a copy made by unlockBuffer itself would already be in this
    // number, and the check for one more after getBuffer would fail.
    const size_t copies = calls.count("CopyResource");
    ID3D10Buffer* made = buffer->getBuffer();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(calls.count("CopyResource"), copies + 1);
    EXPECT_EQ(ZD3D11::bytesOf(made), std::vector<uint8_t>(bytes, bytes + 16));
    buffer->getBuffer();
    EXPECT_EQ(calls.count("CopyResource"), copies + 1) << "clean: nothing to copy";
    buffer = nullptr;
    EXPECT_EQ(device->resourceCount(), own);
}

TEST_F(BufferResourceTest, EachKindHasItsBindFlagsAndDynamicBuffersMapInPlace)
{
    const struct {
        uint32_t flags;
        UINT bind;
        D3D11_USAGE usage;
    } cases[] = {
        {0, D3D11_BIND_CONSTANT_BUFFER, D3D11_USAGE_DEFAULT},
        {kShaderBufferDynamic, D3D11_BIND_CONSTANT_BUFFER, D3D11_USAGE_DYNAMIC},
        {kShaderBufferShaderResource, D3D11_BIND_SHADER_RESOURCE, D3D11_USAGE_DEFAULT},
        {kDX10BufferStreamOutput, D3D11_BIND_CONSTANT_BUFFER | D3D10_BIND_STREAM_OUTPUT, D3D11_USAGE_DEFAULT},
    };
    // Flag 0 means a constant buffer of default usage. The dynamic flag changes only the usage,
    // the shader resource flag replaces the constant buffer binding, and the stream output flag
    // adds to it.
    for (const auto& c : cases) {
        ZUtils::Result result = ZUtils::kFailure;
        ZUtils::Ptr<DX10BufferResource> buffer = ZUtils::make<DX10BufferResource>(device.get(), 64, c.flags, result);
        ASSERT_EQ(result, ZUtils::kSuccess) << c.flags;
        D3D11_BUFFER_DESC desc{};
        buffer->getBuffer()->GetDesc(&desc);
        EXPECT_EQ(desc.BindFlags, c.bind) << c.flags;
        EXPECT_EQ(desc.Usage, c.usage) << c.flags;
    }
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<DX10BufferResource> dynamic =
        ZUtils::make<DX10BufferResource>(device.get(), 64, kShaderBufferDynamic, result);
    const size_t copies = record(*device).count("CopyResource");
    void* data = nullptr;
    ASSERT_EQ(dynamic->lockBuffer(&data), ZUtils::kSuccess);
    // Mapping with discard gives the writer fresh memory and drops the old contents, so whoever
    // locks a dynamic buffer must write all the bytes shaders will read.
    EXPECT_EQ(record(*device).mapTypes.back(), D3D11_MAP_WRITE_DISCARD);
    ASSERT_EQ(dynamic->unlockBuffer(), ZUtils::kSuccess);
    dynamic->getBuffer();
    // The count was taken before the lock, so neither the lock, the unlock nor the hand-out may
    // copy.
    EXPECT_EQ(record(*device).count("CopyResource"), copies);
}

TEST_F(BufferResourceTest, TextureBuffersAreReadThroughAViewOfTheirElements)
{
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<DX10BufferView> view =
        ZUtils::make<DX10BufferView>(device.get(), 256, DXGI_FORMAT_R32G32B32A32_FLOAT, 16, 0, result);
    ASSERT_EQ(result, ZUtils::kSuccess);
    ID3D10ShaderResourceView* shaderView = view->getShaderView();
    ASSERT_NE(shaderView, nullptr);
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    shaderView->GetDesc(&desc);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R32G32B32A32_FLOAT);
    EXPECT_EQ(desc.ViewDimension, D3D11_SRV_DIMENSION_BUFFER);
    // The buffer has 256 bytes and one element of four 32-bit floats takes 16, which gives 256 /
    // 16 = 16 elements.
    EXPECT_EQ(desc.Count, 16u);
    EXPECT_EQ(view->getResource(), view->getBuffer());
    // Without its device objects the buffer has no view until it is written again.
    view->releaseDeviceObjects();
    EXPECT_EQ(view->getShaderView(), nullptr);
    void* data = nullptr;
    ASSERT_EQ(view->lockBuffer(&data), ZUtils::kSuccess);
    ASSERT_EQ(view->unlockBuffer(), ZUtils::kSuccess);
    EXPECT_NE(view->getShaderView(), nullptr);

    // The view is the second resource made: its failure is the construction's result.
    const struct {
        HRESULT failure;
        ZUtils::Result result;
        size_t logged;
    } failures[] = {{E_OUTOFMEMORY, kOutOfMemory, 0}, {E_FAIL, ZUtils::kFailure, 1}};
    // The first resource, the buffer, succeeds and the second, its view, fails. Running out of
    // memory is reported by the result alone, while another failure also logs one message. The
    // recorder is made anew in each round, so the rounds' messages are not added up.
    for (const auto& f : failures) {
        ZD3D11::controls().failResourceAt = 2;
        ZD3D11::controls().resourceFailure = f.failure;
        ZTest::LogRecorder log;
        ZUtils::Ptr<DX10BufferView> failed =
            ZUtils::make<DX10BufferView>(device.get(), 256, DXGI_FORMAT_R32G32B32A32_FLOAT, 16, 0, result);
        EXPECT_EQ(result, f.result);
        EXPECT_EQ(log.count("create 2D texture view"), f.logged);
    }
}

} // namespace

} // namespace DX10Test
