#include <twengine/event.h>

void TWEvent::Reset() {
    StartDate.SetDateNull();
    EndDate.SetDateNull();
    Rule.Reset();
    StartMinute = EndMinute = UNTIMED;
    DisplayFlags = 0;
    Hidden = FALSE;
    ShadeColor = RGB(192, 192, 192);
    ShadePattern = 1;
    Deleted = FALSE;
    Text.Empty();
}

long TWEvent::LastJulian() const {
    long end = EndDate.JulianDate();
    return end > FirstJulian() ? end : FirstJulian();
}

void CEventList::RemoveAll() {
    while (!Events.IsEmpty()) delete Events.RemoveHead();
}
