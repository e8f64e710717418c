// The edit view's Find, Find Next and Replace commands: one modeless Find or
// Replace dialog for the application, the last search kept for the
// application, and searching in the machine's code page.
#include <afxdlgs.h>

#include "text_search.h"

#include <algorithm>
#include <optional>
#include <string>

using platform::afx::TextSearch;

namespace {

// The application's search: what Find Next repeats in any view.
struct EditSearchState {
    CFindReplaceDialog* pFindReplaceDlg = NULL;  // owns itself; cleared as its window goes
    CEditView* pOwner = NULL;                    // the view the dialog's notices go to
    BOOL bFindOnly = TRUE;
    CString strFind;
    CString strReplace;
    BOOL bCase = FALSE;
    BOOL bNext = TRUE;  // down
    BOOL bWord = FALSE;
};

EditSearchState& SearchState()
{
    static EditSearchState state;
    return state;
}

// The application's dialog, which forgets itself in the search state when
// its window goes, however it goes (Cancel, its owner closing).
class CEditFindDialog : public CFindReplaceDialog {
protected:
    // The notices go to the view's window as it is now: a view may change
    // its window (word wrap makes a new edit control) while the dialog is open.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const EditSearchState& state = SearchState();
        if (state.pFindReplaceDlg == this && state.pOwner != NULL) m_fr.hwndOwner = state.pOwner->m_hWnd;
        return CFindReplaceDialog::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        EditSearchState& state = SearchState();
        if (state.pFindReplaceDlg == this) {
            state.pFindReplaceDlg = NULL;
            state.pOwner = NULL;
        }
        CFindReplaceDialog::PostNcDestroy();
    }
};

std::string WindowText(const CWnd* pWnd)
{
    CString text;
    pWnd->GetWindowText(text);
    return std::string(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength()));
}

}  // namespace

void CEditView::CloseOwnFindDialog()
{
    EditSearchState& state = SearchState();
    if (state.pOwner == this && state.pFindReplaceDlg != NULL) state.pFindReplaceDlg->DestroyWindow();
}

void CEditView::OnEditFind() { OnEditFindReplace(TRUE); }

void CEditView::OnEditReplace() { OnEditFindReplace(FALSE); }

void CEditView::OnEditFindReplace(BOOL bFindOnly)
{
    EditSearchState& state = SearchState();
    if (state.pFindReplaceDlg != NULL) {
        if (state.bFindOnly == bFindOnly) {
            // The open dialog comes to the front and searches this view now.
            state.pOwner = this;
            state.pFindReplaceDlg->SetActiveWindow();
            state.pFindReplaceDlg->ShowWindow(SW_SHOW);
            return;
        }
        // Find while Replace is open (or the other way round) swaps them.
        state.pFindReplaceDlg->SendMessage(WM_CLOSE);
        if (state.pFindReplaceDlg != NULL) state.pFindReplaceDlg->DestroyWindow();
    }

    // A selection within one line is what to look for; else the last search.
    CString strFind = state.strFind;
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    if (start != end && GetEditCtrl().LineFromChar(start) == GetEditCtrl().LineFromChar(end)) {
        const std::string text = WindowText(this);
        if (static_cast<size_t>(end) <= text.size())
            strFind = CString(text.data() + start, end - start);
    }

    DWORD dwFlags = 0;
    if (state.bNext) dwFlags |= FR_DOWN;
    if (state.bCase) dwFlags |= FR_MATCHCASE;
    if (state.bWord) dwFlags |= FR_WHOLEWORD;
    auto* pDlg = new CEditFindDialog;
    if (!pDlg->Create(bFindOnly, strFind, state.strReplace, dwFlags, this)) {
        delete pDlg;  // it never had a window, so it will not delete itself
        return;
    }
    state.pFindReplaceDlg = pDlg;
    state.pOwner = this;
    state.bFindOnly = bFindOnly;
    pDlg->SetActiveWindow();
    pDlg->ShowWindow(SW_SHOW);
}

void CEditView::OnUpdateNeedFind(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetBufferLength() != 0 && !SearchState().strFind.IsEmpty());
}

void CEditView::OnEditRepeat()
{
    const EditSearchState& state = SearchState();
    const CString strFind = state.strFind;
    if (!FindText(strFind, state.bNext, state.bCase, state.bWord)) OnTextNotFound(strFind);
}

