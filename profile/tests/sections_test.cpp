#include "install_settings.h"
#include "option.h"
#include "profile_testing.h"

namespace {

TEST(InstallSettings, StartWithTheirDefaults) {
    CInstallSettings settings;
    EXPECT_TRUE(settings.m_bDisplaySplashFlag);
    EXPECT_EQ(settings.m_strLogFilename, "default.log");
    EXPECT_EQ(settings.GetFileCopyDelayInterval(), 5);
    EXPECT_EQ(settings.m_nInstallTitleHeight, 24);
    for (const CString* text : {&settings.m_strUnWelcomeText, &settings.m_strPMGroup, &settings.m_strTypical,
                                &settings.m_strOutOfDiskText, &settings.m_strDefaultOptionDescription})
        EXPECT_EQ(*text, "default");
    EXPECT_TRUE(settings.GetBillboards().IsEmpty());
    settings.ReadFromSection(CProfileSection("interface"));
    EXPECT_EQ(settings.m_strWelcomeTitle, "default");
}

TEST(InstallSettings, ReadEachKeyWithItsConversion) {
    CInstallSettings settings;
    settings.ReadFromSection(MakeSection({
        {"welcometext", "Line\\none"},  // names match in any case
        {"PMGroup", "Tide\\nwick"},     // the group name keeps its backslashes
        {"FileCopyDelayInterval", "ten"},
        {"InstallTitleHeight", "12"},
        {"DisplaySplashFlag", "yes"},
        {"LogFilename", "setup\\tlog"},
        {"OutOfDiskText", "first"},
        {"OutOfDiskText", "second"},  // a later key overwrites
        {"Unknown", "skipped"},
    }));
    EXPECT_EQ(settings.m_strWelcomeText, "Line\none");
    EXPECT_EQ(settings.m_strPMGroup, "Tide\\nwick");
    EXPECT_EQ(settings.GetFileCopyDelayInterval(), 0);
    EXPECT_EQ(settings.m_nInstallTitleHeight, 12);
    EXPECT_FALSE(settings.m_bDisplaySplashFlag);
    EXPECT_EQ(settings.m_strLogFilename, "setup\tlog");
    EXPECT_EQ(settings.m_strOutOfDiskText, "second");

    // A second interface section overwrites only what it names; a key without a value is absent.
    CProfileSection again = MakeSection({{"DisplaySplashFlag", "TRUE"}});
    again.AddKey(new CProfileKey("InstallTitleHeight"));
    settings.ReadFromSection(again);
    EXPECT_TRUE(settings.m_bDisplaySplashFlag);
    EXPECT_EQ(settings.m_nInstallTitleHeight, 12);
    EXPECT_EQ(settings.m_strWelcomeText, "Line\none");
}

TEST(InstallSettings, EveryTextKeyFillsItsOwnField) {
    using S = CInstallSettings;
    const struct {
        const char* key;
        CString S::*field;
    } fields[] = {
        {"UnWelcomeText", &S::m_strUnWelcomeText}, {"UnWelcomeTitle", &S::m_strUnWelcomeTitle},
        {"UnDoneText", &S::m_strUnDoneText}, {"UnDoneTitle", &S::m_strUnDoneTitle},
        {"BrowseDirText", &S::m_strBrowseDirText}, {"BrowseDirTitle", &S::m_strBrowseDirTitle},
        {"Typical", &S::m_strTypical}, {"Compact", &S::m_strCompact}, {"Custom", &S::m_strCustom},
        {"InstallName", &S::m_strInstallName}, {"PMGroup", &S::m_strPMGroup},
        {"WelcomeTitle", &S::m_strWelcomeTitle}, {"WelcomeText", &S::m_strWelcomeText},
        {"ReadingInfoTitle", &S::m_strReadingInfoTitle}, {"ReadingInfoText", &S::m_strReadingInfoText},
        {"InstallOptionsTitle", &S::m_strInstallOptionsTitle}, {"CustomOptionsTitle", &S::m_strCustomOptionsTitle},
        {"CustomMBOptionsTitle", &S::m_strCustomMBOptionsTitle}, {"CustomMBOptionsText", &S::m_strCustomMBOptionsText},
        {"TypicalMBOptionsTitle", &S::m_strTypicalMBOptionsTitle},
        {"TypicalMBOptionsText", &S::m_strTypicalMBOptionsText},
        {"CompactMBOptionsTitle", &S::m_strCompactMBOptionsTitle},
        {"CompactMBOptionsText", &S::m_strCompactMBOptionsText}, {"AbortedTitle", &S::m_strAbortedTitle},
        {"AbortedText", &S::m_strAbortedText}, {"DoneTitle", &S::m_strDoneTitle}, {"DoneText", &S::m_strDoneText},
        {"ReallyCancelMBTitle", &S::m_strReallyCancelMBTitle}, {"ReallyCancelMBText", &S::m_strReallyCancelMBText},
        {"CopyingFilesTitle", &S::m_strCopyingFilesTitle},
        {"DefaultOptionDescription", &S::m_strDefaultOptionDescription},
        {"UninstallProgressTitle", &S::m_strUninstallProgressTitle}, {"OutOfDiskTitle", &S::m_strOutOfDiskTitle},
        {"OutOfDiskText", &S::m_strOutOfDiskText}, {"LogFilename", &S::m_strLogFilename},
    };
    for (const auto& read : fields) {
        CInstallSettings settings;
        settings.ReadFromSection(MakeSection({{read.key, "A\\nB"}}));
        for (const auto& other : fields) {
            const CString expected = &other != &read                      ? CInstallSettings().*other.field
                                     : std::string(read.key) == "PMGroup" ? CString("A\\nB")
                                                                          : CString("A\nB");
            EXPECT_EQ(settings.*other.field, expected) << read.key << " -> " << other.key;
        }
    }
}

TEST(InstallSettings, ABillboardIsABitmapFollowedByAText) {
    const struct {
        std::vector<std::pair<std::string, std::string>> keys;
        const char* billboards;
    } cases[] = {
        {{{"bitmap", "one.bmp"}, {"text", "One\\ttab"}}, "one.bmp:One\ttab;"},
        {{{"bitmap", "lost.bmp"}, {"BITMAP", "two.bmp"}, {"Text", "Two"}}, "two.bmp:Two;"},
        {{{"bitmap", "a.bmp"}, {"text", "A"}, {"text", "again"}}, "a.bmp:A;"},
        {{{"text", "alone"}}, ""},
        {{{"bitmap", "pending.bmp"}}, ""},
    };
    for (const auto& c : cases) {
        CInstallSettings settings;
        settings.ReadBillboards(MakeSection(c.keys));
        std::string seen;
        for (POSITION pos = settings.GetBillboards().GetHeadPosition(); pos != NULL;) {
            const CBillboard* pBillboard = settings.GetBillboards().GetNextBillboard(pos);
            seen += pBillboard->GetBitmap().str() + ":" + pBillboard->GetText().str() + ";";
        }
        EXPECT_EQ(seen, c.billboards);
    }
    // Two sections add one after the other.
    CInstallSettings settings;
    settings.ReadBillboards(MakeSection({{"bitmap", "1.bmp"}, {"text", "1"}}));
    settings.ReadBillboards(MakeSection({{"bitmap", "2.bmp"}, {"text", "2"}}));
    ASSERT_EQ(settings.GetBillboards().GetCount(), 2);
    EXPECT_EQ(settings.GetBillboards().GetBillboardAt(1)->GetBitmap(), "2.bmp");
    EXPECT_EQ(settings.GetBillboards().GetBillboardAt(2), nullptr);
}

// -- Options

using OptionTest = ProfileTest;

COption* Option(COptionList& list, const std::string& name, const std::string& parent,
                std::vector<std::pair<std::string, std::string>> more = {}) {
    more.insert(more.begin(), {{"Option", name}, {"ParentOption", parent}});
    list.AddFromSection(MakeSection(more));
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
        COption* pOption = list.GetNextOption(pos);
        if (pOption->GetName() == name.c_str()) return pOption;
    }
    return nullptr;
}

