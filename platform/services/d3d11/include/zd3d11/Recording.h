// The recording device behind zd3d11/D3D11.h: the switch that makes devices exist,
// the failures tests inject, and what tests read back of a context, a swap chain and a
// texture.
//
//     ZD3D11::ScopedRecording recording;            // devices exist for this scope
//     ZD3D11::controls().occludedPresents = 3;      // the next three presents are occluded
//     ... drive the draw device ...
//     const ZD3D11::ContextRecord& r = ZD3D11::recordOf(context);
//     EXPECT_EQ(r.clears.size(), 1u);
//
// Everything runs on the thread that drives the device; the stand-in takes no lock.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zd3d11/D3D10.h"
#include "zd3d11/D3D11.h"

namespace ZD3D11 {

// Switch and injected failures; a new scope of ScopedRecording starts from defaults.
struct Controls {
    // Devices exist (also when the configuration value "ZDraw"/"Record" is non-zero).
    bool recording = false;
    // Swap chains wider or taller than this fail with E_OUTOFMEMORY; 0 is no limit.
    UINT maxSwapChainWidth = 0;
    UINT maxSwapChainHeight = 0;
    // Fails the next device creation that asks for a device (probes pass).
    HRESULT nextDeviceFailure = S_OK;
    // The n-th resource made from now on (textures, views, state objects; 1 is the
    // next) fails with resourceFailure; 0 fails none.
    uint32_t failResourceAt = 0;
    HRESULT resourceFailure = E_OUTOFMEMORY;
    // The next n presents (test presents too) answer DXGI_STATUS_OCCLUDED.
    uint32_t occludedPresents = 0;
    // What ended occlusion queries count, and how many GetData calls answer "not
    // ready" (S_FALSE) before each result.
    uint64_t occlusionSamples = 0;
    uint32_t queryPendingPolls = 0;
    // The displays whose outputs each adapter has, by display index of the window
    // layer; empty: one adapter with an output on every display.
    std::vector<std::vector<int>> adapters;
    // Direct3D 10.1 devices exist; false: D3D10CreateDevice1 fails (E_NOINTERFACE) and
    // only plain Direct3D 10 devices are made.
    bool direct3D101 = true;
};

Controls& controls();

// Whether devices exist now.
bool recordingEnabled();

// Switches recording on with default controls for its lifetime.
class ScopedRecording {
public:
    ScopedRecording();
    ~ScopedRecording();
    ScopedRecording(const ScopedRecording&) = delete;
    ScopedRecording& operator=(const ScopedRecording&) = delete;
};

// Removes every live device: later presents and creations fail with the reason.
void removeDevices(HRESULT reason = DXGI_ERROR_DEVICE_REMOVED);

// Objects of the stand-in alive now (devices, contexts, resources, views, states,
// swap chains, factories, adapters and outputs).
uint32_t liveObjectCount();

struct ClearRecord {
    ID3D11View* view;
    FLOAT color[4];
    UINT flags; // D3D11_CLEAR_FLAG for depth views, 0 for colour views
    FLOAT depth;
    UINT8 stencil;
};

// A texture drawn into, as a draw saw it; width 0 for none.
struct TargetRecord {
    UINT width = 0;
    UINT height = 0;
    DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
};

struct DrawRecord {
    std::string call;   // "Draw", "DrawIndexed" or "DrawIndexedInstanced"
    UINT count = 0;     // vertices or indices
    UINT instances = 1; // 1 for the calls without instances
    UINT start = 0;     // first vertex or first index
    D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    // The entry points of the vertex and pixel shaders bound ("" for none).
    std::string vertexShader;
    std::string pixelShader;
    // The textures of the colour targets bound (empty slots left out) and of the
    // depth target.
    std::vector<TargetRecord> colourTargets;
    TargetRecord depthTarget;
};

struct VertexBufferBinding {
    ID3D11Buffer* buffer;
    UINT stride;
    UINT offset;
};

// What is bound to one shader stage now (the context holds a reference to each).
struct StageRecord {
    // The stage's shader (ID3D11VertexShader ... ID3D11ComputeShader), or null, and the
    // name of the entry point its byte code was compiled from ("" for none).
    ID3D11DeviceChild* shader = nullptr;
    std::string entryPoint;
    std::vector<ID3D11Buffer*> constantBuffers;
    std::vector<ID3D11SamplerState*> samplers;
    std::vector<ID3D11ShaderResourceView*> views;
};

// Stages by index in ContextRecord::stages.
enum StageIndex : uint32_t { kVertexStage = 0, kGeometryStage = 1, kPixelStage = 2, kComputeStage = 3 };

struct DispatchRecord {
    UINT x;
    UINT y;
    UINT z;
};

struct ContextRecord {
    // Every call by name, in order.
    std::vector<std::string> calls;
    // What is bound now (the context holds a reference to each).
    std::vector<ID3D11RenderTargetView*> renderTargets;
    ID3D11DepthStencilView* depthView = nullptr;
    ID3D11RasterizerState* rasterizer = nullptr;
    ID3D11DepthStencilState* depthStencil = nullptr;
    UINT stencilReference = 0;
    ID3D11BlendState* blend = nullptr;
    UINT sampleMask = 0;
    std::vector<D3D11_VIEWPORT> viewports;
    std::vector<D3D11_RECT> scissors;
    std::vector<ClearRecord> clears;
    // The map type of every Map, in order.
    std::vector<D3D11_MAP> mapTypes;
    // Input assembly bound now (the context holds a reference to each buffer).
    std::vector<VertexBufferBinding> vertexBuffers;
    ID3D11Buffer* indexBuffer = nullptr;
    DXGI_FORMAT indexFormat = DXGI_FORMAT_UNKNOWN;
    D3D11_PRIMITIVE_TOPOLOGY topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
    std::vector<DrawRecord> draws;
    StageRecord stages[4];
    // The compute stage's unordered-access views.
    std::vector<ID3D11UnorderedAccessView*> unorderedAccessViews;
    std::vector<DispatchRecord> dispatches;

