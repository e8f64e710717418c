#include "snapstyle_strings.h"

#include "snapstyle_dialog_ids.h"

#include <map>
#include <mutex>

namespace {

const std::map<UINT, const char*>& BuiltIn() {
    static const std::map<UINT, const char*> texts = {
        {IDS_SS_SEPARATOR, ":"},
        {IDS_SS_BACKSLASH, "\\"},
        {IDS_SS_DOT, "."},
        {IDS_SS_VERSION, "Version"},
        {IDS_SS_SECTION, "SnapStyle"},
        {IDS_SS_NUMBER, "NumberOfStyles"},
        {IDS_SS_STYLE, "Style%d"},
        {IDS_SS_ITEM_TITLE, "Title"},
        {IDS_SS_ITEM_SUBTITLE, "Subtitle"},
        {IDS_SS_ITEM_FOOTER, "Footer"},
        {IDS_SS_ITEM_BORDERCELL, "BorderCell"},
        {IDS_SS_ITEM_BORDERCALENDAR, "BorderCalendar"},
        {IDS_SS_ITEM_SMALLCAL, "SmallCal"},
        {IDS_SS_ITEM_DATETIME, "DateTime"},
        {IDS_SS_ITEM_COLHEAD, "ColHead"},
        {IDS_SS_ITEM_DAYHEAD, "DayHead"},
        {IDS_SS_ITEM_ROWHEAD, "RowHead"},
        {IDS_SS_ITEM_AMPMHEAD, "AMPMHead"},
        {IDS_SS_ITEM_INCREMENT, "Increment"},
        {IDS_SS_STYLEFILE, "StyleFileName%d"},
        {IDS_SS_PICFILE, "PicFileName%d"},
        {IDS_SS_PICNAME, "ZQV%d"},
        {IDS_SS_PICEXT, "BMP"},
        {IDS_SS_TT, "TT"},
        {IDS_SS_FN, "FN"},
        {IDS_SS_FS, "FS"},
        {IDS_SS_FC, "FC"},
        {IDS_SS_FD, "FD"},
        {IDS_SS_BC, "BC"},
        {IDS_SS_SC, "SC"},
        {IDS_SS_BB, "BB"},
        {IDS_SS_FMT_FS, "%ld,%ld,%ld"},
        {IDS_SS_FMT_COLOR, "%d,%d,%d,%d"},
        {IDS_SS_FMT_FD, "%ld,%ld,%ld,%d,%d,%d,%d,%d,%d,%ld"},
        {IDS_SS_FMT_BB, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d"},
        {IDS_SS_VERSION_TEXT, "1"},
        {IDS_SS_INDEX_EXT, "ZNT"},
        {IDS_SS_PREVIEW_OPEN, "<<"},
        {IDS_SS_PREVIEW_CLOSED, ">>"},
        {IDS_SS_NUMBER_FORMAT, "%d"},
        {IDS_SS_LAST_STYLE, "LastSnapStyle"},
        {IDS_SS_OPEN_PREVIEW, "OpenPreview"},
    };
    return texts;
}

}  // namespace

CString SnapStyleString(UINT id) {
    // Loaded once on first use; the chain does not change while the library is in.
    static std::mutex lock;
    static std::map<UINT, CString> loaded;
    std::lock_guard<std::mutex> guard(lock);
    auto it = loaded.find(id);
    if (it != loaded.end()) return it->second;
    CString text;
    if (!text.LoadString(id) || text.IsEmpty()) {
        auto builtIn = BuiltIn().find(id);
        text = builtIn != BuiltIn().end() ? builtIn->second : "";
    }
    loaded.emplace(id, text);
    return text;
}
