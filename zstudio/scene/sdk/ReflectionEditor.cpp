/*
 * Shows a script reflection object on a page with one row, its root namespace, and registers the
 * handler and both descriptions. The root can be looked at here but not replaced, and the class
 * flags keep the object out of the create menus.
 */
#include "zsscene/ReflectionEditor.h"

#include <string>

#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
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
// Three colours and the transparent blank, looked up by the characters of the picture above.
constexpr const char* kReflectionColours = "  c None\n# c #604020\n. c #90B8D8\no c #F0F8FF\n";

// The page is complete after the constructor. The handler holds nothing about a particular
// reflection object.
class ReflectionRootHandlerImpl final : public PageHandler<Reflection> {
public:
    ReflectionRootHandlerImpl()
    {
        describe("Reflection", "ZScript reflection data",
                 registerPictureIcon("zstudio:scene:reflection", kReflectionPicture, kReflectionColours).get(),
                 {Reflection::kIID, ZReflection::CReflection::kCLSID});
        mPage.setGroup(createPageDesc("Reflection", "ZScript reflection data", nullptr, "zstudio/scene/reflection"));
        // The null in place of a setter leaves the row without a function to write through, so it
        // only reads the root. Giving it a setter would make the namespace replaceable from the
        // page.
        mPage.addRow(makeObjectValueDesc({kReflectionRootKey, "Root", "The top namespace", nullptr},
                                         ZReflection::Namespace::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<Reflection, ZReflection::Namespace>>(&Reflection::getRoot, nullptr));
    }
};

// Uses SceneInterfaceDescOf for the interface, where the placeholder and region code use
// BasedInterfaceDesc. The class flags 0x21005 end in binary 0101, so bit 0 is set and no create
// command is offered.
const SceneEditorClasses<ReflectionRootHandlerImpl, SceneInterfaceDescOf<Reflection>,
                         FlaggedClassDesc<ZReflection::CReflection, kReflectionClassFlags>>
    sReflectionClasses(kReflectionHandlerClass, Reflection::kIID, "ZReflection::Reflection",
                       ZReflection::CReflection::kCLSID, "ZReflection::CReflection", "zsscene");

} // namespace

} // namespace ZStudio
