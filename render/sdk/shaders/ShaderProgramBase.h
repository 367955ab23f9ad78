// What every shader program shares: the phase and sort key of the single-phase base,
// the macros and sampler bindings (stored as "macros" and "samplers"), the device
// program made by the last successful preparation, the beginning of a phase on a
// programmable draw shader (preparing a program read from its database that no one
// prepared yet), and the support test by the device program's interface.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "SinglePhaseShaderClassBase.h"
#include "StoredForms.h"
#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zio/Media.h"
#include "zrender/ShaderPrograms.h"
#include "zrender/UndescribedShaderClass.h"
#include "zutils/Implement.h"
#include "zutils/LogSite.h"

namespace ZRender {

// Interface is the program's language interface; kDeviceProgram the interface id of
// the device program it asks the draw device for.
template <class Interface>
class ShaderProgramBase : public SinglePhaseShaderClassBase<
                              UndescribedShaderClass<ZUtils::ImplementAggregatable<Interface, ZIO::Persistent>>> {
    using Base =
        SinglePhaseShaderClassBase<UndescribedShaderClass<ZUtils::ImplementAggregatable<Interface, ZIO::Persistent>>>;

public:
    explicit ShaderProgramBase(ZUtils::Unknown* outer) : Base(outer) {}

    ZUtils::Result beginPhase(RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown**, bool& rebuilt) override
    {
        rebuilt = false;
        if (!this->drawsIn(phase))
            return ZUtils::kFalse;
        // A shader profile prepares the classes it chooses, an editor the program it
        // changed; a shader instance drawing a program it names prepares nothing, so a
        // program read from its database is prepared on its first phase (once: a
        // program that does not build is not tried again every frame).
        if (mPrepareOnFirstPhase && !mDeviceProgram) {
            mPrepareOnFirstPhase = true;
            this->prepare(device);
        }
        // A device program draws only on the device that made it: once that one has
        // shut down (a window made again, a profile kept while its device went), the
        // program is prepared again for this one, and never drawn with elsewhere.
        if (mDeviceProgram && !deviceProgramMadeBy(device)) {
            mDeviceProgram = nullptr;
            this->prepare(device);
        }
        if (!mDeviceProgram)
            return ZUtils::kFalse;
        ZUtils::Ptr<ZDraw::ProgrammableShader> programmable;
        if (!*drawShader || ZUtils::failed(programmable.query(*drawShader))) {
            ZUtils::Result result = device->createShader(ZDraw::ProgrammableShader::kIID, programmable.putVoid());
            if (ZUtils::failed(result))
                return result;
            replaceDrawShader(drawShader, programmable.get());
            rebuilt = true;
        }
        programmable->setProgram(mDeviceProgram.get());
        return ZUtils::kSuccess;
    }
    ZUtils::Result endPhase(RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    ZUtils::Result reservedOperation(uint32_t, uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    // A class reading more after loading calls this first.
    ZUtils::Result onLoaded() override
    {
        mPrepareOnFirstPhase = true;
        return Base::onLoaded();
    }
    ZUtils::Result addSampler(const char* name, uint32_t samplerEntry) override
    {
        mSamplers.emplace_back(name ? name : "", samplerEntry);
        changed();
        return ZUtils::kSuccess;
    }
    uint32_t getMacroCount() override { return static_cast<uint32_t>(mMacros.size()); }
    ZUtils::Result clearMacros() override
    {
        mMacros.clear();
        changed();
        return ZUtils::kSuccess;
    }
    ZUtils::Result addMacro(const ShaderMacro& macro) override
    {
        mMacros.emplace_back(macro.name ? macro.name : "", macro.value ? macro.value : "");
        changed();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getMacro(uint32_t index, ShaderMacro& macro) override
    {
        if (index >= mMacros.size()) {
            Z_LOG_ERROR("render", "Index out of range");
            return ZUtils::kInvalidData;
        }
        macro.name = mMacros[index].first.c_str();
        macro.value = mMacros[index].second.c_str();
        return ZUtils::kSuccess;
    }

protected:
    void changed() { markModified(static_cast<Interface*>(this)); }

    // Whether the device program was made by that device (a program whose device has
    // shut down has none).
    bool deviceProgramMadeBy(ZDraw::Renderer* device) const
    {
        ZUtils::Ptr<ZDraw::Renderer> maker;
        return mDeviceProgram && ZUtils::succeeded(mDeviceProgram->getRenderer(maker.put())) && maker.get() == device;
    }

    // A program's per-stage record (`source` and `entryPoint` at least); null with
    // "Unrecognised shader type %d" raised for a stage past the last.
    template <class Stage, size_t Count>
    static Stage* stageOf(Stage (&stages)[Count], uint32_t stage, ZUtils::Result& result)
    {
        if (stage < Count) {
            result = ZUtils::kSuccess;
            return &stages[stage];
        }
        result = ZUtils::raiseErrorf(ZUtils::kInvalidData, renderCategory().id(), "Unrecognised shader type %d",
                                     static_cast<int>(stage));
        return nullptr;
    }
    // A media object of the stage record (its source, or its compiled code).
    template <class Stage, size_t Count>
    ZUtils::Result setStageObject(Stage (&stages)[Count], uint32_t stage, ZUtils::Ptr<ZIO::MediaObject> Stage::*field,
                                  ZIO::MediaObject* object)
    {
        ZUtils::Result result;
        Stage* record = stageOf(stages, stage, result);
        if (!record)
            return result;
        record->*field = object;
        changed();
        return ZUtils::kSuccess;
    }
    // With a reference added, or null.
    template <class Stage, size_t Count>
    static ZUtils::Result getStageObject(Stage (&stages)[Count], uint32_t stage,
                                         ZUtils::Ptr<ZIO::MediaObject> Stage::*field, ZIO::MediaObject** out)
    {
        ZUtils::Result result;
        Stage* record = stageOf(stages, stage, result);
        if (!record)
            return result;
        *out = ZUtils::Ptr<ZIO::MediaObject>(record->*field).detach();
        return ZUtils::kSuccess;
    }
    template <class Stage, size_t Count>
    ZUtils::Result setStageSource(Stage (&stages)[Count], uint32_t stage, ZIO::MediaObject* source)
    {
        return setStageObject(stages, stage, &Stage::source, source);
    }
    template <class Stage, size_t Count>
    static ZUtils::Result getStageSource(Stage (&stages)[Count], uint32_t stage, ZIO::MediaObject** out)
    {
        return getStageObject(stages, stage, &Stage::source, out);
    }
    // A text of the stage record (its entry point, or its profile).
    template <class Stage, size_t Count>
    ZUtils::Result setStageText(Stage (&stages)[Count], uint32_t stage, std::string Stage::*field, const char* text)
    {
        ZUtils::Result result;
        Stage* record = stageOf(stages, stage, result);
        if (!record)
            return result;
        record->*field = text ? text : "";
        changed();
        return ZUtils::kSuccess;
    }
    // `otherwise` for a stage past the last.
    template <class Stage, size_t Count>
    static const char* getStageText(Stage (&stages)[Count], uint32_t stage, std::string Stage::*field,
                                    const char* otherwise)
    {
        ZUtils::Result result;
        Stage* record = stageOf(stages, stage, result);
        return record ? (record->*field).c_str() : otherwise;
    }
    template <class Stage, size_t Count>
    ZUtils::Result setStageEntryPoint(Stage (&stages)[Count], uint32_t stage, const char* name)
    {
        return setStageText(stages, stage, &Stage::entryPoint, name);
    }
    template <class Stage, size_t Count>
    static const char* getStageEntryPoint(Stage (&stages)[Count], uint32_t stage)
    {
        return getStageText(stages, stage, &Stage::entryPoint, "main");
    }

    // Whether the device makes a program of the interface (the one it made is released).
    static bool deviceMakes(ZDraw::Renderer* device, const ZUtils::UUID& programInterface)
    {
        ZUtils::Unknown* made = nullptr;
        if (!device || ZUtils::failed(device->createShader(programInterface, reinterpret_cast<void**>(&made))) || !made)
            return false;
        made->release();
        return true;
    }

    // The last step of a preparation that holds a device program.
    void bindSamplers()
    {
        if (!mDeviceProgram)
            return;
        for (auto& [name, entry] : mSamplers)
            mDeviceProgram->setSamplerEntry(name.c_str(), entry);
    }

    // Codes "macros" then "samplers".
    ZUtils::Result persistMacrosAndSamplers(ZIO::Codec* codec)
    {
        ZUtils::Result result =
            ZIO::codeListGroup(codec, "macros", mMacros, [](ZIO::Codec* c, std::pair<std::string, std::string>& macro) {
                ZUtils::Result r = codeTextField(c, "name", macro.first);
                return ZUtils::succeeded(r) ? codeTextField(c, "value", macro.second) : r;
            });
        return ZUtils::succeeded(result) ? persistSamplers(codec) : result;
    }
    // Codes "samplers": the name and sampler entry of each binding.
    ZUtils::Result persistSamplers(ZIO::Codec* codec)
    {
        return ZIO::codeListGroup(codec, "samplers", mSamplers,
                                  [](ZIO::Codec* c, std::pair<std::string, uint32_t>& sampler) {
                                      ZUtils::Result r = codeTextField(c, "name", sampler.first);
                                      return ZUtils::succeeded(r) ? c->codeSymbol("sampler", &sampler.second) : r;
                                  });
    }

    std::vector<std::pair<std::string, std::string>> mMacros;
    std::vector<std::pair<std::string, uint32_t>> mSamplers;
    ZUtils::Ptr<ZDraw::Program> mDeviceProgram;
    bool mPrepareOnFirstPhase = false;
};

} // namespace ZRender
