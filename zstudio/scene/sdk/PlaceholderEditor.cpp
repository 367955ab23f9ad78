/*
 * Gives placeholders a property page with a single row, the node that the placeholder refers to,
 * and registers the page's handler with the descriptions of the interface and the class. The
 * constructor sets up everything, and the row reads and writes through Placeholder's own
 * accessors.
 */
#include "zsscene/PlaceholderEditor.h"

#include <string>

#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zscene/Placeholder.h"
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

using ZScene::Placeholder;

// bit 0 clear: the host offers the create command for placeholders.
constexpr uint32_t kPlaceholderClassFlags = 2;

// A dashed outline of a box standing in for another.
constexpr const char* kPlaceholderPicture[] = {
    "                ", " ## ## ## ## ## ", " #            # ", "                ",
    " #   oooooo   # ", " #  o      o  # ", "    o  oo  o    ", " #  o  oo  o  # ",
    " #  o  oo  o  # ", "    o  oo  o    ", " #  o      o  # ", " #   oooooo   # ",
    "                ", " #            # ", " ## ## ## ## ## ", "                ",
};
// Maps the characters of the picture to colours, and the blank to transparent. The picture may use
// only characters listed here.
constexpr const char* kPlaceholderColours = "  c None\n# c #505860\no c #3070C0\n";

// Has no UIBuilder among its bases, unlike the particle source and region handlers, so it names no
// create tool of its own.
class PlaceholderHandlerImpl final : public PageHandler<Placeholder> {
public:
    PlaceholderHandlerImpl()
    {
        describe("Placeholder", "Placeholder",
                 registerPictureIcon("zstudio:scene:placeholder", kPlaceholderPicture, kPlaceholderColours).get(),
                 {Placeholder::kIID, ZScene::CPlaceholder::kCLSID});
        mPage.setGroup(createPageDesc("Placeholder", nullptr, nullptr, "zstudio/scene/placeholder"));
        // The row accepts a ZScene::Node, the base type, and not one particular kind of object.
        // The ID here and the type in the binding have to stay the same interface.
        mPage.addRow(
            makeObjectValueDesc({kPlaceholderOriginalKey, "Original", "The reference object", nullptr},
                                ZScene::Node::kIID, 1, true, true),
            bindValue<PtrFnValueImpl<Placeholder, ZScene::Node>>(&Placeholder::getOriginal, &Placeholder::setOriginal));
    }
};

// Registers the handler, the interface description and the class description in one object. The
// IDs and names follow the order of the template arguments: handler, interface, class.
const SceneEditorClasses<PlaceholderHandlerImpl, BasedInterfaceDesc<Placeholder>,
                         FlaggedClassDesc<ZScene::CPlaceholder, kPlaceholderClassFlags>>
    sPlaceholderClasses(kPlaceholderHandlerClass, Placeholder::kIID, "ZScene::Placeholder",
                        ZScene::CPlaceholder::kCLSID, "ZScene::CPlaceholder", "zsscene");

} // namespace

} // namespace ZStudio
