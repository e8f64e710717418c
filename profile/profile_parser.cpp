#include "profile_parser.h"

#include "parser_context.h"
#include "profile_tree.h"

#include <wincrt.h>

namespace profile_parser {
namespace {

// The characters that stand alone as tokens. The line feed is listed twice,
// as it always was; a character is special when it occurs at all.
const CString kSpecials("[]\t\n\v\f\r \n=;#\"", 13);
constexpr char kUnknownSpecial[] = "Internal Error - Unknown Special Character - state machine needs fixing";

CGrammarState* Dispatch(CGrammarState& state, const CItoken& token) {
    if (token.GetType() == CItoken::kWord) return state.OnWord();
    switch (token.GetText().IsEmpty() ? '\0' : token.GetText().GetAt(0)) {
    case '#': return state.OnPound();
    case '[': return state.OnOpenBracket();
    case ']': return state.OnCloseBracket();
    case '\t': return state.OnTab();
    case '\n': return state.OnLineFeed();
    case '\v': return state.OnVerticalTab();
    case '\f': return state.OnFormFeed();
    case ' ': return state.OnBlank();
    case '=': return state.OnEquals();
    case ';': return state.OnSemicolon();
    case '"': return state.OnQuote();
    case '\r': return state.OnCarriageReturn();
    default:
        // Only a zero byte gets here.
        AddErrorLog(kUnknownSpecial);
        return state.OnOtherSpecial();
    }
}

bool IsParked(const CGrammarState* pState) {
    const ParserContext& context = Context();
    return pState == context.commentResume.get() || pState == context.includeResume.get();
}

// Makes the handler's result current. The state left behind is deleted unless
// the handler parked it.
void MoveTo(std::unique_ptr<CGrammarState>& pState, CGrammarState* pNext) {
    if (pNext == pState.get()) return;
    CGrammarState* pOld = pState.release();
    if (!IsParked(pOld)) delete pOld;
    pState.reset(pNext);
}

CString FullPathOf(const CString& strFileName) {
    char full[MAX_PATH + 1];
    const DWORD n = GetFullPathName(strFileName, sizeof full, full, NULL);
    if (n == 0 || n >= sizeof full) return strFileName;
    // The long form, so that a file named by its 8.3 alias is the same file.
    char longer[MAX_PATH + 1];
    const DWORD m = GetLongPathName(full, longer, sizeof longer);
    return m != 0 && m < sizeof longer ? CString(longer) : CString(full);
}

bool IsRelative(const CString& strName) {
    const std::string& name = strName.str();
    if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
    return !(name.size() >= 2 && name[1] == ':');
}

// A relative include name is taken against the including file's directory,
// never against the process's current directory, where anyone may have left
// a file of that name.
CString ResolveIncludeName(const CString& strName) {
    const ParserContext& context = Context();
    if (!IsRelative(strName) || context.openFiles.empty()) return strName;
    char drive[_MAX_DRIVE], dir[_MAX_DIR];
    _splitpath(context.openFiles.back(), drive, dir, NULL, NULL);
    return CString(drive) + dir + strName;
}

bool IsBeingParsed(const CString& strFullPath) {
    for (const CString& open : Context().openFiles)
        if (open.CompareNoCase(strFullPath) == 0) return true;
    return false;
}

CStringArray& TraceLog() {
    static CStringArray log;
    return log;
}
CStringArray& FoundLog() {
    static CStringArray log;
    return log;
}
CStringArray& ErrorLog() {
    static CStringArray log;
    return log;
}

}  // namespace

void ParserContext::Reset() {
    token = CItoken();
    pProfile = NULL;
    sectionName.Empty();
    pendingWord.Empty();
    quotedText.Empty();
    commentText.Empty();
    includeFileName.Empty();
    commentResume.reset();
    includeResume.reset();
    openFiles.clear();
}

CString SyntaxErrorEntry(const CItoken& token) {
    CString entry;
    entry.Format("Line %d-> ", token.GetLineNumber());
    return entry + token.GetLine();
}

ParserContext& Context() {
    static ParserContext context;
    return context;
}

std::unique_ptr<CGrammarState> RunParser(const CString& strFileName, std::unique_ptr<CGrammarState> pState) {
    ParserContext& context = Context();
    context.openFiles.push_back(FullPathOf(strFileName));
    {
        CProfileLexer lexer(strFileName, kSpecials);
        for (lexer.GetNextToken(context.token); context.token.GetType() != CItoken::kEndOfFile;
             lexer.GetNextToken(context.token))
            MoveTo(pState, Dispatch(*pState, context.token));
        MoveTo(pState, pState->OnEndOfFile());
    }
    context.openFiles.pop_back();
    return pState;
}

CGrammarState* RunInclude() {
    ParserContext& context = Context();
    std::unique_ptr<CGrammarState> pResume = std::move(context.includeResume);
    if (!pResume) pResume = std::make_unique<CStartState>();
    const CString strFileName = ResolveIncludeName(context.includeFileName);
    if (static_cast<int>(context.openFiles.size()) > kMaxIncludeDepth || IsBeingParsed(FullPathOf(strFileName))) {
        // The file is not read again; the directive's state goes on as after a
        // file that does not exist.
        AddErrorLog(SyntaxErrorEntry(context.token));
        return pResume.release();
    }
    return RunParser(strFileName, std::move(pResume)).release();
}

}  // namespace profile_parser

void ParseProfile(CProfile* pProfile) {
    using namespace profile_parser;
    if (pProfile == NULL) return;
    ParserContext& context = Context();
    // Nothing that an earlier parse left unfinished carries over.
    context.Reset();
    context.pProfile = pProfile;
    RunParser(pProfile->GetFileName(), std::make_unique<CStartState>()).reset();
    context.Reset();
}

void ClearParseLogs() {
    profile_parser::TraceLog().RemoveAll();
    profile_parser::FoundLog().RemoveAll();
    profile_parser::ErrorLog().RemoveAll();
}

void AddTraceLog(LPCTSTR lpszText) { profile_parser::TraceLog().Add(CString(lpszText)); }
void AddFoundLog(const CString& strText) { profile_parser::FoundLog().Add(strText); }
void AddErrorLog(const CString& strText) { profile_parser::ErrorLog().Add(strText); }

const CStringArray& GetTraceLog() { return profile_parser::TraceLog(); }
const CStringArray& GetFoundLog() { return profile_parser::FoundLog(); }
const CStringArray& GetErrorLog() { return profile_parser::ErrorLog(); }
