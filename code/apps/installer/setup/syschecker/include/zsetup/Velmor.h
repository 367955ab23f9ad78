// The requirements checker's C interface: the default probe options, the requirement
// report, its exchange with the requirements server and the issue pages of the answer,
// the offline judgement of a report against a requirements document, and the pop-ups
// and languages of a requirements document.
//
// Results are 0 for success and 1 for failure unless a function says otherwise; an
// output pointer is set only on success. Texts are UTF-16 unless marked 8-bit. Returned
// texts live in buffers the library owns, valid until the next call that fills the same
// buffer or until VELMOR_cleanup; callers must neither free nor change them. After
// VELMOR_cleanup the interface is closed for the rest of the library's life.
#pragma once

#include <stdint.h>
#ifdef __cplusplus
#define ZSETUP_CHAR16 char16_t
extern "C" {
#else
#include <uchar.h>
#define ZSETUP_CHAR16 char16_t
#endif

#include "zsetuphost/InstallerHost.h"

ZSETUP_EXPORT int VELMOR_cleanup(void);
// 8-bit: the fourteen probe options, each ended by ";".
ZSETUP_EXPORT int VELMOR_getDefaultOptions(const char** options);
// The requirement report (options, application name and language 8-bit; `reserved`
// ignored; `extras` 8-bit or null).
ZSETUP_EXPORT int VELMOR_getConfiguration(const ZSETUP_CHAR16** report, const char* options,
                                          const char* applicationName, uint32_t major, uint32_t minor, uint32_t product,
                                          uint32_t reserved, const char* language, const char* extras);
// Posts the report to `url` (8-bit, "https://host/path"); the answer when the server
// answered 200 with a document that holds "<Category>".
ZSETUP_EXPORT int VELMOR_getServerResponse(const ZSETUP_CHAR16** response, const ZSETUP_CHAR16* report, const char* url,
                                           const char* version, int debug);
ZSETUP_EXPORT uint32_t VELMOR_getIssueCount(const ZSETUP_CHAR16* serverResponse);
ZSETUP_EXPORT int VELMOR_getIssueHtml(const ZSETUP_CHAR16** page, uint32_t index, const ZSETUP_CHAR16* serverResponse);
ZSETUP_EXPORT int VELMOR_getOfflineResponse(const ZSETUP_CHAR16** responses, const ZSETUP_CHAR16** title,
                                            const ZSETUP_CHAR16* report, const ZSETUP_CHAR16* requirements,
                                            const ZSETUP_CHAR16* language, const ZSETUP_CHAR16* customResponses);
ZSETUP_EXPORT uint32_t VELMOR_getOfflineResponseCount(const ZSETUP_CHAR16* responses);
ZSETUP_EXPORT int VELMOR_getOfflineResponseAt(const ZSETUP_CHAR16** text, uint32_t index,
                                              const ZSETUP_CHAR16* responses);
ZSETUP_EXPORT int VELMOR_getPopupText(const ZSETUP_CHAR16** title, const ZSETUP_CHAR16** body,
                                      const ZSETUP_CHAR16* popupId, const ZSETUP_CHAR16* language,
                                      const ZSETUP_CHAR16* requirements);
// 1 when the requirements document lists the language, else 0.
ZSETUP_EXPORT unsigned char VELMOR_languageIsSupported(const ZSETUP_CHAR16* requirements,
                                                       const ZSETUP_CHAR16* language);

// The installer exports (arguments and results on the installer's string stack).
ZSETUP_EXPORT void configLocation(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void writeConfig(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void languageIsSupported(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void makeUniqueIdentifier(void* parentWindow, int stringSize, char* variables,
                                        ZSetupStackNode** stackTop);
ZSETUP_EXPORT void fetchAttributes(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void postConfig(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void offlineConfig(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);
ZSETUP_EXPORT void showWideMessage(void* parentWindow, int stringSize, char* variables, ZSetupStackNode** stackTop);

#ifdef __cplusplus
}
#endif
