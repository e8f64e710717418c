// The shared pages as the 16-bit build numbers them, and the texts they take
// from its string table, which numbers most strings from 26 on otherwise.
#include <setup16_ids.h>
#include <setup_ids.h>
#include <wizard_page.h>

#include <memory>

#include "setup16_fixture.h"

TEST_F(Setup16Test, SharedPagesFindTheirTextsInThe16BitTable)
{
    Start16();
    const CSetupApp::BuildIds& ids = GetSetupApp()->Ids();
    struct {
        UINT id;
        const char* text;
    } cases[] = {
        {ids.schedulerItem, "Tidewick Scheduler"},
        {ids.startupGroup, "Startup"},
        {ids.uninstallItem, "Uninstall Tidewick 4.0"},
        {ids.typeMinimal, "Minimal"},
        {ids.typeTypical, "Typical"},
        {ids.typeCustom, "Custom"},
        {ids.spaceRequired, "Space Required:"},
        {IDS_SPACE_AVAILABLE, "Space Available:"},
        {ids.compuServeRunSetup, "To fully enable your CompuServe software you must run setup, in the CServe directory, "
                                   "in the Tidewick 4.0 directory, when Tidewick setup is finished."},
        {IDS_FLOPPY_DRIVE, "You are attempting to install to a floppy disk\nor an empty removable drive.\nPlease try again."},
    };
    for (const auto& c : cases) {
        CString text;
        EXPECT_TRUE(text.LoadString(c.id)) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
}

TEST_F(Setup16Test, SummaryNoSpaceAndOnlinePagesHaveTheir16BitNumbersAndNextPages)
{
    Start16();
    struct {
        int page;
        int next;
    } cases[] = {{156, IDD_COPY_PROGRESS}, {159, IDD_PROGRAM_GROUP}, {161, IDD_SUBSYSTEMS}};
    for (const auto& c : cases) {
        std::unique_ptr<CWizardPage> page(PageFactory(c.page));
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_EQ(page->GetPageId(), c.page);
        EXPECT_EQ(page->GetNextPage(), c.next) << c.page;
        EXPECT_NE(::FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(c.page), RT_DIALOG), nullptr) << c.page;
    }
    // The 32-bit build's numbers of these pages, and its restart page, lead nowhere.
    for (int page : {138, 150, 152, 172, 179})
        EXPECT_EQ(PageFactory(page), nullptr) << page;
}
