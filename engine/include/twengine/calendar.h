// The calendar view that a layout plug-in fills and draws: geometry, forms
// (pages), cells, occurrences and banners, state flags, and the layout and
// events it shows. The engine owns everything in it.
#pragma once

#include <twengine/cells.h>
#include <twengine/layout.h>

#include <map>
#include <memory>

class CCalendar {
public:
    enum { SMALL_CALENDARS = 12, MAX_COLUMNS = 32, MAX_ROWS = 32, BANNER_ROWS = 32 };

    CCalendar();
    CCalendar(const CCalendar&) = delete;
    CCalendar& operator=(const CCalendar&) = delete;
    ~CCalendar();

    // What it shows.
    void SetLayout(TWLayout* layout) { m_layout = layout; }
    TWLayout* GetLayout() const { return m_layout; }
    int GetLayoutType() const { return m_layout ? m_layout->LayoutType : LAYOUT_YEAR; }
    void SetEvents(CEventList* events) { m_events = events; }
    CEventList* GetEvents() const { return m_events; }
    int GetWeekStartDay() const { return m_layout ? m_layout->WeekStartDay : 0; }
    const TWDate& GetKeyDate() const { return m_keyDate; }
    void SetKeyDate(const TWDate& date) { m_keyDate = date; }
    const TWDate& GetLastDate() const { return m_lastDate; }
    void SetLastDate(const TWDate& date) { m_lastDate = date; }

    // Geometry (device units of the DC drawn into).
    CRect& ViewRect() { return m_viewRect; }
    void SetViewRect(const CRect& rect);
    int GetUpperBound() const { return m_upper; }
    void SetUpperBound(int y) { m_upper = y; }
    int GetLowerBound() const { return m_lower; }
    void SetLowerBound(int y) { m_lower = y; }
    int GetCalendarViewY() const { return m_viewY; }
    void SetCalendarViewY(int height) { m_viewY = height; }
    int GetCellX(int column = 0) const { return m_cellX[Clamp(column, MAX_COLUMNS)]; }
    void SetCellX(int column, int width) { m_cellX[Clamp(column, MAX_COLUMNS)] = width; }
    int GetCellY(int row = 0) const { return m_cellY[Clamp(row, MAX_ROWS)]; }
    void SetCellY(int row, int height) { m_cellY[Clamp(row, MAX_ROWS)] = height; }
    int GetRowCnt() const { return m_rows; }
    void SetRowCnt(int rows) { m_rows = rows; }
    void IncRowCnt() { ++m_rows; }
    int GetColCnt() const { return m_cols; }
    void SetColCnt(int cols) { m_cols = cols; }
    void IncColCnt() { ++m_cols; }
    CRect& BackgroundRect() { return m_background; }
    CRect& SmallCalendarRect(int index) { return m_smallCal[Clamp(index, SMALL_CALENDARS)]; }
    int GetSmallCalLeft() const { return m_smallCalLeft; }
    void SetSmallCalLeft(int value) { m_smallCalLeft = value; }
    void DecrementSmallCalLeft() { --m_smallCalLeft; }
    int GetSmallCalRight() const { return m_smallCalRight; }
    void SetSmallCalRight(int value) { m_smallCalRight = value; }
    int GetDateMarginX() const { return m_dateMarginX; }
    int GetDateMarginY() const { return m_dateMarginY; }
    // The rectangles of the stock text items (title, subtitle, footer).
    CRect& StockItemRect(int item) { return m_stockRect[Clamp(item, TEXTITEM_COUNT)]; }

    // Forms (pages), numbered from 1.
    static int FirstCalendarForm() { return 1; }
    static int SecondCalendarForm() { return 2; }
    int GetFormIndex() const { return m_formIndex; }
    void SetFormIndex(int form) { m_formIndex = form; }
    int GetTotalFormsCal() const { return m_formsCal; }
    void SetTotalFormsCal(int forms) { m_formsCal = forms; }
    int GetTotalFormsReq() const { return m_formsReq; }
    void SetTotalFormsReq(int forms) { m_formsReq = forms; }
    int GetColForm(int column) const { return m_colForm[Clamp(column, MAX_COLUMNS)]; }
    void SetColForm(int column, int form) { m_colForm[Clamp(column, MAX_COLUMNS)] = form; }
    int GetSmCalForm(int index) const { return m_smCalForm[Clamp(index, SMALL_CALENDARS)]; }
    void SetSmCalForm(int index, int form) { m_smCalForm[Clamp(index, SMALL_CALENDARS)] = form; }
    int GetFirstFormRows() const { return m_firstFormRows; }
    void SetFirstFormRows(int rows) { m_firstFormRows = rows; }

