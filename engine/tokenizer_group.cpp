// The tokenizer's readers for everything after ( (groups, names, inline
// options, look-around, comments, conditions, calls, callouts, verbs) and for
// the \k and \g forms that share their syntax.
#include "tokenizer.h"
#include "utf16.h"
#include "velregexpconst.h"

namespace matchwright::engine {

namespace {

// Turns the text after an opening parenthesis into a token, with FP as the shared read position.
// LexLeftPar picks the form from the first characters and hands longer ones to the option,
// condition, callout, verb and assertion readers; LexReference and LexGoSub read references and
// calls for the other syntax. Results are left in FToken, with numbers in FMin, names in the
// buffer filled through StartName and AddToName, and option changes in FNewOptions. Errors go
// through LexError, and the code after such a call relies on it not returning.
constexpr int kMaxCalloutNumber = 255;

// Leaves AOption unset when it returns false, so LexOption has to raise its error before using it.
// Only lower-case letters match.
bool OptionOfLetter(char16_t c, TREOption& AOption) {
    switch (c) {
        case u'i': AOption = roIgnoreCase; return true;
        case u'm': AOption = roMultiLine; return true;
        case u'n': AOption = roNamedGroupOnly; return true;
        case u's': AOption = roSingleLine; return true;
        case u'x': AOption = roExtended; return true;
        case u'w': AOption = roIgnoreWidth; return true;
        case u'k': AOption = roIgnoreKana; return true;
        default: return false;
    }
}

}  // namespace

// At the end of the pattern *FP is 0, so a missing ) and a wrong character both end in Msg.
void TRELex::ExpectRightPar(const TResString& Msg, std::u16string_view Suffix) {
    if (*FP != u')') LexError(Msg, Suffix);
    CharNext(FP);
}

// Copies characters into the name up to Terminator, which stays unread for the caller to step
// over. It neither starts the name nor refuses an empty one, so StartName must come first and
// LexGroupName adds its own length test.
void TRELex::ReadNameTo(char16_t Terminator) {
    while (*FP != Terminator) {
        if (*FP == 0) LexError(sUnterminatedGroupName);
        // A surrogate is taken as a pair of two units unless it is the last unit of the text;
        // taking two there would step over the closing 0 and read on past the end.
        int len = IsSurrogate(*FP) && FP[1] != 0 ? 2 : 1;
        if (!IsWordChar(GetCodePoint(FP), false)) LexError(sInvalidGroupNameChar);
        AddToName(FP, static_cast<std::size_t>(len));
        CharNext(FP, len);
    }
}

// Stricter than ReadNameTo alone: a leading digit is refused, so (?<1a>...) fails, and (?<>...)
// fails because the length is still 0 at the terminator.
void TRELex::LexGroupName(char16_t Terminator) {
    if (IsAsciiDigit(*FP)) LexError(sInvalidGroupNameChar);
    StartName();
    ReadNameTo(Terminator);
    if (FNameLength == 0) LexErrorAt(sMissingGroupName, CurrentPosition());
    CharNext(FP);  // the terminator
}

// Expects FP just past the (. Cases that break leave FP on the last character of the opener for
// the CharNext at the end; cases that return have already moved FP past what they read.
void TRELex::LexLeftPar() {
    if (*FP == u'*') {
        // Assertions must be tried before verbs, since LexVerb would reject pla as an unknown
        // verb. A false result has left FP on the *, where LexVerb expects it.
        if (LexAlphaAssertion()) return;
        LexVerb();
        ExpectRightPar(sUnterminatedVerb);
        return;
    }
    if (*FP != u'?') {
        // Under roNamedGroupOnly a plain ( gives the same token as (?: does. FP already stands on
        // the first character of the group, so nothing more is read.
        FToken = FOptions.Contains(roNamedGroupOnly) ? tkLPar : tkGroupBegin;
        return;
    }
    CharNext(FP);
    // Looks one character ahead while FP stays put, so that a case can still choose, as between
    // (?<= and (?<name>.
    PWideChar next = FP;
    CharNext(next);
    int value, len;
    switch (*FP) {
        case u':': FToken = tkLPar; break;
        case u'=': FToken = tkAheadMatch; break;
        case u'!':
            // An empty negative look-ahead can never succeed, so (?!) as a whole becomes the token
            // that (*FAIL) gives. Moving FP to the ) lets the final CharNext consume it.
            if (*next == u')') {
                FToken = tkFail;
                FP = next;
            } else {
                FToken = tkAheadNoMatch;
            }
            break;
        case u'<':
            if (*next == u'=') {
                FToken = tkBehindMatch;
                FP = next;
            } else if (*next == u'!') {
                FToken = tkBehindNoMatch;
                FP = next;
            } else {
                FP = next;
                LexGroupName(u'>');
                FToken = tkGroupBegin;
                return;
            }
            break;
        case u'\'':
            FP = next;
            LexGroupName(u'\'');
            FToken = tkGroupBegin;
            return;
        case u'P': {
            PWideChar name = next;
            CharNext(name);
            switch (*next) {
                case u'<':
                    FP = name;
                    LexGroupName(u'>');
                    FToken = tkGroupBegin;
                    return;
                case u'=':
                    FP = name;
                    // Here the ) is the terminator of the name, so LexGroupName consumes it and no
                    // ExpectRightPar follows.
                    LexGroupName(u')');
                    FToken = tkNamedReference;
                    return;
                case u'>':
                    FP = name;
                    LexGroupName(u')');
                    FToken = tkGoSubName;
                    return;
                default: FP = next; LexError(sMissingGroupName, u"...)");
            }
        }
        case u'>': FToken = tkNoBackTrack; break;
        case u')': FToken = tkEmpty; break;
        case u'|': FToken = tkBranchReset; break;
        case u'#':
            // A comment runs to the next ); one without it is an unclosed group.
            while (*FP != u')') {
                if (*FP == 0) LexError(sUnmatchedParen);
                ++FP;
            }
            CharNext(FP);
            // A comment gives no token of its own, so the one after it is read in its place.
            ReadToken();
            return;
        case u'&': {
            // The name is taken as written, up to the next ).
            PWideChar start = ++FP;
            while (*FP != u')') {
                if (*FP == 0) LexError(sUnmatchedParen);
                ++FP;
            }
            StartName();
            AddToName(start, static_cast<std::size_t>(FP - start));
            FToken = tkGoSubName;
            CharNext(FP);
            return;
        }
        case u'R':
            FP = next;
            FToken = tkGoSub;
            ExpectRightPar(sUnmatchedParen);
            return;
        case u'+':
            FP = next;
            if (!IsAsciiDigit(*FP)) LexError(sMissingGroupNumber);
            ReadNumber(FP, value, len);
            CharNext(FP, len);
            FToken = tkGoSubRelative;
            FMin = value;
            ExpectRightPar(sUnmatchedParen);
            return;
        case u'-':
            // The character after the - decides: (?-2) is a relative call with FMin = -2, while
            // (?-i) changes an option. LexOption gets FP still on the -, because it reads the sign
            // itself.
            if (!IsAsciiDigit(*next)) {
                LexOption();
                return;
            }
            FP = next;
            ReadNumber(FP, value, len);
            CharNext(FP, len);
            FToken = tkGoSubRelative;
            FMin = -value;
            ExpectRightPar(sUnmatchedParen);
            return;
        case u'i':
        case u'm':
        case u'n':
        case u's':
        case u'x':
        case u'w':
        case u'k':
        case u'a':
        case u'u':
        case u'^': LexOption(); return;
        case u'C': LexCallout(); return;
        case u'(': LexCondition(); return;
        default:
            if (IsAsciiDigit(*FP)) {
                ReadNumber(FP, value, len);
                CharNext(FP, len);
                FToken = tkGoSub;
                FMin = value;
                ExpectRightPar(sUnmatchedParen);
                return;
            }
            LexError(sUnrecognizedExpression);
    }
    CharNext(FP);
}

// Builds the new set in FNewOptions from a copy of FOptions, which stays unchanged here. For
// (?i-m:...) i is added, m is removed and the token is tkLParWithOption; with ) in place of the
// colon it is tkOption.
void TRELex::LexOption() {
    FNewOptions = FOptions;
    if (*FP == u'^') {
        // (?^...): the letters apply to the defaults (i, m, n, s and x off).
        for (TREOption option :
             {roIgnoreCase, roMultiLine, roNamedGroupOnly, roSingleLine, roExtended})
            FNewOptions.Exclude(option);
        ++FP;
        // (?^) and (?^:...) carry no letters; without this exit the loop would hand the ) or : to
        // OptionOfLetter and fail.
        if (*FP == u')' || *FP == u':') {
            FToken = *FP == u')' ? tkOption : tkLParWithOption;
            ++FP;
            return;
        }
    }
    while (true) {
        if (*FP == 0) LexError(sUnterminatedOption);
        bool clear = *FP == u'-';
        if (clear) {
            CharNext(FP);
            if (*FP == 0) LexError(sUnterminatedOption);
        }
        TREOption option;
        if (!OptionOfLetter(*FP, option)) LexError(sUnrecognizedExpression);
        if (clear)
            FNewOptions.Exclude(option);
        else
            FNewOptions.Include(option);
        CharNext(FP);
        if (*FP == u')' || *FP == u':') {
            FToken = *FP == u')' ? tkOption : tkLParWithOption;
            // Blanks after the token belong to the new options: the next
            // GetToken skips them once the parser has put those in force.
            ++FP;
            return;
        }
    }
}

void TRELex::LexCondition() {
    // Kept so that the last branch can give this ( back to be read as the start of a token.
    const PWideChar inner = FP;
    CharNext(FP);  // past the inner (
    int value, len;
    auto expectClose = [&] { ExpectRightPar(sUnrecognizedCondition, u"...)"); };
    if (IsAsciiDigit(*FP)) {
        ReadNumber(FP, value, len);
        CharNext(FP, len);
        FToken = tkIfMatchRef;
        FMin = value;
        expectClose();
        return;
    }
    if (*FP == u'<' || *FP == u'\'') {
        char16_t terminator = *FP == u'<' ? u'>' : u'\'';
        CharNext(FP);
        LexGroupName(terminator);
        FToken = tkIfMatchRef;
        expectClose();
        return;
    }
    if (*FP == u'R') {
        CharNext(FP);
        FToken = tkInSubRef;
        if (*FP == u'&') {
            CharNext(FP);
            // The ) ends the name and LexGroupName steps over it, so expectClose here would ask
            // for a second one.
            LexGroupName(u')');
            return;
        }
        if (IsAsciiDigit(*FP)) {
            ReadNumber(FP, value, len);
            CharNext(FP, len);
            FMin = value;
        }
        expectClose();
        return;
    }
    static constexpr std::u16string_view kDefine = u"define";
    PWideChar word = FP;
    std::size_t matched = 0;
    // Setting bit 0x20 folds ASCII capitals: D is 0x44 and becomes 0x64, d. The terminating 0
    // becomes 0x20, which matches no letter, so the walk cannot pass the end of the text.
    while (matched < kDefine.size() && (*word | 0x20) == kDefine[matched]) {
        ++matched;
        CharNext(word);
    }
    // The ) must follow at once: (?(DEFINED) matches all six letters and then fails in expectClose
    // on the last D.
    if (matched == kDefine.size()) {
        FP = word;
        FToken = tkDefine;
        expectClose();
        return;
    }
    // A look-around or a callout: the condition is the next token.
    FP = inner;
    // With FP back on the inner (, the next token read for (?(?=a)b|c) is the look-ahead.
    FToken = tkIfMatch;
}

// The number is optional: (?C) leaves FMin untouched here, (?C255) stores 255 and (?C256) is
// refused.
void TRELex::LexCallout() {
    CharNext(FP);  // past the C
    if (IsAsciiDigit(*FP)) {
        int value, len;
        ReadNumber(FP, value, len);
        CharNext(FP, len);
        if (value > kMaxCalloutNumber) {
            // Puts FP back on the last digit, so that it stands within the number when the error
            // is raised.
            CharPrev(FP);
            LexError(sCalloutNumberRange);
        }
        FMin = value;
    }
    FToken = tkCallout;
    ExpectRightPar(sUnmatchedParen);
}

// A Terminator of 0 means the form without brackets, which takes only a number and stops after its
// digits. Otherwise FP enters on the opening bracket and a name is accepted too. A relative <-2>
// gives tkReferenceRelative with FMin = 2: the sign lives in the token, whereas LexGoSub keeps it
// in FMin.
void TRELex::LexReference(char16_t Terminator) {
    int value, len;
    if (Terminator != 0) CharNext(FP);  // past the opening bracket
    const bool relative = *FP == u'-';
    if (relative) CharNext(FP);
    FToken = relative ? tkReferenceRelative : tkReference;
    if (IsAsciiDigit(*FP)) {
        ReadNumber(FP, value, len);
        CharNext(FP, len);
        FMin = value;
        // Group 0 is the whole match, which no back-reference can name.
        if (value == 0 && !relative) LexErrorWith(sGroupNumberOutOfRange, 0, CurrentPosition() - 1);
        if (Terminator == 0) return;
        // Text that starts with a digit can only be a number: <1a> reads 1 and then fails on the
        // a.
        if (*FP != Terminator) LexError(sUnterminatedExpression);
        CharNext(FP);
        return;
    }
    if (Terminator == 0) LexError(sMissingGroupNumber);
    // A name after a - keeps it, so that no group bears it.
    StartName();
    if (relative) AddToName(u"-", 1);
    ReadNameTo(Terminator);
    // Replaces the numeric token chosen before it was known whether digits follow.
    FToken = tkNamedReference;
    CharNext(FP);
}

// <+1> gives tkGoSubRelative with FMin = 1, <-1> the same token with FMin = -1, and <1> gives
// tkGoSub. Zero is not refused here, unlike an unsigned zero in LexReference.
void TRELex::LexGoSub(char16_t Terminator) {
    CharNext(FP);  // past the opening bracket
    const char16_t sign = *FP == u'+' || *FP == u'-' ? *FP : 0;
    if (sign) CharNext(FP);
    FToken = sign ? tkGoSubRelative : tkGoSub;
    if (IsAsciiDigit(*FP)) {
        int value, len;
        ReadNumber(FP, value, len);
        CharNext(FP, len);
        FMin = sign == u'-' ? -value : value;
        if (*FP != Terminator) LexError(sUnterminatedExpression);
        CharNext(FP);
        return;
    }
    StartName();
    // The sign stays part of the name, as the - does in LexReference.
    if (sign) AddToName(&sign, 1);
    ReadNameTo(Terminator);
    FToken = tkGoSubName;
    CharNext(FP);
}

// On success FP stands after the colon, and the body and its ) are left to later tokens. On
// failure FP has not moved.
bool TRELex::LexAlphaAssertion() {
    struct TAssertion {
        std::u16string_view Word;
        TREToken Token;
    };
    // Each word carries its colon, so a match is a whole name and the order of the entries does
    // not matter.
    static constexpr TAssertion kAssertions[] = {
        {u"pla:", tkAheadMatch},     {u"positive_lookahead:", tkAheadMatch},
        {u"nla:", tkAheadNoMatch},   {u"negative_lookahead:", tkAheadNoMatch},
        {u"plb:", tkBehindMatch},    {u"positive_lookbehind:", tkBehindMatch},
        {u"nlb:", tkBehindNoMatch},  {u"negative_lookbehind:", tkBehindNoMatch},
        {u"atomic:", tkNoBackTrack},
    };
    // Read as written: blanks inside the name are no part of it.
    const PWideChar word = FP + 1;
    for (const TAssertion& a : kAssertions) {
        std::size_t i = 0;
        while (i < a.Word.size() && word[i] == a.Word[i]) ++i;  // stops at the terminator
        if (i < a.Word.size()) continue;
        FP = word + a.Word.size();
        if (FOptions.Contains(roExtended)) SkipWhiteSpace();
        FToken = a.Token;
        return true;
    }
    return false;
}

// Enters with FP on the * and, unless an error is raised, ends on the ) or at the end of the text,
// which the ExpectRightPar in LexLeftPar then tells apart.
void TRELex::LexVerb() {
    CharNext(FP);  // past the *
    struct TVerb {
        std::u16string_view Word;
        TREToken Token;
        bool NameAllowed;
        bool AnyCase;
    };
    static constexpr TVerb kVerbs[] = {
        {u"PRUNE", tkbcPrune, true, false},   {u"SKIP", tkbcSkip, true, true},
        {u"MARK", tkbcMark, true, false},     {u"THEN", tkbcThen, true, false},
        {u"COMMIT", tkbcCommit, true, false}, {u"ACCEPT", tkbcAccept, true, false},
        {u"FAIL", tkFail, true, false},       {u"F", tkFail, true, false},
    };
    // Stands for (*:name), where no table entry matches.
    FToken = tkbcMark;
    bool nameAllowed = true;
    bool known = false;
    for (const TVerb& verb : kVerbs) {
        PWideChar p = FP;
        std::size_t i = 0;
        for (; i < verb.Word.size(); ++i, CharNext(p)) {
            // Lower case is folded only for entries marked AnyCase: s, 0x73, less 0x20 is 0x53, S.
            // So (*skip) is known and (*prune) is not.
            char16_t c = verb.AnyCase && *p >= u'a' && *p <= u'z' ? *p - 0x20 : *p;
            if (c != verb.Word[i]) break;
        }
        // The whole name: (*FOO) is no (*F).
        if (i == verb.Word.size() && (*p == u':' || *p == u')' || *p == 0)) {
            FToken = verb.Token;
            nameAllowed = verb.NameAllowed;
            FP = p;
            known = true;
            break;
        }
    }
    // Only (*:name) may leave the verb out.
    if (!known && *FP != u':') LexErrorAt(sUnknownVerb, CurrentPosition());
    if (nameAllowed && *FP == u':') {
        // The name runs to the next ) as written; the ) is left for the caller.
        PWideChar start = ++FP;
        while (*FP != 0 && *FP != u')') ++FP;
        StartName();
        AddToName(start, static_cast<std::size_t>(FP - start));
        // (*MARK:) is refused here. When the text ends right after the colon this test passes, and
        // the caller reports sUnterminatedVerb instead.
        if (FNameLength == 0 && *FP == u')') LexErrorAt(sMissingVerbName, CurrentPosition());
    }
}

}  // namespace matchwright::engine
