#include "ValueOrder.h"

#include "zutils/Ptr.h"

namespace ZStudio {

namespace {

// The host's rule of the class on `bounded` with the source `bound`.
void addRule(InterfaceControlGroup* group, const ZUtils::UUID& rule, Value* bound, Value* bounded)
{
    ZUtils::Ptr<SourceValueConstraint> constraint;
    if (bound && bounded && ZUtils::succeeded(constraint.create(rule)) && constraint) {
        constraint->setValues(bound, bounded);
        group->addValue(constraint.get());
    }
}

} // namespace

void keepInOrder(InterfaceControlGroup* group, Value* lower, Value* upper)
{
    addRule(group, kSourceValueConstraintClass, upper, lower);
    addRule(group, kLowerBoundConstraintClass, lower, upper);
}

} // namespace ZStudio
