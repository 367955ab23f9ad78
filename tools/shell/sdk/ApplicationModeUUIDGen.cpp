#include "ApplicationModeUUIDGen.h"

#include "zshell/Options.h"
#include "zshell/Validator.h"
#include "zutils/Log.h"
#include "zutils/LoggerText.h"

namespace ZShell {

namespace {

template <class Handle, class Interface>
void declare(Options* options, ZUtils::Ptr<Interface>& held, const char* names, const char* declaration)
{
    Handle option;
    if (!option)
        return;
    declareOption(options, option.get(), names, declaration);
    held = option.get();
}

void refuseBoth(Options* options, Option* first, Option* second)
{
    CExclusiveOptions pair;
    if (!pair || !first || !second)
        return;
    pair->addOption(first);
    pair->addOption(second);
    options->addValidator(pair.get());
}

} // namespace

ZUtils::Result ApplicationModeUUIDGen::attach(Application* application)
{
    ZUtils::Ptr<Options> options;
    if (!application || ZUtils::failed(application->getOptions(options.put())) || !options)
        return ZUtils::kFailure;
    declare<CBoolOption>(options.get(), mRandom, "r-random", "Use random numbers");
    declare<CStringListOption>(options.get(), mUUIDs, "u-uuids", "Specify the UUIDs");
    declare<CBoolOption>(options.get(), mStruct, "s-struct", "Format the UUIDs in struct initializer form");
    declare<CBoolOption>(options.get(), mCompact, "c-compact", "Format the UUIDs in compact struct initializer form");
    declare<CIntegerOption>(options.get(), mCount, "n-number-count", "The number of UUIDs to generate");
    declare<CStringOption>(options.get(), mNamespace, "N-namespace", "The namespace to generate name based UUIDs from");
    declare<CStringListOption>(options.get(), mNames, "-text-names", "The names to generate name based UUIDs from");
    if (!mRandom || !mUUIDs || !mStruct || !mCompact || !mCount || !mNamespace || !mNames)
        return ZUtils::kFailure;
    mCount->setDefault(1);
    refuseBoth(options.get(), mRandom.get(), mUUIDs.get());
    refuseBoth(options.get(), mUUIDs.get(), mCount.get());
    refuseBoth(options.get(), mUUIDs.get(), mNames.get());
    refuseBoth(options.get(), mStruct.get(), mCompact.get());
    refuseBoth(options.get(), mNames.get(), mCount.get());
    return ZUtils::kSuccess;
}

void ApplicationModeUUIDGen::print(ZUtils::Logger* output, const ZUtils::UUID& id, const char* label)
{
    char text[ZUtils::UUID::kTextLength + 1];
    id.encode(text);
    const uint8_t* b = id.data4;
    const char* bytesFormat = "    {0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x}\n";
    if (mStruct->getValue()) {
        ZUtils::writeText(output, "ZUtils::UUID %s = {\n", label);
        ZUtils::writeText(output, "    /* %s */\n", text);
        ZUtils::writeText(output, "    0x%08x,\n", id.data1);
        ZUtils::writeText(output, "    0x%04x,\n", id.data2);
        ZUtils::writeText(output, "    0x%04x,\n", id.data3);
        ZUtils::writeText(output, bytesFormat, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
        ZUtils::writeText(output, "};\n");
    } else if (mCompact->getValue()) {
        ZUtils::writeText(output, "ZUtils::UUID %s::ID = {\n", label);
        ZUtils::writeText(output, "    // %s\n", text);
        ZUtils::writeText(output, "    0x%08x, 0x%04x, 0x%04x,\n", id.data1, id.data2, id.data3);
        ZUtils::writeText(output, bytesFormat, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
        ZUtils::writeText(output, "};\n");
    } else {
        ZUtils::writeText(output, "%s\n", text);
    }
}

ZUtils::Result ApplicationModeUUIDGen::run(Application* application)
{
    if (!application || !mNames)
        return ZUtils::kFailure;
    ZUtils::CLog::theLog()->setDefaultLogger(nullptr);
    ZUtils::Ptr<ZUtils::Logger> output;
    application->getOutput(output.put());
    if (mNames->isSet()) {
        ZUtils::UUID space;
        space.clear();
        if (mNamespace->isSet())
            space.decode(mNamespace->getValue());
        for (uint32_t i = 0; i < mNames->getCount(); ++i) {
            ZUtils::UUID id;
            id.createNameBased(space, mNames->getEntry(i));
            print(output.get(), id, mNames->getEntry(i));
        }
        return ZUtils::kSuccess;
    }
    const bool given = mUUIDs->isSet();
    // A negative count prints nothing, as 0 does.
    const int32_t count = given ? static_cast<int32_t>(mUUIDs->getCount()) : mCount->getValue();
    for (int32_t i = 0; i < count; ++i) {
        ZUtils::UUID id;
        if (mRandom->getValue())
            id.createRandom();
        else if (!given)
            id.createTimeBased();
        else
            id.decode(mUUIDs->getEntry(static_cast<uint32_t>(i)));
        print(output.get(), id, "NAME");
    }
    return ZUtils::kSuccess;
}

} // namespace ZShell
