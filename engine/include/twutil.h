// The calendar program's utility library (the part the layouts call).
#pragma once

#include <windef.h>

class TWLanguage {
public:
    // Offset of the user's language in the program's string table; the
    // stand-in has one language, so 0.
    static int GetCountryOffset();
};
