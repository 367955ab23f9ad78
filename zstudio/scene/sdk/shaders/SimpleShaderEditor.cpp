// The simple shader's editor objects: the page "SimpleShader" of its fourteen surface
// values (switches, colours, texture maps offering only textures, shininess), the
// objects it refers to, the interface description of ZRender::SimpleShader (based on
// ZRender::ShaderInstance) and the class description of ZRender::CSimpleShader.
#include "ShaderIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/ShaderInstances.h"
#include "zrender/Texture.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorHelpers.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ValueVariants.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::SimpleShader;

using Switch = FnValueImpl<SimpleShader, bool>;
using ShaderColourValue = RefFnValueImpl<SimpleShader, ZMath::Vec4f>;
using Map = PtrFnValueImpl<SimpleShader, ZRender::Texture>;

// Each row pairs a description with a getter and a setter given as member function pointers. The
// handler therefore keeps nothing of any one shader, and the same rows serve whichever shader is
// being shown.
class SimpleShaderHandlerImpl final : public PageHandler<SimpleShader> {
public:
    // Builds the whole page once, through three local helpers. They capture this, and one of them
    // a local, by reference, so they may only be called inside this constructor.
    SimpleShaderHandlerImpl()
    {
        // The handler is listed under the interface id and the class id, but getReferencedObjects
        // below answers for the interface id alone.
        describe("SimpleShader", "Basic surface properties for an object",
                 registerShaderIcon("zstudio:scene:simpleshader", IconPicture::Ball, "#D08040").get(),
                 {SimpleShader::kIID, ZRender::CSimpleShader::kCLSID});
        mPage.setGroup(createPageDesc("SimpleShader", nullptr, nullptr, "zstudio/scene/simpleshader"));
        // If the filter can't be made, textures stays null and the map rows are still added, with
        // a null filter.
        ZUtils::Ptr<ObjectFilter> textures;
        if (ZUtils::succeeded(textures.create(kObjectFilterClass))) {
            // The filter goes by interface, not by class, so it isn't tied to one kind of texture
            // object.
            textures->setInterfaceId(ZRender::Texture::kIID);
            textures->setOption(0);
        }
        // The key and the title are all that a switch row describes; the last two places, tooltip
        // and one more, stay null.
        auto switchRow = [this](const char* key, const char* title, Switch::Getter get, Switch::Setter set) {
            mPage.addRow(makePlainValueDesc({key, title, nullptr, nullptr}, 0), bindValue<Switch>(get, set));
        };
        // The option goes unchanged to createColorValueDesc. Diffuse and specular pass 1, ambient
        // and emissive pass 0, so take care which row is copied when adding a colour.
        auto colourRow = [this](const char* key, const char* title, int32_t option, ShaderColourValue::Getter get,
                                ShaderColourValue::Setter set) {
            mPage.addRow(createColorValueDesc({key, title, nullptr, nullptr}, option),
                         bindValue<ShaderColourValue>(get, set));
        };
        // The one filter is shared by the diffuse, specular and normal map rows, so a change to it
        // changes all three.
        auto mapRow = [this, &textures](const char* key, const char* title, Map::Getter get, Map::Setter set) {
            mPage.addRow(createFilteredObjectValueDesc(key, title, nullptr, nullptr, textures.get(), 1, 1, 0),
                         bindValue<Map>(get, set));
        };
        switchRow("zstudio:scene:ShaderDepthWrite", "Depth Write", &SimpleShader::getDepthWrite,
                  &SimpleShader::setDepthWrite);
        switchRow("zstudio:scene:ShaderDepthTest", "Depth Test", &SimpleShader::getDepthTest,
                  &SimpleShader::setDepthTest);
        switchRow("zstudio:scene:ShaderVertexAlpha", "Vertex Alpha", &SimpleShader::getVertexAlpha,
                  &SimpleShader::setVertexAlpha);
        switchRow("zstudio:scene:ShaderVertexColor", "Vertex Color", &SimpleShader::getVertexColor,
                  &SimpleShader::setVertexColor);
        switchRow("zstudio:scene:SimpleShaderAdditiveBlend", "Additive Blend", &SimpleShader::getAdditiveBlend,
                  &SimpleShader::setAdditiveBlend);
        switchRow("zstudio:scene:SimpleShaderAlphaMask", "Alpha Mask", &SimpleShader::getAlphaMask,
                  &SimpleShader::setAlphaMask);
        colourRow("zstudio:scene:SimpleShaderDiffuseColor", "Diffuse Color", 1, &SimpleShader::getDiffuseColor,
                  &SimpleShader::setDiffuseColor);
        mapRow("zstudio:scene:SimpleShaderDiffuseMap", "Diffuse Map", &SimpleShader::getDiffuseMap,
               &SimpleShader::setDiffuseMap);
        colourRow("zstudio:scene:SimpleShaderSpecularColor", "Specular Color", 1, &SimpleShader::getSpecularColor,
                  &SimpleShader::setSpecularColor);
        mapRow("zstudio:scene:SimpleShaderSpecularMap", "Specular Map", &SimpleShader::getSpecularMap,
               &SimpleShader::setSpecularMap);
        mapRow("zstudio:scene:SimpleShaderNormalMap", "Normal Map", &SimpleShader::getNormalMap,
               &SimpleShader::setNormalMap);
        // The only number on the page, and the only row with a tooltip of its own. Its range
        // starts at 0, so negative powers lie outside it.
        mPage.addRow(
            makeFloatValueDesc(
                {"zstudio:scene:SimpleShaderShininess", "Shininess", "Specular Power (shininess)", nullptr}, 1, 0.0f,
                3.4028235e38f, 1.0f),
            bindValue<FnValueImpl<SimpleShader, float>>(&SimpleShader::getShininess, &SimpleShader::setShininess));
        colourRow("zstudio:scene:SimpleShaderAmbientColor", "Ambient Color", 0, &SimpleShader::getAmbientColor,
                  &SimpleShader::setAmbientColor);
        colourRow("zstudio:scene:SimpleShaderEmissiveColor", "Emissive Color", 0, &SimpleShader::getEmissiveColor,
                  &SimpleShader::setEmissiveColor);
    }

