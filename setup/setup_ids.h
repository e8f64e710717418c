// Resource and control ids of the setup program that both builds number
// alike. The pages and strings the 16-bit build numbers otherwise have each
// build's numbers in its own header (install_ids.h, setup16_ids.h), and the
// code takes them from the application object (CSetupApp::Ids). Read by the
// resource compiler too, so it holds #defines only.
#ifndef TW_SETUP_IDS_H
#define TW_SETUP_IDS_H

// Pages: each page's id is its dialog template's id.
#define IDD_WELCOME 102
#define IDD_DESTINATION 104
#define IDD_PROGRAM_GROUP 106
#define IDD_COPY_PROGRESS 108
#define IDD_READ_UNINSTALL_INFO 114
#define IDD_FINISH 115
#define IDD_NOT_INSTALLED 116
#define IDD_SETUP_TYPE 125
#define IDD_CUSTOM_OPTIONS 127
#define IDD_LICENSE 128
#define IDD_SPLASH 132
#define IDD_SHARE_WARNING 136
#define IDD_OLD_WIN32S 137
#define IDD_RESTART 138
#define IDD_NOT_UNINSTALLED 179
#define IDD_CONDITIONS 1537
#define IDD_REMOVE_CONFIRM 1545
#define IDD_UNINSTALL 1546
#define IDD_REMOVED 1547
// Other dialogs.
#define IDD_BILLBOARD 174
#define IDD_ERROR 1544

// Strings.
#define IDS_TITLE 4
#define IDS_CONFIRM_CANCEL 5
#define IDS_COMPANY 6
#define IDS_CANNOT_CONTINUE 9
#define IDS_PROFILE_ERROR 10
#define IDS_PROFILE_ERROR_EXPL 13
#define IDS_CONTINUE_OPERATION 14
#define IDS_CANCEL_OPERATION 15
#define IDS_CANNOT_INSTALL_FILES 17
#define IDS_BILLBOARD_0 31
#define IDS_BILLBOARD_1 32
#define IDS_BILLBOARD_2 33
#define IDS_BILLBOARD_3 34
#define IDS_BILLBOARD_4 35
#define IDS_BILLBOARD_5 36
#define IDS_NO_REBOOT_PRIVILEGE 42
#define IDS_CONFIRM_CANCEL_UNINSTALL 56
// The program group page.
#define IDS_BAD_PROGRAM_FOLDER 1060
#define IDS_LONG_PROGRAM_FOLDER 1061
#define IDS_CANNOT_RUN_FROM_SOURCE 1062

// Icons and bitmaps.
#define IDI_SETUP 4
#define IDB_BILLBOARD_0 145
#define IDB_BILLBOARD_1 146
#define IDB_BILLBOARD_2 147
#define IDB_BILLBOARD_3 153
#define IDB_BILLBOARD_4 163
#define IDB_SPLASH 173
#define IDB_BILLBOARD_5 176

// Controls the pages share.
#define IDC_BACK 1027
#define IDC_WIZARD_PICTURE 1035
// The disabled Cancel of the finish page and the disabled Back of the restart page.
#define IDC_NO_BUTTON 1019

// Controls of single pages and dialogs.
#define IDC_MORE 119
#define IDC_COLLAPSE_MARK 123
#define IDC_ERROR_MESSAGE 140
#define IDC_ERROR_OPERATION 141
#define IDC_ERROR_ICON 142
#define IDC_ERROR_INFO 144
#define IDC_ERROR_EXPLANATION 152
#define IDC_ERROR_HELP 998
#define IDC_FILE_LIST 1018
#define IDC_PAGE_CHECK 1022
#define IDC_BILLBOARD_TEXT 1047
#define IDC_COMPUSERVE_MESSAGE 1048
#define IDC_SPLASH_PICTURE 1049
#define IDC_BILLBOARD_PICTURE 1050
#define IDC_PROGRAM_FOLDER 1006
#define IDC_EXISTING_FOLDERS 1007

// The opening and choosing pages.
#define IDD_BROWSE_DIR 1536
#define IDD_DRIVE_SPACE 151
#define IDS_NO_SPACE 7
#define IDS_FLOPPY 26
#define IDS_SPACE_AVAILABLE 27
#define IDS_INVALID_CHARACTER 44
#define IDS_NOTHING_SELECTED 45
#define IDS_COLON_NOT_DRIVE 46
#define IDS_NO_DRIVE 47
#define IDS_PATH_TOO_LONG 48
#define IDC_BROWSE 4
#define IDC_PATH 1001
#define IDC_BROWSE_DIRECTORY 1002
#define IDC_NEW_SUBDIR 1003
#define IDC_LICENSE_TEXT 1016
#define IDC_DRIVE_COMBO 1017
#define IDC_GROUP_LIST 1018
#define IDC_MINIMUM 1019
#define IDC_TYPICAL 1020
#define IDC_CUSTOM 1021
#define IDC_CONDITIONS_TEXT 1029
#define IDC_TYPICAL_SPACE 1032
#define IDC_GROUP_DESCRIPTION 1032
#define IDC_CUSTOM_SPACE 1033
#define IDC_MINIMUM_SPACE 1034
#define IDC_CHANGE_PATH 1037
#define IDC_CHANGE_OPTION 1038
#define IDC_DRIVE_REQUIRED 1039
#define IDC_DRIVE_AVAILABLE 1040
#define IDC_DRIVE_SPACE 1041
#define IDC_DRIVE_LIST 1042
#define IDC_CUSTOM_REQUIRED 1043
#define IDC_CUSTOM_AVAILABLE 1044
#define IDC_SUMMARY_TEXT 1045
#define IDC_PROGRAM_LOCATION 1090

#endif
