#include "drive_enum.h"

namespace {

constexpr int kLastDrive = 25;  // Z

}  // namespace

CDriveEnum::~CDriveEnum() = default;

CDriveEnum& CDriveEnum::operator=(const CDriveEnum& other) {
    m_nIndex = other.m_nIndex;
    return *this;
}

BOOL CDriveEnum::Next() {
    const int start = m_nIndex;
    while (++m_nIndex <= kLastDrive) {
        if (GetType() != DRIVE_UNKNOWN) return TRUE;
    }
    m_nIndex = start;
    return FALSE;
}

BOOL CDriveEnum::NextOfType(UINT nType) {
    CDriveEnum probe(*this);
    while (probe.Next()) {
        if (probe.GetType() == nType) {
            m_nIndex = probe.m_nIndex;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDriveEnum::GetRootPath(CPath& path) const {
    path = CString(static_cast<TCHAR>('a' + m_nIndex)) + ":";
    path.SetRootDir();
    return TRUE;
}

UINT CDriveEnum::GetType() const {
    CPath root;
    GetRootPath(root);
    return GetDriveTypeOf(root);
}
