// Resource ids of the installation engine: the insert-diskette dialog and the
// engine's strings. The texts live in engine_resources.rc, which the setup
// program's script includes; the resource compiler reads this header too.
#ifndef TW_SETUP_ENGINE_IDS_H
#define TW_SETUP_ENGINE_IDS_H

#define IDD_INSERT_DISKETTE 113
#define IDC_DISKETTE_PROMPT 1026

#define IDS_DISKETTE_LABEL 11
// Its text belongs to the setup program's own string table.
#define IDS_CANNOT_INSTALL_FROM 17
#define IDS_DELETE_SHARED_DLL 41

#endif
