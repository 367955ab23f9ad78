// Shader data buffers: static buffers are copied to the GPU once per write at the
// commit, dynamic ones are written in place; texture buffers get a buffer view and
// serve as shader views, with an unordered-access view when asked for.
#include <cstring>

#include "DX11BufferResource.h"
#include "DX11Errors.h"
#include "DX11TestSupport.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

class DX11BufferResourceTest : public DX11DeviceTest {};

// Two rounds of lock, fill and unlock leave one copy pending. The commit carries over the last
// contents only, so the GPU buffer holds 2 and not 1.
TEST_F(DX11BufferResourceTest, AStaticBufferWrittenTwiceIsCopiedOnceAtTheCommit)
{
    // Starts as a failure, so the assertion passes only if the constructor reports success through
    // it.
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<DX11BufferResource> buffer = ZUtils::make<DX11BufferResource>(device.get(), 64, 0, result);
    ASSERT_EQ(result, ZUtils::kSuccess);
    // An unlock without a lock before it is refused, and the buffer stays usable for the rounds
    // below.
    EXPECT_EQ(buffer->unlockBuffer(), kNoDeviceObject);
    for (uint8_t value : {1, 2}) {
        void* data = nullptr;
        ASSERT_EQ(buffer->lockBuffer(&data), ZUtils::kSuccess);
        std::memset(data, value, 64);
        ASSERT_EQ(buffer->unlockBuffer(), ZUtils::kSuccess);
    }
    // A reference to the live record, so the counts below include calls made after this line.
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    EXPECT_EQ(record.count("CopyResource"), 0u);
    // Fetched before the commit and read after it: the commit has to fill this same buffer, not
    // put another in its place.
    ID3D11Buffer* gpu = buffer->getBuffer();
    ASSERT_NE(gpu, nullptr);
    EXPECT_EQ(buffer->commitBuffer(), ZUtils::kSuccess);
    EXPECT_EQ(record.count("CopyResource"), 1u);
    // Byte 63 is the last of the 64, so the copy has to reach the end of the buffer.
    EXPECT_EQ(ZD3D11::bytesOf(gpu)[63], 2);
    D3D11_BUFFER_DESC desc{};
    gpu->GetDesc(&desc);
    // Compared for equality, so flags of 0 must not add any other binding.
    EXPECT_EQ(desc.BindFlags, UINT{D3D11_BIND_CONSTANT_BUFFER});
}

TEST_F(DX11BufferResourceTest, ADynamicBufferIsWrittenInPlaceAndItsCommitDoesNothing)
{
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<DX11BufferResource> buffer =
        ZUtils::make<DX11BufferResource>(device.get(), 32, kShaderBufferDynamic, result);
    ASSERT_EQ(result, ZUtils::kSuccess);
    void* data = nullptr;
    ASSERT_EQ(buffer->lockBuffer(&data), ZUtils::kSuccess);
    static_cast<uint8_t*>(data)[5] = 9;
    ASSERT_EQ(buffer->unlockBuffer(), ZUtils::kSuccess);
    // A discard map gives memory whose former contents are undefined, so a writer has to fill
    // every byte it needs. The test looks only at the byte it wrote.
    EXPECT_EQ(contextRecord(*device).mapTypes.back(), D3D11_MAP_WRITE_DISCARD);
    EXPECT_EQ(buffer->commitBuffer(), ZUtils::kSuccess);
    EXPECT_EQ(contextRecord(*device).count("CopyResource"), 0u);
    EXPECT_EQ(ZD3D11::bytesOf(buffer->getBuffer())[5], 9);
}

TEST_F(DX11BufferResourceTest, ATextureBufferHasAViewOfSixteenByteElements)
{
    ZUtils::Result result = ZUtils::kFailure;
    // One element is four 32-bit floats, 16 bytes, so 256 bytes make 256 / 16 = 16 elements, the
    // count expected in the view below.
    ZUtils::Ptr<DX11BufferView> buffer =
        ZUtils::make<DX11BufferView>(device.get(), 256, DXGI_FORMAT_R32G32B32A32_FLOAT, 256 / 16, 0, result);
    ASSERT_EQ(result, ZUtils::kSuccess);
    ID3D11ShaderResourceView* view = buffer->getShaderView();
    ASSERT_NE(view, nullptr);
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    view->GetDesc(&desc);
    EXPECT_EQ(desc.ViewDimension, D3D11_SRV_DIMENSION_BUFFER);
    EXPECT_EQ(desc.Format, DXGI_FORMAT_R32G32B32A32_FLOAT);
    EXPECT_EQ(desc.Count, 16u);
}

TEST_F(DX11BufferResourceTest, ABufferViewIsAShaderViewThatCommitsBeforeItIsRead)
{
    ZUtils::Result result = ZUtils::kFailure;
    ZUtils::Ptr<DX11BufferView> buffer = ZUtils::make<DX11BufferView>(device.get(), 64, DXGI_FORMAT_R32G32B32A32_FLOAT,
                                                                      4, kBufferUnorderedAccess, result);
    ASSERT_EQ(result, ZUtils::kSuccess);
    DX11ShaderView* view = buffer.get();
    void* data = nullptr;
    ASSERT_EQ(buffer->lockBuffer(&data), ZUtils::kSuccess);
    std::memset(data, 7, 64);
    ASSERT_EQ(buffer->unlockBuffer(), ZUtils::kSuccess);
    // The test never calls commitBuffer; asking for the resource has to do it, or a shader would
    // read the contents from before the lock.
    ID3D11Resource* resource = view->getResource();
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(contextRecord(*device).count("CopyResource"), 1u) << "the pending write reaches the GPU first";
    EXPECT_EQ(ZD3D11::bytesOf(static_cast<ID3D11Buffer*>(resource))[0], 7);
    ASSERT_NE(view->getShaderView(), nullptr);
    ID3D11UnorderedAccessView* access = view->getUnorderedAccessView();
    ASSERT_NE(access, nullptr);
    D3D11_UNORDERED_ACCESS_VIEW_DESC desc{};
    access->GetDesc(&desc);
    EXPECT_EQ(desc.ViewDimension, D3D11_UAV_DIMENSION_BUFFER);
    EXPECT_EQ(desc.Count, 1u);

    ZUtils::Ptr<DX11BufferView> readOnly =
        ZUtils::make<DX11BufferView>(device.get(), 64, DXGI_FORMAT_R32G32B32A32_FLOAT, 4, 0, result);
    ASSERT_EQ(result, ZUtils::kSuccess);
    // Without kBufferUnorderedAccess the same call gives null, so its users have to test the
    // pointer.
    EXPECT_EQ(static_cast<DX11ShaderView*>(readOnly.get())->getUnorderedAccessView(), nullptr);
}

} // namespace
} // namespace DX11Test
