/*
 * Turns the differences along an image's border into run-length coded bytes and adds them back.
 * encodeEdges and applyEdges both go through walkBorder and take the components of a pixel in
 * stored order, so the stream carries no positions: a value belongs to the component the walk has
 * reached. Both sides therefore need the same width, height, layout and boundary. The encoder
 * holds one pending run until the value changes or the run is full, and the decoder unrolls one
 * run at a time.
 */
#include "EdgeStream.h"

#include <cstring>

namespace HV {

namespace {

// The longest run of each kind.
constexpr uint32_t kLongestRun[4] = {64, 4, 1, 256};

struct FormatLayout {
    ZUtils::UUID format;
    EdgeLayout layout;
};

// Each layout is the number of components, then the bytes per component. A format missing here
// cannot carry edge values.
const FormatLayout kLayouts[] = {
    {ZImageTools::kFormatL8, {1, 1}},    {ZImageTools::kFormatR8, {1, 1}},     {ZImageTools::kFormatRGB8, {3, 1}},
    {ZImageTools::kFormatRGBA8, {4, 1}}, {ZImageTools::kFormatL16, {1, 2}},    {ZImageTools::kFormatR16, {1, 2}},
    {ZImageTools::kFormatRGB16, {3, 2}}, {ZImageTools::kFormatRGBA16, {4, 2}},
};

uint32_t loadComponent(const uint8_t* p, uint32_t bytes)
{
    if (bytes == 1)
        return *p;
    // Copied bytewise because image data need not be aligned for a 16-bit load; the value is in
    // the machine's own byte order.
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

uint8_t* pixelAddress(ZImageTools::Image* image, uint32_t x, uint32_t y, const EdgeLayout& layout)
{
    return image->getData() + size_t(y) * image->getPitch() + size_t(x) * layout.components * layout.componentBytes;
}

} // namespace

uint64_t borderPixelCount(uint32_t width, uint32_t height, uint32_t boundary)
{
    uint64_t all = uint64_t(width) * height;
    if (width == 0 || height == 0)
        return 0;
    // With no border the walk still visits x = 0 before it jumps to the end of the row, hence one
    // pixel per row.
    if (boundary == 0)
        return height;
    uint64_t twice = uint64_t(boundary) * 2;
    if (width <= twice || height <= twice)
        return all;
    // The whole image less its interior: 256x256 with boundary 1 gives 65536 - 254 * 254 = 1020.
    // The test above keeps both factors from wrapping below zero.
    return all - (width - twice) * (height - twice);
}

bool edgeLayout(const ZUtils::UUID& pixelFormat, EdgeLayout& layout)
{
    for (const auto& entry : kLayouts)
        if (entry.format == pixelFormat) {
            layout = entry.layout;
            return true;
        }
    return false;
}

void EdgeEncoder::add(int32_t delta)
{
    // A new value closes the pending run. When the same value merely fills its run, flush empties
    // the count but keeps value and kind, so the next run goes on with them.
    if (mCount == 0 || delta != mValue) {
        flush();
        mValue = delta;
        mSign = delta < 0 ? 1 : 0;
        // Negated in 64 bits, since the lowest int32_t has no positive counterpart.
        uint32_t magnitude = static_cast<uint32_t>(delta < 0 ? -int64_t(delta) : delta);
        if (magnitude == 0) {
            mKind = 0;
            mV = 0;
        } else {
            mV = magnitude - 1;
            mKind = mV <= 7 ? 1 : mV <= 31 ? 2 : 3;
        }
    } else if (mCount == kLongestRun[mKind]) {
        flush();
    }
    ++mCount;
}

void EdgeEncoder::finish()
{
    // add writes a run only once a later value ends it, so without this the last run would be
    // lost.
    flush();
}

void EdgeEncoder::flush()
{
    if (mCount == 0)
        return;
    uint32_t n = mCount;
    mCount = 0;
    switch (mKind) {
    case 0:
        mOut.push_back(static_cast<uint8_t>((n - 1) & 0x3F));
        return;
    case 1:
        mOut.push_back(static_cast<uint8_t>(0x40 | mSign << 5 | ((n - 1) & 3) << 3 | (mV & 7)));
        return;
    case 2:
        mOut.push_back(static_cast<uint8_t>(0x80 | mSign << 5 | (mV & 0x1F)));
        return;
    default: {
        // Kept as an index, not a reference, because the pushes below may move the vector's
        // storage. A single 300 has mV 299 (0x12B) and becomes C1 2B 01; three in a row become D1
        // 02 2B 01. This kind starts at mV 32, so at least one magnitude byte is written and bytes
        // - 1 cannot wrap.
        size_t control = mOut.size();
        mOut.push_back(static_cast<uint8_t>(0xC0 | mSign << 5));
        if (n > 1) {
            mOut[control] |= 0x10;
            mOut.push_back(static_cast<uint8_t>(n - 1));
        }
        uint32_t bytes = 0;
        for (uint32_t v = mV; v != 0; v >>= 8, ++bytes)
            mOut.push_back(static_cast<uint8_t>(v & 0xFF));
        mOut[control] |= static_cast<uint8_t>(bytes - 1);
        return;
    }
    }
}

bool EdgeDecoder::readRun()
{
    if (mAt >= mSize)
        return false;
    uint8_t control = mBytes[mAt++];
    uint32_t kind = control >> 6;
    int64_t sign = (control & 0x20) ? -1 : 1;
    switch (kind) {
    case 0:
        mValue = 0;
        mLeft = (control & 0x3F) + 1u;
        return true;
    case 1:
        mValue = sign * ((control & 7) + 1);
        mLeft = ((control >> 3) & 3) + 1u;
        return true;
    case 2:
        mValue = sign * ((control & 0x1F) + 1);
        mLeft = 1;
        return true;
    default: {
        mLeft = 1;
        if (control & 0x10) {
            if (mAt >= mSize)
                return false;
            mLeft = mBytes[mAt++] + 1u;
        }
        uint32_t count = (control & 0x0F) + 1u;
        // mAt never exceeds mSize here, so the subtraction cannot wrap, whereas mAt + count could.
        if (count > mSize - mAt)
            return false;
        // Only the low 16 bits of a value ever matter (components wrap at 65536).
        uint64_t magnitude = 0;
        // Up to 16 magnitude bytes can be announced. Those past the eighth are skipped, as
        // shifting a 64-bit value by 64 or more is undefined.
        for (uint32_t i = 0; i < count; ++i)
            if (i < 8)
                magnitude |= uint64_t(mBytes[mAt + i]) << (8 * i);
        mAt += count;
        mValue = sign * int64_t((magnitude + 1) & 0xFFFFFFFFu);
        return true;
    }
    }
}

bool EdgeDecoder::next(int64_t& delta)
{
    if (mLeft == 0 && !readRun())
        return false;
    --mLeft;
    delta = mValue;
    return true;
}

void encodeEdges(ZImageTools::Image* written, ZImageTools::Image* decoded, const EdgeLayout& layout, uint32_t boundary,
                 std::vector<uint8_t>& out)
{
    EdgeEncoder encoder(out);
    walkBorder(written->getWidth(), written->getHeight(), boundary, [&](uint32_t x, uint32_t y) {
        const uint8_t* a = pixelAddress(written, x, y, layout);
        const uint8_t* b = pixelAddress(decoded, x, y, layout);
        for (uint32_t c = 0; c < layout.components; ++c) {
            uint32_t offset = c * layout.componentBytes;
            // Written minus decoded, so that adding the value to the decoded component restores
            // the written one. Runs carry on across components, pixels and rows.
            encoder.add(int32_t(loadComponent(a + offset, layout.componentBytes)) -
                        int32_t(loadComponent(b + offset, layout.componentBytes)));
        }
        return true;
    });
    encoder.finish();
}

bool applyEdges(ZImageTools::Image* image, const EdgeLayout& layout, uint32_t boundary, const uint8_t* bytes,
                size_t size)
{
    EdgeDecoder decoder(bytes, size);
    bool complete = true;
    // The walk ends with the stream: a short stream costs no walk over a large border.
    walkBorder(image->getWidth(), image->getHeight(), boundary, [&](uint32_t x, uint32_t y) {
        uint8_t* p = pixelAddress(image, x, y, layout);
        for (uint32_t c = 0; c < layout.components; ++c) {
            int64_t delta = 0;
            // Components changed before the stream ran out stay changed; the caller learns of it
            // only through the result.
            if (!decoder.next(delta)) {
                complete = false;
                return false;
            }
            uint8_t* component = p + c * layout.componentBytes;
            // Unsigned addition wraps, so negative values work too: 250 with a delta of -247 gives
            // 3.
            if (layout.componentBytes == 1) {
                *component = static_cast<uint8_t>(*component + uint64_t(delta));
            } else {
                uint16_t v;
                std::memcpy(&v, component, 2);
                v = static_cast<uint16_t>(v + uint64_t(delta));
                std::memcpy(component, &v, 2);
            }
        }
        return true;
    });
    return complete;
}

} // namespace HV