    // The objects the shader's stored form names (its maps, its class).
    ZUtils::Result getReferencedObjects(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown*,
                                        ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        // The result is cleared first, so each early return below leaves the caller a null and not
        // an old pointer. An object that isn't an entry counts as having nothing to report, not as
        // a failure.
        ZUtils::Ptr<Entry> entry;
        if (id != SimpleShader::kIID || !object || ZUtils::failed(entry.query(object)))
            return ZUtils::kSuccess;
        // Both the set and the collected list are needed; if either is missing the answer is again
        // success with a null result, so callers must test the pointer and not only the result
        // code.
        ZUtils::Ptr<ObjectSet> set(kObjectSetClass);
        ZUtils::Ptr<ObjectList> collected = collectReferencedObjects(entry.get());
        if (!set || !collected)
            return ZUtils::kSuccess;
        // detach gives up this function's hold on the set without releasing it, so the caller owns
        // the returned reference.
        set->setList(collected.get());
        *out = static_cast<ZUtils::Unknown*>(set.detach());
        return ZUtils::kSuccess;
    }
};

// Being a constant at namespace scope, it registers the three objects from its constructor during
// static initialisation. The arguments follow the template's order: the handler's id, then id and
// name of the interface, then id and name of the class.
const SceneEditorClasses<SimpleShaderHandlerImpl, BasedInterfaceDesc<SimpleShader, ZRender::ShaderInstance>,
                         SceneClassDescOf<ZRender::CSimpleShader>>
    sSimpleShaderClasses(kSimpleShaderHandlerClass, SimpleShader::kIID, "ZRender::SimpleShader",
                         ZRender::CSimpleShader::kCLSID, "ZRender::CSimpleShader", "zsscene");

} // namespace

} // namespace ZStudio
