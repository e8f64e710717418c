// The calendar host with a week-schedule layout starting on a Sunday, drawn
// through the plug-in's own tables.
#pragma once

#include "page_host.h"
#include "schedule.h"

namespace timelay::testing {

using page_host::ImageDC;

class Schedule : public page_host::Host {
protected:
    void SetUp() override { Use(LAYOUT_WEEKSCHEDULE); }
    void Use(int type) {
        Open(type);
        layout_->StartDate.SetDate(2027, 1, 3);  // a Sunday
        layout_->EndDate.SetDateNull();
    }
    TWEvent* AddEvent(TWDate day, int from, int to, const char* text = "Meeting") {
        return Host::AddEvent(day, text, from, to);
    }
    TWEvent* AddShaded(TWDate day, int from, int to, COLORREF color) {
        TWEvent* e = AddEvent(day, from, to);
        e->DisplayFlags = TWEvent::FLAG_SHADE;
        e->ShadeColor = color;
        e->ShadePattern = 1;
        return e;
    }
    // Red 9:00-9:08, green 9:02-9:09, blue 9:04-9:07 on Monday the 4th.
    void AddThreeOverlapping() {
        TWDate monday(2027, 1, 4);
        AddShaded(monday, 9 * 60, 9 * 60 + 8, RGB(255, 0, 0));
        AddShaded(monday, 9 * 60 + 2, 9 * 60 + 9, RGB(0, 160, 0));
        AddShaded(monday, 9 * 60 + 4, 9 * 60 + 7, RGB(0, 0, 255));
    }
    void Build() {
        BuildCells(calendar());
        BuildOccurrences(calendar());
    }
    CellIndex Index() {
        CellIndex index;
        IndexCells(calendar(), index);
        return index;
    }
};

}  // namespace timelay::testing
