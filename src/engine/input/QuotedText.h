#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from an untrusted file, made fit for one line of an error message: in
// double quotes, control bytes, quotes, backslashes and bytes that are not
// UTF-8 written as escapes, and cut between characters once the quoted part
// would pass `maxBytes` (then "..." and the full length follow).
std::string quotedPrefix(std::string_view text, size_t maxBytes = 60);
