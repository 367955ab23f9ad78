// The shared implementation of the renderers that draw a planet chunk slot by chunk
// slot with one shader: one queue entry per phase of the shader; in each, the planet's
// draw states, then for every chunk slot with visible nodes its chunk's maps bound to
// the shader's sampler entries, the chunk's own states, and the slot's nodes drawn.
//
// A renderer fills its map table (chunk map key -> sampler entry) in initialise, run
// once before its first scheduling or asset collection:
//
//     class MyRenderer : public HV::SimplePlanetRendererBase {
//         ZUtils::Result initialise() override
//         {
//             mapParameters[HV::kColourMapKey] = colourEntry;
//             return ZUtils::kSuccess;
//         }
//     };
//
// The stored form is the one field "shader"; the concrete class gives its class id.
#pragma once

#include <stdint.h>

#include <map>

#include "StoredLinks.h"
#include "planet/ChunkRuntime.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "planet/Texture.h"
#include "task/AssetData.h"
#include "zdraw/QueuedDrawing.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/KeptDepthStates.h"
#include "zdrawstates/States.h"
#include "zio/Persistent.h"
#include "zmath/Vec4f.h"
#include "zrender/PhaseQueue.h"
#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

// One colour per texture group (0 to 9).
inline constexpr float kGroupColours[10][4] = {
    {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f},
    {1.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.4f, 0.4f, 0.4f, 1.0f},
    {1.0f, 0.8f, 0.4f, 1.0f}, {0.8f, 0.4f, 1.0f, 1.0f},
};

// How many chunk slots a renderer draws before it hands the queued drawing on.
inline constexpr uint32_t kSlotsPerSubmission = 8;

// `More` names further interfaces the renderer answers.
template <class T, class... More>
class PlanetRendererBaseExt : public ZUtils::ImplementAggregatable<T, ZIO::Persistent, More...> {
public:
    explicit PlanetRendererBaseExt(ZUtils::Unknown* outer)
        : ZUtils::ImplementAggregatable<T, ZIO::Persistent, More...>(outer)
    {}

