#include "DX11MultiVertexArray.h"

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "zutils/LogSite.h"

namespace ZDraw {

DX11MultiVertexArray::DX11MultiVertexArray(DX11RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addResource(this);
}

DX11MultiVertexArray::~DX11MultiVertexArray()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11MultiVertexArray::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

bool DX11MultiVertexArray::validateCounts()
{
    std::fill(std::begin(mCounts), std::end(mCounts), 0u);
    for (const Stream& stream : mStreams) {
        if (!stream.array) {
            continue;
        }
        uint32_t& count = mCounts[stream.kind];
        const uint32_t vertices = stream.array->getVertexCount();
        if (count != 0 && count != vertices) {
            Z_LOG_ERROR("draw", "All components of the same type of a MultiVertexArray must have the same size");
            return false;
        }
        count = vertices;
    }
    return true;
}

uint32_t DX11MultiVertexArray::getVertexCount(uint32_t kind)
{
    if (kind >= std::size(mCounts)) {
        return 0;
    }
    if (mCounts[kind] == 0) {
        validateCounts();
    }
    return mCounts[kind];
}

ZUtils::Result DX11MultiVertexArray::setComponent(uint32_t slot, uint32_t kind, VertexArray* array)
{
    if (slot >= kMaxStreams) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::setComponent component count exceeded",
                                  drawLogCategory());
    }
    // Streams are vertex arrays of this driver, of one of the three kinds.
    auto* own = asOwn<DX11VertexArray, DX11VertexArrayIdentity>(array);
    if ((array != nullptr && own == nullptr) || kind >= std::size(mCounts)) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::setComponent invalid component",
                                  drawLogCategory());
    }
    if (slot >= mStreams.size()) {
        mStreams.resize(slot + 1);
    }
    mStreams[slot] = Stream{ZUtils::Ptr<DX11VertexArray>(own), kind, 1};
    std::fill(std::begin(mCounts), std::end(mCounts), 0u);
    return ZUtils::kSuccess;
}

ZUtils::Result DX11MultiVertexArray::getComponent(uint32_t slot, uint32_t& kind, VertexArray** array)
{
    *array = nullptr;
    if (slot >= mStreams.size() || !mStreams[slot].array) {
        Z_LOG_ERROR("draw", "component %d isn't valid", static_cast<int>(slot));
        return ZUtils::kFailure;
    }
    kind = mStreams[slot].kind;
    *array = mStreams[slot].array.get();
    (*array)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11MultiVertexArray::setField(uint32_t semantic, uint32_t semanticIndex, uint32_t slot, uint32_t value,
                                              uint32_t componentIndex)
{
    uint32_t type = 0;
    uint32_t offset = 0;
    if (slot >= mStreams.size() || !mStreams[slot].array ||
        !mStreams[slot].array->findComponent(semantic, componentIndex, type, offset)) {
        return ZUtils::kFailure;
    }
    const Stream& stream = mStreams[slot];
    const bool perInstance = stream.kind == kInstanceStream;
    mFields.push_back({type, semantic, semanticIndex, slot, value, componentIndex, offset,
                       perInstance ? D3D11_INPUT_PER_INSTANCE_DATA : D3D11_INPUT_PER_VERTEX_DATA,
                       perInstance ? stream.stepRate : 0});
    return 1;
}

ZUtils::Result DX11MultiVertexArray::getField(uint32_t semantic, uint32_t semanticIndex, uint32_t slot, uint32_t& value,
                                              uint32_t& componentIndex)
{
    for (const Field& field : mFields) {
        if (field.semantic == semantic && field.semanticIndex == semanticIndex && field.slot == slot) {
            value = field.value;
            componentIndex = field.componentIndex;
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::getField failed", drawLogCategory());
}

ZUtils::Result DX11MultiVertexArray::setInstanceStepRate(uint32_t slot, uint32_t rate)
{
    if (slot >= mStreams.size()) {
        return ZUtils::kInvalidData;
    }
    mStreams[slot].stepRate = rate;
    // The fields of this stream only: other per-instance streams keep their own rates.
    if (mStreams[slot].kind == kInstanceStream) {
        for (Field& field : mFields) {
            if (field.slot == slot) {
                field.stepRate = rate;
            }
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DX11MultiVertexArray::getInstanceStepRate(uint32_t slot, uint32_t& rate)
{
    if (slot >= mStreams.size()) {
        return ZUtils::kInvalidData;
    }
    rate = mStreams[slot].stepRate;
    return ZUtils::kSuccess;
}

ID3D11InputLayout* DX11MultiVertexArray::createInputLayout(const void* byteCode, size_t length)
{
    ID3D11Device* device = mRenderer != nullptr ? mRenderer->device() : nullptr;
    if (device == nullptr) {
        return nullptr;
    }
    std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
    for (const Field& field : mFields) {
        elements.push_back({vertexSemanticName(field.semantic, field.semanticIndex), field.semanticIndex,
                            vertexElementFormat(field.type), field.slot, field.offset, field.slotClass,
                            field.stepRate});
    }
    ID3D11InputLayout* layout = nullptr;
    if (const HRESULT result =
            device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()), byteCode, length, &layout);
        FAILED(result)) {
        Z_REPORT_DX11(result, "CreateInputLayout");
        return nullptr;
    }
    return layout;
}

ZUtils::Result DX11MultiVertexArray::bindVertexBuffers()
{
    if (mRenderer == nullptr || mRenderer->context() == nullptr) {
        return ZUtils::kFailure;
    }
    if (mCounts[0] + mCounts[1] + mCounts[2] == 0 && !validateCounts()) {
        Z_LOG_ERROR("draw", "Can't render a vertex array of zero size");
        return ZUtils::kFailure;
    }
    const size_t streams = mStreams.size();
    mBindBuffers.assign(streams, nullptr);
    mBindStrides.assign(streams, 0);
    mBindOffsets.assign(streams, 0);
    for (size_t slot = 0; slot < streams; ++slot) {
        if (const DX11VertexArray* array = mStreams[slot].array.get()) {
            mBindBuffers[slot] = array->vertexBuffer();
            mBindStrides[slot] = array->stride();
        }
    }
    mRenderer->setVertexBuffers(0, static_cast<UINT>(streams), mBindBuffers.data(), mBindStrides.data(),
                                mBindOffsets.data());
    return ZUtils::kSuccess;
}

void DX11MultiVertexArray::releaseDeviceObjects()
{
    std::fill(std::begin(mCounts), std::end(mCounts), 0u);
    mBindBuffers.clear();
    mBindStrides.clear();
    mBindOffsets.clear();
}

} // namespace ZDraw
