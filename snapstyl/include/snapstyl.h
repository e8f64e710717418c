// The SnapStyle library's exports: the index of stored SnapStyles and the
// loading of a SnapStyle into a layout of the calendar program's document.
#pragma once

#include <afx.h>

// Result of every SnapStyle function: 0 success, else the first error met.
enum SS_S_ERROR {
    SS_OK = 0,
    SS_NO_MODULE_PATH = 1,         // the host program's module path is empty
    SS_NO_INDEX_PATH = 2,          // no index path to resolve a file name against
    SS_INDEX_PATH_BARE = 3,        // the index path has neither a drive nor a directory
    SS_COUNT_NO_VERSION = 4,       // index "Version" missing (count query)
    SS_COUNT_BAD_VERSION = 5,      // index "Version" is not 1 (count query)
    SS_COUNT_NO_NUMBER = 6,        // index "NumberOfStyles" missing (count query)
    SS_COUNT_EMPTY_PATH = 7,       // index path empty (count query)
    SS_NO_STYLE_ENTRY = 8,         // "Style%d" of the requested number missing
    SS_INIT_EMPTY_PATH = 9,        // index path empty (InitSnapStyleName)
    SS_BAD_LAYOUT_INDEX = 10,      // layout index outside 0..11
    SS_NO_LAYOUT = 11,             // the document has no layout with that index
    SS_NO_LAYOUT_NAME = 12,        // the layout's name string is empty
    SS_GENERAL_NO_VERSION = 13,    // style file: general section "Version" missing
    SS_LAYOUT_NO_VERSION = 14,     // style file: layout section "Version" missing
    SS_GENERAL_BAD_VERSION = 15,   // style file: general section "Version" differs
    SS_LAYOUT_BAD_VERSION = 16,    // style file: layout section "Version" differs
    SS_FIND_NO_VERSION = 17,       // index "Version" missing (lookup by name)
    SS_FIND_BAD_VERSION = 18,      // index "Version" differs from the one asked for
    SS_FIND_NO_NUMBER = 19,        // index "NumberOfStyles" missing (lookup by name)
    SS_NOT_REGISTERED = 20,        // name not registered, or a "Style%d" before it missing
    SS_KEY_MISSING = 21,           // a style key missing from both sections
    SS_BAD_SUM = 22,               // a style record's sum check failed (or it lacks fields)
    SS_BAD_NAME = 23,              // a save name that is blank or cannot form a section
    SS_UNSAFE_FILE = 24            // a file to write is the index or lies outside its directory
};

#define SNAPSTYL_API extern "C" __attribute__((visibility("default")))

// Fills styleName, styleFile and picFile (resolved) for entry n of the index.
SNAPSTYL_API SS_S_ERROR InitSnapStyleName(int n, CString& indexFile, CString& indexExt, CString& styleFile,
                                          CString& picFile, CString& styleName);
// Applies the SnapStyle styleName to layout 0..11 of the current document.
SNAPSTYL_API SS_S_ERROR LoadSnapStyle(int layout, CString& styleName, CString& indexFile, CString& indexExt,
                                      CString& styleFile, CString& picFile);
// Applies only the title, subtitle and footer texts of the SnapStyle.
SNAPSTYL_API SS_S_ERROR LoadSnapStyleText(int layout, CString& styleName, CString& indexFile, CString& indexExt,
                                          CString& styleFile, CString& picFile);
// Runs the modal SnapStyle dialog over the current document; TRUE when it
// ended with OK or Save.
SNAPSTYL_API BOOL DoSnapStyleDlg();
