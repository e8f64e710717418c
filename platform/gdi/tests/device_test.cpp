// Printer DCs writing PDF, recording metafiles, palettes.
#include "gdi_fixture.h"

#include <cairo.h>
#include <machine/machine.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A PDF page rendered by poppler's pdftoppm at 30 dpi, as an image.
cairo_surface_t* RenderPage(const std::filesystem::path& pdf, int page, const std::filesystem::path& folder)
{
    std::filesystem::path prefix = folder / ("page" + std::to_string(page));
    std::string command = "pdftoppm -png -r 30 -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
                          " '" + pdf.string() + "' '" + prefix.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_from_png((prefix.string() + ".png").c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

uint32_t PixelAt(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    return reinterpret_cast<const uint32_t*>(data + size_t(y) * cairo_image_surface_get_stride(s))[x] & 0xFFFFFF;
}

int PdfPages(const std::filesystem::path& pdf)
{
    std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null | grep '^Pages:'";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    int pages = -1;
    if (std::fscanf(p, "Pages: %d", &pages) != 1) pages = -1;
    pclose(p);
    return pages;
}

}  // namespace

TEST_F(GdiTest, PrinterDcWritesPdfPagesThatAnotherReaderRenders)
{
    std::filesystem::path pdf = Scratch() / "job.pdf";
    HDC printer = CreateDC("WINSPOOL", "Tidewick Printer", nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
    int dpi = GetDeviceCaps(printer, LOGPIXELSX);
    EXPECT_EQ(dpi, 300);
    EXPECT_EQ(GetDeviceCaps(printer, PHYSICALWIDTH), 2550);  // US Letter
    EXPECT_EQ(GetDeviceCaps(printer, PHYSICALHEIGHT), 3300);
    EXPECT_EQ(GetDeviceCaps(printer, PHYSICALOFFSETX), 75);
    EXPECT_EQ(GetDeviceCaps(printer, HORZRES), 2400);

    std::string output = pdf.string();
    DOCINFO doc{sizeof(DOCINFO), "Notes", output.c_str(), nullptr, 0};
    ASSERT_GT(StartDoc(printer, &doc), 0);
    // Page 1: an inch-square black box one inch into the printable area.
    ASSERT_GT(StartPage(printer), 0);
    SetMapMode(printer, MM_LOENGLISH);
    RECT box{100, -100, 200, -200};
    FillRect(printer, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HFONT font = CreateFont(-12 * dpi / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    SetMapMode(printer, MM_TEXT);
    HGDIOBJ prev = SelectObject(printer, font);
    TextOut(printer, 0, 1500, "Page: 1", 7);
    MoveToEx(printer, 0, 1600, nullptr);
    LineTo(printer, 2400, 1600);
    ASSERT_GT(EndPage(printer), 0);
    // Page 2: a box at the top-left of the printable area.
    ASSERT_GT(StartPage(printer), 0);
    RECT corner{0, 0, 300, 300};
    FillRect(printer, &corner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_GT(EndPage(printer), 0);
    ASSERT_GT(EndDoc(printer), 0);
    SelectObject(printer, prev);
    DeleteObject(font);
    DeleteDC(printer);

    EXPECT_EQ(PdfPages(pdf), 2);
    // The text is real text in the PDF, not a picture of it.
    FILE* text = popen(("pdftotext -f 1 -l 1 '" + pdf.string() + "' - 2>/dev/null").c_str(), "r");
    ASSERT_NE(text, nullptr);
    char line[256] = {};
    std::string extracted;
    while (std::fgets(line, sizeof line, text)) extracted += line;
    pclose(text);
    EXPECT_NE(extracted.find("Page: 1"), std::string::npos) << extracted;
    cairo_surface_t* one = RenderPage(pdf, 1, Scratch());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(one), 255);  // 8.5 inch at 30 dpi
    // The box: (0.25 + 1) .. (0.25 + 2) inches from the sheet's corner.
    EXPECT_EQ(PixelAt(one, 52, 52), 0u);
    EXPECT_EQ(PixelAt(one, 66, 66), 0u);
    EXPECT_EQ(PixelAt(one, 30, 30), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(one, 75, 52), 0xFFFFFFu);
    cairo_surface_destroy(one);
    cairo_surface_t* two = RenderPage(pdf, 2, Scratch());
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(two), 255);
    EXPECT_EQ(PixelAt(two, 10, 10), 0u);   // inside the printable corner
    EXPECT_EQ(PixelAt(two, 5, 5), 0xFFFFFFu);  // the margin stays blank
    cairo_surface_destroy(two);
}

TEST_F(GdiTest, PrinterJobsWithoutAFileGoToThePrinterFolderAndAbortLeavesNothing)
{
    platform::machine::testing::TempMachine machine;  // its printed folder holds this job alone
    DEVMODE mode{};
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    mode.dmPaperSize = DMPAPER_A4;
    HDC printer = CreateDC(nullptr, "PDF", nullptr, &mode);
    EXPECT_GT(GetDeviceCaps(printer, PHYSICALWIDTH), GetDeviceCaps(printer, PHYSICALHEIGHT));
    EXPECT_EQ(GetDeviceCaps(printer, PHYSICALHEIGHT), 2480);  // 210 mm at 300 dpi
    DOCINFO doc{sizeof(DOCINFO), "../odd/name", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(printer, &doc), 0);
    EXPECT_EQ(StartDoc(printer, &doc), SP_ERROR);  // one job at a time
    StartPage(printer);
    EndPage(printer);
    EndDoc(printer);
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(machine.dir() / "printed")) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".pdf");
        EXPECT_EQ(entry.path().filename().string().find(".."), std::string::npos);
    }
    EXPECT_EQ(files, 1);
    // A PDF printer DC made for one file writes there.
    std::filesystem::path named = Scratch() / "named.pdf";
    HDC pdf = platform::gdi::CreatePdfDC(named);
    DOCINFO plain{sizeof(DOCINFO), "Named", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(pdf, &plain), 0);
    StartPage(pdf);
    EndPage(pdf);
    EndDoc(pdf);
    DeleteDC(pdf);
    EXPECT_EQ(PdfPages(named), 1);
    // An aborted job removes its partial document.
    std::string output = (Scratch() / "aborted.pdf").string();
    DOCINFO aborted{sizeof(DOCINFO), "Aborted", output.c_str(), nullptr, 0};
    ASSERT_GT(StartDoc(printer, &aborted), 0);
    StartPage(printer);
    EXPECT_GT(AbortDoc(printer), 0);
    EXPECT_FALSE(std::filesystem::exists(output));
    // An abort procedure that says no ends the job after the page.
    std::string refused = (Scratch() / "refused.pdf").string();
    DOCINFO refusedDoc{sizeof(DOCINFO), "Refused", refused.c_str(), nullptr, 0};
    SetAbortProc(printer, [](HDC, int) -> BOOL { return FALSE; });
    ASSERT_GT(StartDoc(printer, &refusedDoc), 0);
    StartPage(printer);
    EXPECT_EQ(EndPage(printer), SP_ERROR);
    EXPECT_FALSE(std::filesystem::exists(refused));
    SetAbortProc(printer, nullptr);
    // Drawing outside a page goes nowhere and does not fail.
    RECT r{0, 0, 10, 10};
    EXPECT_TRUE(FillRect(printer, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(EndPage(printer), SP_ERROR);
    DeleteDC(printer);
}

TEST_F(GdiTest, MetafilesReplayTheirCallsIntoAnyDcAndRectangle)
{
    HDC meta = CreateMetaFile(nullptr);
    EXPECT_EQ(GetDeviceCaps(meta, TECHNOLOGY), DT_METAFILE);
    SetWindowOrgEx(meta, 0, 0, nullptr);
    SetWindowExtEx(meta, 100, 100, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ prev = SelectObject(meta, red);
    SelectObject(meta, GetStockObject(NULL_PEN));
    Rectangle(meta, 0, 0, 51, 51);  // the top-left quarter
    SelectObject(meta, prev);
    DeleteObject(red);  // the recording keeps its own copy
    HMETAFILE mf = CloseMetaFile(meta);
    ASSERT_NE(mf, nullptr);
    EXPECT_EQ(GetObjectType(meta), 0u);

    // Played 1:1.
    EXPECT_TRUE(PlayMetaFile(dc, mf));
    EXPECT_EQ(At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(At(49, 40), RGB(255, 0, 0));
    EXPECT_EQ(At(51, 10), RGB(255, 255, 255));
    // The target keeps its own objects afterwards.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));

    // Played into a 20 x 20 rectangle at (30, 20), as an OLE picture is shown.
    RECT all{0, 0, 64, 48};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrgEx(dc, 30, 20, nullptr);
    SetViewportExtEx(dc, 20, 20, nullptr);
    PlayMetaFile(dc, mf);
    RestoreDC(dc, -1);
    EXPECT_EQ(At(30, 20), RGB(255, 0, 0));
    EXPECT_EQ(At(38, 28), RGB(255, 0, 0));
    EXPECT_EQ(At(39, 29), RGB(255, 255, 255));
    EXPECT_EQ(At(29, 20), RGB(255, 255, 255));
    EXPECT_TRUE(DeleteMetaFile(mf));
    EXPECT_FALSE(PlayMetaFile(dc, mf));
}

TEST_F(GdiTest, PalettesAreKeptAndPaletteColoursResolveOnTrueColour)
{
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[2];
    } log{};
    log.head.palVersion = 0x300;
    log.head.palNumEntries = 3;
    log.head.palPalEntry[0] = PALETTEENTRY{0, 0, 255, 0};
    log.more[0] = PALETTEENTRY{0, 0, 128, 0};
    log.more[1] = PALETTEENTRY{10, 200, 30, 0};
    HPALETTE pal = CreatePalette(&log.head);
    ASSERT_NE(pal, nullptr);
    WORD count = 0;
    GetObject(pal, sizeof count, &count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 120)), 1u);
    HPALETTE old = SelectPalette(dc, pal, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(dc), 0u);  // nothing to map on a true-colour display
    EXPECT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 0, nullptr), 20u);

    // Palette-relative and palette-index colours still draw their colours.
    HBRUSH relative = CreateSolidBrush(PALETTERGB(0, 0, 200));
    HBRUSH indexed = CreateSolidBrush(PALETTEINDEX(2));
    RECT a{0, 0, 4, 4}, b{4, 0, 8, 4};
    FillRect(dc, &a, relative);
    FillRect(dc, &b, indexed);
    EXPECT_EQ(At(1, 1), RGB(0, 0, 200));
    EXPECT_EQ(At(5, 1), RGB(10, 200, 30));
    SelectPalette(dc, old, FALSE);
    DeleteObject(relative);
    DeleteObject(indexed);
    DeleteObject(pal);
}

