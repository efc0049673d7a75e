// PatternTokens: drives the tokenizer over a pattern and sorts its tokens
// into coloured spans. Declared in patterntokens.h.
//
// The tokenizer alone does not know where groups end: the parser pushes and
// pops the inline option stack at every group and applies (?i)-style
// options. This walk does the same for the option stack, so that an inline
// (?x) or (?n) changes how the rest is read exactly as it does when the
// pattern is compiled, and keeps its own stack of open brackets for the
// depths, the partners and the capture numbers.
#include "patterntokens.h"

#include <algorithm>

#include "tokenizer.h"

namespace matchwright::engine {

namespace {

bool IsBlank(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

bool OpensGroup(TREToken t) {
    switch (t) {
        case tkLPar:
        case tkGroupBegin:
        case tkLParWithOption:
        case tkNoBackTrack:
        case tkAheadMatch:
        case tkAheadNoMatch:
        case tkBehindMatch:
        case tkBehindNoMatch:
        case tkBranchReset:
        case tkIfMatch:
        case tkIfMatchRef:
        case tkInSubRef:
        case tkDefine: return true;
        default: return false;
    }
}

TPatternSpanKind KindOf(TREToken t, std::u16string_view text) {
    const bool bracketed = !text.empty() && text[0] == u'(';
    switch (t) {
        case tkChar: return !text.empty() && text[0] == u'\\' ? pskEscape : pskLiteral;
        case tkDot: return pskDot;
        case tkLHead:
        case tkLTail:
        case tkTHead:
        case tkTTail:
        case tkTTailEnd:
        case tkWordBoundary:
        case tkNEWordBoundary:
        case tkGlobalPos: return pskAnchor;
        case tkStar:
        case tkPlus:
        case tkQuest:
        case tkBound: return pskQuantifier;
        case tkUnion: return pskAlternation;
        case tkRPar: return pskGroupClose;
        case tkEmpty:
        case tkOption:
        case tkCallout: return pskGroupItem;
        case tkGoSub:
        case tkGoSubRelative:
        case tkGoSubName: return bracketed ? pskGroupItem : pskReference;
        case tkReference:
        case tkReferenceRelative:
        case tkNamedReference: return pskReference;
        case tkFail: return text.size() > 1 && text[1] == u'*' ? pskVerb : pskGroupItem;
        case tkbcPrune:
        case tkbcSkip:
        case tkbcMark:
        case tkbcThen:
        case tkbcCommit:
        case tkbcAccept: return pskVerb;
        case tkCharClassFirst:
        case tkNegativeCharClassFirst: return pskClassOpen;
        default: return OpensGroup(t) ? pskGroupOpen : pskEscape;
    }
}

// The open brackets of the walk.
struct TOpenBracket {
    int Span;          // index of the opening span
    bool BranchReset;  // a (?| group: each alternative numbers from Base
    int Base = 0;      // the first group number inside a (?| group
    int Highest = 0;   // the next number after its busiest alternative
};

}  // namespace

std::vector<TPatternSpan> PatternTokens(const std::u16string& APattern, TREOptions AOptions) {
    std::vector<TPatternSpan> spans;
    // The tokenizer stops at the first U+0000; so does the colouring.
    const std::u16string pattern = APattern.substr(0, APattern.find(u'\0'));
    const int length = static_cast<int>(pattern.size());
    TVelRegExp owner;
    owner.SetOptionsDirect(AOptions);
    TRELex lex(&owner, pattern);

    std::vector<TOpenBracket> open;
    int classOpen = -1;
    int nextGroup = 1;
    int covered = 0;
    // Text between tokens: \Q and \E, which make no token, or blanks and
    // comments.
    auto addGap = [&](int AEnd) {
        if (AEnd <= covered) return;
        const TPatternSpanKind kind =
            pattern[static_cast<std::size_t>(covered)] == u'\\' ? pskEscape : pskComment;
        spans.push_back({kind, covered, AEnd - covered, static_cast<int>(open.size()), 0, -1});
        covered = AEnd;
    };

    try {
        // Every token moves the scan on, so the walk ends; the bound only
        // guards against a tokenizer that would not.
        for (int guard = 0; guard <= length + 1; ++guard) {
            const bool inClass =
                lex.Context() == ctCharClass || lex.Context() == ctNegativeCharClass;
            lex.GetToken();
            // A quoted character leaves the tokenizer quoting; the \E that
            // ends a quote is read together with the token after it.
            const bool inQuote = lex.Context() == ctQuote;
            if (lex.Token() == tkEnd) break;
            int start = lex.TokenStartPosition() - 1;
            int end = std::min(lex.CurrentPosition() - 1, length);
            if (lex.Options().Contains(roExtended) && !inClass && !inQuote) {
                while (start < end && IsBlank(pattern[static_cast<std::size_t>(start)])) ++start;
                while (end > start && IsBlank(pattern[static_cast<std::size_t>(end - 1)])) --end;
            }
            start = std::max(start, covered);
            if (end <= start) continue;
            addGap(start);

            const TREToken token = lex.Token();
            const std::u16string_view text(pattern.data() + start,
                                           static_cast<std::size_t>(end - start));
            TPatternSpan span{pskLiteral, start, end - start, static_cast<int>(open.size()), 0, -1};
            if (inQuote) {
                span.Kind = pskLiteral;
            } else if (inClass) {
                span.Kind = token == tkCharClassEnd ? pskClassClose : pskClassMember;
            } else {
                span.Kind = KindOf(token, text);
            }
            const int index = static_cast<int>(spans.size());
            switch (span.Kind) {
                case pskGroupOpen: {
                    lex.PushOptions();
                    if (token == tkLParWithOption) lex.UpdateOptions();
                    span.Depth = static_cast<int>(open.size()) + 1;
                    if (token == tkGroupBegin) span.Group = nextGroup++;
                    TOpenBracket bracket{index, token == tkBranchReset};
                    bracket.Base = bracket.Highest = nextGroup;
                    open.push_back(bracket);
                    break;
                }
                case pskGroupClose:
                    lex.PopOptions();
                    if (!open.empty()) {
                        const TOpenBracket& bracket = open.back();
                        if (bracket.BranchReset) nextGroup = std::max(nextGroup, bracket.Highest);
                        span.Partner = bracket.Span;
                        spans[static_cast<std::size_t>(bracket.Span)].Partner = index;
                        open.pop_back();
                    }
                    span.Depth = static_cast<int>(open.size()) + 1;
                    break;
                case pskAlternation:
                    if (!open.empty() && open.back().BranchReset) {
                        open.back().Highest = std::max(open.back().Highest, nextGroup);
                        nextGroup = open.back().Base;
                    }
                    break;
                case pskGroupItem:
                    if (token == tkOption) lex.UpdateOptions();
                    break;
                case pskReference:
                    if (token == tkReference) span.Group = lex.Min();
                    break;
                case pskClassOpen: classOpen = index; break;
                case pskClassClose:
                    if (classOpen >= 0) {
                        span.Partner = classOpen;
                        spans[static_cast<std::size_t>(classOpen)].Partner = index;
                        classOpen = -1;
                    }
                    break;
                default: break;
            }
            spans.push_back(span);
            covered = end;
        }
        addGap(length);
    } catch (const Exception&) {
        if (covered < length)
            spans.push_back(
                {pskError, covered, length - covered, static_cast<int>(open.size()), 0, -1});
    }
    return spans;
}

}  // namespace matchwright::engine
