#include <elements/array_elements.h>

#include <new>

void AFXAPI ConstructElements(strEventPointer* elements, int count) {
    // An exception from an event's constructor frees that event and leaves;
    // the elements before it keep theirs.
    for (int i = 0; i < count; ++i) elements[i].Event = new (std::nothrow) TWEvent;
}

void AFXAPI ConstructElements(CEventList* lists, int count) {
    for (int i = 0; i < count; ++i) ::new (static_cast<void*>(lists + i)) CEventList;
}

void AFXAPI DestructElements(strEventPointer* elements, int count) {
    for (int i = 0; i < count; ++i) {
        if (elements[i].Event) delete elements[i].Event;
    }
}

void AFXAPI DestructElements(CEventList* lists, int count) {
    for (int i = 0; i < count; ++i) lists[i].~CEventList();
}
