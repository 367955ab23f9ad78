// A device call made for one shader stage. The Direct3D devices have one method per
// stage for each such call (VSSetSamplers, PSSetSamplers, GSSetSamplers, ...); a driver
// lists them in the order of the stage codes (vertex, pixel, geometry, compute) and
// calls the one of the stage:
//
//     callForStage(context, stage,
//                  {&ID3D11DeviceContext::VSSetSamplers, &ID3D11DeviceContext::PSSetSamplers,
//                   &ID3D11DeviceContext::GSSetSamplers, &ID3D11DeviceContext::CSSetSamplers},
//                  0u, count, samplers);
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <algorithm>

namespace ZDraw {

// A stage code past the list calls the last method listed.
template <class Device, class Method, size_t kCount, class... Args>
void callForStage(Device* device, uint32_t stage, const Method (&methods)[kCount], Args... args)
{
    (device->*methods[std::min<size_t>(stage, kCount - 1)])(args...);
}

} // namespace ZDraw
