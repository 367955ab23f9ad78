#include "zsscene/ReflectionEditor.h"

#include <string>

#include "zreflection/Reflection.h"
#include "zreflection/ReflectionManager.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZReflection::Reflection;

// Bit 0: no create command in the context menus.
constexpr uint32_t kReflectionClassFlags = 0x21005;

// A mirror: a framed glass with a highlight.
constexpr const char* kReflectionPicture[] = {
    "                ", "   ##########   ", "   #........#   ", "   #.oo.....#   ",
    "   #.o......#   ", "   #........#   ", "   #........#   ", "   #......o.#   ",
    "   #.....oo.#   ", "   #........#   ", "   ##########   ", "       ##       ",
    "       ##       ", "     ######     ", "                ", "                ",
};

std::string reflectionXpm(int scale)
{
    return pictureXpm(kReflectionPicture, "  c None\n# c #604020\n. c #90B8D8\no c #F0F8FF\n", 4, scale);
}

class ReflectionHandlerImpl final : public SceneHandlerBase<> {
public:
    ReflectionHandlerImpl()
    {
        setName("Reflection");
        setDescription("ZScript reflection data");
        setIcon(registerIcon("zstudio:scene:reflection", reflectionXpm(1).c_str(), reflectionXpm(2).c_str()).get());
        addUUID(Reflection::kIID);
        addUUID(ZReflection::CReflection::kCLSID);
        mPage.setGroup(createPageDesc("Reflection", "ZScript reflection data", nullptr));
        mPage.addRow(makeObjectValueDesc({kReflectionRootKey, "Root", "The top namespace", nullptr},
                                         ZReflection::Namespace::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<Reflection, ZReflection::Namespace>>(&Reflection::getRoot, nullptr));
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != Reflection::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

private:
    ValueGroupTable mPage;
};

class CReflectionSceneClassDescBase final : public SceneClassDescOf<ZReflection::CReflection> {
public:
    CReflectionSceneClassDescBase() { setFlags(kReflectionClassFlags); }
};

const SceneEditorClasses<ReflectionHandlerImpl, SceneInterfaceDescOf<Reflection>, CReflectionSceneClassDescBase>
    sClasses(kReflectionHandlerClass, Reflection::kIID, "ZReflection::Reflection", ZReflection::CReflection::kCLSID,
             "ZReflection::CReflection", "zsscene");

} // namespace

} // namespace ZStudio
