// The library's texts: string resources with a built-in copy each, used when
// the resource chain does not supply the string.
#pragma once

#include <afx.h>

enum {
    IDS_SS_SEPARATOR = 2001,        // ":"
    IDS_SS_BACKSLASH = 2002,        // "\"
    IDS_SS_DOT = 2003,              // "."
    IDS_SS_VERSION = 2004,          // "Version"
    IDS_SS_SECTION = 2005,          // "SnapStyle"
    IDS_SS_NUMBER = 2006,           // "NumberOfStyles"
    IDS_SS_STYLE = 2007,            // "Style%d"
    IDS_SS_ITEM_TITLE = 2008,
    IDS_SS_ITEM_SUBTITLE = 2009,
    IDS_SS_ITEM_FOOTER = 2010,
    IDS_SS_ITEM_BORDERCELL = 2011,
    IDS_SS_ITEM_BORDERCALENDAR = 2012,
    IDS_SS_ITEM_SMALLCAL = 2013,
    IDS_SS_ITEM_DATETIME = 2014,
    IDS_SS_ITEM_COLHEAD = 2015,
    IDS_SS_ITEM_DAYHEAD = 2016,
    IDS_SS_ITEM_ROWHEAD = 2017,
    IDS_SS_ITEM_AMPMHEAD = 2018,
    IDS_SS_ITEM_INCREMENT = 2019,
    IDS_SS_STYLEFILE = 2020,        // "StyleFileName%d"
    IDS_SS_PICFILE = 2021,          // "PicFileName%d"
    IDS_SS_PICNAME = 2022,          // "ZQV%d"
    IDS_SS_PICEXT = 2023,           // "BMP"
    IDS_SS_TT = 2024,
    IDS_SS_FN = 2025,
    IDS_SS_FS = 2026,
    IDS_SS_FC = 2027,
    IDS_SS_FD = 2028,
    IDS_SS_BC = 2029,
    IDS_SS_SC = 2030,
    IDS_SS_BB = 2031,
    IDS_SS_FMT_FS = 2032,           // "%ld,%ld,%ld"
    IDS_SS_FMT_COLOR = 2033,        // "%d,%d,%d,%d"
    IDS_SS_FMT_FD = 2034,
    IDS_SS_FMT_BB = 2035,
    IDS_SS_VERSION_TEXT = 2036,     // "1"
    IDS_SS_LAST = 2047
};

// The text of string id, from the resource chain, else its built-in copy.
CString SnapStyleString(UINT id);
