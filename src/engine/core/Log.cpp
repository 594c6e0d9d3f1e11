/*
 * Writes both channels to stderr; the content channel also keeps a count and a quiet flag.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace {
int errorCount = 0;
bool quietErrors = false;
}  // namespace

void contentError(std::string_view message) {
    ++errorCount;
    if (quietErrors) return;
    // A string_view need not end in a null, so the precision passes its length.
    std::fprintf(stderr, "luminata: content: %.*s\n", static_cast<int>(message.size()), message.data());
}

void debugLog(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

int contentErrorCount() { return errorCount; }
void resetContentErrorCount() { errorCount = 0; }
void setContentErrorsQuiet(bool quiet) { quietErrors = quiet; }
