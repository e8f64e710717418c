// The 32-bit setup program's numbers of the pages and strings that the
// 16-bit one (setup16_ids.h) numbers otherwise. The code reaches them
// through CSetupApp::Ids; the resource script through BUILD_ID. Read by the
// resource compiler too, so it holds #defines only.
#ifndef TW_INSTALL_IDS_H
#define TW_INSTALL_IDS_H

// Pages.
#define IDD_NO_SPACE32 150
#define IDD_SUMMARY32 152
#define IDD_COMPUSERVE32 172

// Strings.
#define IDS_SPACE_REQUIRED32 25
#define IDS_SCHEDULER_ITEM32 28
#define IDS_STARTUP_GROUP32 29
#define IDS_COMPUSERVE_RUN_SETUP32 30
#define IDS_UNINSTALL_ITEM32 37
#define IDS_TYPE_MINIMAL32 38
#define IDS_TYPE_TYPICAL32 39
#define IDS_TYPE_CUSTOM32 40

#endif
