// Ids of the window classes' test dialogs, shared by the resource script and the tests.
#pragma once

#define IDD_DATA 100
#define IDD_BUTTONS 101
#define IDD_COMBO 102

#define IDS_PROMPT 300

#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_CHECK 1003
#define IDC_RADIO1 1004
#define IDC_RADIO2 1005
#define IDC_RADIO3 1006
#define IDC_LIST 1007
#define IDC_COMBO 1008

#define IDC_OKBUTTON 1101
#define IDC_NOPEBUTTON 1102

#define IDD_PAGE_ONE 110
#define IDD_PAGE_TWO 111
#define IDC_PAGE_EDIT 1201
#define IDR_BAR 400
#define IDC_BAR_COUNT 2001
#define IDC_BAR_OFF 2002
#define IDC_BAR_CHECKED 2003
