// Resource and control ids of the 16-bit setup program beyond those it
// shares with the 32-bit one (setup_ids.h). Read by the resource compiler
// too, so it holds #defines only.
#ifndef TW_SETUP16_IDS_H
#define TW_SETUP16_IDS_H

// The 16-bit numbers of the pages and strings the 32-bit program
// (install_ids.h) numbers otherwise.
#define IDD_NO_SPACE16 159
#define IDD_SUMMARY16 156
#define IDD_COMPUSERVE16 161
#define IDS_SPACE_REQUIRED16 26
#define IDS_SCHEDULER_ITEM16 30
#define IDS_STARTUP_GROUP16 31
#define IDS_COMPUSERVE_RUN_SETUP16 32
#define IDS_UNINSTALL_ITEM16 60
#define IDS_TYPE_MINIMAL16 61
#define IDS_TYPE_TYPICAL16 62
#define IDS_TYPE_CUSTOM16 63

// Pages of the 16-bit table.
#define IDD_SUBSYSTEMS 129
#define IDD_FILE_TYPES 160
#define IDD_BILLBOARD16 162

// The billboards' pictures.
#define IDB_BILLBOARD16_0 142
#define IDB_BILLBOARD16_1 143
#define IDB_BILLBOARD16_2 144
#define IDB_BILLBOARD16_3 145
#define IDB_BILLBOARD16_4 154
#define IDB_BILLBOARD16_5 169

// Strings of the 16-bit string table.
#define IDS_VFW_SETUP_FAILED 21
#define IDS_SKIP_WIN32S 23
#define IDS_SKIP_VFW 24
#define IDS_FLOPPY_DRIVE 28
#define IDS_INVALID_PATH 29
#define IDS_OLD_WIN32S_NOTE 33
#define IDS_BILLBOARD16_0 34
#define IDS_BILLBOARD16_1 35
#define IDS_BILLBOARD16_2 36
#define IDS_BILLBOARD16_3 37
#define IDS_BILLBOARD16_4 38
#define IDS_BILLBOARD16_5 39
#define IDS_NO_FILES_SELECTED 40
#define IDS_ALBUM_NAME 41
// What the 16-bit setup tells when it left a file alone.
#define IDS_NO_AUTOEXEC 42
#define IDS_AUTOEXEC_UNCHANGED 43
#define IDS_WIN32S_SETUP_FAILED 44
#define IDS_NO_REMOVAL_BATCH 45
#define IDS_FILES_NOT_REPLACED 46

// Controls of the 16-bit pages.
#define IDC_SECOND_CHECK 1025
#define IDC_WIN32S_TEXT 1043
#define IDC_VFW_TEXT 1044

#endif