    // Cells, occurrences, banners.
    TWCells& Cells() { return m_cells; }
    TWOccurrences& CellOccurrences() { return m_occurrences; }
    // Every occurrence deleted and the list emptied; cells forget theirs.
    void RemoveAllOccurrences();
    TWBanners& Banners() { return m_banners; }
    void RemoveAllBanners();
    int BannersInRow(int row) const { return m_bannersInRow[Clamp(row, BANNER_ROWS)]; }
    void SetBannersInRow(int row, int count) { m_bannersInRow[Clamp(row, BANNER_ROWS)] = count; }
    POSITION GetFirstBannerInRow(int row) const { return m_firstBanner[Clamp(row, BANNER_ROWS)]; }
    void SetFirstBannerInRow(int row, POSITION pos) { m_firstBanner[Clamp(row, BANNER_ROWS)] = pos; }
    POSITION FirstOverflowCell = NULL;
    POSITION LastOverflowCell = NULL;
    POSITION ToDoCell = NULL;
    CCalendar* OverflowSource = NULL;

    // State flags.
    BOOL GetRedoRects() const { return m_redoRects; }
    void SetRedoRects(BOOL redo) { m_redoRects = redo; }
    BOOL IsNoDisplay() const { return m_noDisplay; }
    void SetNoDisplay(BOOL on) { m_noDisplay = on; }
    BOOL IsNoPictures() const { return m_noPictures; }
    void SetNoPictures(BOOL on) { m_noPictures = on; }
    BOOL IsFacingPagePicture() const { return m_facingPicture; }
    void SetFacingPagePicture(BOOL on) { m_facingPicture = on; }
    BOOL IsAnOverflowCalendar() const { return OverflowSource != NULL; }
    BOOL IsOverflowOnAnyForm() const;

    // Whether any part of rect can show on the device context.
    BOOL IsVisible(const CRect& rect, CDC* dc) const;
    // A colour as the device shows it: grey levels on a monochrome printer.
    COLORREF ColorOrBW(COLORREF color, BOOL printing) const;
    void SetMonochrome(BOOL on) { m_monochrome = on; }

    // The layout's styles and borders as the plug-ins name them.
    CTextStyle& SmallCalTextStyle() { return m_layout->TextStyles[TEXTSTYLE_SMALLCAL]; }
    CTextStyle& DateTimeTextStyle() { return m_layout->TextStyles[TEXTSTYLE_DATETIME]; }
    CTextStyle& ColumnHeaderTextStyle() { return m_layout->TextStyles[TEXTSTYLE_COLHEAD]; }
    CTextStyle& DayHeadTextStyle() { return m_layout->TextStyles[TEXTSTYLE_DAYHEAD]; }
    CTextStyle& RowHeaderTextStyle() { return m_layout->TextStyles[TEXTSTYLE_ROWHEAD]; }
    CTextStyle& AMPMTextStyle() { return m_layout->TextStyles[TEXTSTYLE_AMPMHEAD]; }
    CTextStyle& IncrementTextStyle() { return m_layout->TextStyles[TEXTSTYLE_INCREMENT]; }
    CBorder& CalendarBorder() { return m_layout->CalendarBorder; }
    CBorder& CellBorder() { return m_layout->CellBorder; }
    CBorder& ColumnHeaderBorder() { return ColumnHeaderTextStyle().Border; }
    CBorder& RowHeaderBorder() { return RowHeaderTextStyle().Border; }