    // Renderable: queues the renderer once per phase of its shader (sort key 0, the
    // caller's extra object and flags); 1 when the shader gives no phases.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        ZUtils::Result result = ensureInitialised();
        if (ZUtils::failed(result))
            return result;
        return ZRender::queueInShaderPhases(shader.get(), context, device, profile, this, extra,
                                            static_cast<uint8_t>(flags));
    }

    // Renderable: draws every chunk slot the planet found visible for the context's
    // view. Failures are not acted on: a chunk whose maps did not bind is drawn with
    // what the draw shader still holds.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown*) override
    {
        planet->applyTopographyMode(device);
        ZUtils::Ptr<ZDraw::Shader> drawShader;
        ZUtils::Ptr<ZUtils::Unknown> phaseState;
        bool rebuilt = false;
        // 1: the shader takes no part in the phase; nothing to undo then.
        if (shader->beginPhase(context, device, profile, phase, drawShader.put(), phaseState.put(), rebuilt) !=
            ZUtils::kSuccess)
            return ZUtils::kSuccess;
        if (drawShader) {
            // The ground hides what lies behind it whatever states the drawing before
            // left on the device (a screen overlay drawn with depth writes off, say).
            const ZDraw::KeptDepthStates kept(device);
            device->setState(ZDraw::StateDepthTest, 0, true);
            device->setState(ZDraw::StateDepthWrite, 0, true);
            ZUtils::Ptr<ZUtils::Unknown> view;
            context->getInheritedObject(view.put());
            planet->applyRenderStates(device, context, profile);
            // On a device that queues its drawing the slots drawn so far are handed on
            // every few slots: its threads draw the first chunks while the next ones are
            // prepared, rather than all of them once the pass that reads them waits.
            ZUtils::Ptr<ZDraw::QueuedDrawing> queue;
            queue.query(device);
            uint32_t drawnSlots = 0;
            const uint32_t slots = planet->getVisibleSlotCount(view.get());
            for (uint32_t slot = 0; slot < slots; ++slot) {
                if (planet->getVisibleNodeCount(view.get(), slot) == 0)
                    continue;
                ChunkRuntime* runtime = planet->getSlotRuntime(slot, 0);
                if (!runtime)
                    continue;
                int64_t minimum = 0;
                int64_t maximum = 0;
                bindChunkMaps(runtime, drawShader.get(), device, profile, context, minimum, maximum);
                if (!drawsChunkSlot(minimum, maximum))
                    continue;
                applyChunkStates(runtime, drawShader.get(), device, profile);
                drawSlot(device, view.get(), slot, drawShader.get(), minimum, maximum);
                if (queue && ++drawnSlots % kSlotsPerSubmission == 0)
                    queue->submitQueuedDraws();
            }
        }
        shader->endPhase(context, device, profile, phase, phaseState.get());
        return ZUtils::kSuccess;
    }

    // Renderer: the handles of the source's maps in the map table, in key order; names
    // the source lacks are skipped.
    ZUtils::Result collectAttributes(AssetSource* source, ZUtils::UnknownCollector* collector) override
    {
        const ZUtils::Result result = ensureInitialised();
        if (ZUtils::failed(result))
            return result;
        collector->reserve(static_cast<uint32_t>(mapParameters.size()));
        for (const auto& [name, entry] : mapParameters) {
            ZUtils::Ptr<AssetHandle> handle;
            source->getAsset(kChunkMapsCategory, name, handle.put());
            if (handle) {
                ZUtils::Unknown* item = handle.get();
                collector->add(1, &item);
            }
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result setSource(ZRender::Shader* source) override
    {
        if (source != shader.get()) {
            shader = source;
            markModified(static_cast<T*>(this));
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSource(ZRender::Shader** out) override
    {
        *out = ZUtils::Ptr<ZRender::Shader>(shader).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setPlanet(Planet* drawnPlanet) override
    {
        if (!planet)
            planet = drawnPlanet;
        return ZUtils::kSuccess;
    }

    // Persistent: the field "shader"; the version is not checked.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return codeChunkLink(codec, "shader", shader); }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // Fills the map table; run until it succeeds once. 0.
    virtual ZUtils::Result initialise() { return ZUtils::kSuccess; }
    // Binds each map of the table the chunk has to its sampler entry (slot 0), in key
    // order, and gives the height map's recorded height range (both 0 without one). A
    // map the chunk lacks is skipped; a failure to get or bind a sampler ends the
    // binding and is returned.
    virtual ZUtils::Result bindChunkMaps(AssetSource* runtime, ZDraw::Shader* drawShader, ZDraw::Renderer*,
                                         ZRender::ShaderProfile*, ZRender::RenderContext*, int64_t& minimum,
                                         int64_t& maximum)
    {
        minimum = 0;
        maximum = 0;
        for (const auto& [name, entry] : mapParameters) {
            ZUtils::Ptr<Texture> map;
            getSourceAssetData(runtime, kChunkMapsCategory, name, map.put());
            if (!map)
                continue;
            if (name == kHeightMapKey)
                map->getHeightRange(&minimum, &maximum);
            ZUtils::Ptr<ZDraw::Sampler> sampler;
            ZUtils::Result result = map->getDrawSampler(sampler.put());
            if (ZUtils::failed(result))
                return result;
            result = drawShader->setSampler(entry, 0, sampler.get());
            if (ZUtils::failed(result))
                return result;
        }
        return ZUtils::kSuccess;
    }
    // Whether the chunk slot whose height range the map binding gave has anything to
    // draw: every slot has.
    virtual bool drawsChunkSlot(int64_t /*minimum*/, int64_t /*maximum*/) { return true; }
    // Draws the view's visible nodes of the slot: the planet's own drawing of them.
    virtual void drawSlot(ZDraw::Renderer* device, ZUtils::Unknown* view, uint32_t slot, ZDraw::Shader* drawShader,
                          int64_t minimum, int64_t maximum)
    {
        planet->drawChunkSlot(device, nullptr, view, slot, drawShader, minimum, maximum);
    }
    // Sets the colour of the chunk's texture group. 0.
    virtual ZUtils::Result applyChunkStates(ChunkRuntime* runtime, ZDraw::Shader* drawShader, ZDraw::Renderer*,
                                            ZRender::ShaderProfile*)
    {
        const float* colour = kGroupColours[runtime->getKey().group % 10];
        drawShader->setState(kGroupColourState, 0, ZDraw::Vec4f{colour[0], colour[1], colour[2], colour[3]});
        return ZUtils::kSuccess;
    }

protected:
    ZUtils::Result ensureInitialised()
    {
        if (initialised)
            return ZUtils::kSuccess;
        const ZUtils::Result result = initialise();
        if (ZUtils::succeeded(result))
            initialised = true;
        return result;
    }

    ZUtils::Ptr<ZRender::Shader> shader;
    // Chunk map key (in the chunk maps category) -> the sampler entry it is bound to.
    std::map<uint32_t, uint32_t> mapParameters;
    bool initialised = false;
    Planet* planet = nullptr;
};

// Adds the planet manager's wireframe switch to each chunk's states.
template <class T, class... More>
class SimplePlanetRendererBaseExt : public PlanetRendererBaseExt<T, More...> {
public:
    using PlanetRendererBaseExt<T, More...>::PlanetRendererBaseExt;

    ZUtils::Result applyChunkStates(ChunkRuntime* runtime, ZDraw::Shader* drawShader, ZDraw::Renderer* device,
                                    ZRender::ShaderProfile* profile) override
    {
        ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
        const bool wireframe = manager && manager->getWireframe();
        if (keepsWireframe(device)) {
            drawShader->enableState(ZDraw::StateWireframeMode, 0);
            drawShader->setState(ZDraw::StateWireframeMode, 0, wireframe);
        }
        return PlanetRendererBaseExt<T, More...>::applyChunkStates(runtime, drawShader, device, profile);
    }

private:
    // Whether the device keeps a wireframe state (OpenGL keeps none: a draw shader
    // carrying it could not draw there); asked once per device.
    bool keepsWireframe(ZDraw::Renderer* device)
    {
        if (device != mAskedDevice) {
            bool current = false;
            mAskedDevice = device;
            mKeepsWireframe = ZUtils::succeeded(device->getState(ZDraw::StateWireframeMode, 0, current));
        }
        return mKeepsWireframe;
    }

    ZDraw::Renderer* mAskedDevice = nullptr;
    bool mKeepsWireframe = false;
};

using SimplePlanetRendererBase = SimplePlanetRendererBaseExt<Renderer>;

} // namespace HV
