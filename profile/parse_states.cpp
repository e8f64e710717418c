#include "parse_states.h"

#include "parser_context.h"
#include "profile_parser.h"
#include "profile_tree.h"

using profile_parser::Context;

namespace {

// Most state changes leave this mark in the trace.
void TraceChange() { AddTraceLog("x"); }

CString TokenText() { return Context().token.GetText(); }

}  // namespace

// ---------------------------------------------------------------------------
// Defaults

CGrammarState* CGrammarState::OnPound() { return OnError(); }
CGrammarState* CGrammarState::OnOpenBracket() { return OnError(); }
CGrammarState* CGrammarState::OnCloseBracket() { return OnError(); }
CGrammarState* CGrammarState::OnTab() { return this; }
CGrammarState* CGrammarState::OnLineFeed() { return this; }
CGrammarState* CGrammarState::OnVerticalTab() { return this; }
CGrammarState* CGrammarState::OnFormFeed() { return this; }
CGrammarState* CGrammarState::OnBlank() { return this; }
CGrammarState* CGrammarState::OnEquals() { return OnError(); }
CGrammarState* CGrammarState::OnSemicolon() { return OnError(); }
CGrammarState* CGrammarState::OnQuote() { return OnError(); }
CGrammarState* CGrammarState::OnOtherSpecial() { return OnError(); }
CGrammarState* CGrammarState::OnWord() { return OnError(); }
CGrammarState* CGrammarState::OnEndOfFile() { return OnLineFeed(); }
CGrammarState* CGrammarState::OnCarriageReturn() { return OnLineFeed(); }

CGrammarState* CGrammarState::OnError() {
    AddErrorLog(profile_parser::SyntaxErrorEntry(Context().token));
    // A directive that went wrong gives up the state it began in.
    Context().includeResume.reset();
    return new CStartState;
}

CGrammarState* CGrammarState::ParkForComment(CGrammarState* pResume) {
    Context().commentResume.reset(pResume);
    return new CCommentState;
}

CGrammarState* CGrammarState::ParkForInclude() {
    Context().includeResume.reset(this);
    return new CIncludeKeywordState;
}

CQuotedStateBase::CQuotedStateBase() { Context().quotedText.Empty(); }

CGrammarState* CQuotedStateBase::OnAppend() {
    Context().quotedText += TokenText();
    return this;
}

// ---------------------------------------------------------------------------
// Outside sections, comments and includes

CGrammarState* CStartState::OnPound() {
    AddTraceLog("*** State change - Start -> Include via pound character");
    return ParkForInclude();
}

CGrammarState* CStartState::OnOpenBracket() {
    AddTraceLog("*** State change - Start -> Section via open brace");
    return new CSectionState;
}

CGrammarState* CStartState::OnSemicolon() {
    TraceChange();
    return ParkForComment(this);
}

CGrammarState* CCommentState::OnLineFeed() {
    TraceChange();
    AddFoundLog("Comment\t->" + Context().commentText);
    Context().commentText.Empty();
    CGrammarState* pResume = Context().commentResume.release();
    return pResume != NULL ? pResume : new CStartState;
}

CGrammarState* CCommentState::OnWord() {
    Context().commentText += TokenText();
    return this;
}

CGrammarState* CCommentState::OnBlank() { return OnWord(); }

CGrammarState* CIncludeKeywordState::OnWord() {
    TraceChange();
    if (TokenText().CompareNoCase("include") != 0) return OnError();
    Context().includeFileName.Empty();
    return new CIncludeQuoteState;
}

CGrammarState* CIncludeQuoteState::OnQuote() {
    TraceChange();
    return new CIncludeFileState;
}

CGrammarState* CIncludeFileState::OnWord() {
    Context().includeFileName += TokenText();
    return this;
}

CGrammarState* CIncludeFileState::OnBlank() { return OnWord(); }

CGrammarState* CIncludeFileState::OnQuote() {
    TraceChange();
    return profile_parser::RunInclude();
}

// ---------------------------------------------------------------------------
// Section headers and keys

CSectionState::CSectionState() { Context().sectionName.Empty(); }

CGrammarState* CSectionState::OnWord() {
    Context().sectionName += TokenText();
    return this;
}

CGrammarState* CSectionState::OnCloseBracket() {
    TraceChange();
    CString& name = Context().sectionName;
    AddFoundLog("Section Name\t->" + name);
    Context().pProfile->AddSection(new CProfileSection(name));
    name.Empty();
    return new CSectionFoundState;
}

CGrammarState* CSectionFoundState::OnLineFeed() {
    TraceChange();
    return new CSectionKeyState;
}

