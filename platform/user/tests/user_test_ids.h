// Ids of the test dialogs in user_test.rc.
#pragma once

#define IDD_FORM 100
#define IDD_OK_ONLY 200
#define IDC_NAME_LABEL 1000
#define IDC_NAME 1001
#define IDC_AGREE 1002
#define IDC_RED 1003
#define IDC_GREEN 1004
#define IDC_APPLY 1005
#define IDC_LIST 1006
#define IDC_NOTES 1007
#define IDD_PAGE 300
#define IDC_PAGE_FIRST 3001
#define IDC_PAGE_SECOND 3002
#define IDM_MAIN 400
#define IDA_MAIN 500
