#include "archive_error.h"

#include <afx.h>

void ThrowArchiveError(int cause)
{
    AfxThrowArchiveException(cause);
}
