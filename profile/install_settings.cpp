#include "install_settings.h"

#include "profile_tree.h"
#include "profile_values.h"

namespace {

constexpr char kDefaultText[] = "default";

struct TextField {
    const char* key;
    CString CInstallSettings::*field;
    bool unescape;  // display texts get the escapes; the group name is kept as written
};

const TextField kTextFields[] = {
    {"Typical", &CInstallSettings::m_strTypical, true},
    {"Compact", &CInstallSettings::m_strCompact, true},
    {"Custom", &CInstallSettings::m_strCustom, true},
    {"InstallName", &CInstallSettings::m_strInstallName, true},
    {"WelcomeTitle", &CInstallSettings::m_strWelcomeTitle, true},
    {"WelcomeText", &CInstallSettings::m_strWelcomeText, true},
    {"ReadingInfoTitle", &CInstallSettings::m_strReadingInfoTitle, true},
    {"ReadingInfoText", &CInstallSettings::m_strReadingInfoText, true},
    {"InstallOptionsTitle", &CInstallSettings::m_strInstallOptionsTitle, true},
    {"CustomOptionsTitle", &CInstallSettings::m_strCustomOptionsTitle, true},
    {"CustomMBOptionsTitle", &CInstallSettings::m_strCustomMBOptionsTitle, true},
    {"CustomMBOptionsText", &CInstallSettings::m_strCustomMBOptionsText, true},
    {"TypicalMBOptionsTitle", &CInstallSettings::m_strTypicalMBOptionsTitle, true},
    {"TypicalMBOptionsText", &CInstallSettings::m_strTypicalMBOptionsText, true},
    {"CompactMBOptionsTitle", &CInstallSettings::m_strCompactMBOptionsTitle, true},
    {"CompactMBOptionsText", &CInstallSettings::m_strCompactMBOptionsText, true},
    {"AbortedTitle", &CInstallSettings::m_strAbortedTitle, true},
    {"AbortedText", &CInstallSettings::m_strAbortedText, true},
    {"DoneTitle", &CInstallSettings::m_strDoneTitle, true},
    {"DoneText", &CInstallSettings::m_strDoneText, true},
    {"ReallyCancelMBTitle", &CInstallSettings::m_strReallyCancelMBTitle, true},
    {"ReallyCancelMBText", &CInstallSettings::m_strReallyCancelMBText, true},
    {"CopyingFilesTitle", &CInstallSettings::m_strCopyingFilesTitle, true},
    {"DefaultOptionDescription", &CInstallSettings::m_strDefaultOptionDescription, true},
    {"PMGroup", &CInstallSettings::m_strPMGroup, false},
    {"UnWelcomeText", &CInstallSettings::m_strUnWelcomeText, true},
    {"UnWelcomeTitle", &CInstallSettings::m_strUnWelcomeTitle, true},
    {"UnDoneText", &CInstallSettings::m_strUnDoneText, true},
    {"UnDoneTitle", &CInstallSettings::m_strUnDoneTitle, true},
    {"BrowseDirText", &CInstallSettings::m_strBrowseDirText, true},
    {"BrowseDirTitle", &CInstallSettings::m_strBrowseDirTitle, true},
    {"LogFilename", &CInstallSettings::m_strLogFilename, true},
    {"UninstallProgressTitle", &CInstallSettings::m_strUninstallProgressTitle, true},
    {"OutOfDiskTitle", &CInstallSettings::m_strOutOfDiskTitle, true},
    {"OutOfDiskText", &CInstallSettings::m_strOutOfDiskText, true},
};

struct NumberField {
    const char* key;
    int CInstallSettings::*field;
};

const NumberField kNumberFields[] = {
    {"FileCopyDelayInterval", &CInstallSettings::m_nFileCopyDelayInterval},
    {"InstallTitleHeight", &CInstallSettings::m_nInstallTitleHeight},
};

}  // namespace

CInstallSettings::CInstallSettings()
    : m_bDisplaySplashFlag(TRUE),
      m_nFileCopyDelayInterval(5),
      m_nInstallTitleHeight(24),
      m_pBillboards(std::make_unique<CBillboardList>()) {
    for (const TextField& text : kTextFields) this->*text.field = kDefaultText;
    m_strLogFilename = "default.log";
}

CInstallSettings::~CInstallSettings() = default;

void CInstallSettings::ReadFromSection(const CProfileSection& section) {
    for (POSITION pos = section.GetHeadPosition(); pos != NULL;) {
        const CProfileKey& key = *section.GetNextKey(pos);
        CString value;
        if (!TakeFirstValue(key, value)) continue;
        const CString name = key.GetName();
        for (const TextField& text : kTextFields)
            if (IsNamed(name, text.key)) this->*text.field = text.unescape ? UnescapeValue(value) : value;
        for (const NumberField& number : kNumberFields)
            if (IsNamed(name, number.key)) this->*number.field = DecimalValue(value);
        if (IsNamed(name, "DisplaySplashFlag")) m_bDisplaySplashFlag = IsTrueValue(value);
    }
}

void CInstallSettings::ReadBillboards(const CProfileSection& section) {
    std::unique_ptr<CBillboard> pending;
    for (POSITION pos = section.GetHeadPosition(); pos != NULL;) {
        const CProfileKey& key = *section.GetNextKey(pos);
        CString value;
        if (!TakeFirstValue(key, value)) continue;
        if (IsNamed(key.GetName(), "bitmap")) {
            // A bitmap that got no text before the next bitmap is dropped.
            pending = std::make_unique<CBillboard>();
            pending->SetBitmap(value);
        } else if (IsNamed(key.GetName(), "text") && pending) {
            pending->SetText(UnescapeValue(value));
            m_pBillboards->AddBillboard(pending.release());
        }
    }
}
