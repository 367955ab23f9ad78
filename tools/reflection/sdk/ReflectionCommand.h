// "reflection" ("refl"): builds the reflection data of one declaration header and
// stores it in the console's output database under a name, or, without an output
// database, builds it in memory and prints it.
#pragma once

#include <string>

#include "zeditcommand/EditCommandBase.h"
#include "zreflection/Reflection.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZReflectionTools {

inline constexpr ZUtils::UUID kReflectionCommandClass = ZUtils::UUID::literal("{BFD863E0-23B6-11DB-AFDA-00FFE4CA8D1F}");

class ReflectionCommand final : public ZStore::EditCommandBase {
public:
    ReflectionCommand();
    ZUtils::Result run(ZStore::EditContext* context) override;

    // The object name of a file name: the text of its URI.
    static std::string uriText(const char* fileName);

private:
    void dumpNamespace(ZReflection::Namespace* ns, const std::string& indent);
    void dumpInterface(ZReflection::Interface* description, const std::string& indent);
    void dumpConstants(ZUtils::UnknownCollector* constants, uint32_t count, const std::string& indent);
    void write(const std::string& text);

    ZUtils::Ptr<ZShell::StringOption> mNameOption;
    ZUtils::Ptr<ZShell::BoolOption> mDebugOption;
    ZUtils::Ptr<ZShell::BoolOption> mNoCommentOption;
    ZStore::EditContext* mContext = nullptr;
};

} // namespace ZReflectionTools
