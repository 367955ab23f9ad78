// The profile renderable's editor objects: the page "ProfileRenderable" of the frame
// step a shader profile drives, seventeen values in the order the step does them:
// active and start phase, shader filter, the set, save and restore state blocks, the
// three buffers it clears (one bit of the clear mask each), saving and restoring the
// render target, its render target, the screen quad's shader and its source and
// destination rectangles (each the four floats minimum x, minimum y, maximum x,
// maximum y), and the render texture whose buffers it swaps. A change of one part of
// the quad keeps the two others; the swap value shows a texture only when the step
// swaps exactly one, and choosing one makes it the only one. The interface description
// is based on ZRender::Renderable.
#include "PhaseDesc.h"
#include "ShaderIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zmath/Vec4f.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderTarget.h"
#include "zrender/Shader.h"
#include "zrender/ShaderFilter.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/ProgramEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::ProfileRenderable;

// One bit of the clear mask (the argument: 0 colour, 1 depth, 2 stencil).
bool clears(uint32_t bit, ProfileRenderable* step)
{
    // With a mask of 5 (colour and stencil), bit 1 gives 5 & 2 = 0, so depth reads as not cleared,
    // and bit 2 gives 5 & 4 = 4, which reads as cleared.
    return (step->getClearMask() & (1u << bit)) != 0;
}
// Changes one bit and leaves the rest of the mask as the step holds it, so that the three check
// boxes can share one mask without overwriting each other.
ZUtils::Result setClears(uint32_t bit, ProfileRenderable* step, bool on)
{
    // The mask is read afresh at each change, because another row may have changed its own bit
    // since this row was last shown.
    const uint32_t mask = step->getClearMask();
    // From a mask of 5, switching bit 1 on writes 5 | 2 = 7, and switching bit 0 off writes 5 & ~1
    // = 4. Repeating a state the bit already has writes the same mask again.
    return step->setClearMask(on ? mask | (1u << bit) : mask & ~(1u << bit));
}

// The quad: its shader, or one rectangle (the argument: 0 source, 1 destination).
ZUtils::Result quadShader(int32_t, ProfileRenderable* step, ZRender::Shader** out)
{
    // getQuad hands out all three parts of the quad at once; the rectangles are received here only
    // to be dropped.
    ZRender::QuadBox source, destination;
    return step->getQuad(out, source, destination);
}
// setQuad takes the shader and both rectangles together, so the current rectangles are read first
// and handed back with the new shader.
ZUtils::Result setQuadShader(int32_t, ProfileRenderable* step, ZRender::Shader* shader)
{
    // Receives the old shader only because getQuad needs somewhere to put it; it is not used
    // afterwards.
    ZUtils::Ptr<ZRender::Shader> before;
    ZRender::QuadBox source, destination;
    step->getQuad(before.put(), source, destination);
    // The shader goes on as given, null included, which by the row's help text means that no quad
    // is drawn. The rectangles are passed along in either case.
    return step->setQuad(shader, source, destination);
}
// Reads one rectangle for its row. Both are fetched, and the argument chosen when the row was made
// picks the one to show.
ZUtils::Result quadBox(int32_t which, ProfileRenderable* step, ZMath::Vec4f& out)
{
    ZUtils::Ptr<ZRender::Shader> shader;
    // An array rather than two names, so that the argument can select a box; index 0 must stay the
    // source and 1 the destination, as in the order of getQuad's parameters.
    ZRender::QuadBox boxes[2];
    const ZUtils::Result result = step->getQuad(shader.put(), boxes[0], boxes[1]);
    const ZRender::QuadBox& box = boxes[which == 0 ? 0 : 1];
    // The vector's x and y hold the minimum corner, z and w the maximum. A box from (0, 0) to
    // (0.5, 1) is shown as 0, 0, 0.5, 1; setQuadBox takes the four apart in the same order, and
    // the two must change together.
    out = ZMath::Vec4f(box.bmin.x, box.bmin.y, box.bmax.x, box.bmax.y);
    return result;
}
// The counterpart of quadBox: it reads the whole quad, replaces one rectangle and writes the whole
// quad back, so editing the source leaves the shader and the destination as they were.
ZUtils::Result setQuadBox(int32_t which, ProfileRenderable* step, const ZMath::Vec4f& value)
{
    ZUtils::Ptr<ZRender::Shader> shader;
    ZRender::QuadBox boxes[2];
    step->getQuad(shader.put(), boxes[0], boxes[1]);
    // This must be a reference: the two assignments below have to change the array element that
    // setQuad is given, not a copy of it.
    ZRender::QuadBox& box = boxes[which == 0 ? 0 : 1];
    box.bmin = {value.x, value.y};
    box.bmax = {value.z, value.w};
    // The shader pointer is still held by the local smart pointer during this call, so the object
    // cannot go away while setQuad takes it over again.
    return step->setQuad(shader.get(), boxes[0], boxes[1]);
}

// Shortens the row definitions below, which have three texts each; the fourth member of ValueTexts
// is left null for all of them.
ValueTexts texts(const char* key, const char* title, const char* help)
{
    return {key, title, help, nullptr};
}

