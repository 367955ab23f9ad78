/*
 * Makes spheres editable with a property page for radius, rings, sections and shader, and lists
 * the first three as animatable attributes. The constructor does all the work here: it fills mPage
 * and mItems, which come from the TablePageHandler base along with the code that serves them. Each
 * numeric value has one description, used first for its page row and then for its attribute item.
 * A single constant at the end ties the handler, the interface description and the class
 * description to their ids.
 */
#include "zsscene/SphereEditor.h"

#include <string>

#include "AttrItem.h"
#include "PictureIcons.h"
#include "PrimitiveTessellation.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/Shader.h"
#include "zscenerenderables/Primitives.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescClasses.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Sphere;

// bit 0 clear: the host offers the create command for spheres.
constexpr uint32_t kSphereClassFlags = 2;

// A sphere, lit from the upper left.
constexpr const char* kSpherePicture[] = {
    "                ", "     ######     ", "   ##oooo..##   ", "  #oooooo....#  ",
    "  #ooooo.....#  ", " #oooo........# ", " #ooo.........# ", " #o...........# ",
    " #o..........x# ", " #..........xx# ", " #.........xxx# ", "  #.......xxx#  ",
    "  #.....xxxxx#  ", "   ##xxxxxx##   ", "     ######     ", "                ",
};
// The shades run from o, the lightest, through the dot to x, the darkest, which gives the picture
// its light from the upper left.
constexpr const char* kSphereColours = "  c None\n# c #203040\no c #B0D0F0\n. c #6090C0\nx c #305070\n";

class SphereHandlerImpl final : public TablePageHandler<Sphere> {
public:
    SphereHandlerImpl()
    {
        describe(
            "Sphere", "Sphere",
            registerPictureIcon("zstudio:scene:sphere", kSpherePicture, kSphereColours, LargeImage::SameSize).get(),
            {Sphere::kIID, ZScene::CSphere::kCLSID});
        mPage.setGroup(
            createPageDesc("Sphere", "Sphere properties", "<H3>Sphere Properties</H3><P></P>", "zstudio/scene/sphere"));
        // Held in a variable because the page row and the attribute item below both take this same
        // description.
        ZUtils::Ptr<ControlDesc> radius = makeFloatValueDesc(
            {kSphereRadiusKey, "Radius", "The radius of the sphere.", nullptr}, 1, 0.0f, 1000000.0f, 1.0f);
        mPage.addRow(radius, bindValue<FnValueImpl<Sphere, float>>(&Sphere::getRadius, &Sphere::setRadius));
        mItems.addItem(makeAttrItem(ZScene::kAttrRadius, "Radius", radius.get(), kFloatAttribute).get());
        // Rings and sections are whole numbers: the uint32_t of the bound value has to agree with
        // the accessors of Sphere, and kUIntAttribute states the same type for the attribute.
        ZUtils::Ptr<ControlDesc> rings =
            tessellationDesc(kSphereRingsKey, "Rings", "The number of rings generated tesselating the sphere.");
        mPage.addRow(rings, bindValue<FnValueImpl<Sphere, uint32_t>>(&Sphere::getRings, &Sphere::setRings));
        mItems.addItem(makeAttrItem(ZScene::kAttrRings, "Rings", rings.get(), kUIntAttribute).get());
        ZUtils::Ptr<ControlDesc> sections =
            tessellationDesc(kSphereSectionsKey, "Sections", "The number of sections in each ring of the sphere.");
        mPage.addRow(sections, bindValue<FnValueImpl<Sphere, uint32_t>>(&Sphere::getSections, &Sphere::setSections));
        mItems.addItem(makeAttrItem(ZScene::kAttrSections, "Sections", sections.get(), kUIntAttribute).get());
        // The shader is a page row only, so mItems ends with three entries: radius, rings and
        // sections.
        mPage.addRow(makeObjectValueDesc({kSphereShaderKey, "Shader", nullptr, nullptr}, ZRender::ShaderInstance::kIID,
                                         1, true, true),
                     bindValue<PtrFnValueImpl<Sphere, ZRender::Shader>>(&Sphere::getShader, &Sphere::setShader));
    }
};

// One object covers the handler and both descriptions; its arguments give the handler's class,
// then id and name of the interface, then id and name of the class.
const SceneEditorClasses<SphereHandlerImpl, BasedInterfaceDesc<Sphere>,
                         FlaggedClassDesc<ZScene::CSphere, kSphereClassFlags>>
    sSphereClasses(kSphereHandlerClass, Sphere::kIID, "ZScene::Sphere", ZScene::CSphere::kCLSID, "ZScene::CSphere",
                   "zsscene");

} // namespace

} // namespace ZStudio
