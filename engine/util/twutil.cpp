#include <twutil.h>

int TWLanguage::GetCountryOffset() { return 0; }