std::string Names(const COptionList& list) {
    std::string names;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) names += list.GetNextOption(pos)->GetName().str() + " ";
    return names;
}

TEST_F(OptionTest, OptionsStandInTextOrderOfTheirNumbers) {
    COptionList list;
    ExpectMessageBoxes({}, [&] {
        for (const char* name : {"2", "10", "1", "2"}) Option(list, name, "0");
    });
    EXPECT_EQ(Names(list), "1 10 2 2 ");
}

TEST_F(OptionTest, ANumberBelowOneIsReportedAndKept) {
    COptionList list;
    ExpectMessageBoxes({"Error - Options must be greater than 0", "Error - Options must be greater than 0",
                        "Error - Options must be greater than 0"},
                       [&] {
                           for (const char* name : {"0", "-3", "abc"}) Option(list, name, "0");
                       });
    EXPECT_EQ(Names(list), "-3 0 abc ");
}

TEST_F(OptionTest, ReadingFollowsTheKeyRules) {
    COptionList list;
    ExpectMessageBoxes({}, [&] {
        const struct {
            const char* space;
            int read;
        } spaces[] = {{"1", 100000}, {"99999", 100000}, {"100000", 100000}, {"250000", 250000}, {"0", 0}, {"-5", -5}};
        for (const auto& s : spaces) {
            COptionList one;
            EXPECT_EQ(Option(one, "1", "0", {{"Space", s.space}})->GetSpace(), s.read) << s.space;
        }
        COption* pHidden = Option(list, "1", "0", {{"UserVisible", "false"}, {"UserChoose", "true"}});
        EXPECT_TRUE(pHidden->m_bUserChoose);
        COption* pLocked = Option(list, "2", "0", {{"UserChoose", "true"}, {"UserVisible", "false"}});
        EXPECT_FALSE(pLocked->m_bUserChoose);
        COption* pPlain = Option(list, "3", "0", {{"OptionDescription", "Two\\nlines"}, {"DialogText", "As\\nwritten"},
                                                  {"Group", "core"}, {"DestinationID", "-2"}, {"Typical", "no"}});
        EXPECT_EQ(pPlain->m_strOptionDescription, "Two\nlines");
        EXPECT_EQ(pPlain->GetDialogText(), "As\\nwritten");
        EXPECT_EQ(pPlain->m_strGroup, "core");
        EXPECT_EQ(pPlain->m_nDestinationID, -2);
        EXPECT_FALSE(pPlain->m_bTypical);
        EXPECT_TRUE(pPlain->m_bAdminTypical);
    });
}

