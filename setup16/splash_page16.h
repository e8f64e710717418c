// The 16-bit splash page: the start-up checks come first and may end the
// road on a warning page; then the shared splash work (the install
// profile's readers), the 16-bit space figures, and the wait throws away
// whatever the user typed meanwhile.
#pragma once

#if __has_include("opening_pages.h")
#include "opening_pages.h"
#elif __has_include("splash_page.h")
#include "splash_page.h"
#else
#include "standins/splash_page.h"
#endif

class CSplashPage16 : public CSplashPage {
public:
    int DoPageWork() override;
};
