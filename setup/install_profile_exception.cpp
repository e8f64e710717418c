#include "install_profile_exception.h"

IMPLEMENT_DYNAMIC(CInstallProfileException, CXException)

CInstallProfileException::~CInstallProfileException() = default;
