#include "destination.h"
#include "engine_testing.h"
#include "file_group.h"
#include "error_report.h"

#include <windows.h>

namespace {

using engine_testing::EngineTest;

class DestinationTest : public EngineTest {
protected:
    CDestinationMap& Map() { return *engine_->m_pDestinations; }
    const char* profile_ = "C:\\SETUP\\install.ini";

    int ResolveCause()
    {
        try {
            Map().ResolveAll();
        } catch (CInstallProfileException* e) {
            int cause = e->m_nCause;
            e->Delete();
            return cause;
        }
        return -1;
    }
};

TEST_F(DestinationTest, BuiltInsAreFoundByTheirLow16Bits)
{
    EXPECT_STREQ("C:\\WINDOWS\\", Map().GetPathString(65534));
    EXPECT_STREQ("C:\\WINDOWS\\SYSTEM\\", Map().GetPathString(-3));
    EXPECT_STREQ("C:\\WINDOWS\\TEMP\\", Map().GetPathString(65532));
    EXPECT_STREQ("C:\\SETUP\\", Map().GetPathString(-5));
    EXPECT_STREQ("", Map().GetPathString(42));
    EXPECT_STREQ("", Map().GetName(42));
}

TEST_F(DestinationTest, SubDirectoriesFollowTheirParents)
{
    WriteFile("drive_c/SETUP/install.ini",
              "[destinations]\r\n0=Main|-1|C:\\APP\\\r\n4=Data||C:\\X\\\r\n6=Alone\r\n"
              "3=C|2|\r\n2=B|1|\r\n1=Bin|0|\r\n5=Fonts|-2|\r\n");
    Map().ReadFromProfile(profile_);
    CDestination* d = NULL;
    ASSERT_TRUE(Map().Lookup(4, d));
    EXPECT_EQ(0, d->GetParentId());  // an empty field is parent 0
    ASSERT_TRUE(Map().Lookup(6, d));
    EXPECT_FALSE(d->HasParent());
    Map().ResolveAll();
    EXPECT_STREQ("C:\\APP\\Bin\\B\\C\\", Map().GetPathString(3));
    EXPECT_STREQ("C:\\WINDOWS\\Fonts\\", Map().GetPathString(5));
    EXPECT_STREQ("C:\\APP\\Data\\", Map().GetPathString(4));

    Map().ClearPaths();
    Map().SetPath(0, "D:\\X\\");
    Map().ResolveAll();
    EXPECT_STREQ("D:\\X\\Bin\\", Map().GetPathString(1));
    EXPECT_STREQ("D:\\X\\Bin\\B\\C\\", Map().GetPathString(3));
    EXPECT_STREQ("C:\\WINDOWS\\", Map().GetPathString(-2));

    Map().WriteToProfile("C:\\WINDOWS\\twwin4.log");
    char value[100] = {};
    GetPrivateProfileString("destinations", "6", "none", value, sizeof value, "C:\\WINDOWS\\twwin4.log");
    EXPECT_STREQ("Alone|-1|", value);
    GetPrivateProfileString("destinations", "-2", "none", value, sizeof value, "C:\\WINDOWS\\twwin4.log");
    EXPECT_STREQ("none", value);
    GetPrivateProfileString("destinations", "65534", "none", value, sizeof value, "C:\\WINDOWS\\twwin4.log");
    EXPECT_STREQ("none", value);

    // Read back from the log, the paths need no resolution.
    CDestinationMap again("C:\\SETUP\\");
    again.ReadFromProfile("C:\\WINDOWS\\twwin4.log");
    EXPECT_STREQ("D:\\X\\Bin\\B\\", again.GetPathString(2));
}

TEST_F(DestinationTest, ProfileErrorsHaveTheirCauses)
{
    struct Case {
        const char* section;
        int cause;
    } cases[] = {
        {"1=A|2|\r\n2=B|1|\r\n", CInstallProfileException::unresolvedDestination},
        {"1=A|7|\r\n", CInstallProfileException::unresolvedDestination},
        {"1=A|1|\r\n", CInstallProfileException::unresolvedDestination},
        {"1=A|0|\r\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        WriteFile("drive_c/SETUP/install.ini", std::string("[destinations]\r\n0=Main|-1|C:\\APP\\\r\n") + c.section);
        delete engine_->m_pDestinations;
        engine_->m_pDestinations = new CDestinationMap("C:\\SETUP\\");
        Map().ReadFromProfile(profile_);
        EXPECT_EQ(c.cause, ResolveCause());
    }
    WriteFile("drive_c/SETUP/install.ini", "[destinations]\r\n[groups]\r\nprogram=P|program|1|1|1\r\n");
    try {
        Map().ReadFromProfile(profile_);
        ADD_FAILURE() << "an empty section read";
    } catch (CInstallProfileException* e) {
        EXPECT_EQ(CInstallProfileException::missingSection, e->m_nCause);
        e->Delete();
    }
}

TEST_F(DestinationTest, GroupsReadTheirFlagsAndAreLookedUpExactly)
{
    WriteFile("drive_c/SETUP/install.ini",
              "[groups]\r\nprogram=Program|program|1|1|1\r\nsamples=Samples|s|0|1|1\r\nAlarms=Alarms|a|0|0\r\n");
    CFileGroupMap& groups = *engine_->m_pGroups;
    groups.ReadFromProfile(profile_);
    CFileGroup* g = NULL;
    EXPECT_FALSE(groups.Lookup("Program", g));
    ASSERT_TRUE(groups.Lookup("samples", g));
    EXPECT_EQ(0, g->m_nInMinimum);
    EXPECT_EQ(1, g->m_nInTypical);
    EXPECT_FALSE(g->m_bSelected);
    ASSERT_TRUE(groups.Lookup("Alarms", g));
    EXPECT_EQ(0, g->m_nInCustom);  // a missing flag
    groups.WriteToProfile("C:\\WINDOWS\\twwin4.log");
    char value[100] = {};
    GetPrivateProfileString("groups", "Alarms", "none", value, sizeof value, "C:\\WINDOWS\\twwin4.log");
    EXPECT_STREQ("Alarms|a|0|0|0", value);

    CFileGroupMap none;
    none.ReadFromProfile("C:\\SETUP\\missing.ini");
    EXPECT_EQ(0, none.GetCount());
}

}  // namespace
