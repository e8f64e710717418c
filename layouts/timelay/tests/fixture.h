// A calendar program with a week-schedule layout on a fresh machine, and a
// screen-like DC over an image of its own.
#pragma once

#include <twengine.h>
#include <gdi/gdi.h>

#include "schedule.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace timelay::testing {

class ImageDC {
public:
    ImageDC(int w, int h) : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)) {
        dc.Attach(platform::gdi::CreateSurfaceDC(surface_));
        CRect all(0, 0, w, h);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    ~ImageDC() {
        ::DeleteDC(dc.Detach());
        cairo_surface_destroy(surface_);
    }
    COLORREF At(int x, int y) {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Kept for a look when TIMELAY_PNG_DIR names a folder.
    void Keep(const std::string& name) {
        const char* dir = std::getenv("TIMELAY_PNG_DIR");
        if (dir && *dir) platform::gdi::WritePng(surface_, std::string(dir) + "/" + name + ".png");
    }
    CDC dc;

private:
    cairo_surface_t* surface_;
};

class Schedule : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<CTwwinApp>();
        doc_ = app_->CurrentDoc();
        Use(LAYOUT_WEEKSCHEDULE);
    }
    void Use(int type) {
        doc_->SelectLayout(type);
        layout_ = doc_->Layouts(type);
        layout_->StartDate.SetDate(2027, 1, 3);  // a Sunday
        layout_->EndDate.SetDateNull();
        calendar().SetViewRect(CRect(25, 25, 1075, 825));
    }
    CCalendar& calendar() { return *doc_->Calendar(); }
    TWEvent* AddEvent(TWDate day, int from, int to, const char* text = "Meeting") {
        auto* e = new TWEvent;
        e->StartDate = day;
        e->StartMinute = static_cast<short>(from);
        e->EndMinute = static_cast<short>(to);
        e->Text = text;
        doc_->Events().Add(e);
        return e;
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
    std::vector<CCalendarCell*> CellList() {
        std::vector<CCalendarCell*> cells;
        POSITION pos = calendar().Cells().GetHeadPosition();
        while (pos) cells.push_back(calendar().Cells().GetNext(pos));
        return cells;
    }
    CellIndex Index() {
        CellIndex index;
        IndexCells(calendar(), index);
        return index;
    }

    platform::machine::testing::TempMachine machine_;
    std::unique_ptr<CTwwinApp> app_;
    TWCalDoc* doc_ = nullptr;
    TWLayout* layout_ = nullptr;
};

}  // namespace timelay::testing
