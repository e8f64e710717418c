// CIconButton: the owner-drawn button of the splash and About dialogs that
// shows the application's icon at double size, framed, with a shadow.
#pragma once

#include <afxwin.h>

class CIconButton : public CButton {
public:
    // 2 x the icon size and 8 pixels more each way; position unchanged.
    void SizeToContent();
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};
