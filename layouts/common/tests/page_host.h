// A calendar host for the layout tests: a fresh machine, the application
// object with its document and a layout of it, the layout's plug-in when a
// test loads one, and image DCs whose pictures a test can read pixel by pixel
// or keep (in TW_PAGE_DIR when set) to be looked at.
#pragma once

#include <twengine.h>
#include <gdi/gdi.h>

#include "temp_machine.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace page_host {

// A screen-like DC over an image of its own, white.
class ImageDC {
public:
    ImageDC(int w, int h) : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), w_(w), h_(h) {
        dc.Attach(platform::gdi::CreateSurfaceDC(surface_));
        Clear();
    }
    ~ImageDC() {
        ::DeleteDC(dc.Detach());
        cairo_surface_destroy(surface_);
    }
    ImageDC(const ImageDC&) = delete;
    ImageDC& operator=(const ImageDC&) = delete;

    void Clear() {
        CRect all(0, 0, w_, h_);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    COLORREF At(int x, int y) {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Kept as NAME.png in TW_PAGE_DIR, or else in dir.
    bool Save(const std::filesystem::path& dir, const std::string& name) {
        return platform::gdi::WritePng(surface_, PageDir(dir) / (name + ".png"));
    }
    // Kept as NAME.png only when TW_PAGE_DIR names a folder.
    void Keep(const std::string& name) {
        if (!PageDir({}).empty()) Save({}, name);
    }
    CDC dc;

private:
    static std::filesystem::path PageDir(const std::filesystem::path& otherwise) {
        const char* pages = std::getenv("TW_PAGE_DIR");
        return pages && *pages ? std::filesystem::path(pages) : otherwise;
    }

    cairo_surface_t* surface_;
    int w_, h_;
};

class Host : public ::testing::Test {
protected:
    // The document on layout type, drawn into a letter page's view.
    void Open(int type) {
        if (!app_) {
            app_ = std::make_unique<CTwwinApp>();
            doc_ = app_->CurrentDoc();
        }
        doc_->SelectLayout(type);
        layout_ = doc_->Layouts(type);
        calendar().SetViewRect(CRect(25, 25, 1075, 825));
    }
    // The plug-in file put into the machine's System folder, where the engine
    // loads it from.
    void Install(const char* file) {
        namespace fs = std::filesystem;
        fs::copy_file(fs::path(TW_BIN_DIR) / file, machine_.c() / "WINDOWS" / "SYSTEM" / file);
    }
    void LoadPlugin(int type, const char* file) {
        Install(file);
        Open(type);
        CString error;
        ASSERT_TRUE(plugin_.Load(type, error)) << static_cast<LPCTSTR>(error);
    }
    CCalendar& calendar() { return *doc_->Calendar(); }
    TWEvent* AddEvent(TWDate day, const char* text, int from = TWEvent::UNTIMED, int to = TWEvent::UNTIMED) {
        auto* e = new TWEvent;
        e->StartDate = day;
        e->StartMinute = static_cast<short>(from);
        e->EndMinute = static_cast<short>(to);
        e->Text = text;
        doc_->Events().Add(e);
        return e;
    }
    static std::vector<CCalendarCell*> CellList(CCalendar& calendar) {
        std::vector<CCalendarCell*> cells;
        POSITION pos = calendar.Cells().GetHeadPosition();
        while (pos) cells.push_back(calendar.Cells().GetNext(pos));
        return cells;
    }
    std::vector<CCalendarCell*> CellList() { return CellList(calendar()); }
    void Build() {
        plugin_.BuildCalendarCellTable(calendar());
        plugin_.BuildCalendarOccurrenceTable(calendar());
    }

    platform::machine::testing::TempMachine machine_;
    std::unique_ptr<CTwwinApp> app_;
    TWCalDoc* doc_ = nullptr;
    TWLayout* layout_ = nullptr;
    TWLayoutPlugin plugin_;
};

}  // namespace page_host
