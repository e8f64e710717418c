// What the parser's states share while a script is parsed: the current token,
// the target profile, the texts collected so far and the parked states. One
// parse at a time, on the setup's one thread.
#pragma once

#include "parse_states.h"
#include "profile_lexer.h"

#include <afx.h>

#include <memory>
#include <vector>

class CProfile;

namespace profile_parser {

struct ParserContext {
    CItoken token;
    CProfile* pProfile = NULL;
    CString sectionName;
    CString pendingWord;
    CString quotedText;
    CString commentText;
    CString includeFileName;
    std::unique_ptr<CGrammarState> commentResume;
    std::unique_ptr<CGrammarState> includeResume;
    // The full paths of the files being parsed, outermost first, so that an
    // include finds its directory and a cycle is refused.
    std::vector<CString> openFiles;

    void Reset();
};

ParserContext& Context();

// "Line n-> " and the token's whole line, with its line feed.
CString SyntaxErrorEntry(const CItoken& token);

// Parses one file from the given state; returns the state the file ends in,
// after its end-of-file handling.
std::unique_ptr<CGrammarState> RunParser(const CString& strFileName, std::unique_ptr<CGrammarState> pState);

// Runs the include that the directive named from the include resume state:
// the name taken against the including file's directory, a cycle or too deep
// a nesting logged as an error of the directive's line.
CGrammarState* RunInclude();

}  // namespace profile_parser
