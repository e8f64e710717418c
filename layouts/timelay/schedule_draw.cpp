// Drawing of a week-schedule form: headers, the grid with its labels, the
// untimed row, the to-do column, occurrences with their time bars and the
// marks of overlapping events, small calendars.
#include "schedule.h"

#include <layouts/frame.h>
#include <twutil.h>

#include <algorithm>

namespace timelay {

namespace {

struct Pens {
    CPen grid, slot, frame;
};

bool OnForm(CCalendar& calendar, int col) { return calendar.GetColForm(col) == calendar.GetFormIndex(); }

// The grid pen: 2 pixels on the week schedule, 1 on the week viewer.
int GridPenWidth(const TWLayout& layout) { return layout.LayoutType == LAYOUT_WEEKVIEWER ? 1 : 2; }

// A cell of the grid outlined in the current pen. The outline is drawn on the
// first pixels past the rectangle's right and bottom, which are the next
// cell's left and top, so that two cells that meet share one line of the
// pen's width rather than drawing two side by side.
void GridRectangle(CDC* dc, const CRect& rect) {
    if (rect.IsRectEmpty()) return;
    CRect shared(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    dc->Rectangle(&shared);
}

// The first occurrence of the cell asking for flag, that is shown.
const TWEvent* FlaggedEvent(CCalendar& calendar, const CCalendarCell& cell, WORD flag) {
    const TWEvent* found = nullptr;
    cell.ForEachOccurrence(calendar.CellOccurrences(), [&](CCellOccurrence* o) {
        if (!found && !o->IsEventDeleted() && !o->Event->Hidden && (o->Event->DisplayFlags & flag)) found = o->Event;
    });
    return found;
}

bool ShadeCell(CCalendar& calendar, CDC* dc, CCalendarCell& cell) {
    cell.FillMode = 0;
    cell.ShadeColor = 0;
    cell.ShadePattern = 0;
    const TWEvent* e = FlaggedEvent(calendar, cell, TWEvent::FLAG_SHADE);
    if (!e) return false;
    COLORREF color = calendar.ColorOrBW(e->ShadeColor, dc->IsPrinting());
    COLORREF oldText = dc->SetTextColor(color);
    dc->FillRect(&cell.Rect, GetShadeBrush(e->ShadePattern, color));
    dc->SetTextColor(oldText);
    cell.FillMode = 2;
    cell.ShadeColor = e->ShadeColor;
    cell.ShadePattern = e->ShadePattern;
    return true;
}

void FrameCell(CCalendar& calendar, CDC* dc, const CCalendarCell& cell, Pens& pens) {
    if (!FlaggedEvent(calendar, cell, TWEvent::FLAG_FRAME)) return;
    CRect r = cell.Rect;
    r.DeflateRect(1, 1);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    CPen* oldPen = dc->SelectObject(&pens.frame);
    dc->Rectangle(&r);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void DrawDayHeaders(CCalendar& calendar, CDC* dc) {
    const Schedule& st = State();
    const ScheduleMaps& m = st.maps;
    for (int col = 0; col < m.columns; ++col) {
        if (!OnForm(calendar, col)) continue;
        CCalendarObj& name = calendar.ColHead(col);
        CRect grown = st.grid[col].headerRect;
        calendar.CalendarBorder().ExpandToBorderLimits(grown, dc);
        if (name.Rect.IsRectEmpty() || !calendar.IsVisible(grown, dc)) continue;
        calendar.CalendarBorder().DrawBorder(dc, st.grid[col].headerRect);
        CCalendarObj& number = calendar.DayHead(col);
        // The date of the column's own cells, whatever days the week skips.
        TWDate date(m.columnDate[col]);
        if (m.columnDate[col] != 0) {
            number.Text.Format("%u", static_cast<unsigned>(date.Day));
            FitTextInRect(calendar, dc, number.Text, number.Rect, calendar.DayHeadTextStyle(), TWALIGN_RIGHT);
            DisplaySelectionRect(dc, number.Rect, number.IsSelected());
        }
        const CTextStyle& style = calendar.ColumnHeaderTextStyle();
        name.Text = FetchDayOfWeekString(m.columnToDay[col], calendar.GetColHeadLen(), style.Flag);
        if (!name.Text.IsEmpty()) {
            FitTextInRect(calendar, dc, name.Text, name.Rect, style, style.Alignment);
            DisplaySelectionRect(dc, name.Rect, name.IsSelected());
        }
    }
}

int FirstColumnOfForm(CCalendar& calendar) {
    for (int col = 0; col < COLUMNS; ++col)
        if (OnForm(calendar, col)) return col;
    return 0;
}

void DrawHourHeaders(CCalendar& calendar, CDC* dc) {
    const Schedule& st = State();
    const ScheduleMaps& m = st.maps;
    TWTimeFormat format;
    TWTimeFormat::GetHourFormat(format);
    const ScheduleColumn& first = st.grid[FirstColumnOfForm(calendar)];
    for (int r = 0; r < ROWS; ++r) {
        int hour = m.rowToHour[r];
        if (hour == HIDDEN) continue;
        const CRect& header = first.rows[r].headerRect;
        if (!calendar.IsVisible(header, dc)) continue;
        if (hour == UNTIMED_HOUR) {
            calendar.RowHeaderBorder().DrawBorder(dc, header);
            continue;
        }
        BOOL hour24 = TWTime::Is24HourFormat();
        CString text = TWTime::TimeToHourString(hour * 60, hour24 ? TWTime::HOUR24 : TWTime::HOUR12);
        calendar.RowHeaderBorder().DrawBorder(dc, header);
        if (!hour24) {
            CCalendarObj& ampm = calendar.AMPMHead(r);
            ampm.Text = hour < 12 ? format.AM : format.PM;
            if (!ampm.Text.IsEmpty() && !ampm.Rect.IsRectEmpty()) {
                FitTextInRect(calendar, dc, ampm.Text, ampm.Rect, calendar.AMPMTextStyle(), TWALIGN_RIGHT);
                DisplaySelectionRect(dc, ampm.Rect, ampm.IsSelected());
            }
        }
        CCalendarObj& label = calendar.HourHead(r);
        label.Text = text;
        FitTextInRect(calendar, dc, text, label.Rect, calendar.RowHeaderTextStyle(), TWALIGN_RIGHT);
        DisplaySelectionRect(dc, label.Rect, label.IsSelected());
    }
}

void DrawIncrementLabels(CCalendar& calendar, CDC* dc, int row) {
    const Schedule& st = State();
    TWLayout& layout = *calendar.GetLayout();
    const Increment& inc = IncrementOf(layout.TimeIncrement);
    const ScheduleRow& r = st.grid[FirstColumnOfForm(calendar)].rows[row];
    CTextStyle style = calendar.IncrementTextStyle();
    if (!calendar.IsLargePictureNotToBeDisplayed() && calendar.GetLargePictureDisplayOptions() == 0)
        style.Font.lfHeight = MulDiv(style.Font.lfHeight, 100 - layout.IncrementShrinkPercent, 100);
    int labels = std::min<int>(LabelCount(inc), MAX_SLOTS);
    for (int i = 0; i < labels; ++i) {
        // A label the row has no room for is not shown; the others end clear
        // of the grid line at their right.
        CRect label = r.slots[i].labelRect;
        label.right -= GridPenWidth(layout);
        if (!r.slots[i].labelRect.IsRectEmpty())
            FitTextInRect(calendar, dc, IncrementLabel(inc, i), label, style, TWALIGN_RIGHT);
        DisplaySelectionRect(dc, r.labelRect, i == labels - 1 && calendar.GetCellTagsSelected());
    }
}

void DrawGrid(CCalendar& calendar, CDC* dc, CellIndex& cells, Pens& pens) {
    Schedule& st = State();
    const ScheduleMaps& m = st.maps;
    TWLayout& layout = *calendar.GetLayout();
    const Increment& inc = IncrementOf(layout.TimeIncrement);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    CPen* oldPen = dc->SelectObject(&pens.grid);
    for (int col = 0; col < COLUMNS; ++col) {
        if (!OnForm(calendar, col) || m.columnToDay[col] == TODO_DAY || m.columnToDay[col] == HIDDEN) continue;
        for (int r = 0; r < m.timedRows; ++r) {
            const ScheduleRow& row = st.grid[col].rows[r];
            dc->SelectObject(&pens.grid);
            GridRectangle(dc, row.rect);
            bool shaded = false;
            for (int s = 0; s < inc.slotsPerHour; ++s) {
                CCalendarCell* cell = cells.slots[col][r][s];
                if (!cell) continue;
                cell->Drawn = calendar.GetRedoRects();
                if (!calendar.IsVisible(cell->Rect, dc)) continue;
                cell->Drawn = TRUE;
                dc->SelectObject(&pens.slot);
                if (s != inc.slotsPerHour - 1) {
                    dc->MoveTo(row.rect.left, cell->Rect.bottom);
                    dc->LineTo(row.rect.right, cell->Rect.bottom);
                }
                dc->MoveTo(cell->Rect.left, cell->Rect.top);
                dc->LineTo(cell->Rect.left, cell->Rect.bottom);
                shaded = ShadeCell(calendar, dc, *cell) || shaded;
                cell->HighlightKeyDateCell(calendar, dc);
            }
            if (shaded) {
                // A shade fills up to the row's lines; they are drawn again
                // over it.
                CGdiObject* fill = dc->SelectStockObject(NULL_BRUSH);
                dc->SelectObject(&pens.grid);
                GridRectangle(dc, row.rect);
                dc->SelectObject(fill);
            }
        }
    }
    dc->SelectObject(&pens.grid);
    for (int r = 0; r < m.timedRows; ++r) DrawIncrementLabels(calendar, dc, r);

    if (m.untimedRow != HIDDEN) {
        for (int col = 0; col < COLUMNS; ++col) {
            CCalendarCell* cell = cells.untimed[col];
            if (!cell) continue;
            cell->OccurrenceArea.top = cell->Rect.top;
            if (!OnForm(calendar, col) || !calendar.IsVisible(cell->Rect, dc)) continue;
            cell->Drawn = TRUE;
            if (!ShadeCell(calendar, dc, *cell)) {
                dc->SelectObject(&pens.grid);
                GridRectangle(dc, cell->Rect);
            }
            FrameCell(calendar, dc, *cell, pens);
            cell->HighlightKeyDateCell(calendar, dc);
        }
    }

    if (layout.TwoForms && cells.toDo && calendar.GetFormIndex() == CCalendar::SecondCalendarForm() &&
        calendar.IsVisible(cells.toDo->Rect, dc)) {
        CCalendarCell& cell = *cells.toDo;
        cell.Drawn = TRUE;
        dc->SelectObject(&pens.grid);
        GridRectangle(dc, cell.Rect);
        const CRect& header = st.grid[m.toDoColumn].headerRect;
        calendar.CalendarBorder().DrawBorder(dc, header);
        const CTextStyle& style = calendar.ColumnHeaderTextStyle();
        CCalendarObj& caption = calendar.ColHead(m.toDoColumn);
        caption.Text = TWEngineString(IDS_TODO + TWLanguage::GetCountryOffset());
        if (style.Flag) caption.Text.MakeUpper();
        FitTextInRect(calendar, dc, caption.Text, caption.Rect, style, TWALIGN_CENTER);
        DisplaySelectionRect(dc, caption.Rect, caption.IsSelected());
        GridToDoArea(calendar, dc, cell.Rect, calendar.CellBorder().FirstColor);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// The bar of one event in the slot cell it starts in.
void DrawTimeBar(CCalendar& calendar, CDC* dc, int col, int row, int slot, const CCalendarCell& cell,
                 const TWEvent& e) {
    if (e.Deleted || e.Hidden) return;
    TWLayout& layout = *calendar.GetLayout();
    const Increment& inc = IncrementOf(layout.TimeIncrement);
    const ScheduleMaps& m = State().maps;
    int start, end;
    if (!VisibleMinutes(e, layout.FirstHour, layout.LastHour, start, end)) return;
    if (start < cell.SlotStartMinute || start >= cell.SlotStartMinute + inc.minutesPerSlot) return;
    const ScheduleColumn& column = State().grid[col];
    const CRect& strip = column.rows[row].slots[slot].barRect;
    int h = strip.Height();
    CRect bar = strip;
    bar.top = strip.top + (start - cell.SlotStartMinute) * h / inc.minutesPerSlot;
    bar.bottom = bar.top + (end - start) * h / inc.minutesPerSlot;
    // Slots are rounded to whole units: a bar to the end of the hours ends
    // at the grid's bottom, and none runs past it.
    int gridBottom = column.rows[m.timedRows - 1].rect.bottom;
    if (end >= (layout.LastHour + 1) * 60 || bar.bottom > gridBottom) bar.bottom = gridBottom;
    if (bar.bottom <= bar.top) return;
    // The strip starts on the column's grid line, which the bar leaves to show.
    bar.left = std::min(bar.left + 1, static_cast<int>(bar.right));
    COLORREF color = calendar.ColorOrBW(CEventStyle::EventStyle(calendar, &e).Color, dc->IsPrinting());
    CPen pen(PS_SOLID, 1, color);
    DrawCalendarRect(dc, bar, &pen, GetShadeBrush(1, color));
}

void DrawOccurrences(CCalendar& calendar, CDC* dc, CellIndex& cells) {
    const ScheduleMaps& m = State().maps;
    const Increment& inc = IncrementOf(calendar.GetLayout()->TimeIncrement);
    for (int col = 0; col < COLUMNS; ++col) {
        if (!OnForm(calendar, col)) continue;
        for (int r = 0; r < m.timedRows; ++r) {
            for (int s = 0; s < inc.slotsPerHour; ++s) {
                CCalendarCell* cell = cells.slots[col][r][s];
                if (!cell || cell->OccurrenceCount == 0) continue;
                cell->DisplayCellOccurrences(calendar, dc, cells.untimed[col]);
                cell->ForEachOccurrence(calendar.CellOccurrences(), [&](CCellOccurrence* o) {
                    if (!o->IsEventDeleted()) DrawTimeBar(calendar, dc, col, r, s, *cell, *o->Event);
                });
                if (cell->Overflowed && cell->Drawn) cell->DisplayOverflowSymbol(calendar, dc);
            }
        }
    }
}

void DrawOverlapMarks(CCalendar& calendar, CDC* dc) {
    const ScheduleMaps& m = State().maps;
    const Increment& inc = IncrementOf(calendar.GetLayout()->TimeIncrement);
    int oldMode = dc->SetBkMode(OPAQUE);
    COLORREF oldBk = dc->SetBkColor(RGB(255, 255, 255));
    for (int col = 0; col < COLUMNS; ++col) {
        if (!OnForm(calendar, col)) continue;
        for (int r = 0; r < m.timedRows; ++r) {
            for (int s = 0; s < inc.slotsPerHour; ++s) {
                const ScheduleSlot& slot = State().grid[col].rows[r].slots[s];
                if (slot.count <= 1) continue;
                const CRect& strip = slot.barRect;
                float scale = static_cast<float>(strip.Height()) / static_cast<float>(inc.minutesPerSlot);
                int top = strip.top + static_cast<int>(slot.overlapStart * scale);
                int bottom = strip.top + static_cast<int>(slot.overlapEnd * scale);
                int mid = strip.left + strip.Width() / 2;
                CRect halves[2] = {CRect(strip.left, top, mid, bottom), CRect(mid, top, strip.right, bottom)};
                for (int i = 0; i < 2; ++i) {
                    COLORREF color = calendar.ColorOrBW(slot.colors[i], dc->IsPrinting());
                    CBrush brush;
                    brush.CreateHatchBrush(HS_BDIAGONAL, color);
                    CPen pen(PS_INSIDEFRAME, 1, color);
                    DrawCalendarRect(dc, halves[i], &pen, &brush);
                }
            }
        }
    }
    dc->SetBkColor(oldBk);
    dc->SetBkMode(oldMode);
}

// The untimed cells of the current form, first to last.
bool UntimedRun(CCalendar& calendar, const CellIndex& cells, POSITION& first, POSITION& last) {
    first = last = NULL;
    for (int col = 0; col < COLUMNS; ++col) {
        if (!cells.untimed[col] || !OnForm(calendar, col)) continue;
        if (!first) first = cells.untimedPos[col];
        last = cells.untimedPos[col];
    }
    return first != NULL;
}

void DrawUntimedCells(CCalendar& calendar, CDC* dc, CellIndex& cells) {
    for (int col = 0; col < COLUMNS; ++col) {
        CCalendarCell* cell = cells.untimed[col];
        if (!cell) continue;
        cell->OccurrenceColumns = 1;
        if (!OnForm(calendar, col)) continue;
        CRect area = cell->OccurrenceArea;
        // Below the banners laid over the cell, the overflow lines too.
        cell->OccurrenceArea.top = TWBanner::GetBannerUpperLimit(calendar, cell);
        cell->DisplayOverflowCellOccurrences(calendar, dc);
        cell->DisplayCellOccurrences(calendar, dc);
        if (cell->Overflowed && cell->Drawn) cell->DisplayOverflowSymbol(calendar, dc);
        cell->OccurrenceArea = area;
    }
    POSITION first, last;
    if (UntimedRun(calendar, cells, first, last)) TWBanner::OutputHorzBanners(calendar, dc, first, last);
}

}  // namespace

void DrawSchedule(CCalendar& calendar, CDC* dc, CellIndex& cells, BOOL rectsRedone) {
    TWLayout& layout = *calendar.GetLayout();
    const ScheduleMaps& m = State().maps;
    const bool firstForm = calendar.GetFormIndex() == CCalendar::FirstCalendarForm();
    if (calendar.IsNoDisplay()) return;

    POSITION pos = calendar.Cells().GetHeadPosition();
    while (pos) {
        CCalendarCell* cell = calendar.Cells().GetNext(pos);
        cell->OccurrenceArea.SetRect(cell->Rect.left, cell->Rect.top + 1, cell->Rect.right, cell->Rect.bottom - 1);
        cell->OccurrenceColumns = 1;
        if (rectsRedone && cell->Form == calendar.GetFormIndex()) cell->Overflowed = FALSE;
    }

    if (firstForm) layouts::DrawPageHeader(calendar, dc);
    DrawDayHeaders(calendar, dc);
    DrawHourHeaders(calendar, dc);

    COLORREF border = calendar.ColorOrBW(calendar.CellBorder().FirstColor, dc->IsPrinting());
    Pens pens;
    pens.grid.CreatePen(PS_SOLID, GridPenWidth(layout), border);
    pens.slot.CreatePen(PS_DOT, 1, border);
    pens.frame.CreatePen(PS_SOLID, 2, border);
    if (m.timedRows > 0 || m.untimedRow != HIDDEN) DrawGrid(calendar, dc, cells, pens);

    POSITION first, last;
    bool untimed = m.untimedRow != HIDDEN && UntimedRun(calendar, cells, first, last);
    if (untimed) TWBanner::CalculateHorzBanners(calendar, dc, first, last);
    if (m.timedRows > 0) {
        DrawOccurrences(calendar, dc, cells);
        DrawOverlapMarks(calendar, dc);
    }
    if (m.untimedRow != HIDDEN) DrawUntimedCells(calendar, dc, cells);
    for (int col = 0; col < COLUMNS; ++col) {
        for (int r = 0; r < m.timedRows; ++r) {
            for (CCalendarCell* cell : cells.slots[col][r])
                if (cell && cell->Drawn && OnForm(calendar, col)) FrameCell(calendar, dc, *cell, pens);
        }
    }

    if (layout.ShowSmallCalendars) {
        bool shown = !layout.TwoForms || calendar.GetFormIndex() == CCalendar::SecondCalendarForm();
        int from = layout.TwoForms ? 1 : 0, to = layout.TwoForms ? 3 : 0;
        if (shown) {
            for (int i = from; i <= to; ++i) {
                if (!calendar.IsVisible(calendar.SmallCalendarRect(i), dc)) continue;
                TWDate month = layout.TwoForms ? SmallCalendarMonth(calendar, i - 1, 3) : SmallCalendarMonth(calendar, 0, 1);
                DisplaySmallCalendar(calendar, dc, i, month);
            }
        }
    }
    if (firstForm) DrawStockTextItem(calendar, dc, TEXTITEM_FOOTER);
}

void Draw(CCalendar& calendar, CDC* dc) {
    if (!calendar.GetLayout() || !dc) return;
    // A printer's page differs from the screen's: everything is laid out again.
    if (dc->IsPrinting()) calendar.SetRedoRects(TRUE);
    TakeFontMeasures(calendar, dc);
    CellIndex cells;
    IndexCells(calendar, cells);
    BOOL redo = calendar.GetRedoRects();
    if (redo) ComputeRects(calendar, dc, cells);
    DrawSchedule(calendar, dc, cells, redo);
    calendar.SetRedoRects(FALSE);
}

}  // namespace timelay