TEST_F(OptionTest, TheTreeFollowsParentLinks) {
    COptionList list;
    ExpectMessageBoxes({}, [&] {
        Option(list, "1", "0", {{"Space", "200000"}});
        Option(list, "2", "1", {{"Space", "300000"}});
        Option(list, "3", "2", {{"Space", "400000"}, {"Typical", "false"}});
        Option(list, "4", "0", {{"UserVisible", "false"}, {"Space", "500000"}});  // invisible at the top: selected
        Option(list, "5", "1", {{"UserVisible", "false"}, {"Space", "600000"}});  // invisible deeper: never
    });
    EXPECT_TRUE(list.AllDescendantsSelected("3"));  // none at all
    EXPECT_FALSE(list.SomeDescendantSelected("3"));
    EXPECT_TRUE(list.NoDescendantSelected("1"));

    list.SelectByInstallType(FALSE);
    EXPECT_TRUE(list.SomeDescendantSelected("1"));
    EXPECT_FALSE(list.AllDescendantsSelected("1"));  // 3 is not Typical, 5 never counts
    EXPECT_EQ(list.GetSubtreeSpace("1"), 200000 + 300000);
    EXPECT_EQ(list.ComputeSpaceTotal(), 200000 + 300000 + 500000);
    EXPECT_EQ(list.GetSpaceTotal(), 1000000);

    list.SetDescendantsChecked("1", FALSE);
    EXPECT_TRUE(list.NoDescendantSelected("1"));
    EXPECT_EQ(list.ComputeSpaceTotal(), 200000 + 500000);

    list.MarkParents();
    std::string parents;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
        const COption* pOption = list.GetNextOption(pos);
        if (pOption->m_bHasChildren) parents += pOption->GetName().str();
    }
    EXPECT_EQ(parents, "12");
}

TEST_F(OptionTest, AParentCycleEnds) {
    COptionList list;
    ExpectMessageBoxes({}, [&] {
        Option(list, "1", "3", {{"Space", "100000"}});
        Option(list, "2", "1", {{"Space", "100000"}});
        Option(list, "3", "2", {{"Space", "100000"}});
        Option(list, "4", "4", {{"Space", "100000"}});
    });
    list.SetDescendantsChecked("1", TRUE);
    // Below 1 stand 2 and 3; 1 itself is not its own descendant, and counts once.
    EXPECT_TRUE(list.AllDescendantsSelected("1"));
    EXPECT_EQ(list.GetSubtreeSpace("1"), 300000);
    EXPECT_EQ(list.GetSubtreeSpace("4"), 100000);
}

}  // namespace
