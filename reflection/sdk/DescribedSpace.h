// "ZReflection::DescribedSpace": what the stored descriptions of an interface and of a
// namespace both hold and answer alike: the full name, the description text and the
// constants, and the stored object to tell when any of it changes.
#pragma once

#include <stdint.h>

#include <string>

#include "Constants.h"
#include "zio/Persistent.h"
#include "zreflection/Reflection.h"
#include "zstore/Storable.h"
#include "zutils/Implement.h"

namespace ZReflection {

// `Description`: the interface the final class describes itself through (Interface or
// Namespace).
template <class Description>
class DescribedSpace : public ZUtils::ImplementAggregatable<Description, Space, ZIO::Persistent> {
public:
    explicit DescribedSpace(ZUtils::Unknown* outer)
        : ZUtils::ImplementAggregatable<Description, Space, ZIO::Persistent>(outer)
    {}

    // Tells the stored object that holds the description that it changed.
    void markModified()
    {
        ZUtils::Ptr<ZStore::Storable> stored;
        if (ZUtils::succeeded(stored.query(static_cast<Description*>(this))))
            stored->setModified(true);
    }

    const char* getDescription() override { return mDescription.empty() ? nullptr : mDescription.c_str(); }
    uint32_t getConstantCount() override { return mConstants.count(); }
    ZUtils::Result getConstants(ZUtils::UnknownCollector** out) override { return mConstants.getConstants(this, out); }
    ZUtils::Result getConstant(const char* name, Constant** out) override
    {
        return mConstants.getConstant(this, name, out);
    }
    ZUtils::Result addConstant(const char* name, const char* description, const char* enumName, int32_t value,
                               Constant** out) override
    {
        ZUtils::Result result = mConstants.addConstant(this, name, description, enumName, value, out);
        markModified();
        return result;
    }

    // Space
    ConstantRecord* getConstantRecord(uint32_t index) override { return mConstants.at(index); }

protected:
    // Sets the full name and the description text (null: empty).
    void setNames(const char* fullName, const char* description)
    {
        mFullName = fullName ? fullName : "";
        mDescription = description ? description : "";
    }

    // The full name after its last ':'.
    const char* shortName()
    {
        const size_t colon = mFullName.rfind(':');
        mShortName = colon == std::string::npos ? mFullName : mFullName.substr(colon + 1);
        return mShortName.c_str();
    }

    std::string mFullName;
    std::string mDescription;
    ConstantTable mConstants;

private:
    std::string mShortName;
};

} // namespace ZReflection
