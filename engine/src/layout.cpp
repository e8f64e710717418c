#include <twengine/layout.h>

void TWLayout::ApplyStockStyles() {    // Heights in units of the default paper form's 800-unit view.
    TextItems[TEXTITEM_TITLE].Style.SetFont("Times New Roman", 44, FW_BOLD);
    TextItems[TEXTITEM_SUBTITLE].Style.SetFont("Times New Roman", 22, FW_NORMAL);
    TextItems[TEXTITEM_FOOTER].Style.SetFont("Arial", 12, FW_NORMAL);
    TextItems[TEXTITEM_FOOTER].Style.TextColor = RGB(64, 64, 64);
    TextStyles[TEXTSTYLE_SMALLCAL].SetFont("Arial", 12, FW_NORMAL);
    TextStyles[TEXTSTYLE_SMALLCAL].Border.SetBorderType(CBorder::SINGLE);
    TextStyles[TEXTSTYLE_SMALLCAL].Border.FirstColor = RGB(128, 128, 128);
    TextStyles[TEXTSTYLE_DATETIME].SetFont("Arial", 13, FW_NORMAL);
    TextStyles[TEXTSTYLE_DATETIME].Alignment = TWALIGN_LEFT;
    TextStyles[TEXTSTYLE_COLHEAD].SetFont("Arial", 14, FW_BOLD);
    TextStyles[TEXTSTYLE_DAYHEAD].SetFont("Arial", 14, FW_BOLD);
    TextStyles[TEXTSTYLE_DAYHEAD].Alignment = TWALIGN_LEFT;
    TextStyles[TEXTSTYLE_DAYHEAD].TextColor = RGB(0, 0, 128);
    TextStyles[TEXTSTYLE_ROWHEAD].SetFont("Arial", 14, FW_NORMAL);
    TextStyles[TEXTSTYLE_AMPMHEAD].SetFont("Arial", 9, FW_NORMAL);
    TextStyles[TEXTSTYLE_INCREMENT].SetFont("Arial", 9, FW_NORMAL);
    CellBorder.SetBorderType(CBorder::SINGLE);
    CalendarBorder.SetBorderType(CBorder::SINGLE);
}
