/*
 * Both descriptions are built entirely in their constructors, which set the ids, names and flags
 * and, for the property page, add its rows. Each row pairs a value description (id, label, help
 * text) with a bound getter and setter of AttractShot, so an edit goes through the shot's own
 * setter and whatever that setter refuses. The two descriptions meet in AttractShot::kIID: one
 * takes it as its id, the other lists it as the interface of the class.
 */
#include "AttractShotDescs.h"

#include "attract/AttractClasses.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsshowplanbase/ElementGroup.h"

namespace HV {

namespace {

// Shared by both descriptions and the row group, so that the tools show one name for all three.
constexpr const char* kName = "Attract Shot";

using TextValue = ZStudio::FnValueImpl<AttractShot, const char*>;
using CountValue = ZStudio::FnValueImpl<AttractShot, uint32_t>;
using LocationValue = ZStudio::RefFnValueImpl<AttractShot, ZMath::Vec2<float>>;
using PlanValue = ZStudio::PtrFnValueImpl<AttractShot, ZShowPlan::ShowPlan, ZUtils::Unknown>;

} // namespace

AttractShotDescImpl::AttractShotDescImpl()
{
    setId(AttractShot::kIID);
    setName(kName);
    setDescription("An  attract shot");
    setFlagB(true);
    setFlagC(false);
    setGroup(ZStudio::makeGroupDesc(kName, 0));
    // The row reads through getName because AttractShotImpl answers it with its title.
    addRow(ZStudio::makeTextValueDesc({"halvoran:attract:attractShot:AttractShotTitle", "Title",
                                       "The title of the attract shot",
                                       "<H3>Title</H3><P>The title of the attract shot.</P>"},
                                      0),
           ZStudio::bindValue<TextValue>(&AttractShot::getName, &AttractShot::setTitle));
    // The class is edited by its name here, while the selector compares the number from
    // getClickableClass.
    addRow(ZStudio::makeTextValueDesc({"halvoran:attract:attractShot:ClickableClass", "Clickable class",
                                       "The clickable class of the attract shot",
                                       "<H3>Clickable class</H3><P>The clickable class of the attract shot.</P>"},
                                      0),
           ZStudio::bindValue<TextValue>(&AttractShot::getClickableClassName, &AttractShot::setClickableClassName));
    addRow(ZStudio::makeObjectValueDesc({"halvoran:attract:attractShot:ShowPlan", "ShowPlan", "The ShowPlan.",
                                         "<H3>ShowPlan 1</H3><P>The ShowPlan.</P>"},
                                        ZShowPlan::ShowPlan::kIID, 2, true, true),
           ZStudio::bindValue<PlanValue>(&AttractShot::getPlan, &AttractShot::setShowPlan));
    // setActiveLocationCount refuses more than three, matching the three location rows below. With
    // a count of 2, locations 1 and 2 are tested for daylight, and location 3 is stored but not
    // looked at.
    addRow(ZStudio::makeUIntValueDesc({"halvoran:attract:attractShot:ActiveLocationCount", "Active Location Count",
                                       "The number of locations that are active",
                                       "<H3>Active Location Count</H3><P>The number of locations that are active.</P>"},
                                      0, 0, 3, 1),
           ZStudio::bindValue<CountValue>(&AttractShot::getActiveLocationCount, &AttractShot::setActiveLocationCount));
    // In this and the next two rows x is the longitude and y the latitude, both in degrees;
    // LocationsLitCondition turns by them in that sense.
    addRow(ZStudio::makePlainValueDesc({"halvoran:attract:attractshot:Location1", "Location 1 (long lat)",
                                        "Location 1 (long lat)",
                                        "<H3>Location 1 (long lat)</H3><P>Location 1 (long lat).</P>"},
                                       1),
           ZStudio::bindValue<LocationValue>(&AttractShot::getLocation1, &AttractShot::setLocation1));
    addRow(ZStudio::makePlainValueDesc({"halvoran:attract:attractshot:Location2", "Location 2 (long lat)",
                                        "Location 2 (long lat)",
                                        "<H3>Location 2 (long lat)</H3><P>Location 2 (long lat).</P>"},
                                       1),
           ZStudio::bindValue<LocationValue>(&AttractShot::getLocation2, &AttractShot::setLocation2));
    addRow(ZStudio::makePlainValueDesc({"halvoran:attract:attractshot:Location3", "Location 3 (long lat)",
                                        "Location 3 (long lat)",
                                        "<H3>Location 3 (long lat)</H3><P>Location 3 (long lat).</P>"},
                                       1),
           ZStudio::bindValue<LocationValue>(&AttractShot::getLocation3, &AttractShot::setLocation3));
}

CAttractShotDescImpl::CAttractShotDescImpl()
{
    // This is the id of the shot class being described, not this description's own kCLSID, under
    // which it is registered.
    setClassId(CAttractShot::kCLSID);
    setName(kName);
    setDescription("An attractShot");
    addInterfaceId(AttractShot::kIID);
    setFlagA(true);
    setFlagB(false);
}

} // namespace HV
