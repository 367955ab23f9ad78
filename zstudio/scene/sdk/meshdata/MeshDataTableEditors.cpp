// The editor objects of indexed, non-indexed and intersection mesh data
// (zsscene/MeshDataEditors.h): the two kinds' handlers, whose page holds the toggle of
// the object's table editor (MeshDataEditorDlg.h), their edit commands and interface
// descriptions, and the intersection mesh data's handler and class description.
#include <string>
#include <vector>

#include "MeshDataContexts.h"
#include "MeshDataEditorDlg.h"
#include "MeshDataIcons.h"
#include "ToggledPage.h"
#include "TypeDescs.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/CommandBases.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/ShowEditor.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsscene/MeshDataEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

// bit 0 set: no create command for intersection mesh data in the context menu.
constexpr uint32_t kIntersectionClassFlags = 1;

// The second text, the command's label, is repeated where sIndexedEdit is registered below, so a
// new wording belongs in both places.
constexpr EditorCommandTexts kIndexedTexts{
    "zstudio:scene:indexedMeshData.edit", "Edit IndexedMeshData...", "Edit Indexed Mesh Data",
    "<H3>Edit Indexed Mesh Data</H3><P>Selecting this command displays or hides the editor for the indexed mesh data "
    "vertices and triangles.</P>"};
// Its label is likewise repeated, in the registration of sNonIndexedEdit.
constexpr EditorCommandTexts kNonIndexedTexts{
    "zstudio:scene:nonIndexedMeshData.edit", "Edit Non-indexed Mesh Data...", "Edit Non-indexed Mesh Data",
    "<H3>Edit Non-indexed Mesh Data</H3><P>Selecting this command displays or hides the editor for the non-indexed "
    "mesh data vertices and triangles.</P>"};

using IndexedEditCmd = EditEditorCmd<IndexedMeshDataCtxt, IndexedMeshDataEditorDlgImpl>;
using NonIndexedEditCmd = EditEditorCmd<NonIndexedMeshDataCtxt, NonIndexedMeshDataEditorDlgImpl>;

// The registered forms, made by their factories without arguments.
class StdObjIndexedEditCmd final : public IndexedEditCmd {
public:
    // The class id given here is the one sIndexedEdit registers the command under and the one the
    // indexed handler passes to its toggle and contexts. All of them must name the same id, or the
    // page would ask for another command than the one registered.
    StdObjIndexedEditCmd() : IndexedEditCmd(kEditIndexedMeshDataCmdClass, kIndexedTexts, ZScene::IndexedMeshData::kIID)
    {}
};
class StdObjNonIndexedEditCmd final : public NonIndexedEditCmd {
public:
    // Pairs the non-indexed command id with the non-indexed interface, the same interface its
    // dialog asks the entry's object for.
    StdObjNonIndexedEditCmd()
        : NonIndexedEditCmd(kEditNonIndexedMeshDataCmdClass, kNonIndexedTexts, ZScene::NonIndexedMeshData::kIID)
    {}
};

// The handler of a kind whose page is the one toggle of the object's editor.
template <class Marker, class C, class D, const ZUtils::UUID& E>
class EditorPageHandler : public SceneHandlerBase<Marker> {
public:
    EditorPageHandler(const char* name, const char* description, const char* iconKey, const ZUtils::UUID& handled)
        : mHandled(handled)
    {
        // The base class depends on a template parameter, so describe is found only through
        // "this->".
        this->describe(name, description, meshDataIcon(iconKey).get(), {handled});
        // The name serves three times, as the handler's name, the page's title and the source of
        // the help path, so renaming a kind also moves its help page.
        mPage.setGroup(createPageDesc(name, nullptr, nullptr, sceneHelpPath(name).c_str()));
    }

    // The toggle, for any id the host asks with.
    ZUtils::Result createControls(const ZUtils::UUID&, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // The page is built for mHandled, the interface given at construction, and not for the id
        // passed in. Success is returned whatever comes of the building.
        buildWithToggle(mPage, mHandled, object, page, mToggleDesc.get());
        return ZUtils::kSuccess;
    }

    ZUtils::Result createContext(const ZUtils::UUID&, ZUtils::Unknown* object, ZUtils::Unknown** out) override
    {
        // Uses the same three template arguments as mToggleDesc, so the context made here and the
        // toggle on the page belong to the same dialog kind and edit command.
        return createEditorCtxt<C, D>(object, E, out);
    }

private:
    // Kept because createControls needs the interface id long after the constructor has described
    // it.
    ZUtils::UUID mHandled;
    ValueGroupTable mPage;
    // Made once with the handler and passed to every page it builds; the initialiser runs before
    // the constructor's body.
    ZUtils::Ptr<SimpleControlDesc<EditorToggleHandler<C, D, E>>> mToggleDesc =
        createSimpleControlDesc<EditorToggleHandler<C, D, E>>("");
};

using IndexedHandlerBase = EditorPageHandler<IndexedMeshDataHandler, IndexedMeshDataCtxt, IndexedMeshDataEditorDlgImpl,
                                             kEditIndexedMeshDataCmdClass>;
using NonIndexedHandlerBase = EditorPageHandler<NonIndexedMeshDataHandler, NonIndexedMeshDataCtxt,
                                                NonIndexedMeshDataEditorDlgImpl, kEditNonIndexedMeshDataCmdClass>;