    size_t count(const std::string& call) const;
};

struct PresentRecord {
    UINT syncInterval;
    UINT flags;
    HRESULT result;
};

struct SwapChainRecord {
    DXGI_SWAP_CHAIN_DESC desc;
    BOOL fullscreen = false;
    std::vector<PresentRecord> presents;
    uint32_t resizes = 0;
};

// The records of objects this stand-in made.
const ContextRecord& recordOf(ID3D11DeviceContext* context);
// The records of the immediate contexts of the devices alive now (Direct3D 11 and 10),
// in the order the devices were made: what a test reads of a device that it does not
// hold itself.
std::vector<const ContextRecord*> liveContextRecords();
// A Direct3D 10 device records into its recording device's immediate context.
const ContextRecord& recordOf(ID3D10Device* device);
const SwapChainRecord& recordOf(IDXGISwapChain* swapChain);
// The bytes of a texture's subresource (rows of the texture's pitch, tightly packed).
std::vector<uint8_t>& bytesOf(ID3D11Texture2D* texture, UINT subresource);
// The bytes of a level of a volume texture (depth slices one after the other).
std::vector<uint8_t>& bytesOf(ID3D11Texture3D* texture, UINT level);
// The bytes of a buffer.
std::vector<uint8_t>& bytesOf(ID3D11Buffer* buffer);
// The elements an input layout was made from.
struct InputElementRecord {
    std::string semanticName;
    UINT semanticIndex;
    DXGI_FORMAT format;
    UINT inputSlot;
    UINT offset;
    D3D11_INPUT_CLASSIFICATION slotClass;
    UINT stepRate;
};
const std::vector<InputElementRecord>& elementsOf(ID3D11InputLayout* layout);
// Bytes of a row of a level of the texture.
UINT rowPitchOf(ID3D11Texture2D* texture, UINT subresource);

// The stand-in's support flags of a format (D3D11_FORMAT_SUPPORT bits); 0 unknown.
UINT formatSupport(DXGI_FORMAT format);

} // namespace ZD3D11
