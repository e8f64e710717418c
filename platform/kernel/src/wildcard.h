// File name patterns as FindFirstFile matches them.
#pragma once

#include <string_view>

namespace platform::kernel {

// Windows' rules: "*" any run of characters, "?" one character (or none at the
// end of the name or before its dot), "*.*" everything (also names without a
// dot), a final "." or ".*" also matches names without an extension, "*."
// only names without one. Case is ignored.
bool MatchesPattern(std::u32string_view pattern, std::u32string_view name);

}  // namespace platform::kernel