class ProfileRenderableHandlerImpl final : public PageHandler<ProfileRenderable> {
public:
    // Builds the whole page once, when the handler is made. Each addRow pairs a description, which
    // says how a value looks, with a binding, which says how it is read and written on the step.
    // The order of the calls is the order of the rows.
    ProfileRenderableHandlerImpl()
    {
        describe("ProfileRenderable", "Shader class used with ShaderProfile",
                 registerShaderIcon("zstudio:scene:profilerenderable", IconPicture::Cards, "#A060C0").get(),
                 {ProfileRenderable::kIID, ZRender::CProfileRenderable::kCLSID});
        mPage.setGroup(createPageDesc("ProfileRenderable", nullptr, nullptr, "zstudio/scene/profilerenderable"));
        using Flag = FnValueImpl<ProfileRenderable, bool>;
        using ClearBit = AdaptArgFnValueImpl<ProfileRenderable, bool, uint32_t>;
        using Box = AdaptRefFnValueImpl<ProfileRenderable, ZMath::Vec4f, int32_t>;
        // The object rows all go through this helper with the same last three settings, so they
        // differ only in their texts and in the interface id they accept.
        auto object = [](const char* key, const char* title, const char* help, const ZUtils::UUID& accepted) {
            return makeObjectValueDesc(texts(key, title, help), accepted, 1, true, false);
        };
        // The state blocks can be made from their rows.
        auto block = [this, &object](const char* key, const char* title, const char* help) {
            // The three block rows share the one creator of the handler. It can be used here
            // because member initializers run before the constructor's body.
            return withCreator(object(key, title, help, ZRender::StateBlock::kIID), mCreator.get());
        };
        mPage.addRow(makePlainValueDesc(texts("zstudio:scene:ProfileRenderableActive", "Active",
                                              "Indicate whether this renderable automatically schedules itself to run"),
                                        0),
                     bindValue<Flag>(&ProfileRenderable::isActive, &ProfileRenderable::setActive));
        mPage.addRow(makePhaseValueDesc("zstudio:scene:RenderStatesStartPhase", "Start phase",
                                        "The phase that the renderable will run at if active"),
                     bindValue<FnValueImpl<ProfileRenderable, uint32_t>>(&ProfileRenderable::getPhase,
                                                                         &ProfileRenderable::setPhase));
        // Object values use the pointer form of the binding, whereas flags and numbers use the
        // plain one with the value type as its second argument.
        mPage.addRow(
            object("zstudio:scene:ProfileRenderableFilter", "Shader Filter", "The filter", ZRender::ShaderFilter::kIID),
            bindValue<PtrFnValueImpl<ProfileRenderable, ZRender::ShaderFilter>>(&ProfileRenderable::getFilter,
                                                                                &ProfileRenderable::setFilter));
        mPage.addRow(block("zstudio:scene:ProfileRenderableSetBlock", "Set Block",
                           "When this object is rendered it will set the state values contained in this block"),
                     bindValue<PtrFnValueImpl<ProfileRenderable, ZRender::StateBlock>>(
                         &ProfileRenderable::getSetBlock, &ProfileRenderable::setSetBlock));
        // Saving and restoring have separate blocks, each with its own getter and setter, so a
        // step can be given one without the other.
        mPage.addRow(block("zstudio:scene:ProfileRenderableSaveBlock", "Save Block",
                           "When this object is rendered it will save the state values referred to by this block"),
                     bindValue<PtrFnValueImpl<ProfileRenderable, ZRender::StateBlock>>(
                         &ProfileRenderable::getSaveBlock, &ProfileRenderable::setSaveBlock));
        mPage.addRow(
            block("zstudio:scene:ProfileRenderableRestoreBlock", "Restore Block",
                  "When this object is rendered it will restore the state values referred to by this block to the "
                  "values they had the last time the values were saved"),
            bindValue<PtrFnValueImpl<ProfileRenderable, ZRender::StateBlock>>(&ProfileRenderable::getRestoreBlock,
                                                                              &ProfileRenderable::setRestoreBlock));
        // The position in this table is the bit number handed to clears and setClears: entry 0 is
        // colour, 1 depth, 2 stencil. Reordering the entries without the bits would make a row
        // change another buffer's flag.
        const struct {
            const char* key;
            const char* title;
            const char* help;
        } buffers[] = {
            {"zstudio:scene:ProfileRenderableBufferMaskColor", "Clear buffers - Color",
             "Indicate whether the Color buffers of the current rendering target should be cleared"},
            {"zstudio:scene:ProfileRenderableBufferMaskDepth", "Clear buffers - Depth",
             "Indicate whether the Depth buffers of the current rendering target should be cleared"},
            {"zstudio:scene:ProfileRenderableBufferMaskStencil", "Clear buffers - Stencil",
             "Indicate whether the Stencil buffers of the current rendering target should be cleared"},
        };
        // The limit must match the number of entries in the table above.
        for (uint32_t bit = 0; bit < 3; ++bit) {
            // Made anew in each pass, so that each row's binding is given its own bit and one pair
            // of functions serves three rows.
            ArgumentAccess<ProfileRenderable, bool, uint32_t> access;
            access.argument = bit;
            // For bit 1 this adds the row "Clear buffers - Depth", whose value reads through
            // clears(1, step) and writes through setClears(1, step, on).
            mPage.addRow(makePlainValueDesc(texts(buffers[bit].key, buffers[bit].title, buffers[bit].help), 0),
                         bindValue<ClearBit>(&clears, &setClears, access));
        }
        mPage.addRow(
            makePlainValueDesc(texts("zstudio:scene:ProfileRenderableSaveRenderTarget", "Save Render Target",
                                     "Indicate whether the current render target is saved or not when it is rendered."),
                               0),
            bindValue<Flag>(&ProfileRenderable::getSaveRenderTarget, &ProfileRenderable::setSaveRenderTarget));
        mPage.addRow(
            makePlainValueDesc(
                texts("zstudio:scene:ProfileRenderableRestoreRenderTarget", "Restore Render Target",
                      "Indicate whether the current render target is restored or not when it is rendered."),
                0),
            bindValue<Flag>(&ProfileRenderable::getRestoreRenderTarget, &ProfileRenderable::setRestoreRenderTarget));
        // Made with the plain object helper, not the block one, so this row gets no creator.
        mPage.addRow(object("zstudio:scene:ProfileRenderableRenderTarget", "Render Target", "The render target",
                            ZRender::RenderTarget::kIID),
                     bindValue<PtrFnValueImpl<ProfileRenderable, ZRender::RenderTarget>>(
                         &ProfileRenderable::getTarget, &ProfileRenderable::setTarget));
        // Shared by the two rectangle rows, as it explains both; the shader's row has a shorter
        // text without the texture coordinates.
        const char* quadHelp = "A Shader that (if non-null) is used to render a single quad across the Destination "
                               "rectangle of the current render target. The texture coordinates used will range "
                               "across the Source rectangle";
        // The adapted binding calls functions that take an argument first. Both quad shader
        // functions ignore theirs, so no access object is set up here.
        mPage.addRow(
            object("zstudio:scene:ProfileRenderableRenderQuadShader", "Render Quad - Shader",
                   "A Shader that (if non-null) is used to render a single quad across the Destination "
                   "rectangle of the current render target",
                   ZRender::Shader::kIID),
            bindValue<AdaptPtrFnValueImpl<ProfileRenderable, ZRender::Shader, int32_t>>(&quadShader, &setQuadShader));
        for (int32_t which = 0; which < 2; ++which) {
            // The by-reference form of the access, since quadBox fills a vector it is given
            // instead of returning one.
            RefArgumentAccess<ProfileRenderable, ZMath::Vec4f, int32_t> access;
            access.argument = which;
            // Pass 0 makes the source row and pass 1 the destination row; the key, the title and
            // the box picked in quadBox and setQuadBox all follow from the same number.
            mPage.addRow(
                makePlainValueDesc(texts(which == 0 ? "zstudio:scene:ProfileRenderableRenderQuadShaderSource"
                                                    : "zstudio:scene:ProfileRenderableRenderQuadShaderDestination",
                                         which == 0 ? "Render Quad - Source" : "Render Quad - Destination", quadHelp),
                                   1),
                bindValue<Box>(&quadBox, &setQuadBox, access));
        }
        // Bound directly to the step's own functions, so the rule about a single texture is kept
        // by getSwapTexture and setSwapTexture, not by this page.
        mPage.addRow(object("zstudio:scene:ProfileRenderableSwapBuffers", "Swap Buffers",
                            "RenderTexture which will have swapBuffers called on it when this object is rendered",
                            ZRender::RenderTexture::kIID),
                     bindValue<PtrFnValueImpl<ProfileRenderable, ZRender::RenderTexture>>(
                         &ProfileRenderable::getSwapTexture, &ProfileRenderable::setSwapTexture));
    }

private:
    // Initialized here rather than in the constructor's body, where the block rows already need
    // it.
    ZUtils::Ptr<StateBlockCreator> mCreator = ZUtils::make<StateBlockCreator>();
};

// The descriptions: the interface's names its base interface ZRender::Renderable; the class's
// adds nothing to its first level, which holds the class id.
using ProfileRenderableSceneInterfaceDescBase = BasedInterfaceDesc<ProfileRenderable, ZRender::Renderable>;
using CProfileRenderableSceneClassDescBase0 = SceneClassDescOf<ZRender::CProfileRenderable>;
using CProfileRenderableSceneClassDescBase = CProfileRenderableSceneClassDescBase0;

// The only use of the handler and of the two description types in this file. Being a
// namespace-scope object, it is constructed during static initialization, without any call from
// here, and ties them to their ids and names.
const SceneEditorClasses<ProfileRenderableHandlerImpl, ProfileRenderableSceneInterfaceDescBase,
                         CProfileRenderableSceneClassDescBase>
    sProfileRenderableClasses(kProfileRenderableHandlerClass, ProfileRenderable::kIID, "ZRender::ProfileRenderable",
                              ZRender::CProfileRenderable::kCLSID, "ZRender::CProfileRenderable", "zsscene");

} // namespace

} // namespace ZStudio
