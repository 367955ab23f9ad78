/*
 * Registers the studio's handlers and scene descriptions for script classes, reflected interfaces
 * and reflected namespaces. The work starts from the constants at the end, whose constructors run
 * during static initialisation and receive the ids and names to register. The script class handler
 * is an internals plugin that also reports the id of compiled script classes; the other two
 * handlers share one template, which builds their page and answers the name column. A handler and
 * its descriptions meet through ids alone: the interface and class ids given to describe are those
 * under which the constants register the descriptions.
 */
#include "zsscene/ScriptClassEditors.h"

#include <string.h>

#include <string>

#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zreflection/Reflection.h"
#include "zscripting/Interpreter.h"
#include "zscripting/Runtime.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostInternals.h"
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

// Bit 0: no create command in the context menus.
constexpr uint32_t kReflectedClassFlags = 0x21005;

// A page with a heading and lines of text.
constexpr const char* kClassPicture[] = {
    "                ", "  ##########    ", "  #oooooooo##   ", "  #o####ooo#o#  ",
    "  #oooooooo#### ", "  #o######ooo#  ", "  #oooooooooo#  ", "  #o#######oo#  ",
    "  #oooooooooo#  ", "  #o#####oooo#  ", "  #oooooooooo#  ", "  #o########o#  ",
    "  #oooooooooo#  ", "  ############  ", "                ", "                ",
};

// Builds the colour table for the shared picture, in which only the fill differs between callers.
// With the fill "#F0E0A0" the table reads "  c None", "# c #303030", "o c #F0E0A0", one colour to
// a line. Its characters must match those used in the picture. The text is a local string, so its
// pointer is good only until this function returns.
ZUtils::Ptr<Icon> classIcon(const char* key, const char* fill, LargeImage large)
{
    const std::string colours = std::string("  c None\n# c #303030\no c ") + fill + "\n";
    return registerPictureIcon(key, kClassPicture, colours.c_str(), large);
}

class ClassHandlerImpl final : public SceneHandlerBase<InternalsPlugin> {
public:
    ClassHandlerImpl()
    {
        // The icon's smart pointer is a temporary that lives until the end of the full expression,
        // so the raw pointer stays valid for the whole call to describe.
        describe("Class", "A class of script objects",
                 classIcon("zstudio:scene:class", "#F0E0A0", LargeImage::SameSize).get(),
                 {ZScripting::Class::kIID, ZScripting::kProgramClassId});
    }

    ZUtils::Result registerInternals(ZUtils::UUIDCollector* registry) override
    {
        registry->add(1, &kCompiledScriptClass);
        return ZUtils::kSuccess;
    }
};

// The handler of a reflected type R (an interface or a namespace): its description
// read-only on the page, its qualified name in the "name" column, not listed.
template <class R>
class ReflectedHandlerImpl : public PageHandler<R> {
public:
    // The base class depends on R, so its members are reached through this->; without it the names
    // would not be looked up there. The name does three jobs: handler name, page title and source
    // of the help path.
    ReflectedHandlerImpl(const char* name, const char* description, const char* icon, const char* fill,
                         const ZUtils::UUID& classId, const char* key)
    {
        this->describe(name, description, classIcon(icon, fill, LargeImage::Doubled).get(), {R::kIID, classId});
        this->mPage.setGroup(createPageDesc(name, description, nullptr, sceneHelpPath(name).c_str()));
        // The second argument of bindValue is the setter; leaving it null is what makes the row
        // read-only.
        this->mPage.addRow(makeTextValueDesc({key, "Description", "The description", nullptr}, 0),
                           bindValue<FnValueImpl<R, const char*>>(&R::getDescription, nullptr));
    }

