/*
 * Turns a command word into an object id, with 0 as the answer for no object.
 */
#include "ObjectIdText.h"

#include <errno.h>
#include <stdlib.h>

#include "zstore/Index.h"
#include "zutils/Ptr.h"

namespace ZStore {

uint32_t objectIdInText(const char* word)
{
    // strtoull would accept leading blanks and a minus sign, wrapping "-1" to a huge value, so the
    // first character must be a digit.
    if (!word || *word < '0' || *word > '9')
        return 0;
    char* end = nullptr;
    errno = 0;
    const unsigned long long number = strtoull(word, &end, 0);
    if (errno != 0 || *end != '\0' || number > UINT32_MAX)
        return 0;
    return static_cast<uint32_t>(number);
}

uint32_t objectIdOf(Database* database, const char* word)
{
    ZUtils::Ptr<Index> names;
    if (ZUtils::succeeded(database->getNameIndex(names.put())) && names) {
        // A name wins over a number: an object named "12" hides id 12.
        if (const uint32_t oid = names->lookup(word))
            return oid;
    }
    return objectIdInText(word);
}

} // namespace ZStore
