/*
 * Replaces drawing with recording: each render call copies the device states in force at that
 * moment into a new entry of draws, so the entries follow the order of the draws and outlast later
 * state changes.
 */
#include "RockMeshDouble.h"

#include "RingRocksImpl.h"
#include "zdrawstates/States.h"

namespace RingsTest {

ZUtils::Result RockMeshDouble::render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*,
                                      uint32_t, ZUtils::Unknown*)
{
    RockDraw draw;
    device->getState(HV::kRocksSegmentSeed, 0, draw.seed);
    device->getState(ZDraw::StateInstanceCount, 0, draw.instances);
    device->getState(HV::kRocksRadialCount, 0, draw.radial);
    device->getState(HV::kRocksVerticalCount, 0, draw.vertical);
    device->getState(HV::kRocksAlongCount, 0, draw.along);
    device->getState(ZDraw::StateWorldMatrix, 0, draw.world);
    draws.push_back(draw);
    return ZUtils::kSuccess;
}

} // namespace RingsTest
