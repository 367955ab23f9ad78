/*
 * Builds the two descriptions through which the editing tools present the tweaker. The interface
 * description pairs each value's texts with a getter and setter of PPTweaker, so an edit in a row
 * becomes a call on the live object. The class description names the same interface id, which is
 * what connects the class to those rows. All the work happens in the constructors; no values are
 * held here.
 */
#include "PPTweakerDescs.h"

#include "pptweaker/PPTweaker.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"

namespace HV {

namespace {

// Shared by the interface description, its group and the class description, so a change here
// renames all three.
constexpr const char* kName = "Post processing tweaker";
constexpr const char* kDescription = "A tool for tweaking parameters that affect post-processing";

// The radii and the downsample are integers shown as unsigned values.
struct IntAsUnsigned {
    using Getter = int32_t (PPTweaker::*)();
    using Setter = ZUtils::Result (PPTweaker::*)(int32_t);
    // Adapts a signed getter to a row that works in uint32_t. The cast keeps the bits, so 4 reads
    // as 4 but -1 would show as 4294967295. It returns true even when no setter object is open, as
    // the getter's 0 then looks like an ordinary value.
    static bool get(PPTweaker* object, Getter getter, uint32_t* out)
    {
        *out = static_cast<uint32_t>((object->*getter)());
        return true;
    }
    // The reverse cast, so a value read by get and written back unchanged reaches the setter as
    // the same int32_t. The setter's result is passed on, which lets kFailure from a missing
    // object reach the caller.
    static ZUtils::Result set(PPTweaker* object, Setter setter, uint32_t value)
    {
        return (object->*setter)(static_cast<int32_t>(value));
    }
};

using FloatValue = ZStudio::FnValueImpl<PPTweaker, float>;
using UIntValue = ZStudio::FnValueImpl<PPTweaker, uint32_t>;
using IntValue = ZStudio::FnValueImpl<PPTweaker, uint32_t, IntAsUnsigned>;

// A value without limits: "<H3>label</H3><P>tip.</P>" as its help.
ZUtils::Ptr<ZStudio::ControlDesc> plain(const char* key, const char* label, const char* tip, const char* help)
{
    // The texts go over in the order key, label, tip, help. All four are const char*, so swapping
    // two would still compile.
    return ZStudio::makePlainValueDesc({key, label, tip, help}, 1);
}

} // namespace

PPTweakerDescImpl::PPTweakerDescImpl()
{
    // Must be the id that CPPTweakerDescImpl passes to addInterfaceId, as the two descriptions
    // share nothing else but their texts.
    setId(PPTweaker::kIID);
    setName(kName);
    setDescription(kDescription);
    setFlagB(true);
    setFlagC(false);
    setGroup(ZStudio::makeGroupDesc(kName, 0));
    // Each row joins a description to a binding. The binding type has to fit the accessors:
    // FloatValue for float, UIntValue for uint32_t, and IntValue for int32_t, which goes through
    // IntAsUnsigned.
    addRow(plain("halvoran:misc:PPTweakerDesiredLuminance", "Desired luminance", "The desired luminance",
                 "<H3>Desired luminance</H3><P>The desired luminance.</P>"),
           ZStudio::bindValue<FloatValue>(&PPTweaker::getDesiredLuminance, &PPTweaker::setDesiredLuminance));
    // This row accepts edits, but the tweaker drops them and reads back 0.
    addRow(plain("halvoran:misc:PPTweakerSunEmissive", "Sun emissive", "Sun emissive",
                 "<H3>Sun emissive</H3><P>Sun emissive.</P>"),
           ZStudio::bindValue<FloatValue>(&PPTweaker::getSunEmissive, &PPTweaker::setSunEmissive));
    addRow(plain("halvoran:misc:PPTweakerBrightPassThreshold", "Bright pass threshold", "The bright pass threshold",
                 "<H3>Bright pass threshold</H3><P>The bright pass threshold.</P>"),
           ZStudio::bindValue<FloatValue>(&PPTweaker::getBrightPassThreshold, &PPTweaker::setBrightPassThreshold));
    addRow(plain("halvoran:misc:PPTweakerBloomRadius", "Bloom radius", "The bloom radius",
                 "<H3>Bloom radius</H3><P>The bloom radius.</P>"),
           ZStudio::bindValue<IntValue>(&PPTweaker::getBloomRadius, &PPTweaker::setBloomRadius));
    addRow(plain("halvoran:misc:PPTweakerBloomMix", "Bloom mix", "The bloom mix",
                 "<H3>Bloom mix</H3><P>The bloom mix.</P>"),
           ZStudio::bindValue<FloatValue>(&PPTweaker::getBloomMix, &PPTweaker::setBloomMix));
    addRow(plain("halvoran:misc:PPTweakerGlareAttenuation", "Glare attenuation", "The glare attenuation",
                 "<H3>Glare attenuation</H3><P>The glare attenuation.</P>"),
           ZStudio::bindValue<FloatValue>(&PPTweaker::getGlareAttenuation, &PPTweaker::setGlareAttenuation));
    addRow(plain("halvoran:misc:PPTweakerGlareRadius", "Glare radius", "The glare radius",
                 "<H3>Glare radius</H3><P>The glare radius.</P>"),
           ZStudio::bindValue<IntValue>(&PPTweaker::getGlareRadius, &PPTweaker::setGlareRadius));
    // The only accessor pair that is already unsigned, so it binds with UIntValue and needs no
    // cast.
    addRow(ZStudio::makeUIntValueDesc({"halvoran:misc:PPTweakerGlareIterations", "Glare iterations",
                                       "Number of glare iterations<H3>Glare iterations</H3>",
                                       "<P>Number of glare iterations</P>"},
                                      0, 0, 5, 1),
           ZStudio::bindValue<UIntValue>(&PPTweaker::getGlareIterations, &PPTweaker::setGlareIterations));
    addRow(plain("halvoran:misc:PPTweakerGlareMix", "Glare mix", "The glare mix",
                 "<H3>Glare mix</H3><P>The glare mix.</P>"),
           ZStudio::bindValue<FloatValue>(&PPTweaker::getGlareMix, &PPTweaker::setGlareMix));
    addRow(plain("halvoran:misc:PPTweakerStarBrightness", "Star brightness", "Star brightness",
                 "<H3>Star brightness</H3><P>Star brightness.</P>"),
           ZStudio::bindValue<FloatValue>(&PPTweaker::getStarBrightness, &PPTweaker::setStarBrightness));
    // Described as an unsigned value like the glare iterations, but its accessors use int32_t,
    // hence IntValue.
    addRow(ZStudio::makeUIntValueDesc({"halvoran:misc:PPTweakerBlurDownsample", "Blur downsample",
                                       "Blur downsample<H3>Blur downsample</H3>", "<P>Blur downsample</P>"},
                                      0, 1, 3, 1),
           ZStudio::bindValue<IntValue>(&PPTweaker::getBlurDownsample, &PPTweaker::setBlurDownsample));
}

CPPTweakerDescImpl::CPPTweakerDescImpl()
{
    setClassId(kPPTweakerClass);
    setName(kName);
    setDescription(kDescription);
    // Lists the interface whose description holds the rows; the class description adds none
    // itself.
    addInterfaceId(PPTweaker::kIID);
    setFlagB(false);
    setFlagA(true);
}

} // namespace HV
