// The element functions of the engine's arrays of event pointers and lists
// of events, exported under their decorated names by every library that
// links these objects.
#pragma once

#include <twengine/event.h>

#define TW_ELEMENTS_EXPORT __attribute__((visibility("default")))

// Each element gets a new event (a null pointer when the allocation fails);
// the engine's first field is left alone.
TW_ELEMENTS_EXPORT void AFXAPI ConstructElements(strEventPointer* elements, int count);
// The event lists constructed in place.
TW_ELEMENTS_EXPORT void AFXAPI ConstructElements(CEventList* lists, int count);
// Each element's event deleted when there is one; the pointer stays as it was.
TW_ELEMENTS_EXPORT void AFXAPI DestructElements(strEventPointer* elements, int count);
// The event lists destroyed in place; their memory is the caller's.
TW_ELEMENTS_EXPORT void AFXAPI DestructElements(CEventList* lists, int count);

// The names the four are exported and looked up by: their decorated names,
// which a library's ordinal table and GetProcAddress take as they stand.
inline constexpr char kConstructEventPointersName[] = "_Z17ConstructElementsP15strEventPointeri";
inline constexpr char kConstructEventListsName[] = "_Z17ConstructElementsP10CEventListi";
inline constexpr char kDestructEventPointersName[] = "_Z16DestructElementsP15strEventPointeri";
inline constexpr char kDestructEventListsName[] = "_Z16DestructElementsP10CEventListi";

// The four at ordinals FIRST to FIRST + 3, in the order above, for a
// library's TW_EXPORT_ORDINALS table.
#define TW_ELEMENTS_ORDINALS(first)                                                          \
    {(first), kConstructEventPointersName}, {(first) + 1, kConstructEventListsName},         \
        {(first) + 2, kDestructEventPointersName}, {(first) + 3, kDestructEventListsName}