CGrammarState* CSectionFoundState::OnSemicolon() {
    TraceChange();
    return ParkForComment(new CSectionKeyState);
}

CGrammarState* CSectionKeyState::OnWord() {
    TraceChange();
    Context().pendingWord = TokenText();
    return new CKeyFoundState;
}

CGrammarState* CSectionKeyState::OnPound() {
    TraceChange();
    return ParkForInclude();
}

CGrammarState* CSectionKeyState::OnSemicolon() {
    TraceChange();
    return ParkForComment(this);
}

CGrammarState* CKeyFoundState::OnEquals() {
    TraceChange();
    CString& name = Context().pendingWord;
    AddFoundLog("Found key \t->" + name);
    Context().pProfile->AddKey(new CProfileKey(name));
    name.Empty();
    return new CEqualState;
}

// ---------------------------------------------------------------------------
// Single values

CGrammarState* CEqualState::OnWord() {
    TraceChange();
    AddFoundLog("Found single value \t->" + TokenText());
    Context().pProfile->AddValue(TokenText());
    return new CSingleValueState;
}

CGrammarState* CEqualState::OnQuote() {
    TraceChange();
    return new CQuotedValueState;
}

CGrammarState* CEqualState::OnSemicolon() {
    TraceChange();
    return ParkForComment(new CValueListState);
}

CGrammarState* CEqualState::OnLineFeed() {
    TraceChange();
    return new CValueListState;
}

CGrammarState* CQuotedValueState::OnQuote() {
    TraceChange();
    CString& text = Context().quotedText;
    AddFoundLog("Found quoted single value\t->" + text);
    Context().pProfile->AddValue(text);
    text.Empty();
    return new CSingleValueState;
}

CGrammarState* CSingleValueState::OnLineFeed() {
    TraceChange();
    return new CPostValueState;
}

CGrammarState* CSingleValueState::OnSemicolon() {
    TraceChange();
    return ParkForComment(new CPostValueState);
}

CGrammarState* CPostValueState::OnWord() {
    TraceChange();
    Context().pendingWord = TokenText();
    return new CKeyFoundState;
}

CGrammarState* CPostValueState::OnOpenBracket() {
    TraceChange();
    return new CSectionState;
}

CGrammarState* CPostValueState::OnSemicolon() {
    TraceChange();
    return ParkForComment(this);
}

CGrammarState* CPostValueState::OnPound() {
    TraceChange();
    return ParkForInclude();
}

// ---------------------------------------------------------------------------
// Value lists

CGrammarState* CValueListState::OnWord() {
    TraceChange();
    Context().pendingWord = TokenText();
    return new CListValueState;
}

CGrammarState* CValueListState::OnQuote() {
    TraceChange();
    return new CQuotedListValueState;
}

CGrammarState* CValueListState::OnPound() {
    TraceChange();
    return ParkForInclude();
}

CGrammarState* CValueListState::OnSemicolon() {
    TraceChange();
    return ParkForComment(this);
}

void CListValueState::StoreMember() {
    AddFoundLog("Found value list member\t->" + Context().pendingWord);
    Context().pProfile->AddValue(Context().pendingWord);
}

CGrammarState* CListValueState::OnLineFeed() {
    TraceChange();
    StoreMember();
    return new CPostListState;
}

CGrammarState* CListValueState::OnSemicolon() {
    TraceChange();
    StoreMember();
    return ParkForComment(new CPostListState);
}

CGrammarState* CListValueState::OnEquals() {
    TraceChange();
    AddFoundLog("Found key\t->" + Context().pendingWord);
    Context().pProfile->AddKey(new CProfileKey(Context().pendingWord));
    return new CEqualState;
}

CGrammarState* CQuotedListValueState::OnQuote() {
    TraceChange();
    CString& text = Context().quotedText;
    AddFoundLog("Found value list member\t->" + text);
    Context().pProfile->AddValue(text);
    text.Empty();
    return new CPostListState;
}

CGrammarState* CPostListState::OnWord() {
    TraceChange();
    Context().pendingWord = TokenText();
    return new CListValueState;
}

CGrammarState* CPostListState::OnQuote() {
    TraceChange();
    return new CQuotedListValueState;
}

CGrammarState* CPostListState::OnLineFeed() {
    Context().pendingWord.Empty();
    return this;
}

CGrammarState* CPostListState::OnOpenBracket() {
    TraceChange();
    return new CSectionState;
}

CGrammarState* CPostListState::OnSemicolon() {
    TraceChange();
    return ParkForComment(this);
}

CGrammarState* CPostListState::OnPound() {
    TraceChange();
    return ParkForInclude();
}
