// The style file of a SnapStyle: a general section for what all layouts
// share and one section per layout for what differs, with the records of
// texts, fonts, colours and borders.
#pragma once

#include <snapstyl.h>
#include <twengine.h>

namespace snapstyl {

// The name a layout's section carries: the program's layout name cut before
// its last '(' ("Multi-Month(%d)" is Multi-Month); "" when there is none.
CString SnapStyleLayoutName(int layout);

// Applies the SnapStyle in styleFile to layout (index layoutIndex); textsOnly
// stops after the texts.
SS_S_ERROR ApplyStyleFile(TWLayout& layout, int layoutIndex, const CString& styleName, const CString& styleFile,
                          bool textsOnly);
// Writes layout's records into styleFile under styleName.
SS_S_ERROR WriteStyleFile(const TWLayout& layout, int layoutIndex, const CString& styleName,
                          const CString& styleFile);

// Stores the settings of layout 0..11 of the current document under
// styleName, registering the name when it is new. styleFile and picFile
// receive the resolved files of the SnapStyle.
SS_S_ERROR SaveSnapStyle(int layout, CString& styleName, CString& indexFile, CString& indexExt,
                         CString& styleFile, CString& picFile);

}  // namespace snapstyl
