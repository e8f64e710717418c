// The note's edit control in the application's colours, for both frames
// that hold a note.
#pragma once

#include <afxwin.h>

// Sets pDC's colours and answers with a brush of the background colour,
// made again into brush when the colour changed since crBrush.
HBRUSH ColorNoteEdit(CDC* pDC, CBrush& brush, COLORREF& crBrush);
