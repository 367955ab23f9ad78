/*
 * Builds the property page for particle sources and registers it along with the descriptions of
 * their interface and class. The handler's constructor pairs a control description with a getter
 * and a setter of ParticleSource for each property and adds the pair to mPage as a row. The
 * texture cell rows go through CellFunctions instead of calling the source directly, because the
 * grid size limits the frame numbers and both must agree again after a write. The create command
 * needs two things: the tool named in buildUI and a clear bit 0 in the class flags.
 */
#include "zsscene/ParticleSourceEditor.h"

#include <string>

#include "NumericValueDescs.h"
#include "PictureIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/Shader.h"
#include "zscenerenderables/ParticleSource.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/UIBuilders.h"
#include "zsscene/CreateTools.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::ParticleSource;
using Vec3 = ZMath::Vec3<float>;

// bit 0 clear: the host offers the create command for particle sources.
constexpr uint32_t kParticleSourceClassFlags = 2;
// Upper limit of the rate row and of both radius rows; the lifetime row sets its own.
constexpr float kLargeNumber = 1000000.0f;

// Sparks flying up.
constexpr const char* kParticleSourcePicture[] = {
    "                ", "   o      o     ", "      o       o ", " o      o   o   ",
    "    o  o    o   ", "  o   o  o   o  ", "     o o o o    ", "   o  o o o     ",
    "      ooooo     ", "       ooo      ", "      #####     ", "     #.....#    ",
    "     #.....#    ", "     #######    ", "                ", "                ",
};
// One line for each character of the picture: the character, then c and its colour, with None for
// transparent. A character newly drawn in the picture needs an entry here too.
constexpr const char* kParticleSourceColours = "  c None\n# c #303030\no c #FFA020\n. c #808080\n";

// Brings the first and the last frame down to the grid's last cell when they lie beyond
// it; the engine keeps the grid at least 1 x 1.
void clampTextureCells(ParticleSource* source)
{
    // Cells count from 0 over the whole grid, so a grid 4 wide and 2 high gives last = 7. The
    // arithmetic is unsigned: a product of 0 would wrap to 4294967295 and nothing would be
    // clamped, which is why the 1 x 1 minimum matters.
    const uint32_t last = source->getTextureCellsY() * source->getTextureCellsX() - 1u;
    // A frame within the grid causes no setter call. With last at 7, a first frame of 9 becomes 7
    // and one of 3 stays. The two frames are handled separately and their order is not compared,
    // so a first frame behind the last one is left as it is.
    if (source->getTextureStartCell() > last)
        source->setTextureStartCell(last);
    if (source->getTextureEndCell() > last)
        source->setTextureEndCell(last);
}

// The grid and the frames are written through the clamp; the value reads back what the
// source kept, whatever the setter answered.
using CellValue = AdaptArgFnValueImpl<ParticleSource, uint32_t, int>;
using CellAccess = ArgumentAccess<ParticleSource, uint32_t, int>;

// The accessors are template arguments, so each property gets its own pair of plain static
// functions. Their signatures follow CellAccess: an int argument, ignored here, comes before the
// source.
template <uint32_t (ParticleSource::*Get)(), ZUtils::Result (ParticleSource::*Set)(uint32_t)>
struct CellFunctions {
    static uint32_t get(int, ParticleSource* source) { return (source->*Get)(); }
    // The number is a width, a height or a frame, depending on the property; the same steps serve
    // all of them.
    static ZUtils::Result set(int, ParticleSource* source, uint32_t cells)
    {
        (source->*Set)(cells);
        // Has to follow the write, since it reads the new grid and both frames back from the
        // source. In a grid 2 high, cutting the width from 4 to 2 lowers the last cell from 7 to
        // 3, and a last frame of 6 drops to 3 in the same edit.
        clampTextureCells(source);
        return ZUtils::kSuccess;
    }
};

using CellsWidth = CellFunctions<&ParticleSource::getTextureCellsX, &ParticleSource::setTextureCellsX>;
using CellsHeight = CellFunctions<&ParticleSource::getTextureCellsY, &ParticleSource::setTextureCellsY>;
using FirstCell = CellFunctions<&ParticleSource::getTextureStartCell, &ParticleSource::setTextureStartCell>;
using LastCell = CellFunctions<&ParticleSource::getTextureEndCell, &ParticleSource::setTextureEndCell>;

// A float from 0 to maximum in steps of 1, used for the rate, the lifetime and the radii.
ZUtils::Ptr<ControlDesc> numberDesc(const ValueTexts& texts, float maximum)
{
    // The temporary returned by createFloatValueDesc lives until the end of this full expression,
    // so the raw pointer is still valid while the ControlDesc pointer is built from it.
    return ZUtils::Ptr<ControlDesc>(
        createFloatValueDesc(texts.key, texts.label, texts.tip, texts.help, 1, 0.0f, maximum, 1.0f).get());
}

