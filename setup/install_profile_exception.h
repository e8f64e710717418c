// The error of an install profile (or of an uninstall log read as one) that
// lacks what the setup needs. Its causes are fixed by the readers.
#pragma once

#include "xexception.h"

class CInstallProfileException : public CXException {
    DECLARE_DYNAMIC(CInstallProfileException)
public:
    enum {
        missingSection = 0,      // a section the setup cannot do without is missing or empty
        unresolvedDestination = 1,  // a destination's parent chain does not end at a root
        badDiskNumber = 3,       // a disk number without a diskette label slot
    };

    explicit CInstallProfileException(int nCause) : CXException(nCause) {}
    ~CInstallProfileException() override;
};
