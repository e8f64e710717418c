// The 16-bit splash page: the start-up checks come first and may end the
// road on a warning page; then the shared splash work (the install
// profile's readers), the 16-bit space figures, and the wait throws away
// whatever the user typed meanwhile.
#pragma once

#include "opening_pages.h"

class CSplashPage16 : public CSplashPage {
public:
    int DoPageWork() override;
};