TEST(GdiMachine, DisplayFiguresAndThePrinterFolderComeFromTheMachine)
{
    namespace fs = std::filesystem;
    platform::machine::testing::TempMachine machine;
    const fs::path& dir = machine.dir();
    // A 1024 x 768 screen at 120 dpi ("large fonts").
    machine.EditIni([](std::string& ini) {
        ini.replace(ini.find("screen=800x600"), 14, "screen=1024x768");
        ini.replace(ini.find("dpi=96"), 6, "dpi=120");
    });

    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 768);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 120);
    // An 8 pt font is then 13 pixels high: -MulDiv(8, 120, 72).
    HFONT font = CreateFont(-(8 * 120 + 36) / 72, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ prev = SelectObject(screen, font);
    TEXTMETRIC tm;
    GetTextMetrics(screen, &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 13);
    SelectObject(screen, prev);
    DeleteObject(font);
    DeleteDC(screen);

    // A job without an output file lands in the machine's printed folder.
    HDC printer = CreateDC(nullptr, "PDF", nullptr, nullptr);
    DOCINFO doc{sizeof(DOCINFO), "Calendar", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(printer, &doc), 0);
    StartPage(printer);
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
    ASSERT_TRUE(fs::is_directory(dir / "printed"));
    EXPECT_FALSE(fs::is_empty(dir / "printed"));
}

TEST(GdiMachine, TextBytesAreCharactersOfTheMachinesCodePage)
{
    auto widthOn = [](UINT codePage) {
        platform::machine::testing::TempMachine machine({.codePage = codePage});
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        HGDIOBJ prev = SelectObject(dc, font);
        SIZE s{};
        GetTextExtentPoint32(dc, "\xCF\xF0\xE8\xE2\xE5\xF2", 6, &s);  // "Privet" in Cyrillic under 1251
        SelectObject(dc, prev);
        DeleteObject(font);
        DeleteDC(dc);
        return s.cx;
    };
    LONG western = widthOn(1252), cyrillic = widthOn(1251);
    EXPECT_GT(western, 0);
    EXPECT_GT(cyrillic, 0);
    EXPECT_NE(western, cyrillic);
}
