// The table of known causes of a difference between engines and the test
// that picks the likely ones; declared in comparecauses.h.
//
// Where a cause is one of this engine's intended differences from PCRE2, the
// engine's own list (tests/conformance/known_differences.cpp) states the
// rule exactly; each such entry below names the rule it overlaps.
#include "comparecauses.h"

#include <QChar>
#include <QtGlobal>

namespace matchwright::app {

namespace {

// The enumerator's value is the shift count, so an engine of value 2 gives 1 << 2 = 4. The values
// must stay distinct and below the width of unsigned, or two engines would share a bit in
// TCompareCause::Engines.
constexpr unsigned Bit(TPeerEngine AEngine) {
    return 1u << static_cast<unsigned>(AEngine);
}
// peThis has no bit in it, so asking LikelyCauses about this engine itself gives an empty list.
constexpr unsigned kPeers = Bit(pePcre2) | Bit(peIcu) | Bit(peStd);

// What the pattern uses, read by a light scan: escapes, classes and the
// syntax some engines lack. The scan does not parse; a "likely" cause needs
// no more.
struct TPatternFeatures {
    bool Word = false;     // \w \W \b \B
    bool Digit = false;    // \d \D
    bool Space = false;    // \s \S
    bool Dot = false;      // . outside a class
    bool Negated = false;  // [^ ...] or \W \D \S: may take one surrogate
    bool Dollar = false;
    bool Caret = false;
    bool TextEnds = false;  // \Z
    bool Keep = false;      // \K
    bool Verb = false;      // (*NAME
    bool Possessive = false;
    bool Atomic = false;     // (?>
    bool EcmaLacks = false;  // look-behind, named groups, (?flags), \A \z \Z, \p
    bool Hash = false;       // # outside a class
    bool SpaceInClass = false;
};

// One pass from left to right; flags are set and not cleared again. Example: in [^\d#]+ the [
// finds ^ next and sets Negated, the ^ itself is then read inside the class and leaves Caret
// alone, \d sets Digit, # is passed over as a member, ] ends the class, and the + has no + after
// it, so Possessive stays false.
TPatternFeatures ScanPattern(const std::u16string& APattern) {
    TPatternFeatures f;
    bool inClass = false;
    const std::size_t n = APattern.size();
    // Gives U+0000 past the end, so the look-aheads of one or two units need no bounds checks;
    // none of the tests below looks for that value.
    auto at = [&](std::size_t i) -> char16_t { return i < n ? APattern[i] : u'\0'; };
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = APattern[i];
        if (c == u'\\') {
            const char16_t e = at(i + 1);
            // Steps over the escaped character, so \[ opens no class, \. is no dot, and in \\w the
            // w is not read as a shorthand. Escapes are handled before the class test, so [\w]
            // sets Word as well.
            ++i;
            switch (e) {
                case u'w':
                case u'b':
                case u'B': f.Word = true; break;
                case u'W': f.Word = f.Negated = true; break;
                case u'd': f.Digit = true; break;
                case u'D': f.Digit = f.Negated = true; break;
                case u's': f.Space = true; break;
                case u'S': f.Space = f.Negated = true; break;
                case u'K': f.Keep = true; break;
                case u'Z': f.TextEnds = f.EcmaLacks = true; break;
                case u'A':
                case u'z':
                case u'p':
                case u'P': f.EcmaLacks = true; break;
                default: break;
            }
            continue;
        }
        // Inside a class the dot, $, ^, #, ( and the quantifiers are plain members, so they must
        // not reach the switch below.
        if (inClass) {
            if (c == u']') inClass = false;
            if (c == u' ' || c == u'\t') f.SpaceInClass = true;
            continue;
        }
        switch (c) {
            case u'[':
                inClass = true;
                if (at(i + 1) == u'^') f.Negated = true;
                if (at(i + 1) == u']') ++i;  // a ] first is a member
                break;
            case u'.': f.Dot = true; break;
            case u'$': f.Dollar = true; break;
            case u'^': f.Caret = true; break;
            case u'#': f.Hash = true; break;
            case u'+':
            case u'*':
            case u'?':
            case u'}':
                // The current character ends a quantifier, and a + right after it makes that
                // possessive: a*+, a++, a?+ and a{2}+ set the flag, a+ alone does not.
                if (at(i + 1) == u'+') f.Possessive = true;
                break;
            case u'(':
                if (at(i + 1) == u'*' && at(i + 2) >= u'A' && at(i + 2) <= u'Z') f.Verb = true;
                if (at(i + 1) == u'?') {
                    // (?: (?= and (?! are forms ECMAScript knows. Other characters after (? count
                    // as lacking there, which takes in (?<name>, (?<= and (?i). (?> goes to Atomic
                    // instead, so it is reported by one cause and not by two.
                    const char16_t k = at(i + 2);
                    if (k == u'>')
                        f.Atomic = true;
                    else if (k != u':' && k != u'=' && k != u'!')
                        f.EcmaLacks = true;
                }
                break;
            default: break;
        }
    }
    return f;
}

bool IsLineBreak(char16_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

template <typename F>
bool TextHas(const std::u16string& AText, F AHas) {
    for (char16_t c : AText)
        if (AHas(c)) return true;
    return false;
}

// ASCII is left out because ASCII-only classes take it too, so it cannot explain a difference.
// Letters, numbers, marks and connector punctuation count as word characters; a surrogate is only
// half of one.
bool NonAsciiWordChar(char16_t c) {
    if (c < 0x80 || QChar::isSurrogate(c)) return false;
    const QChar ch(c);
    return ch.isLetterOrNumber() || ch.isMark() || ch.category() == QChar::Punctuation_Connector;
}

// The characters whose case folds this engine and others treat apart: long
// s, the Kelvin sign and the three sigmas.
bool SpecialFold(char16_t c) {
    return c == 0x017F || c == 0x212A || c == 0x03A3 || c == 0x03C2 || c == 0x03C3;
}

// A shorthand in the pattern counts only together with a character in the text that the Unicode
// and the ASCII reading judge differently: \d with U+0663, a decimal digit, holds; \d with é does
// not.
bool UnicodeShorthands(const TCauseInput& A) {
    const TPatternFeatures f = ScanPattern(A.Pattern);
    if (f.Word && TextHas(A.Text, NonAsciiWordChar)) return true;
    if (f.Digit && TextHas(A.Text, [](char16_t c) {
            return c >= 0x80 && QChar(c).category() == QChar::Number_DecimalDigit;
        }))
        return true;
    return f.Space && TextHas(A.Text, [](char16_t c) { return c >= 0x80 && QChar(c).isSpace(); });
}

// Either side is enough: s in the pattern may meet U+017F in the text, or the other way round.
bool SpecialCaseFolds(const TCauseInput& A) {
    return A.Options.Contains(engine::roIgnoreCase) &&
           (TextHas(A.Pattern, SpecialFold) || TextHas(A.Text, SpecialFold));
}

bool AsciiCaseFolds(const TCauseInput& A) {
    // A character has case when its lower and upper forms differ: é and É do, a Han character does
    // not. ASCII is left out since the C locale folds it as well.
    auto cased = [](char16_t c) {
        return c >= 0x80 && !QChar::isSurrogate(c) && QChar(c).toLower() != QChar(c).toUpper();
    };
    return A.Options.Contains(engine::roIgnoreCase) &&
           (TextHas(A.Pattern, cased) || TextHas(A.Text, cased));
}

bool DotOnSurrogates(const TCauseInput& A) {
    const TPatternFeatures f = ScanPattern(A.Pattern);
    return (f.Dot || f.Negated) &&
           TextHas(A.Text, [](char16_t c) { return QChar::isHighSurrogate(c); });
}

// With roMultiLine $ also holds at line breaks inside the text, which LineBreakSet deals with. The
// empty test must stand before back(), which is undefined on an empty string; GeneratePeerCode
// does ask with an empty text.
bool DollarBeforeFinalBreak(const TCauseInput& A) {
    return ScanPattern(A.Pattern).Dollar && !A.Options.Contains(engine::roMultiLine) &&
           !A.Text.empty() && IsLineBreak(A.Text.back());
}

// A construct counts only where line breaks matter to it: the dot unless roSingleLine lets it take
// them, ^ and $ with roMultiLine, \Z under either option. The text must then hold a break other
// than LF, which is a break everywhere; "a\r\nb" qualifies by its CR.
bool LineBreakSet(const TCauseInput& A) {
    const TPatternFeatures f = ScanPattern(A.Pattern);
    const bool multi = A.Options.Contains(engine::roMultiLine);
    const bool uses = (f.Dot && !A.Options.Contains(engine::roSingleLine)) || f.TextEnds ||
                      (multi && (f.Dollar || f.Caret));
    return uses && TextHas(A.Text, [](char16_t c) { return IsLineBreak(c) && c != u'\n'; });
}

bool KeepOrVerb(const TCauseInput& A) {
    const TPatternFeatures f = ScanPattern(A.Pattern);
    return f.Keep || f.Verb;
}

bool PossessiveOrAtomic(const TCauseInput& A) {
    const TPatternFeatures f = ScanPattern(A.Pattern);
    return f.Possessive || f.Atomic;
}

bool EcmaScriptLacks(const TCauseInput& A) {
    return ScanPattern(A.Pattern).EcmaLacks;
}

bool HashInXMode(const TCauseInput& A) {
    return A.Options.Contains(engine::roExtended) && ScanPattern(A.Pattern).Hash;
}

bool SpaceInClassInXMode(const TCauseInput& A) {
    return A.Options.Contains(engine::roExtended) && ScanPattern(A.Pattern).SpaceInClass;
}

// Asks the same function that fills Lacking in the PCRE2 run, so the cause and that run cannot
// disagree.
bool OptionMissing(const TCauseInput& A) {
    return !LackingOptions(A.Engine, A.Options).empty();
}

// This engine has an empty match where the other has a non-empty one that
// starts at the same place: the other tried a non-empty match there first.
bool StepAfterEmptyMatch(const TCauseInput& A) {
    // The engine's value doubles as its index into Runs, with this engine at 0. Example: for a*?
    // on "a" this engine starts with (0,0) while PCRE2 has (0,0) and then (0,1); the empty match
    // here and the longer one there share start 0, so the cause holds. Empty lists give false.
    const std::vector<TSpan>& mine = A.Comparison.Runs[0].Matches;
    const std::vector<TSpan>& theirs =
        A.Comparison.Runs[static_cast<std::size_t>(A.Engine)].Matches;
    for (const TSpan& empty : mine) {
        if (empty.Length != 0) continue;
        for (const TSpan& other : theirs)
            if (other.Start == empty.Start && other.Length > 0) return true;
    }
    return false;
}

// PCRE2 found nothing after some point where this engine goes on finding
// matches, and a long stretch of text lay there: QRegularExpression reports
// a search stopped at PCRE2's match or JIT-stack limit as no match.
bool Pcre2Limit(const TCauseInput& A) {
    constexpr int kLongStretch = 1000;
    const std::vector<TSpan>& mine = A.Comparison.Runs[0].Matches;
    // Runs[1] is PCRE2 by its position, not by A.Engine; the table ties this test to Bit(pePcre2)
    // alone.
    const std::vector<TSpan>& pcre = A.Comparison.Runs[1].Matches;
    // With 5000 units of text, a last PCRE2 match that ends at 3000 and a last match here that
    // starts at 4200, 2000 units lie after PCRE2's end, more than kLongStretch, and the cause
    // holds. Were the last match here to start at 2990, it would not. Without a PCRE2 match the
    // stretch is the whole text.
    const int after = pcre.empty() ? 0 : pcre.back().End();
    return !mine.empty() && mine.back().Start >= after &&
           static_cast<int>(A.Text.size()) - after > kLongStretch;
}

}  // namespace

// Built on first use and not changed afterwards, so pointers to its entries, as LikelyCauses
// returns them, stay valid while the program runs. Ids are compared as strings elsewhere: the peer
// snippets drop x-mode-hash and x-mode-class-space by name, so renaming one would bring its note
// back. QT_TRANSLATE_NOOP only marks the texts for translation; the stored strings stay English.
const std::vector<TCompareCause>& CompareCauses() {
    static const std::vector<TCompareCause> causes = {
        // known_differences.cpp: "word characters" (and \s without VT).
        {"unicode-shorthands", QT_TRANSLATE_NOOP("CompareCause", "Unicode \\w, \\b, \\d, \\s"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "Here \\w, \\b, \\d and \\s take Unicode letters, digits and spaces; "
                           "there they are ASCII only (QRegularExpression unless "
                           "UseUnicodePropertiesOption is set)."),
         Bit(pePcre2) | Bit(peStd), UnicodeShorthands},
        // known_differences.cpp: "simple case folding".
        {"special-case-folds",
         QT_TRANSLATE_NOOP("CompareCause", "Case folding of \u017F, \u212A, \u03C3/\u03C2"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "Ignoring case, long s, the Kelvin sign and the sigmas fold with s, k "
                           "and \u03C3 here by simple case folding; other engines fold them "
                           "their own way."),
         kPeers, SpecialCaseFolds},
        {"ascii-case-folds", QT_TRANSLATE_NOOP("CompareCause", "Case folding outside ASCII"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "std::regex ignores case through the C locale: only A-Z and a-z "
                           "fold."),
         Bit(peStd), AsciiCaseFolds},
        // known_differences.cpp: "the dot on code units".
        {"dot-surrogates", QT_TRANSLATE_NOOP("CompareCause", "The dot and surrogate pairs"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "Here the dot and negated classes take one UTF-16 unit, half of a "
                           "character outside the BMP; there they take the whole character."),
         kPeers, DotOnSurrogates},
        // known_differences.cpp: "$ before a final line break".
        {"dollar-final-break", QT_TRANSLATE_NOOP("CompareCause", "$ before a final line break"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "Here $ holds before a final line break of any kind; PCRE2 only "
                           "before a final LF, std::regex only at the very end."),
         kPeers, DollarBeforeFinalBreak},
        // known_differences.cpp: "line-break set".
        {"line-break-set", QT_TRANSLATE_NOOP("CompareCause", "Which characters break a line"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "Here CR, VT, FF, NEL, LS and PS break lines as LF does (for the dot, "
                           "^, $ and \\Z); other engines know fewer or treat CR LF as one."),
         kPeers, LineBreakSet},
        {"keep-verbs", QT_TRANSLATE_NOOP("CompareCause", "\\K or a verb not supported there"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "\\K and verbs such as (*SKIP) exist here and in PCRE2, not in ICU or "
                           "std::regex."),
         Bit(peIcu) | Bit(peStd), KeepOrVerb},
        {"possessive-atomic",
         QT_TRANSLATE_NOOP("CompareCause", "Possessive or atomic syntax not supported there"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "ECMAScript has neither possessive quantifiers (a*+) nor atomic "
                           "groups (?>...)."),
         Bit(peStd), PossessiveOrAtomic},
        {"ecmascript-syntax", QT_TRANSLATE_NOOP("CompareCause", "Syntax ECMAScript lacks"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "std::regex's ECMAScript has no look-behind, named groups, inline "
                           "options, \\A, \\z, \\Z or \\p{...}."),
         Bit(peStd), EcmaScriptLacks},
        // known_differences.cpp: "extended mode".
        {"x-mode-hash", QT_TRANSLATE_NOOP("CompareCause", "# under IgnorePatternSpace"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "Under IgnorePatternSpace # is an ordinary character here; PCRE2 and "
                           "ICU start a comment with it (write \\# there)."),
         Bit(pePcre2) | Bit(peIcu), HashInXMode},
        {"x-mode-class-space",
         QT_TRANSLATE_NOOP("CompareCause", "Spaces in a class under IgnorePatternSpace"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "Under IgnorePatternSpace spaces are ignored inside classes too here; "
                           "PCRE2 and ICU keep them there."),
         Bit(pePcre2) | Bit(peIcu), SpaceInClassInXMode},
        {"option-missing", QT_TRANSLATE_NOOP("CompareCause", "An option that engine lacks"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "An option set here has no flag there, so that engine ran without "
                           "it."),
         kPeers, OptionMissing},
        // known_differences.cpp: "next search after an empty match".
        {"empty-match-step", QT_TRANSLATE_NOOP("CompareCause", "The step after an empty match"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "After an empty match this engine moves one unit on; PCRE2 and "
                           "std::regex first try a non-empty match at the same place."),
         Bit(pePcre2) | Bit(peStd), StepAfterEmptyMatch},
        {"pcre2-limit", QT_TRANSLATE_NOOP("CompareCause", "PCRE2's match limit"),
         QT_TRANSLATE_NOOP("CompareCause",
                           "QRegularExpression keeps PCRE2's match and JIT-stack limits and "
                           "reports a search stopped there as no match: on a long text or "
                           "with much backtracking PCRE2 may have stopped early."),
         Bit(pePcre2), Pcre2Limit},
    };
    return causes;
}

// Several causes can hold at once and come out in table order. Those that need something in the
// text fail on an empty one, which leaves the causes that follow from pattern and options. The
// engine bit is tested before Holds, so a test such as Pcre2Limit runs only for the engine it was
// written for.
std::vector<const TCompareCause*> LikelyCauses(const TCauseInput& AInput) {
    std::vector<const TCompareCause*> likely;
    for (const TCompareCause& cause : CompareCauses())
        if ((cause.Engines & Bit(AInput.Engine)) != 0 && cause.Holds(AInput))
            likely.push_back(&cause);
    return likely;
}

}  // namespace matchwright::app
