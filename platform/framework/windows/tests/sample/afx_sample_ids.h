#pragma once

#define IDD_SAMPLE_PAGE 100
#define IDC_SAMPLE_NAME 1001
#define IDC_SAMPLE_FAIL 1002