// An angle held in radians and shown in degrees. The limits are one whole turn either way and the
// step is a quarter turn.
ZUtils::Ptr<ControlDesc> orientationDesc(const ValueTexts& texts)
{
    ZUtils::Ptr<ValueRangeDesc> description =
        createFloatValueDesc(texts.key, texts.label, texts.tip, texts.help, 3, -kWholeTurn, kWholeTurn, kQuarterTurn);
    // Only the displayed number is scaled: a stored 1.5708 reads as about 90. The limits and the
    // step above therefore have to stay in radians. If the creation failed, the null pointer is
    // passed on to the caller.
    if (description)
        description->setDisplayScale(kDegreesPerRadian);
    return ZUtils::Ptr<ControlDesc>(description.get());
}

// The upper limit is simply the largest uint32_t. How far a frame may really go depends on the
// grid of the source being edited, which a fixed description can't know, so clampTextureCells
// applies that limit on writing.
ZUtils::Ptr<ControlDesc> cellDesc(const ValueTexts& texts)
{
    return createUIntValueDesc(texts, 0, 1, 4294967295u, 1);
}

// Fills the inherited mPage once, in the constructor, and adds the UIBuilder interface for the
// create command. It keeps no reference to a particular source.
class ParticleSourceHandlerImpl final : public PageHandler<ParticleSource, ParticleSourceHandler, UIBuilder> {
public:
    ParticleSourceHandlerImpl()
    {
        // The handler names both the interface ID and the class ID of the particle source, the
        // same two IDs under which the descriptions at the end are registered. They have to be
        // changed together.
        describe("ParticleSource", "Emits Particles into the scene",
                 registerPictureIcon("zstudio:scene:particleSource", kParticleSourcePicture, kParticleSourceColours,
                                     LargeImage::SameSize)
                     .get(),
                 {ParticleSource::kIID, ZScene::CParticleSource::kCLSID});
        mPage.setGroup(createPageDesc("ParticleSource", "ParticleSource properties",
                                      "<H3>ParticleSource Properties</H3><P></P>", "zstudio/scene/particlesource"));
        // The binding has to suit the accessors: FnValueImpl for plain numbers, PtrFnValueImpl for
        // objects, and RefFnValueImpl for the box, the vectors and the colours.
        mPage.addRow(numberDesc({kParticleSourceRateKey, "Generation Rate",
                                 "The number of particles produced by the emitted each second", nullptr},
                                kLargeNumber),
                     bindValue<FnValueImpl<ParticleSource, float>>(&ParticleSource::getRate, &ParticleSource::setRate));
        // The interface ID in the description and the type in the binding must name the same
        // interface, because the object chosen in this row ends up in setShader.
        mPage.addRow(makeObjectValueDesc({kParticleSourceShaderKey, "Shader",
                                          "The Shader that provides the color and lighting characteristics of the "
                                          "particle surface",
                                          nullptr},
                                         ZRender::Shader::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<ParticleSource, ZRender::Shader>>(&ParticleSource::getShader,
                                                                                &ParticleSource::setShader));
        // The box is bound as one value, so changing a single coordinate still sends a complete
        // box to setBox.
        mPage.addRow(
            makePlainValueDesc({kParticleSourceBoxKey, "Emission Box",
                                "The box in model-coordinates within which particles are created. Each "
                                "particle is created at a uniformly-distributed random position within "
                                "the box",
                                nullptr},
                               1),
            bindValue<RefFnValueImpl<ParticleSource, ZMath::Box3f>>(&ParticleSource::getBox, &ParticleSource::setBox));
        mPage.addRow(makePlainValueDesc({kParticleSourceVelocityKey, "Velocity",
                                         "The speed and direction in which all particles from this source are "
                                         "emitted",
                                         nullptr},
                                        1),
                     bindValue<RefFnValueImpl<ParticleSource, Vec3>>(&ParticleSource::getVelocity,
                                                                     &ParticleSource::setVelocity));
        mPage.addRow(
            makePlainValueDesc(
                {kParticleSourceAccelerationKey, "Acceleration", "The Acceleration of each particle", nullptr}, 1),
            bindValue<RefFnValueImpl<ParticleSource, Vec3>>(&ParticleSource::getAcceleration,
                                                            &ParticleSource::setAcceleration));
        // 1000 seconds is a little under 17 minutes, far below the limit that the rate and the
        // radii share.
        mPage.addRow(
            numberDesc({kParticleSourceLifetimeKey, "Lifetime",
                        "The time, in seconds,  that each particle is displayed for", nullptr},
                       1000.0f),
            bindValue<FnValueImpl<ParticleSource, float>>(&ParticleSource::getLifetime, &ParticleSource::setLifetime));
        mPage.addRow(
            numberDesc({kParticleSourceRadiusKey, "Start Radius", "The size of each particle on creation", nullptr},
                       kLargeNumber),
            bindValue<FnValueImpl<ParticleSource, float>>(&ParticleSource::getRadius, &ParticleSource::setRadius));
        // Has the same range as the start radius, so a particle can shrink to 0 as well as grow.
        mPage.addRow(numberDesc({kParticleSourceEndRadiusKey, "End Radius",
                                 "The  size of each particle at the end of its lifetime", nullptr},
                                kLargeNumber),
                     bindValue<FnValueImpl<ParticleSource, float>>(&ParticleSource::getEndRadius,
                                                                   &ParticleSource::setEndRadius));
        mPage.addRow(
            createColorValueDesc(
                {kParticleSourceColorKey, "Color", "The  Color of the particle when it is created", nullptr}, 1),
            bindValue<RefFnValueImpl<ParticleSource, ZMath::Vec4f>>(&ParticleSource::getColor,
                                                                    &ParticleSource::setColor));
        mPage.addRow(createColorValueDesc({kParticleSourceEndColorKey, "End Color",
                                           "The color of each particle when it is at the end of its lifetime. The "
                                           "color between creation and destruction is interpolated between the two "
                                           "color values",
                                           nullptr},
                                          1),
                     bindValue<RefFnValueImpl<ParticleSource, ZMath::Vec4f>>(&ParticleSource::getEndColor,
                                                                             &ParticleSource::setEndColor));
        // Both orientation rows exchange radians with the source. The degrees named in the tips
        // exist only in the display scale that orientationDesc sets.
        mPage.addRow(
            orientationDesc({kParticleSourceOrientationKey, "Orientation",
                             "The initial orientation at which the particles  are emitted  (degrees)", nullptr}),
            bindValue<FnValueImpl<ParticleSource, float>>(&ParticleSource::getOrientation,
                                                          &ParticleSource::setOrientation));
        mPage.addRow(
            orientationDesc({kParticleSourceEndOrientationKey, "End Orientation",
                             "Orientation at the end of a particle lifetime (degrees)",
                             "<H3>End Orientation</H3><P>The orientation of each particle at the end of its "
                             "lifetime. This is used to control the amount of rotation of the particle. For example, "
                             "an end orientation of 720 degrees will result in the particles rotating twice during "
                             "their lifetime.</P>"}),
            bindValue<FnValueImpl<ParticleSource, float>>(&ParticleSource::getEndOrientation,
                                                          &ParticleSource::setEndOrientation));
        // Binds the static pair and not the members of ParticleSource. With setTextureCellsX bound
        // directly, a narrower grid would leave the frames pointing at cells that are gone.
        mPage.addRow(cellDesc({kParticleSourceCellsWidthKey, "Width of Texture Cells",
                               "The number of frames wide the texture is", nullptr}),
                     bindValue<CellValue>(&CellsWidth::get, &CellsWidth::set, CellAccess{}));
        mPage.addRow(cellDesc({kParticleSourceCellsHeightKey, "Height of Texture Cells",
                               "The number of frames high the texture is", nullptr}),
                     bindValue<CellValue>(&CellsHeight::get, &CellsHeight::set, CellAccess{}));
        // A frame is cut to the grid of the moment, so the order of edits counts: 10 entered while
        // the grid is 2 x 2 is kept as 3, and enlarging the grid afterwards does not bring the 10
        // back. The grid should be set first.
        mPage.addRow(cellDesc({kParticleSourceFirstCellKey, "First Texture frame",
                               "The first animation frame for a particle to use", nullptr}),
                     bindValue<CellValue>(&FirstCell::get, &FirstCell::set, CellAccess{}));
        mPage.addRow(cellDesc({kParticleSourceLastCellKey, "Last Texture frame",
                               "The last animation frame for a particle to use", nullptr}),
                     bindValue<CellValue>(&LastCell::get, &LastCell::set, CellAccess{}));
    }

    // Adds nothing of its own to the arguments; the tool class is the only part specific to
    // particle sources.
    ZUtils::Result buildUI(int32_t kind, UIItemList* target, bool flag) override
    {
        return buildCommandUI(kind, target, flag, kCreateParticleSourceToolClass);
    }
};

// One shared handler is enough, since the bound functions are given the source they work on and
// the page itself holds no values of a source.
const PluginSingleton<ParticleSourceHandlerImpl> sParticleSourceHandler(kParticleSourceHandlerClass,
                                                                        "ZStudio::CParticleSourceHandler",
                                                                        "ParticleSourceHandler", "zsscene");
using ParticleSourceSceneInterfaceDescBase = BasedInterfaceDesc<ParticleSource>;
// Goes by the interface ID, while the class description below goes by the class ID.
const SceneDescClass<ParticleSourceSceneInterfaceDescBase> sParticleSourceInterfaceDesc(ParticleSource::kIID,
                                                                                        "ZScene::ParticleSource",
                                                                                        "zsscene");
using CParticleSourceSceneClassDescBase = FlaggedClassDesc<ZScene::CParticleSource, kParticleSourceClassFlags>;
// The flags are a template argument. Their value 2 is binary 10, so bit 0 is clear; setting it
// would withdraw the create command that buildUI supplies.
const SceneDescClass<CParticleSourceSceneClassDescBase> sParticleSourceClassDesc(ZScene::CParticleSource::kCLSID,
                                                                                 "ZScene::CParticleSource", "zsscene");

} // namespace

} // namespace ZStudio