// Has no page and no dialog of its own. It adds the Edit entry to the context menu and hands the
// action on to the non-indexed kind's command.
class IMeshDataHandlerImpl final : public SceneHandlerBase<> {
public:
    IMeshDataHandlerImpl()
    {
        // Described for the concrete class, where the two handlers above are described for an
        // interface.
        describe("IntersectionMeshData", "Mesh information optimised for intersection testing.",
                 intersectionMeshDataIcon("zstudio:scene:imeshdata").get(), {ZScene::CIntersectionMeshData::kCLSID});
    }
    ZUtils::Result addContextCommands(const ZUtils::UUID&, ZUtils::Unknown* object, ContextMenu* menu) override
    {
        // The id is not compared, since this handler is described for one class id only.
        // MeshDataHandlerImpl, which is described for an interface as well, does compare it.
        return addEditContextCommands(object, menu);
    }
    ZUtils::Result activateObject(const ZUtils::UUID&, ZUtils::Unknown* object, const ZUtils::UUID& action,
                                  ZUtils::Unknown*) override
    {
        // Intersection mesh data is shown in the non-indexed table editor. That dialog takes the
        // object as NonIndexedMeshData; an object that does not offer this interface would leave
        // its tables empty.
        return executeEditAction(object, action, kEditNonIndexedMeshDataCmdClass);
    }
};

// The registered handler classes: the shared handler with the kind's texts.
class IndexedMeshDataHandlerImpl final : public IndexedHandlerBase {
public:
    // The first text also becomes the page title and help path, and the third is the key the
    // shared mesh data picture is registered under.
    IndexedMeshDataHandlerImpl()
        : IndexedHandlerBase("Indexed MeshData", "Indexed mesh description", "zstudio:scene:indexedmeshdata",
                             ZScene::IndexedMeshData::kIID)
    {}
};

class NonIndexedMeshDataHandlerImpl final : public NonIndexedHandlerBase {
public:
    // The same picture as the indexed kind, but under a key of its own.
    NonIndexedMeshDataHandlerImpl()
        : NonIndexedHandlerBase("Non-indexed MeshData", "Non-indexed mesh description",
                                "zstudio:scene:nonindexedmeshdata", ZScene::NonIndexedMeshData::kIID)
    {}
};

// These objects register the classes from their constructors, which run during static
// initialisation, so nothing in this code calls them. The registered class name is a plain string
// and need not match the C++ class: here it is "ZStudio::CIndexedMeshDataHandler" for
// IndexedMeshDataHandlerImpl.
const PluginSingleton<IndexedMeshDataHandlerImpl> sIndexedHandler(kIndexedMeshDataHandlerClass,
                                                                  "ZStudio::CIndexedMeshDataHandler",
                                                                  "IndexedMeshDataHandler", "zsscene");
const PluginSingleton<NonIndexedMeshDataHandlerImpl> sNonIndexedHandler(kNonIndexedMeshDataHandlerClass,
                                                                        "ZStudio::CNonIndexedMeshDataHandler",
                                                                        "NonIndexedMeshDataHandler", "zsscene");
// The id must equal the one StdObjIndexedEditCmd passes to its base.
const PluginSingleton<StdObjIndexedEditCmd> sIndexedEdit(
    kEditIndexedMeshDataCmdClass, "ZStudio::StdObjIndexedMeshDataHelpers::EditIndexedMeshDataCmd",
    "Edit IndexedMeshData...", "zsscene");
// Here too the id is given twice, once for the registration and once in the command's constructor.
const PluginSingleton<StdObjNonIndexedEditCmd> sNonIndexedEdit(
    kEditNonIndexedMeshDataCmdClass, "ZStudio::StdObjNonIndexedMeshDataHelpers::EditNonIndexedMeshDataCmd",
    "Edit Non-indexed Mesh Data...", "zsscene");
// The indexed and non-indexed kinds are registered as interfaces, under their interface ids, and
// get no class description here.
const SceneDescClass<SceneInterfaceDescOf<ZScene::IndexedMeshData>> sIndexedInterfaceDesc(ZScene::IndexedMeshData::kIID,
                                                                                          "ZScene::IndexedMeshData",
                                                                                          "zsscene");
const SceneDescClass<SceneInterfaceDescOf<ZScene::NonIndexedMeshData>> sNonIndexedInterfaceDesc(
    ZScene::NonIndexedMeshData::kIID, "ZScene::NonIndexedMeshData", "zsscene");
const PluginSingleton<IMeshDataHandlerImpl> sIntersectionHandler(kIntersectionMeshDataHandlerClass,
                                                                 "ZStudio::IMeshDataHandlerImpl", "IMeshDataHandler",
                                                                 "zsscene");
// Intersection mesh data is a concrete class, so it is described under its class id and carries
// the flag word as a template argument.
const SceneDescClass<FlaggedClassDesc<ZScene::CIntersectionMeshData, kIntersectionClassFlags>> sIntersectionClassDesc(
    ZScene::CIntersectionMeshData::kCLSID, "ZScene::CIntersectionMeshData", "zsscene");

} // namespace

} // namespace ZStudio
