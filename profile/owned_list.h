// The lists of this library own their elements.
#pragma once

#include <afx.h>

// Deletes every element (through its virtual destructor), then empties the list.
inline void DeleteElements(CObList& list) {
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) delete list.GetNext(pos);
    list.CObList::RemoveAll();
}
