// The states of the settings-script parser. The current state answers each
// token through the handler for its kind, and the handler's result is the next
// state: the state itself to stay, or a new state. A state that moves on is
// deleted by the driver, unless the handler parked it to be resumed after a
// comment or an include (ParkForComment, ParkForInclude). The token being
// handled and everything collected so far live in the parser (parser_context.h).
#pragma once

#include <afx.h>

class CParseState : public CObject {
public:
    ~CParseState() override = default;
};

class CGrammarState : public CParseState {
public:
    // Blank characters are ignored; "#", "[", "]", "=", ";", the double quote,
    // other specials and words are errors; the end of the file and a lone
    // carriage return act as this state's line feed.
    virtual CGrammarState* OnPound();
    virtual CGrammarState* OnOpenBracket();
    virtual CGrammarState* OnCloseBracket();
    virtual CGrammarState* OnTab();
    virtual CGrammarState* OnLineFeed();
    virtual CGrammarState* OnVerticalTab();
    virtual CGrammarState* OnFormFeed();
    virtual CGrammarState* OnBlank();
    virtual CGrammarState* OnEquals();
    virtual CGrammarState* OnSemicolon();
    virtual CGrammarState* OnQuote();
    virtual CGrammarState* OnOtherSpecial();
    virtual CGrammarState* OnWord();
    // Logs "Line n-> " and the token's line, gives up the state (and an
    // include directive's parked state) and starts again outside any section.
    virtual CGrammarState* OnError();
    virtual CGrammarState* OnEndOfFile();
    virtual CGrammarState* OnCarriageReturn();

protected:
    // Parks resume (this state or a fresh successor) until the comment ends,
    // and returns the comment state.
    CGrammarState* ParkForComment(CGrammarState* pResume);
    // Parks this state for the included file to be parsed in, and returns the
    // state that reads the directive.
    CGrammarState* ParkForInclude();
};

class CCommentStateBase : public CGrammarState {
public:
    // Every token is ignored, the end of the file included.
    CGrammarState* OnPound() override { return this; }
    CGrammarState* OnOpenBracket() override { return this; }
    CGrammarState* OnCloseBracket() override { return this; }
    CGrammarState* OnTab() override { return this; }
    CGrammarState* OnLineFeed() override { return this; }
    CGrammarState* OnVerticalTab() override { return this; }
    CGrammarState* OnFormFeed() override { return this; }
    CGrammarState* OnBlank() override { return this; }
    CGrammarState* OnEquals() override { return this; }
    CGrammarState* OnSemicolon() override { return this; }
    CGrammarState* OnQuote() override { return this; }
    CGrammarState* OnOtherSpecial() override { return this; }
    CGrammarState* OnWord() override { return this; }
    CGrammarState* OnEndOfFile() override { return this; }
    CGrammarState* OnCarriageReturn() override { return OnLineFeed(); }
};

class CQuotedStateBase : public CGrammarState {
public:
    // Entering a quoted state starts its text afresh.
    CQuotedStateBase();
    // Everything up to the closing quote belongs to the text, except line
    // breaks, which are dropped; other specials and the end of the file are errors.
    CGrammarState* OnPound() override { return OnAppend(); }
    CGrammarState* OnOpenBracket() override { return OnAppend(); }
    CGrammarState* OnCloseBracket() override { return OnAppend(); }
    CGrammarState* OnTab() override { return OnAppend(); }
    CGrammarState* OnLineFeed() override { return this; }
    CGrammarState* OnVerticalTab() override { return OnAppend(); }
    CGrammarState* OnFormFeed() override { return OnAppend(); }
    CGrammarState* OnBlank() override { return OnAppend(); }
    CGrammarState* OnEquals() override { return OnAppend(); }
    CGrammarState* OnSemicolon() override { return OnAppend(); }
    CGrammarState* OnQuote() override { return OnAppend(); }
    CGrammarState* OnWord() override { return OnAppend(); }
    CGrammarState* OnEndOfFile() override { return OnError(); }
    CGrammarState* OnCarriageReturn() override { return OnLineFeed(); }
    virtual CGrammarState* OnAppend();
};

class CStartState : public CGrammarState {
public:
    CGrammarState* OnPound() override;
    CGrammarState* OnOpenBracket() override;
    CGrammarState* OnSemicolon() override;
    CGrammarState* OnLineFeed() override { return this; }
    CGrammarState* OnFormFeed() override { return this; }
};

class CCommentState : public CCommentStateBase {
public:
    CGrammarState* OnLineFeed() override;
    CGrammarState* OnWord() override;
    CGrammarState* OnBlank() override;
};

class CIncludeKeywordState : public CGrammarState {
public:
    CGrammarState* OnWord() override;
};

class CIncludeQuoteState : public CGrammarState {
public:
    CGrammarState* OnQuote() override;
};

class CIncludeFileState : public CGrammarState {
public:
    CGrammarState* OnWord() override;
    CGrammarState* OnBlank() override;
    CGrammarState* OnQuote() override;
};

class CSectionState : public CGrammarState {
public:
    // Entering the header starts its name afresh.
    CSectionState();
    CGrammarState* OnWord() override;
    CGrammarState* OnCloseBracket() override;
};

class CSectionFoundState : public CGrammarState {
public:
    CGrammarState* OnLineFeed() override;
    CGrammarState* OnSemicolon() override;
};

class CSectionKeyState : public CGrammarState {
public:
    CGrammarState* OnWord() override;
    CGrammarState* OnPound() override;
    CGrammarState* OnSemicolon() override;
};

class CKeyFoundState : public CGrammarState {
public:
    CGrammarState* OnEquals() override;
};

class CEqualState : public CGrammarState {
public:
    CGrammarState* OnWord() override;
    CGrammarState* OnQuote() override;
    CGrammarState* OnSemicolon() override;
    CGrammarState* OnLineFeed() override;
};

class CQuotedValueState : public CQuotedStateBase {
public:
    CGrammarState* OnQuote() override;
};

class CSingleValueState : public CGrammarState {
public:
    CGrammarState* OnLineFeed() override;
    CGrammarState* OnSemicolon() override;
};

class CPostValueState : public CGrammarState {
public:
    CGrammarState* OnWord() override;
    CGrammarState* OnLineFeed() override { return this; }
    CGrammarState* OnOpenBracket() override;
    CGrammarState* OnSemicolon() override;
    CGrammarState* OnPound() override;
};

class CValueListState : public CGrammarState {
public:
    CGrammarState* OnWord() override;
    CGrammarState* OnQuote() override;
    CGrammarState* OnPound() override;
    CGrammarState* OnSemicolon() override;
};

class CListValueState : public CGrammarState {
public:
    CGrammarState* OnLineFeed() override;
    CGrammarState* OnSemicolon() override;
    CGrammarState* OnEquals() override;

private:
    void StoreMember();
};

class CQuotedListValueState : public CQuotedStateBase {
public:
    CGrammarState* OnQuote() override;
};

class CPostListState : public CGrammarState {
public:
    CGrammarState* OnWord() override;
    CGrammarState* OnQuote() override;
    CGrammarState* OnLineFeed() override;
    CGrammarState* OnOpenBracket() override;
    CGrammarState* OnSemicolon() override;
    CGrammarState* OnPound() override;
};
