// The SnapStyle dialog's templates, controls and texts. Read by the
// resource compiler too, so it holds #defines only.
#ifndef TW_SNAPSTYLE_DIALOG_IDS_H
#define TW_SNAPSTYLE_DIALOG_IDS_H

#define IDD_SNAPSTYLE_SHEET 3050
#define IDD_SNAPSTYLE_PAGE 3051

// The sheet's template.
#define IDC_SS_PREVIEW_FRAME 1009
#define IDC_SS_PLACEHOLDER 1015
#define IDC_SS_SIZE_MARKER 1023
#define IDC_SS_PREVIOUS 2087
#define IDC_SS_NEXT 1026

// The page's template.
#define IDC_SS_STYLE_LIST 3001
#define IDC_SS_NAME 2085
#define IDC_SS_SAVE 57603
#define IDC_SS_LAYOUT_COMBO 3002
#define IDC_SS_LAYOUT_LIST 1003
#define IDC_SS_ADD 1010
#define IDC_SS_ADD_ALL 1008
#define IDC_SS_REMOVE 1014
#define IDC_SS_CLEAR_ALL 2084
#define IDC_SS_PREVIEW_TOGGLE 2086
#define IDC_SS_UNUSED_COMMAND 1012

// The dialog's strings.
#define IDS_SS_INDEX_EXT 2037       /* "ZNT" */
#define IDS_SS_PREVIEW_OPEN 2038    /* "<<" */
#define IDS_SS_PREVIEW_CLOSED 2039  /* ">>" */
#define IDS_SS_NUMBER_FORMAT 2040   /* "%d" */
#define IDS_SS_LAST_STYLE 2045      /* "LastSnapStyle" */
#define IDS_SS_OPEN_PREVIEW 2047    /* "OpenPreview" */

#endif
