/*
 * Describes the documentary to the editing tools, with all the work done in the two constructors.
 * The interface description adds one row per editable property, and each row pairs a control
 * description (key, label, tip, help) with a value that reads and writes through a getter and
 * setter of Documentary. The class description names that interface by its id, which links a
 * created documentary to its property page. The order of the addRow calls is the order of the rows
 * on the page.
 */
#include "DocumentaryDescs.h"

#include "documentary/DocumentaryClasses.h"
#include "zio/Media.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsshowplanbase/ElementGroup.h"

namespace HV {

namespace {

// Shared by the class description, the interface description and the page's group label, so the
// three read alike.
constexpr const char* kName = "Documentary";

using TextValue = ZStudio::FnValueImpl<Documentary, const char*>;
using PlanValue = ZStudio::PtrFnValueImpl<Documentary, ZShowPlan::ShowPlan, ZUtils::Unknown>;
using ScriptValue = ZStudio::PtrFnValueImpl<Documentary, ZIO::MediaObject>;

} // namespace

DocumentaryDescImpl::DocumentaryDescImpl()
{
    // The id of the interface described, not this description's own kCLSID, under which the
    // description itself is made.
    setId(Documentary::kIID);
    setName(kName);
    setDescription("A documentary");
    setFlagB(true);
    setFlagC(false);
    setGroup(ZStudio::makeGroupDesc(kName, 0));
    addRow(ZStudio::makeTextValueDesc({"halvoran:documentary:documentary:DocumentaryTitle", "Title",
                                       "The title of the documentary",
                                       "<H3>Title</H3><P>The title of the documentary.</P>"},
                                      0),
           ZStudio::bindValue<TextValue>(&Documentary::getTitle, &Documentary::setTitle));
    addRow(ZStudio::makeTextValueDesc({"halvoran:documentary:documentary:ClickableClass", "Clickable class",
                                       "The clickable class of the documentary",
                                       "<H3>Clickable class</H3><P>The clickable class of the documentary.</P>"},
                                      0),
           ZStudio::bindValue<TextValue>(&Documentary::getClickableClassName, &Documentary::setClickableClassName));
    // The filter id limits the row to ShowPlan objects. PlanValue names Unknown as a third type
    // because getPlan hands out an Unknown while setShowPlan takes a ShowPlan.
    addRow(ZStudio::makeObjectValueDesc({"halvoran:documentary:documentary:ShowPlan", "ShowPlan", "The ShowPlan.",
                                         "<H3>ShowPlan 1</H3><P>The ShowPlan.</P>"},
                                        ZShowPlan::ShowPlan::kIID, 2, true, true),
           ZStudio::bindValue<PlanValue>(&Documentary::getPlan, &Documentary::setShowPlan));
    // Getter and setter both use MediaObject here, so ScriptValue needs no separate type for
    // reading.
    addRow(ZStudio::makeObjectValueDesc({"halvoran:documentary:documentary:CleanupScript", "Cleanup script",
                                         "The cleanup script (optional).",
                                         "<H3>CleanupScript</H3><P>The cleanup script (optional)</P>"},
                                        ZIO::MediaObject::kIID, 2, true, true),
           ZStudio::bindValue<ScriptValue>(&Documentary::getCleanupScript, &Documentary::setCleanupScript));
}

CDocumentaryDescImpl::CDocumentaryDescImpl()
{
    setClassId(CDocumentary::kCLSID);
    setName(kName);
    setDescription("A documentary");
    addInterfaceId(Documentary::kIID);
    setFlagA(true);
    setFlagB(false);
}

} // namespace HV
