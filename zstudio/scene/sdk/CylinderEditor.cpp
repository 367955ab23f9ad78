/*
 * Makes cylinder and dummy nodes known to the host, with an editable property page for the
 * cylinder. The handler's constructor builds that page row by row, pairing a description (key,
 * label, limits) with a value bound to a getter and setter of Cylinder, so the node itself holds
 * the data. The dummy gets a class description with name, text and icon, and no page here. The
 * constants at the end do the registration in their constructors, which run when the module loads.
 */
#include "zsscene/CylinderEditor.h"

#include <string>

#include "PictureIcons.h"
#include "PrimitiveTessellation.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/Shader.h"
#include "zscene/Placeholder.h"
#include "zscenerenderables/Primitives.h"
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

using ZScene::Cylinder;

// bit 0 clear: the host offers the create command for cylinders and dummies.
constexpr uint32_t kPrimitiveClassFlags = 2;

// An upright cylinder, lit from the left.
constexpr const char* kCylinderPicture[] = {
    "                ", "    ########    ", "  ##oooooooo##  ", "  #oooooooooo#  ",
    "  ##oooooooo##  ", "  #o##########  ", "  #oo......xx#  ", "  #oo......xx#  ",
    "  #oo......xx#  ", "  #oo......xx#  ", "  #oo......xx#  ", "  #oo......xx#  ",
    "  ##o......x##  ", "    ########    ", "                ", "                ",
};
// Works in the manner of XPM: a line starts with the pixel character it colours, and None leaves
// the pixel transparent. A character used in the picture needs a line here.
constexpr const char* kCylinderColours = "  c None\n# c #203040\no c #B0D0F0\n. c #6090C0\nx c #305070\n";

// A locator: three crossed axes.
constexpr const char* kDummyPicture[] = {
    "                ", "       #        ", "       #        ", "       #        ",
    "       #        ", "  o    #        ", "   o   #        ", "    o  #        ",
    "     o #        ", "      o#        ", "       xxxxxxx  ", "                ",
    "                ", "                ", "                ", "                ",
};
constexpr const char* kDummyColours = "  c None\n# c #30A030\no c #3050D0\nx c #D03030\n";

// A scene plug-in without items.
class CylinderHandlerImpl final : public TablePageHandler<Cylinder> {
public:
    CylinderHandlerImpl()
    {
        // The two ids tie the handler to the interface and to the concrete class. The icon pointer
        // comes from a temporary that lives until this statement ends, so it is valid for the
        // whole call.
        describe("Cylinder", "Cylinder",
                 registerPictureIcon("zstudio:scene:cylinder", kCylinderPicture, kCylinderColours, LargeImage::SameSize)
                     .get(),
                 {Cylinder::kIID, ZScene::CCylinder::kCLSID});
        mPage.setGroup(createPageDesc("Cylinder", "Cylinder properties", "<H3>Cylinder Properties</H3><P></P>",
                                      "zstudio/scene/cylinder"));
        // The bounds 0 and 1000000 belong to the description; the binding to setRadius carries no
        // range of its own.
        mPage.addRow(makeFloatValueDesc({kCylinderRadiusKey, "Radius", "The radius of the cylinder.", nullptr}, 1, 0.0f,
                                        1000000.0f, 1.0f),
                     bindValue<FnValueImpl<Cylinder, float>>(&Cylinder::getRadius, &Cylinder::setRadius));
        // Rings and sections both take their limits from tessellationDesc, so a change there
        // reaches both rows.
        mPage.addRow(tessellationDesc(kCylinderRingsKey, "Rings",
                                      "The number of rings generated along the length of the cylinder."),
                     bindValue<FnValueImpl<Cylinder, uint32_t>>(&Cylinder::getRings, &Cylinder::setRings));
        mPage.addRow(
            tessellationDesc(kCylinderSectionsKey, "Sections", "The number of sections in each ring of the cylinder."),
            bindValue<FnValueImpl<Cylinder, uint32_t>>(&Cylinder::getSections, &Cylinder::setSections));
        mPage.addRow(
            makeObjectValueDesc({kCylinderShaderKey, "Shader", nullptr, nullptr}, ZRender::Shader::kIID, 1, true, true),
            bindValue<PtrFnValueImpl<Cylinder, ZRender::Shader>>(&Cylinder::getShader, &Cylinder::setShader));
    }
};

class CDummySceneClassDescBase final : public SceneClassDescOf<ZScene::CDummy> {
public:
    CDummySceneClassDescBase()
    {
        setName("Dummy");
        setDescription("A Node that does nothing, generally used as a Locator");
        setIcon(registerPictureIcon("zstudio:scene:dummy", kDummyPicture, kDummyColours, LargeImage::SameSize).get());
        // The value 2 is binary 10, which leaves bit 0 clear. The cylinder gets the same flags
        // through FlaggedClassDesc below.
        setFlags(kPrimitiveClassFlags);
    }
};

// The template arguments run handler, interface description, class description, and the
// constructor's ids follow in the same order; swapping two ids would still compile.
const SceneEditorClasses<CylinderHandlerImpl, BasedInterfaceDesc<Cylinder>,
                         FlaggedClassDesc<ZScene::CCylinder, kPrimitiveClassFlags>>
    sCylinderClasses(kCylinderHandlerClass, Cylinder::kIID, "ZScene::Cylinder", ZScene::CCylinder::kCLSID,
                     "ZScene::CCylinder", "zsscene");
const SceneDescClass<CDummySceneClassDescBase> sDummyClassDesc(ZScene::CDummy::kCLSID, "ZScene::CDummy", "zsscene");

} // namespace

} // namespace ZStudio
