#include "zsscene/SceneContextEditor.h"

#include <string>

#include "PictureXpm.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ValueVariants.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::SceneContext;

constexpr float kLargestRange = 10000.0f;

// A scene context: a frame with a starting arrow.
constexpr const char* kContextPicture[] = {
    "                ", " ############## ", " #............# ", " #..o.........# ",
    " #..oo........# ", " #..ooo.......# ", " #..oooo......# ", " #..ooooo.....# ",
    " #..oooo......# ", " #..ooo.......# ", " #..oo........# ", " #..o.........# ",
    " #............# ", " ############## ", "                ", "                ",
};

std::string contextXpm()
{
    return pictureXpm(kContextPicture, "  c None\n# c #303838\n. c #C8D8E8\no c #D06020\n", 4, 1);
}

ZUtils::Result getRange(int, SceneContext* context, ZMath::Vec2<float>& out)
{
    return context->getExtent(out.x, out.y);
}

// A range beyond (0, 0) to (10000, 10000), or not a number, is refused.
ZUtils::Result setRange(int, SceneContext* context, const ZMath::Vec2<float>& range)
{
    for (float side : {range.x, range.y}) {
        if (!(side >= 0.0f && side <= kLargestRange))
            return ZUtils::kInvalidData;
    }
    return context->setExtent(range.x, range.y);
}

// The host's numeric description with two-float limits.
ZUtils::Ptr<ControlDesc> rangeDesc()
{
    ZUtils::Ptr<ValueRangeDesc> description;
    if (ZUtils::failed(description.create(kRangeValueDescClass)) || !description)
        return {};
    setNameAndHelp(description.get(), kSceneContextCoordinateRangeKey, "Coordinate range",
                   "The coordinate range used for the screen", nullptr);
    description->setLabel("Coordinate range");
    description->setOption(0);
    description->setMinimum(createVec2fVariant({0.0f, 0.0f}).get());
    description->setMaximum(createVec2fVariant({kLargestRange, kLargestRange}).get());
    description->setIncrement(createVec2fVariant({10.0f, 10.0f}).get());
    return ZUtils::Ptr<ControlDesc>(description.get());
}

class SceneContextHandlerImpl final : public SceneHandlerBase<> {
public:
    SceneContextHandlerImpl()
    {
        setName("SceneContext");
        setDescription("A starting point for rendering within the scene.");
        const std::string picture = contextXpm();
        setIcon(registerIcon("zstudio:scene:scenecontext", picture.c_str(), picture.c_str()).get());
        addUUID(SceneContext::kIID);
        addUUID(ZScene::CSceneContext::kCLSID);
        mPage.setGroup(createPageDesc("SceneContext", nullptr, nullptr));
        mPage.addRow(rangeDesc(),
                     bindValue<AdaptRefFnValueImpl<SceneContext, ZMath::Vec2<float>, int>>(
                         &getRange, &setRange, RefArgumentAccess<SceneContext, ZMath::Vec2<float>, int>{}));
        mPage.addRow(makeObjectValueDesc({kSceneContextRenderNodeKey, "Render node",
                                          "The Node that scene rendering starts from", nullptr},
                                         ZScene::Node::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<SceneContext, ZScene::Node>>(&SceneContext::getRenderNode,
                                                                           &SceneContext::setRenderNode));
        mPage.addRow(makeObjectValueDesc({kSceneContextShaderProfileKey, "Shader profile",
                                          "The shader profile used for this scene", nullptr},
                                         ZRender::ShaderProfile::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<SceneContext, ZRender::ShaderProfile>>(&SceneContext::getProfile,
                                                                                     &SceneContext::setProfile));
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != SceneContext::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

private:
    ValueGroupTable mPage;
};

class SceneContextSceneInterfaceDescBase0 : public SceneInterfaceDescBase {
public:
    SceneContextSceneInterfaceDescBase0() { setId(SceneContext::kIID); }
};

class SceneContextSceneInterfaceDescBase final : public SceneContextSceneInterfaceDescBase0 {};

class CSceneContextSceneClassDescBase0 : public SceneClassDescBase {
public:
    CSceneContextSceneClassDescBase0() { setClassId(ZScene::CSceneContext::kCLSID); }
};

class CSceneContextSceneClassDescBase final : public CSceneContextSceneClassDescBase0 {};

template <class T>
using Singleton = PluginClass<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<SceneContextHandlerImpl> sHandler(kSceneContextHandlerClass, "ZStudio::SceneContextHandlerImpl",
                                                  "SceneContextHandler", "zsscene");
const Singleton<SceneContextSceneInterfaceDescBase> sInterfaceDesc(
    sceneContextInterfaceDescClass(), "SceneContextSceneInterfaceDescBase",
    "SceneInterfaceDescBase implementation for SceneContext", "zsscene");
const Singleton<CSceneContextSceneClassDescBase> sClassDesc(sceneContextClassDescClass(),
                                                            "CSceneContextSceneClassDescBase",
                                                            "SceneClassDescBase implementation for CSceneContext",
                                                            "zsscene");

} // namespace

const ZUtils::UUID& sceneContextInterfaceDescClass()
{
    static const ZUtils::UUID id = descriptionClassId(SceneContext::kIID, "ZScene::SceneContext");
    return id;
}

const ZUtils::UUID& sceneContextClassDescClass()
{
    static const ZUtils::UUID id = descriptionClassId(ZScene::CSceneContext::kCLSID, "ZScene::CSceneContext");
    return id;
}

} // namespace ZStudio
