// What the recording tests check of the editor objects a plug-in installs for a type:
// the scene handler's texts, the class description's flags, and the bases an interface
// description names.
#pragma once

#include <stdint.h>

#include <vector>

#include <gtest/gtest.h>

#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zutils/Ptr.h"

namespace InstalledEditors {

// A type's scene handler and class description as installed.
struct InstalledType {
    ZUtils::Ptr<ZStudio::SceneHandler> handler;
    ZUtils::Ptr<ZStudio::ClassDesc> classDesc;
};

// The handler and class description of the ids, once the handler is found to give the
// name and description and the class description to carry the flags; both null (and a
// failure) when either is not installed.
inline InstalledType installedType(const ZUtils::UUID& handler, const char* name, const char* description,
                                   const ZUtils::UUID& classDesc, uint32_t flags)
{
    InstalledType installed{ZUtils::Ptr<ZStudio::SceneHandler>(handler), ZUtils::Ptr<ZStudio::ClassDesc>(classDesc)};
    if (!installed.handler || !installed.classDesc) {
        ADD_FAILURE() << name << (installed.handler ? ": no class description" : ": no handler");
        return {};
    }
    EXPECT_STREQ(installed.handler->getName(), name);
    EXPECT_STREQ(installed.handler->getDescription(), description);
    EXPECT_EQ(installed.classDesc->getFlags(), flags);
    return installed;
}

// The ids of the interface description's bases, in order.
inline std::vector<ZUtils::UUID> basesOf(ZStudio::InterfaceDesc* description)
{
    std::vector<ZUtils::UUID> bases(description->getBaseCount());
    for (uint32_t i = 0; i < bases.size(); ++i)
        description->getBaseId(i, &bases[i]);
    return bases;
}

} // namespace InstalledEditors
