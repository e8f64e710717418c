// Ids of the test program's resource script, shared with the tests.
#pragma once

#define IDS_FIRST 1
#define IDS_FIFTEEN 15
#define IDS_SIXTEEN 16
#define IDS_LATIN 100
#define IDS_OUTSIDE 101
#define IDS_CONTROL 102
#define IDS_EMPTY 103
#define IDS_JAPANESE 104
#define IDS_UNKNOWN_ERROR 24576
#define IDS_FILE_EXPLANATION 24581
#define IDS_UNKNOWN_METHOD 27648
#define IDS_CRC_EXPLANATION 27657
#define IDS_LAST 65535
#define IDR_BLOB 1000
#define IDR_TWO_LANGUAGES 1001
#define IDB_SQUARE 1100