    // The qualified name (the reflected object keeps the text while the entry holds it).
    const char* getColumnText(Entry* entry, const char* column) override
    {
        ZUtils::Ptr<R> reflected;
        // The null tests come before strcmp, which needs two real strings. The entry's object is
        // asked for only for the "name" column, and both the result and the pointer must be good
        // before it is used.
        if (entry && column && strcmp(column, "name") == 0 &&
            ZUtils::succeeded(entry->getObject(R::kIID, reflected.putVoid())) && reflected)
            return reflected->getFullName();
        // Other columns, and entries that give no reflected object, get the base class's answer.
        // The qualified call bypasses virtual dispatch, which would lead back here without end.
        return PageHandler<R>::getColumnText(entry, column);
    }

    bool isVisible() override { return false; }
};

// Supplies texts, ids and colours only; the behaviour comes from the template. The description key
// is its own, apart from the namespace handler's.
class InterfaceHandlerImpl final : public ReflectedHandlerImpl<ZReflection::Interface> {
public:
    InterfaceHandlerImpl()
        : ReflectedHandlerImpl("Interface", "A collection of methods and constants defining a class of objects",
                               "zstudio:scene:interface", "#A0C0F0", ZReflection::CInterface::kCLSID,
                               kInterfaceDescriptionKey)
    {}
};

class NamespaceHandlerImpl final : public ReflectedHandlerImpl<ZReflection::Namespace> {
public:
    NamespaceHandlerImpl()
        : ReflectedHandlerImpl("Namespace", "A collection of interfaces and constants", "zstudio:scene:namespace",
                               "#C0F0A0", ZReflection::CNamespace::kCLSID, kNamespaceDescriptionKey)
    {}
};

using ClassSceneInterfaceDescBase = SceneInterfaceDescOf<ZScripting::Class>;
using CClassSceneClassDescBase = IdClassDesc<ZScripting::kProgramClassId, 0>;
// One object covers the handler, the interface description and the class description. The
// reflected types below use a separate constant for each of these.
const SceneEditorClasses<ClassHandlerImpl, ClassSceneInterfaceDescBase, CClassSceneClassDescBase> sScriptClassClasses(
    kClassHandlerClass, ZScripting::Class::kIID, "ZScripting::Class", ZScripting::kProgramClassId, "ZScripting::CClass",
    "zsscene");
// Nothing refers to this constant by name, and the unnamed namespace hides it from other files: it
// exists for what its constructor does.
const PluginSingleton<InterfaceHandlerImpl> sInterfaceHandler(kInterfaceHandlerClass, "ZStudio::InterfaceHandlerImpl",
                                                              "InterfaceHandler", "zsscene");
using InterfaceSceneInterfaceDescBase = SceneInterfaceDescOf<ZReflection::Interface>;
const SceneDescClass<InterfaceSceneInterfaceDescBase> sReflectedInterfaceDesc(ZReflection::Interface::kIID,
                                                                              "ZReflection::Interface", "zsscene");
using InterfaceCLSIDSceneClassDescBase = FlaggedClassDesc<ZReflection::CInterface, kReflectedClassFlags>;
// The flags 0x21005 end in binary 0101, so bit 0 is set and the context menus offer no create
// command for this class.
const SceneDescClass<InterfaceCLSIDSceneClassDescBase> sInterfaceClassDesc(ZReflection::CInterface::kCLSID,
                                                                           "InterfaceCLSID", "zsscene");
const PluginSingleton<NamespaceHandlerImpl> sNamespaceHandler(kNamespaceHandlerClass, "ZStudio::NamespaceHandlerImpl",
                                                              "NamespaceHandler", "zsscene");
using NamespaceSceneInterfaceDescBase = SceneInterfaceDescOf<ZReflection::Namespace>;
const SceneDescClass<NamespaceSceneInterfaceDescBase> sNamespaceDesc(ZReflection::Namespace::kIID,
                                                                     "ZReflection::Namespace", "zsscene");
using NamespaceCLSIDSceneClassDescBase = FlaggedClassDesc<ZReflection::CNamespace, kReflectedClassFlags>;
const SceneDescClass<NamespaceCLSIDSceneClassDescBase> sNamespaceClassDesc(ZReflection::CNamespace::kCLSID,
                                                                           "NamespaceCLSID", "zsscene");

} // namespace

} // namespace ZStudio
