// One value of the "Attributes" page: an attribute of the edited object read into a
// variant of the value kind its type gives (or its attribute description gives), and
// written back converting the variant to the attribute's type; what cannot be
// converted leaves the attribute as it is. Changes go through the host's undoable
// value changes; the value follows the host's "entry changed" messages.
#pragma once

#include <stdint.h>

#include "zsdescriptions/FnValue.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The value kind shown for an attribute type (0 for an unknown type).
uint32_t valueKindOfAttributeType(uint32_t type);
// The kind an attribute of the type is shown as, given the kind its description names
// (0: none): every component of the attribute shown, in an editor the page has.
uint32_t shownValueKind(uint32_t described, uint32_t type);

// The attribute's value as a variant of the kind; an empty variant for a combination
// that does not convert.
ZUtils::Ptr<Variant> readAttributeAs(ZShell::Attribute* attribute, uint32_t kind);
// Stores the variant converted to the attribute's type; false (nothing set) when it
// does not convert.
bool writeAttributeFrom(ZShell::Attribute* attribute, Variant* value);

class AttrValueImpl final : public FnValueImplBase {
public:
    // The entry is not held (it outlives the page).
    AttrValueImpl(Entry* entry, ZShell::Attribute* attribute, ControlDesc* description, uint32_t kind, bool readOnly);
    ~AttrValueImpl() override;

    ZUtils::Result getValue(Variant** out) override;
    // 0, or 1 when the attribute kept another value than the one given (the listeners
    // then learn the attribute's own); the given variant is never changed.
    ZUtils::Result setValue(Variant* value) override;
    ZUtils::Result updateHandlers() override;

    ZShell::Attribute* attribute() const { return mAttribute.get(); }
    uint32_t kind() const { return mKind; }

private:
    ZUtils::Ptr<Variant> read();

    ZUtils::Ptr<ZShell::Attribute> mAttribute;
    uint32_t mKind;
    ZUtils::Ptr<Variant> mCached;
};

} // namespace ZStudio
