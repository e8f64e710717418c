// Resource and control ids of the copy page, the disk compression question
// and the uninstaller's pages. Read by the resource compiler too, so it
// holds #defines only.
#ifndef TW_SETUP_COPY_IDS_H
#define TW_SETUP_COPY_IDS_H

#define IDD_STACKER 143

// The copy page's and the removal page's controls.
#define IDC_SOURCE_FILE 1008
#define IDC_PROGRESS_LABEL 1008
#define IDC_TARGET_FILE 1009
#define IDC_GAUGE 1010
#define IDC_REMOVING 1031
#define IDC_DELAY 1036

// The removal page's progress: labels, then what is being removed.
#define IDS_REMOVING_FILE 48
#define IDS_REMOVING 49
#define IDS_UNREGISTERING 50
#define IDS_PROGRAM_ICONS 51
#define IDS_REGISTRY_ENTRIES 52
#define IDS_SELF_REGISTERING_DLLS 53
#define IDS_SHARED_DLLS 54
#define IDS_PROGRAM_DIRECTORIES 55

#endif