LRESULT CEditView::OnFindReplaceCmd(WPARAM, LPARAM lParam)
{
    EditSearchState& state = SearchState();
    CFindReplaceDialog* pDlg = CFindReplaceDialog::GetNotifier(lParam);
    if (pDlg == NULL || pDlg != state.pFindReplaceDlg) return 0;
    if (pDlg->IsTerminating()) {
        state.pFindReplaceDlg = NULL;
        state.pOwner = NULL;
        return 0;
    }
    state.strFind = pDlg->GetFindString();
    state.bCase = pDlg->MatchCase();
    state.bWord = pDlg->MatchWholeWord();
    state.bNext = pDlg->SearchDown();
    if (pDlg->FindNext()) {
        OnFindNext(state.strFind, state.bNext, state.bCase, state.bWord);
    } else if (pDlg->ReplaceCurrent()) {
        state.strReplace = pDlg->GetReplaceString();
        OnReplaceSel(state.strFind, state.bNext, state.bCase, state.bWord, state.strReplace);
    } else if (pDlg->ReplaceAll()) {
        state.strReplace = pDlg->GetReplaceString();
        OnReplaceAll(state.strFind, state.strReplace, state.bCase, state.bWord);
    }
    return 0;
}

void CEditView::OnFindNext(LPCTSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord)
{
    if (!FindText(lpszFind, bNext, bCase, bWord)) OnTextNotFound(lpszFind);
}

void CEditView::OnTextNotFound(LPCTSTR) { ::MessageBeep(MB_ICONHAND); }

BOOL CEditView::FindText(LPCTSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord)
{
    const std::string what = lpszFind != NULL ? lpszFind : "";
    if (what.empty()) return FALSE;
    CWaitCursor wait;
    const TextSearch search(WindowText(this), what, bCase != FALSE, bWord != FALSE);
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    const size_t selStart = std::min(static_cast<size_t>(std::max(start, 0)), search.Size());
    // A selection that is the match already is passed over, so that each
    // Find Next moves on.
    const bool onMatch = SameAsSelected(lpszFind, bCase, bWord);
    std::optional<size_t> found;
    if (bNext) {
        const size_t from = onMatch ? search.NextStart(selStart) : selStart;
        found = search.FirstIn(from, search.Size());
        if (!found) found = search.FirstIn(0, from);  // once round from the start
    } else {
        found = search.LastIn(0, selStart);
        if (!found) found = search.LastIn(selStart, search.Size());  // once round from the end
    }
    if (!found) return FALSE;
    GetEditCtrl().SetSel(static_cast<int>(*found), static_cast<int>(*found + what.size()));
    return TRUE;
}

BOOL CEditView::SameAsSelected(LPCTSTR lpszCompare, BOOL bCase, BOOL bWord)
{
    const std::string what = lpszCompare != NULL ? lpszCompare : "";
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    if (what.empty() || start < 0 || end - start != static_cast<int>(what.size())) return FALSE;
    const TextSearch search(WindowText(this), what, bCase != FALSE, bWord != FALSE);
    return search.MatchesAt(static_cast<size_t>(start));
}

void CEditView::OnReplaceSel(LPCTSTR lpszFind, BOOL bNext, BOOL bCase, BOOL bWord, LPCTSTR lpszReplace)
{
    if (!SameAsSelected(lpszFind, bCase, bWord)) {
        if (!FindText(lpszFind, bNext, bCase, bWord)) OnTextNotFound(lpszFind);
        return;
    }
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    GetEditCtrl().ReplaceSel(lpszReplace != NULL ? lpszReplace : "", TRUE);
    // Searching up goes on before the replacement, never into it.
    if (!bNext) GetEditCtrl().SetSel(start, start, TRUE);
    if (!FindText(lpszFind, bNext, bCase, bWord)) OnTextNotFound(lpszFind);
}

void CEditView::OnReplaceAll(LPCTSTR lpszFind, LPCTSTR lpszReplace, BOOL bCase, BOOL bWord)
{
    const std::string what = lpszFind != NULL ? lpszFind : "";
    const std::string with = lpszReplace != NULL ? lpszReplace : "";
    const std::string text = WindowText(this);
    if (what.empty()) {
        OnTextNotFound(lpszFind);
        return;
    }
    CWaitCursor wait;
    // The matches of the text as it was: a replacement that holds the text
    // looked for is not searched again.
    const TextSearch search(text, what, bCase != FALSE, bWord != FALSE);
    std::string result;
    size_t copied = 0;
    bool any = false;
    for (std::optional<size_t> at = search.FirstIn(0, text.size()); at; at = search.FirstIn(copied, text.size())) {
        result.append(text, copied, *at - copied).append(with);
        copied = *at + what.size();
        any = true;
    }
    if (!any) {
        OnTextNotFound(lpszFind);
        return;
    }
    result.append(text, copied, std::string::npos);
    // One change of the whole text, which the control's Undo takes back at once.
    GetEditCtrl().SetSel(0, -1, TRUE);
    GetEditCtrl().ReplaceSel(result.c_str(), TRUE);
    GetEditCtrl().SetSel(static_cast<int>(result.size()), static_cast<int>(result.size()));
}