    // Header objects: column headers (day names) and day heads (date
    // numbers) by column, hour heads and AM/PM heads by row.
    CCalendarObj& ColHead(int column) { return m_colHead[Clamp(column, MAX_COLUMNS)]; }
    CCalendarObj& DayHead(int column) { return m_dayHead[Clamp(column, MAX_COLUMNS)]; }
    CCalendarObj& HourHead(int row) { return m_hourHead[Clamp(row, MAX_ROWS)]; }
    CCalendarObj& AMPMHead(int row) { return m_ampmHead[Clamp(row, MAX_ROWS)]; }
    // The day-name length the headers use (99: the whole name).
    int GetColHeadLen() const { return m_colHeadLen; }
    void SetColHeadLen(int length) { m_colHeadLen = length; }
    // Columns of occurrences in a cell: one for each third of the background
    // a cell is wide, 1 to 3.
    int GetNumberOfColumns(int backgroundWidth, int cellWidth) const;

    // Pictures and tags: the stand-in shows no large picture and no cell tags.
    BOOL IsLargePictureNotToBeDisplayed() const { return TRUE; }
    int GetLargePictureDisplayOptions() const { return 0; }
    BOOL GetCellTagsSelected() const { return FALSE; }
    // Whether HighlightKeyDateCell marks the key date's cell (off by default).
    BOOL IsKeyDateHighlighted() const { return m_highlightKeyDate; }
    void SetKeyDateHighlighted(BOOL on) { m_highlightKeyDate = on; }
    // The host redraws the calendar at the next occasion; the cells and
    // rectangles are recomputed.
    void InvalidateCalendar() {
        m_redoRects = TRUE;
        ++m_invalidations;
    }
    int Invalidations() const { return m_invalidations; }
    // The window the host shows the calendar in (NULL when it shows none).
    HWND GetCalendarWindow() const { return m_window; }
    void SetCalendarWindow(HWND window) { m_window = window; }
    // The first form of the calendar drawn by its layout's plug-in into a
    // width x height picture, written as a 24-bit BMP file (a Windows path).
    // The view, forms and cells are laid out again for the calendar's own
    // view afterwards.
    BOOL SaveCalendarAsBitmapFile(LPCSTR file, int width, int height);

    // Cached pictures of the small calendars: DisplaySmallCalendar makes
    // them, a rectangle pass drops them.
    const void* GetSmallCalendarBitmapBits(int index) const;
    void FreeSmallCalendarBitmapBits();
    void SetSmallCalendarPicture(int index, BOOL present) { m_smallCalPicture[Clamp(index, SMALL_CALENDARS)] = present; }

    // A font for a style of the layout, scaled to the view; owned by the calendar.
    CFont* StockFont(const LOGFONT& font);
    // Height of a style font's cell in device units.
    int ScaleFontHeight(LONG height) const;

private:
    static int Clamp(int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }

    TWLayout* m_layout = NULL;
    CEventList* m_events = NULL;
    TWDate m_keyDate, m_lastDate;
    CRect m_viewRect, m_background;
    CRect m_smallCal[SMALL_CALENDARS];
    CRect m_stockRect[TEXTITEM_COUNT];
    BOOL m_smallCalPicture[SMALL_CALENDARS] = {};
    int m_upper = 0, m_lower = 0, m_viewY = 0;
    int m_cellX[MAX_COLUMNS] = {}, m_cellY[MAX_ROWS] = {};
    int m_rows = 0, m_cols = 0;
    int m_smallCalLeft = 0, m_smallCalRight = 0;
    int m_dateMarginX = 2, m_dateMarginY = 2;
    int m_formIndex = 1, m_formsCal = 0, m_formsReq = 1;
    int m_colForm[MAX_COLUMNS] = {}, m_smCalForm[SMALL_CALENDARS] = {};
    int m_firstFormRows = 0;
    TWCells m_cells;
    TWOccurrences m_occurrences;
    TWBanners m_banners;
    int m_bannersInRow[BANNER_ROWS] = {};
    POSITION m_firstBanner[BANNER_ROWS] = {};
    BOOL m_redoRects = TRUE, m_noDisplay = FALSE, m_noPictures = FALSE, m_facingPicture = FALSE;
    BOOL m_monochrome = FALSE;
    BOOL m_highlightKeyDate = FALSE;
    int m_invalidations = 0;
    HWND m_window = NULL;
    int m_colHeadLen = 99;
    CCalendarObj m_colHead[MAX_COLUMNS], m_dayHead[MAX_COLUMNS];
    CCalendarObj m_hourHead[MAX_ROWS], m_ampmHead[MAX_ROWS];
    std::map<std::string, std::unique_ptr<CFont>> m_fonts;
};
