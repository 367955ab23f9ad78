// The switch, the injected failures, the format table and the read-back of records.
#include <algorithm>

#include "RecordingObjects.h"
#include "zutils/Config.h"

namespace ZD3D11 {

// Holds the state that steers the recording and hands back what it gathered. One Controls object
// carries the switch and the injected failures; the device and DXGI code ask recordingEnabled and
// resourceFails or read its fields directly. A constant format table decides which formats
// textures and views accept and how large their texels are. The read-back functions cast an
// interface pointer to its recording class without a check, so they take only objects made by this
// implementation, and records and bytes come back as references or pointers into those objects,
// not as copies.
std::atomic<uint32_t> gLiveObjects{0};
// Non-owning: a device adds itself in its constructor and erases itself in its destructor, so a
// pointer stays here exactly as long as its device exists.
std::vector<RecordingDevice*> gDevices;

Controls& controls()
{
    static Controls sControls;
    return sControls;
}

bool recordingEnabled()
{
    // The switch in Controls wins. While it is off, the configuration is read anew on each call,
    // and a failed read counts as off.
    if (controls().recording) {
        return true;
    }
    int value = 0;
    return ZUtils::succeeded(ZUtils::readConfigInt(ZUtils::CDefaultConfig::theConfig(), "ZDraw", "Record", &value)) &&
           value != 0;
}

// Begins from default controls, so settings made earlier are dropped; injected failures have to be
// set after the scope is opened.
ScopedRecording::ScopedRecording()
{
    controls() = Controls{};
    controls().recording = true;
}

// Goes back to the defaults, not to the values from before the scope, so scopes are meant to
// follow one another and not to nest.
ScopedRecording::~ScopedRecording()
{
    controls() = Controls{};
}

void removeDevices(HRESULT reason)
{
    // The loop walks the live list itself, so remove must not create or destroy a device.
    for (RecordingDevice* device : gDevices) {
        device->remove(reason);
    }
}

uint32_t liveObjectCount()
{
    return gLiveObjects;
}

bool resourceFails()
{
    uint32_t& countdown = controls().failResourceAt;
    // Counts down to one failure and then switches itself off: with 3, two calls return false, the
    // third returns true and leaves 0. The test for 0 comes first because decrementing an unsigned
    // 0 would wrap.
    return countdown != 0 && --countdown == 0;
}

size_t ContextRecord::count(const std::string& call) const
{
    // Compares whole names, so counting "Map" does not include "Unmap".
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

const ContextRecord& recordOf(ID3D11DeviceContext* context)
{
    return static_cast<RecordingContext*>(context)->record();
}

// One record per live device, in order of creation. The pointers lead into contexts owned by their
// devices and dangle once the device is destroyed.
std::vector<const ContextRecord*> liveContextRecords()
{
    std::vector<const ContextRecord*> records;
    for (RecordingDevice* device : gDevices) {
        records.push_back(&device->context()->record());
    }
    return records;
}

// Writing through the reference changes the texture itself. Its size must stay row pitch times row
// count, because copies and clears work on that layout.
std::vector<uint8_t>& bytesOf(ID3D11Texture2D* texture, UINT subresource)
{
    return static_cast<RecordingTexture*>(texture)->bytes(subresource);
}

std::vector<uint8_t>& bytesOf(ID3D11Texture3D* texture, UINT level)
{
    return static_cast<RecordingTexture3D*>(texture)->bytes(level);
}

std::vector<uint8_t>& bytesOf(ID3D11Buffer* buffer)
{
    return static_cast<RecordingBuffer*>(buffer)->bytes();
}

const std::vector<InputElementRecord>& elementsOf(ID3D11InputLayout* layout)
{
    return static_cast<RecordingInputLayout*>(layout)->elements();
}

UINT rowPitchOf(ID3D11Texture2D* texture, UINT subresource)
{
    return static_cast<RecordingTexture*>(texture)->rowPitch(subresource);
}

namespace {

constexpr UINT kShader = D3D11_FORMAT_SUPPORT_SHADER_LOAD | D3D11_FORMAT_SUPPORT_SHADER_SAMPLE;
constexpr UINT kTextures = D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_TEXTURE3D;
constexpr UINT kColour = kTextures | kShader | D3D11_FORMAT_SUPPORT_RENDER_TARGET;

struct FormatRow {
    DXGI_FORMAT format;
    UINT support;
    UINT bytes; // per texel, or per 4 x 4 block
    bool blocks;
};

// A format without a row has no support and no size, so texture creation refuses it. The typeless
// rows carry no render target or depth bit: a depth view on an R32_TYPELESS texture must name
// D32_FLOAT in its description, as the texture's own format would be refused.
constexpr FormatRow kFormats[] = {
    {DXGI_FORMAT_R32G32B32A32_FLOAT, kColour, 16, false},
    {DXGI_FORMAT_R32G32B32A32_UINT, kColour, 16, false},
    {DXGI_FORMAT_R16G16B16A16_FLOAT, kColour, 8, false},
    {DXGI_FORMAT_R16G16B16A16_UNORM, kColour, 8, false},
    {DXGI_FORMAT_R16G16B16A16_UINT, kColour, 8, false},
    {DXGI_FORMAT_R16G16B16A16_SINT, kColour, 8, false},
    {DXGI_FORMAT_R32G32_FLOAT, kColour, 8, false},
    {DXGI_FORMAT_R8G8B8A8_UNORM, kColour, 4, false},
    {DXGI_FORMAT_R8G8B8A8_SINT, kColour, 4, false},
    {DXGI_FORMAT_R16G16_FLOAT, kColour, 4, false},
    {DXGI_FORMAT_R16G16_UINT, kColour, 4, false},
    {DXGI_FORMAT_R32_TYPELESS, D3D11_FORMAT_SUPPORT_TEXTURE2D, 4, false},
    {DXGI_FORMAT_D32_FLOAT, D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_DEPTH_STENCIL, 4, false},
    {DXGI_FORMAT_R32_FLOAT, kColour | D3D11_FORMAT_SUPPORT_SHADER_SAMPLE_COMPARISON, 4, false},
    {DXGI_FORMAT_R24G8_TYPELESS, D3D11_FORMAT_SUPPORT_TEXTURE2D, 4, false},
    {DXGI_FORMAT_D24_UNORM_S8_UINT, D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_DEPTH_STENCIL, 4, false},
    {DXGI_FORMAT_R24_UNORM_X8_TYPELESS,
     D3D11_FORMAT_SUPPORT_TEXTURE2D | kShader | D3D11_FORMAT_SUPPORT_SHADER_SAMPLE_COMPARISON, 4, false},
    {DXGI_FORMAT_R8G8_UNORM, kColour, 2, false},
    {DXGI_FORMAT_R16_TYPELESS, D3D11_FORMAT_SUPPORT_TEXTURE2D, 2, false},
    {DXGI_FORMAT_R16_FLOAT, kColour, 2, false},
    {DXGI_FORMAT_D16_UNORM, D3D11_FORMAT_SUPPORT_TEXTURE2D | D3D11_FORMAT_SUPPORT_DEPTH_STENCIL, 2, false},
    {DXGI_FORMAT_R16_UNORM, kColour | D3D11_FORMAT_SUPPORT_SHADER_SAMPLE_COMPARISON, 2, false},
    {DXGI_FORMAT_R16_UINT, kColour, 2, false},
    {DXGI_FORMAT_R16_SNORM, kColour, 2, false},
    {DXGI_FORMAT_R8_UNORM, kColour, 1, false},
    {DXGI_FORMAT_R32G32B32_FLOAT, kTextures | kShader, 12, false},
    {DXGI_FORMAT_R8G8B8A8_UINT, kColour, 4, false},
    {DXGI_FORMAT_R32_UINT, kColour, 4, false},
    {DXGI_FORMAT_R8_SNORM, kColour, 1, false},
    {DXGI_FORMAT_BC1_UNORM, kTextures | kShader, 8, true},
    {DXGI_FORMAT_BC2_UNORM, kTextures | kShader, 16, true},
    {DXGI_FORMAT_BC3_UNORM, kTextures | kShader, 16, true},
    {DXGI_FORMAT_BC4_UNORM, kTextures | kShader, 8, true},
    {DXGI_FORMAT_BC5_UNORM, kTextures | kShader, 16, true},
};

const FormatRow* findFormat(DXGI_FORMAT format)
{
    for (const FormatRow& row : kFormats) {
        if (row.format == format) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

UINT formatSupport(DXGI_FORMAT format)
{
    const FormatRow* row = findFormat(format);
    return row != nullptr ? row->support : 0;
}

// Sets blocks in every case, to false for an unknown format. A result of 0 is how callers
// recognise a format that is not in the table.
UINT formatBytes(DXGI_FORMAT format, bool& blocks)
{
    const FormatRow* row = findFormat(format);
    blocks = row != nullptr && row->blocks;
    return row != nullptr ? row->bytes : 0;
}

} // namespace ZD3D11
