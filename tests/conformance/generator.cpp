// Random patterns, options and subjects for the conformance harness (see
// generator.h). Each grammar rule returns a piece: this engine's text, the
// reference text, a few sample texts the piece may match (the subject is
// built from them so that many cases match), and its length range in
// characters (look-behind bodies must have fixed-length alternatives).
//
// Every place that keeps away from a known difference names the rule of
// known_differences.cpp it obeys.
#include "generator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "known_differences.h"

namespace matchwright::conformance {

namespace {

using engine::TOptimizeKind;

// ---- Alphabets -------------------------------------------------------------
// Rules "simple case folding" and "Unicode 6.2 data": every character here
// has the same category, script and simple fold set in Unicode 6.2 and in the
// reference's data; the subject extras include fold sets of three (the
// sigmas, k with the Kelvin sign, s with long s).

const char32_t kPatternChars[] = {U'a', U'b', U'c', U'a', U'b', U'A', U'B', U'x', U'1',
                                  U'-', U'_', U'.', U'é', U'ж', U'α', U' ', U'\n'};
// The first two are a case pair, the other two have no case partner. Next draws from this table
// with a literal pick(4), so a change in its length must be carried over there.
const char32_t kAstralChars[] = {0x10400, 0x10428, 0x1F600, 0x20000};
// Line feed and carriage return are listed twice, which doubles their share of the draws and gives
// the line anchors more to act on.
const char32_t kSubjectExtras[] = {U'c',   U'A',   U'B',  U'x',  U'0',  U'1',  0x0663, U'_', U'-',
                                   U'.',   U' ',   U'\t', U'\n', U'\r', 0x0B,  0x0C,   0x85, 0x2028,
                                   0x2029, 0xE9,   0xC9,  0x436, 0x416, 0x3B1, 0x391,  0xB2, 0x203F,
                                   0x301,  0x200B, U'$',  U'+',  0xA9,  0xA0,  0x3000, U'#', U']',
                                   U'{',   U'}',   U'\n', U'\r', 0x3C2, 0x3A3, 0x212A, 0x17F};

// Returns the one-to-one case partner, or 0 when there is none in this table; callers test for 0
// before using the result. The partners of the sigma variants, the Kelvin sign and long s are not
// given here, so those reach a subject as extras or samples, not as a computed partner.
char32_t OtherCase(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= U'A' && c <= U'Z') return c + 32;
    switch (c) {
        case 0xE9: return 0xC9;
        case 0xC9: return 0xE9;
        case 0x436: return 0x416;
        case 0x416: return 0x436;
        case 0x3B1: return 0x391;
        case 0x391: return 0x3B1;
        case 0x10400: return 0x10428;
        case 0x10428: return 0x10400;
        default: return 0;
    }
}

// Appends a code point as UTF-16. From 0x10000 up it takes two units: 0x1F600 minus 0x10000 is
// 0xF600, whose top bits give 0xD83D and whose low ten bits give 0xDE00. A caller that counts
// s.size() therefore counts units, not characters.
void AppendChar(std::u16string& s, char32_t c) {
    if (c >= 0x10000) {
        s += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        s += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        s += static_cast<char16_t>(c);
    }
}

// Widens byte by byte, so it is right only for text below 0x80; UTF-8 bytes would each become a
// unit of their own.
std::u16string Ascii(const char* s) {
    return std::u16string(s, s + std::char_traits<char>::length(s));
}

// The braces end the number, so a digit written after the escape is not read into it. The longest
// form for a valid code point, ten characters and the terminator, fits the buffer.
std::u16string HexEscape(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\x{%X}", static_cast<unsigned>(c));
    return Ascii(buf);
}

// ---- Pieces and scopes -----------------------------------------------------

struct TPiece {
    // Both texts must grow in step: a change to one without its counterpart shows up later as a
    // disagreement of the engines. The samples are only hints for building subjects; nothing
    // checks that they match, and a poor one merely lowers the share of cases that match.
    std::u16string Eng, Ref;
    std::vector<std::u16string> Samples;  // texts the piece may match; none for zero width
    int MinLen = 0, MaxLen = 0;           // characters; MaxLen -1: unbounded
    // Concerns a quantifier put directly on this piece. A group wrapped around it starts as a new
    // piece with the flag true again, unlike RepeatRefused, which some groups hand on from their
    // body.
    bool Quantifiable = true;
    // A zero-width test that this engine refuses to repeat (look-ahead, \b,
    // \B, \A, \Z, \z), alone or as the whole body of a group that adds no
    // node of its own: (?:\b)* is refused like \b*.
    bool RepeatRefused = false;
    // Concat leaves such a piece out of its item count, so that an option setting followed by \b
    // still counts as a body made of \b alone.
    bool Transparent = false;  // an option setting

    // Joins texts and lengths only. Samples and the repeat flags stay with the caller, because
    // Concat has to choose one sample per item and to count the items. An unbounded MaxLen on
    // either side makes the sum unbounded, which keeps -1 out of the addition.
    void Append(const TPiece& B) {
        Eng += B.Eng;
        Ref += B.Ref;
        MinLen += B.MinLen;
        MaxLen = (MaxLen < 0 || B.MaxLen < 0) ? -1 : MaxLen + B.MaxLen;
    }
    // For syntax that reads the same in both engines. Lengths are not touched, so the caller sets
    // them.
    void Both(const std::u16string& s) {
        Eng += s;
        Ref += s;
    }
};

// The state of the place where the next item will stand. It is copied when a group or an
// alternative opens, so changes made inside do not leak out; within one concatenation it is passed
// by reference, because an option setting must reach the items after it.
struct TScope {
    bool I = false, M = false, S = false, X = false;  // options in force
    bool InLookBehind = false;
    bool InLookAround = false;
    // No capturing group here: inside a negative look-around, or a
    // look-behind whose alternatives may differ in length.
    bool InNegative = false;
    // Verb is not drawn while this is set. It is inherited by everything nested in the atomic
    // group.
    bool InAtomic = false;  // inside a sub-run of this engine: an atomic group
    // Counts the capturing groups open around this place; Verb uses it to decide whether (*ACCEPT)
    // may be written.
    int CaptureDepth = 0;
    // Recomputed for each alternative from its position, whatever the enclosing scope says, since
    // the effect of a setting ends with its own group.
    bool LastAlternative = true;  // (?flags) and \K may stand here
    // While set, groups get no names and are not callable, and neither a recursive group nor
    // another branch reset is written, because several groups may then share a number.
    bool InBranchReset = false;
};

// What later references and calls need to know about a group that has been numbered.
struct TGroupInfo {
    std::u16string Name;
    // Set once the closing parenthesis is written. References, calls and group conditions choose
    // among closed groups, so they do not point at a group they stand in.
    bool Closed = false;
    // Narrower than Closed: the group must also hold no verb or \K and must not stand in a branch
    // reset.
    bool Callable = false;
    std::vector<std::u16string> Samples;
};

class TPatternBuilder {
public:
    // The engine of the caller is shared, not copied, so each draw here advances the stream from
    // which Next builds the subject and all later cases.
    TPatternBuilder(std::mt19937_64& ARng, bool AAstral) : FRng(ARng), FAstral(AAstral) {
        // Entry 0 exists so that group numbers, which start at 1, index the table directly.
        FGroups.resize(1);
        // Most patterns small, so that a disagreement reads at a glance.
        const int r = Pick(10);
        // Half of the patterns get depth 1, three in ten depth 2 and the remaining fifth depth 4.
        // At this depth Atom stops offering groups, which ends the recursion.
        FMaxDepth = r < 5 ? 1 : r < 8 ? 2 : 4;
    }

    // Use one builder per pattern, with one call of Pattern or WholeRecursion. Group numbers,
    // counters and literals accumulate and are not reset, and Pattern relies on a defined group
    // being number 1.
    TPiece Pattern(TScope& sc);
    TPiece WholeRecursion(TScope& sc);

    // Next reads this after the pattern is built and copies it to StopAfterEmptyMatch of the case.
    bool FHasGlobalPos = false;
    bool FHasVerb = false;
    bool FHasCommit = false;
    // Calls or back-references: this engine's runaway memo is off for them,
    // and nested repetitions may take exponential time on long subjects.
    bool FUnguarded = false;
    // Duplicates are kept, so a character that the pattern uses twice is twice as likely to be
    // drawn for the subject.
    std::vector<char32_t> FLiterals;  // literal characters the pattern uses

private:
    // The one source of randomness. Adding, removing or reordering a draw anywhere changes every
    // later case of the same seed, so a reported seed and case number only reproduce with the same
    // generator code.
    std::mt19937_64& FRng;
    bool FAstral;
    // May be resized whenever a group is numbered, which invalidates references to its entries;
    // take a reference only where no further group can be written during its use.
    std::vector<TGroupInfo> FGroups;  // by number; entry 0 unused
    // The highest number given so far, in the order of opening parentheses. BranchReset sets it
    // back for each of its alternatives.
    int FGroupCount = 0;
    // A group notes the value before its body and compares it afterwards; a change means that
    // something in the body, at whatever depth, bars calls.
    int FUnclean = 0;  // verbs, \K and (*ACCEPT) written so far: groups holding one are not called
    int FMaxDepth = 4;
    // Kept apart from FUnclean because \K does not count here: Item uses this one only to decide
    // about possessive quantifiers.
    int FVerbs = 0;     // verbs written so far
    int FCutVerbs = 0;  // (*PRUNE), (*SKIP), (*THEN) and (*COMMIT) written so far

    // Uniform enough for small n; n must be positive, since a remainder by zero is undefined.
    // Callers therefore check that a list is not empty before they pick from it.
    int Pick(int n) { return static_cast<int>(FRng() % static_cast<std::uint64_t>(n)); }
    // The standard fixes the output of the engine but not the algorithm of this distribution, so a
    // seed may give other cases with another standard library.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(FRng) < p; }
    // Entries are equally likely, so repeating one raises its weight: a stands twice in
    // kPatternChars. The array form also takes a braced list, whose entries must all have the same
    // type.
    template <typename T, std::size_t N>
    T PickOf(const T (&a)[N]) {
        return a[Pick(static_cast<int>(N))];
    }

    TPiece Alternation(TScope sc, int depth, int maxAlternatives = 3);
    TPiece Concat(TScope& sc, int depth);
    TPiece Item(TScope& sc, int depth);
    TPiece Atom(TScope& sc, int depth);
    TPiece Literal(const TScope& sc);
    TPiece CharClass(const TScope& sc);
    TPiece Shorthand(const TScope& sc);
    TPiece Property(const TScope& sc);
    TPiece Anchor(const TScope& sc);
    TPiece Group(TScope& sc, int depth, int kind);
    TPiece OptionGroup(TScope& sc, int depth, bool setting);
    TPiece BackReference(const TScope& sc);
    TPiece Call();
    TPiece Conditional(TScope& sc, int depth);
    TPiece Verb(const TScope& sc);
    TPiece RecursiveGroup(TScope& sc);
    TPiece BranchReset(TScope& sc, int depth);
    TPiece Quote();
    void Quantify(TPiece& p, bool APossessiveAllowed = true);
    void Blank(TPiece& p, const TScope& sc);
    std::u16string LiteralText(char32_t c, bool inClass);
    std::u16string Sample(char32_t c, const TScope& sc);
    char32_t PatternChar();
    TPiece Define(TScope& sc);

public:
    TPiece DefineBlock(TScope& sc) { return Define(sc); }
};

// ---- Literals --------------------------------------------------------------

char32_t TPatternBuilder::PatternChar() {
    // Drawn whether or not the case is astral. In a non-astral case such a literal stays in the
    // pattern, while Next keeps it out of the subject.
    if (Chance(0.08)) return PickOf(kAstralChars);
    if (Chance(0.05)) return PickOf(kSubjectExtras);
    return PickOf(kPatternChars);
}

// Rules "extended mode", "escaped letters", "] inside a class" and "{ not
// starting a quantifier": blanks and line breaks are written as escapes,
// punctuation is escaped (], { and # always), letters never.
std::u16string TPatternBuilder::LiteralText(char32_t c, bool inClass) {
    switch (c) {
        case U'\t': return u"\\t";
        case U'\n': return u"\\n";
        case U'\r': return u"\\r";
        case 0x0C: return u"\\f";
        case 0x0B: return u"\\x0B";
        // A raw blank would be dropped under the x option, and the pattern would then no longer
        // ask for the character that its sample contains.
        case U' ': return Chance(0.5) ? u"\\x20" : u"\\x{20}";
        default: break;
    }
    std::u16string s;
    if (c < 0x80) {
        // A backslash would change the meaning of these: \b is a word boundary and \1 a
        // back-reference. They go in as they are, also inside a class.
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
            c == U'_') {
            AppendChar(s, c);
            return s;
        }
        if (c < 0x20 || c == 0x7F) return HexEscape(c);
        // Inside a class, : and = after [ would start a POSIX bracket.
        const std::u16string rawSafe = inClass ? u",'\"<>!@%&~/;" : u",'\"=<>:!@%&~/;-";
        // The two lists differ on purpose: the one for classes lacks the hyphen as well, so a
        // hyphen that is a class member is always written \- and cannot form a range with its
        // neighbours. What is in neither list, such as ], { and #, always gets its backslash
        // below.
        if (rawSafe.find(static_cast<char16_t>(c)) != std::u16string::npos && Chance(0.6)) {
            AppendChar(s, c);
            return s;
        }
        s = u"\\";
        AppendChar(s, c);
        return s;
    }
    // These are never written raw. The next line, paragraph separator and line separator
    // characters count as blanks under x in PCRE2, and a raw combining accent would join the
    // character before it when the pattern is printed.
    const bool invisible = c == 0x85 || c == 0x2028 || c == 0x2029 || c == 0x301 || c == 0x200B ||
                           c == 0xA0 || c == 0x3000;
    if (invisible || Chance(0.3)) {
        // The three code-point escapes both engines read.
        char buf[32];
        // For 0xE9 the three forms are \x{E9}, \o{351} and \N{U+E9}.
        switch (Pick(3)) {
            case 0: return HexEscape(c);
            case 1: std::snprintf(buf, sizeof buf, "\\o{%o}", static_cast<unsigned>(c)); break;
            default: std::snprintf(buf, sizeof buf, "\\N{U+%X}", static_cast<unsigned>(c)); break;
        }
        return Ascii(buf);
    }
    AppendChar(s, c);
    return s;
}

// Gives one character of subject text for a pattern character. With option i in force it is the
// other case four times in ten, so that case-insensitive matching is exercised and not just
// allowed.
std::u16string TPatternBuilder::Sample(char32_t c, const TScope& sc) {
    std::u16string s;
    const char32_t other = OtherCase(c);
    AppendChar(s, (sc.I && other != 0 && Chance(0.4)) ? other : c);
    return s;
}

TPiece TPatternBuilder::Literal(const TScope& sc) {
    TPiece p;
    // Three quarters are single characters, the rest two or three.
    const int n = Chance(0.75) ? 1 : 2 + Pick(2);
    std::u16string sample;
    for (int i = 0; i < n; ++i) {
        const char32_t c = PatternChar();
        FLiterals.push_back(c);
        p.Both(LiteralText(c, false));
        sample += Sample(c, sc);
    }
    p.Samples.push_back(sample);
    // Counts characters: an astral literal adds 1 here although it takes two units in the texts.
    p.MinLen = p.MaxLen = n;
    return p;
}

// \Q...\E around plain characters (rule "extended mode": no blanks inside).
TPiece TPatternBuilder::Quote() {
    // The quoted characters include pattern syntax such as * and (, which must stand raw between
    // \Q and \E; that is why AppendChar is used here and not LiteralText, whose backslashes would
    // be matched literally.
    TPiece p;
    p.Both(u"\\Q");
    std::u16string sample;
    const int n = 1 + Pick(3);
    for (int i = 0; i < n; ++i) {
        const char32_t c = PickOf({U'a', U'b', U'.', U'*', U'(', U'$', U'é', U'x'});
        FLiterals.push_back(c);
        AppendChar(p.Eng, c);
        AppendChar(p.Ref, c);
        AppendChar(sample, c);
    }
    p.Both(u"\\E");
    p.Samples.push_back(sample);
    p.MinLen = p.MaxLen = n;
    return p;
}

// ---- Classes, shorthands, properties ---------------------------------------

const char* const kPosixNames[] = {"alpha", "alnum", "digit", "lower", "upper", "space", "xdigit",
                                   "ascii", "blank", "cntrl", "punct", "word",  "graph", "print"};
// clang-format off
const char* const kPropertyNames[] = {
    "L",  "Lu", "Ll", "N",  "Nd", "No", "P",  "Pc",    "Pd",    "Po",       "S",       "Sm",
    "Sc", "So", "Z",  "Zs", "M",  "Mn", "Cf", "Latin", "Greek", "Cyrillic", "Deseret", "C",
    "Any", "L&", "sc=Greek", "Script=Latin", "White_Space", "Alpha", "Uppercase",
    "Hex_Digit", "Dash"};
// clang-format on

TPiece TPatternBuilder::CharClass(const TScope& sc) {
    struct TRange {
        char32_t Lo, Hi;
    };
    // Lo must not exceed Hi, since a reversed range is refused, as the probe [z-a] shows. The last
    // two in the middle row cross into Cyrillic and astral characters, and U+2000 to U+2030 takes
    // in the line separators.
    static const TRange kRanges[] = {{U'a', U'c'},   {U'a', U'z'},       {U'A', U'Z'},
                                     {U'0', U'9'},   {0xE0, 0xFF},       {0x3B1, 0x3C9},
                                     {0x430, 0x44F}, {0x10400, 0x1044F}, {U'b', U'x'},
                                     {U'-', U'.'},   {0x2000, 0x2030}};
    TPiece p;
    const bool negative = Chance(0.3);
    std::u16string eng = negative ? u"[^" : u"[";
    // This engine's class is written straight into eng. For the reference the members are sorted:
    // those that may stand in brackets gather here, those that need a construct of their own go to
    // standalone.
    std::u16string inlineRef;
    std::vector<std::u16string> standalone;
    std::vector<std::u16string> members;  // samples of positive members
    const int n = 1 + Pick(3);
    for (int i = 0; i < n; ++i) {
        const int kind = Pick(100);
        // Of 100 draws, 40 give a literal, 20 a range, 15 a shorthand, 13 a POSIX class and 12 a
        // property.
        if (kind < 40) {
            const char32_t c = PatternChar();
            FLiterals.push_back(c);
            const std::u16string t = LiteralText(c, true);
            eng += t;
            inlineRef += t;
            members.push_back(Sample(c, sc));
        } else if (kind < 60) {
            const TRange r = PickOf(kRanges);
            const std::u16string t = LiteralText(r.Lo, true) + u"-" + LiteralText(r.Hi, true);
            eng += t;
            inlineRef += t;
            std::u16string s;
            AppendChar(s, Chance(0.5) ? r.Lo : r.Hi);
            members.push_back(s);
        } else if (kind < 75) {
            char letter = PickOf({'d', 'D', 'w', 'W', 's', 'S', 'h', 'H', 'v', 'V'});
            // Rule "the dot on code units": \H and \V split surrogate pairs.
            if (FAstral && (letter == 'H' || letter == 'V')) letter = 'h';
            eng += u'\\';
            eng += static_cast<char16_t>(letter);
            // An empty Inline means that the reference has no bracket form for this set, and one
            // such member is enough to turn the whole reference class into an alternation below.
            const TRefSet ref = RefShorthand(letter);
            if (ref.Inline.empty())
                standalone.push_back(ref.Standalone);
            else
                inlineRef += ref.Inline;
            members.push_back(letter == 'd' ? u"1" : letter == 's' ? u" " : u"a");
        } else if (kind < 88) {
            const std::string name = PickOf(kPosixNames);
            const bool neg = Chance(0.2);
            eng += Ascii(("[:" + std::string(neg ? "^" : "") + name + ":]").c_str());
            // The option is passed on because the reference text for a class may depend on whether
            // case is ignored; sc.I is the value in force at this place, including inline
            // settings.
            const TRefSet ref = RefPosixClass(name, neg, sc.I);
            if (ref.Inline.empty())
                standalone.push_back(ref.Standalone);
            else
                inlineRef += ref.Inline;
            members.push_back(name == "digit" ? u"1" : u"a");
        } else {
            const std::string name = PickOf(kPropertyNames);
            const bool neg = Chance(0.25);
            const std::string t = (neg ? "\\P{" : "\\p{") + name + "}";
            eng += Ascii(t.c_str());
            inlineRef +=
                Ascii(((neg ? "\\P{" : "\\p{") + RefPropertyName(name, sc.I) + "}").c_str());
            members.push_back(u"a");
        }
    }
    eng += u"]";
    p.Eng = eng;
    // With nothing set apart, the reference gets an ordinary class of the same shape as this
    // engine's.
    if (standalone.empty()) {
        p.Ref = (negative ? u"[^" : u"[") + inlineRef + u"]";
    } else {
        // A union that a bracketed class cannot hold: the alternatives each
        // match one character; a negated class tests them ahead of one.
        std::u16string alt;
        if (!inlineRef.empty()) alt = u"[" + inlineRef + u"]";
        for (const auto& s : standalone) alt += (alt.empty() ? u"" : u"|") + s;
        // For a negated class with the literal a and a standalone member X the result is
        // (?:(?![a]|X)(?s:.)). The look-ahead rejects each member, then (?s:.) takes exactly one
        // character, a line feed included, as a negated class would. The outer group lets a
        // quantifier apply to the whole.
        p.Ref = negative ? u"(?:(?!" + alt + u")(?s:.))" : u"(?:" + alt + u")";
    }
    if (negative) {
        // Drawn without regard to the members, so it may happen to be excluded by the class; the
        // subject then just fails to match there.
        std::u16string s;
        AppendChar(s, PickOf(kSubjectExtras));
        p.Samples.push_back(s);
    } else {
        p.Samples.push_back(members[Pick(static_cast<int>(members.size()))]);
    }
    p.MinLen = p.MaxLen = 1;
    return p;
}

TPiece TPatternBuilder::Shorthand(const TScope& sc) {
    TPiece p;
    p.MinLen = p.MaxLen = 1;
    const int kind = Pick(14);
    if (kind < 10) {
        // Kinds 0 to 9 index this string, so its order and length belong to the test above.
        char letter = "dDwWsShHvV"[kind];
        if (FAstral && (letter == 'H' || letter == 'V')) letter = 'v';  // "the dot on code units"
        p.Eng = u"\\";
        p.Eng += static_cast<char16_t>(letter);
        p.Ref = RefShorthand(letter).Standalone;
        const char* samples = "1a a  ab \t\t\n\n";
        std::u16string s;
        s += static_cast<char16_t>(samples[kind]);
        p.Samples.push_back(s);
    } else if (kind < 12 && !sc.InLookBehind) {
        // \R: CR LF or one line-break unit; variable length, so never in a look-behind.
        p.Both(u"\\R");
        p.Samples.push_back(Chance(0.5) ? u"\r\n" : u"\n");
        p.MinLen = 1;
        p.MaxLen = 2;
    } else if (!sc.InLookBehind) {
        // Rule "\X".
        p.Eng = u"\\X";
        // One character that is not a mark and the marks after it: e followed by U+0301 is taken
        // as two characters. The atomic group keeps the marks from being given back on
        // backtracking.
        p.Ref = u"(?>\\P{M}\\p{M}*)";
        p.Samples.push_back(Chance(0.5) ? u"e\u0301" : u"a");
        p.MaxLen = -1;
    } else {
        // Kinds 10 to 13 end here in a look-behind, because \R and \X vary in length. Both fills
        // in the two texts, and the next line replaces the reference's with its own form of the
        // set.
        p.Both(u"\\d");
        p.Ref = RefShorthand('d').Standalone;
        p.Samples.push_back(u"1");
    }
    return p;
}

TPiece TPatternBuilder::Property(const TScope& sc) {
    TPiece p;
    const std::string name = PickOf(kPropertyNames);
    const std::string ref = RefPropertyName(name, sc.I);
    const int form = Pick(4);
    if (form == 0) {
        p.Eng = Ascii(("\\p{" + name + "}").c_str());
        p.Ref = Ascii(("\\p{" + ref + "}").c_str());
    } else if (form == 1) {
        p.Eng = Ascii(("\\P{" + name + "}").c_str());
        p.Ref = Ascii(("\\P{" + ref + "}").c_str());
    } else if (form == 2) {
        // The caret form has its counterpart in \P, so the reference sees the negation outside the
        // braces.
        p.Eng = Ascii(("\\p{^" + name + "}").c_str());
        p.Ref = Ascii(("\\P{" + ref + "}").c_str());
    } else {
        // The short form without braces takes a single letter and is the same text for both
        // engines.
        const char letter = PickOf({'L', 'N', 'P', 'S', 'Z', 'M'});
        p.Eng = Ascii((std::string("\\p") + letter).c_str());
        p.Ref = p.Eng;
    }
    p.Samples.push_back(u"a");
    p.MinLen = p.MaxLen = 1;
    return p;
}

// ---- Anchors ---------------------------------------------------------------

TPiece TPatternBuilder::Anchor(const TScope& sc) {
    TPiece p;
    // For ^, $ and \G this is the only bar, so a group around one of them may still be repeated.
    // The cases that also set RepeatRefused stay barred inside a plain group too. No sample is
    // given, and Concat then adds nothing to the subject text for an anchor.
    p.Quantifiable = false;  // rules "quantified look-ahead" and "quantified ^, $ and \G"
    switch (Pick(9)) {
        case 0:
        case 1:
            // Rule "look-behind inside look-behind (reference)": the
            // multi-line form holds one.
            if (sc.InLookBehind && sc.M) {
                p.Both(u"\\A");
                p.RepeatRefused = true;
                break;
            }
            p.Eng = u"^";
            p.Ref = RefLineHead(sc.M);
            break;
        case 2:
        case 3:
            p.Eng = u"$";
            p.Ref = RefLineTail(sc.M);
            break;
        case 4:
            p.Both(u"\\A");
            p.RepeatRefused = true;
            break;
        case 5:
            p.Both(u"\\z");
            p.RepeatRefused = true;
            break;
        case 6:
            p.Eng = u"\\Z";
            p.Ref = RefTextTail();
            p.RepeatRefused = true;
            break;
        case 7:
            // Rule "look-behind inside look-behind (reference)".
            if (sc.InLookBehind) {
                p.Both(u"\\A");
                p.RepeatRefused = true;
                break;
            }
            p.Eng = Chance(0.5) ? u"\\b" : u"\\B";
            // The reference text is chosen from the text just written, so one draw decides both
            // and they cannot disagree on the polarity.
            p.Ref = RefWordBoundary(p.Eng == u"\\B");
            p.RepeatRefused = true;
            break;
        default:
            p.Both(u"\\G");
            FHasGlobalPos = true;
            break;
    }
    return p;
}

// ---- Quantifiers and blanks ------------------------------------------------

void TPatternBuilder::Quantify(TPiece& p, bool APossessiveAllowed) {
    // The bounds of the quantifier; hi of -1 means no upper bound. They must agree with the text
    // in q, because the samples and lengths below are computed from them.
    int lo = 0, hi = -1;
    std::string q;
    switch (Pick(10)) {
        case 0:
        case 1:
            q = "?";
            hi = 1;
            break;
        case 2:
        case 3:
        case 4: q = "*"; break;
        case 5:
        case 6:
            q = "+";
            lo = 1;
            break;
        case 7:
            // Gives {0} to {3}. With {0} the samples become empty and both lengths 0, while the
            // atom still has to compile.
            lo = hi = Pick(4);
            q = "{" + std::to_string(lo) + "}";
            break;
        case 8:
            lo = Pick(3);
            q = "{" + std::to_string(lo) + ",}";
            break;
        default:
            lo = Pick(3);
            // At least lo, so a reversed quantifier like x{3,2} is not produced here; it is
            // covered by a probe.
            hi = lo + Pick(3);
            q = "{" + std::to_string(lo) + "," + std::to_string(hi) + "}";
            break;
    }
    // Half stay greedy, three in ten become lazy and two in ten possessive. Where possessive is
    // not allowed, those two fall through to lazy.
    const int suffix = Pick(10);
    if (suffix >= 8 && APossessiveAllowed)
        q += "+";
    else if (suffix >= 5)
        q += "?";
    p.Both(Ascii(q.c_str()));
    // Samples: the first sample repeated a fitting number of times.
    std::vector<std::u16string> samples;
    const std::u16string base =
        p.Samples.empty() ? u"" : p.Samples[Pick(static_cast<int>(p.Samples.size()))];
    for (int k = 0; k < 2; ++k) {
        // An unbounded quantifier is sampled up to three above its minimum: + repeats the base one
        // to four times, {2,} two to five times. For {1,3} the count stays within one to three.
        const int top = hi < 0 ? lo + 3 : hi;
        const int times = lo + Pick(top - lo + 1);
        std::u16string s;
        for (int t = 0; t < times; ++t) s += base;
        samples.push_back(s);
    }
    p.Samples = samples;
    p.MinLen *= lo;
    // An unbounded body stays unbounded even under {0}, which errs on the wide side.
    p.MaxLen = (hi < 0 || p.MaxLen < 0) ? -1 : p.MaxLen * hi;
    // A second quantifier directly behind this one would be refused, as the probe a** shows.
    // Nested repetition still arises through a group.
    p.Quantifiable = false;
}

// Rule "extended mode": blanks only between items, and only the four that
// this engine ignores.
void TPatternBuilder::Blank(TPiece& p, const TScope& sc) {
    // Without x the function returns before drawing. The scope must be the one in force at this
    // very place, as a blank written where x is off would be a literal.
    if (!sc.X || !Chance(0.4)) return;
    p.Both(PickOf({u" ", u"  ", u"\t", u"\n", u"\r\n"}));
}

// ---- Structure -------------------------------------------------------------

TPiece TPatternBuilder::Alternation(TScope sc, int depth, int maxAlternatives) {
    int n = 1;
    // With three allowed, 60 of 100 draws give one alternative, 30 give two and 10 give three;
    // with two allowed it is 60 to 40. The draw is made even when only one is allowed.
    const int r = Pick(100);
    if (maxAlternatives >= 2 && r >= 60) n = 2;
    if (maxAlternatives >= 3 && r >= 90) n = 3;
    TPiece result;
    // Larger than the minimum an alternative is expected to have, so that std::min takes over the
    // first one's value. MaxLen can start at 0 because std::max only grows it.
    result.MinLen = 1 << 20;
    result.MaxLen = 0;
    std::vector<std::u16string> samples;
    const TScope outer = sc;
    bool lastRefused = false;
    for (int k = 0; k < n; ++k) {
        // Starts afresh from the outer options, so a setting made in one alternative is not
        // carried to another. That holds good for the text as well, because a setting is only
        // written in the last alternative.
        TScope branch = outer;
        branch.LastAlternative = k == n - 1;
        if (k > 0) {
            // Uses the outer scope: only the last alternative may change x, and no bar follows
            // that one.
            Blank(result, outer);
            result.Both(u"|");
            Blank(result, outer);
        }
        TPiece alt = Concat(branch, depth);
        lastRefused = alt.RepeatRefused;
        result.Eng += alt.Eng;
        result.Ref += alt.Ref;
        result.MinLen = std::min(result.MinLen, alt.MinLen);
        result.MaxLen =
            (result.MaxLen < 0 || alt.MaxLen < 0) ? -1 : std::max(result.MaxLen, alt.MaxLen);
        for (auto& s : alt.Samples) samples.push_back(s);
    }
    // Drops random samples until three are left, so the lists do not grow with nesting and no
    // alternative is favoured for its position.
    while (samples.size() > 3)
        samples.erase(samples.begin() + Pick(static_cast<int>(samples.size())));
    result.Samples = samples;
    // With two or more alternatives the group is no longer a lone zero-width test, so a repetition
    // of it is not held back.
    result.RepeatRefused = n == 1 && lastRefused;
    return result;
}

TPiece TPatternBuilder::Concat(TScope& sc, int depth) {
    // Percentages for 0 to 4 items. For r = 75 the loop takes off 4, 36 and 30, leaves 5, which is
    // below 20, and stops at n = 3. The entries must add up to 100, or the loop could run past the
    // end.
    static const int kWeights[] = {4, 36, 30, 20, 10};
    int r = Pick(100), n = 0;
    while (r >= kWeights[n]) r -= kWeights[n++];
    TPiece result;
    std::u16string sample;
    int items = 0;  // option settings do not count: the rest of the group is their operand
    bool refused = false;
    for (int i = 0; i < n; ++i) {
        // Read after the previous item was made, so a setting that turned x on allows blanks from
        // here, and one that turned it off stops them.
        if (i > 0) Blank(result, sc);
        TPiece item = Item(sc, depth);
        if (!item.Transparent) {
            ++items;
            refused = item.RepeatRefused;
        }
        result.Append(item);
        if (!item.Samples.empty())
            sample += item.Samples[Pick(static_cast<int>(item.Samples.size()))];
    }
    result.Samples.push_back(sample);
    // True for a body such as \b alone, or an option setting and then \b; a second real item makes
    // the group repeatable.
    result.RepeatRefused = items == 1 && refused;
    return result;
}

TPiece TPatternBuilder::Item(TScope& sc, int depth) {
    // The atom may contain groups, so comparing the counter is how a verb at whatever depth inside
    // it is noticed. In a look-behind no quantifier is added, since it would make the length vary.
    const int verbsBefore = FVerbs;
    TPiece atom = Atom(sc, depth);
    // Rule "quantified look-ahead"; rule "verbs inside look-around and called
    // groups": a possessive loop is a run of its own.
    if (atom.Quantifiable && !atom.RepeatRefused && !sc.InLookBehind && Chance(0.3))
        Quantify(atom, FVerbs == verbsBefore);
    return atom;
}

TPiece TPatternBuilder::Atom(TScope& sc, int depth) {
    const bool deep = depth >= FMaxDepth;
    for (;;) {
        // Drawn again whenever the choice is barred in this scope. The loop ends because the
        // literals, 28 of the numbers, are open everywhere. Below 60 lie the atoms without a
        // nested body, which are all that is left at the depth limit.
        const int r = Pick(deep ? 60 : 125);
        if (r < 28) return Literal(sc);
        if (r < 33) {
            // Rule "the dot on code units".
            if (FAstral) continue;
            TPiece p;
            p.Eng = u".";
            p.Ref = RefDot(sc.S);
            std::u16string s;
            AppendChar(s, Chance(0.8) ? PickOf(kPatternChars) : PickOf(kSubjectExtras));
            p.Samples.push_back(s);
            p.MinLen = p.MaxLen = 1;
            return p;
        }
        if (r < 44) return CharClass(sc);
        if (r < 51) return Shorthand(sc);
        if (r < 54) return Property(sc);
        if (r < 60) return Anchor(sc);
        // Compound atoms.
        if (r < 70) return Group(sc, depth, 0);  // capturing
        if (r < 73) return Group(sc, depth, 1);  // named
        if (r < 78) return Group(sc, depth, 2);  // non-capturing
        if (r < 81) return Group(sc, depth, 3);  // atomic
        if (r < 85) return Group(sc, depth, 4);  // look-ahead
        if (r < 88) {
            if (sc.InLookBehind) continue;
            return Group(sc, depth, 5);  // look-behind
        }
        if (r < 91) return OptionGroup(sc, depth, false);
        if (r < 93) {
            // Rule "(?flags) and \K take the rest of the group".
            if (!sc.LastAlternative) continue;
            return OptionGroup(sc, depth, true);
        }
        if (r < 98) {
            // The count test also protects BackReference, which picks a number from 1 to
            // FGroupCount and cannot do so from an empty range.
            if (sc.InLookBehind || FGroupCount == 0) continue;
            return BackReference(sc);
        }
        if (r < 101) {
            if (sc.InLookBehind) continue;
            TPiece p = Call();
            // An empty text is Call's sign that no group may be called yet; another atom is drawn
            // then.
            if (p.Eng.empty()) continue;
            return p;
        }
        if (r < 105) {
            if (sc.InLookBehind) continue;
            return Conditional(sc, depth);
        }
        if (r < 109) {
            // Rule "verbs inside look-around and called groups".
            if (sc.InLookAround || sc.InAtomic) continue;
            return Verb(sc);
        }
        if (r < 111) {
            // Rules "(?flags) and \K take the rest of the group", "\K in look-around".
            if (!sc.LastAlternative || sc.InLookAround) continue;
            // Keeps the group around \K from being called. FVerbs stays as it is, so a possessive
            // quantifier around \K remains possible.
            ++FUnclean;
            TPiece p;
            p.Both(u"\\K");
            p.Quantifiable = false;
            return p;
        }
        if (r < 114) {
            // Its group captures: not in a negative look-around either.
            if (sc.InLookBehind || sc.InBranchReset || sc.InNegative) continue;
            return RecursiveGroup(sc);
        }
        if (r < 117) {
            if (sc.InLookBehind || sc.InBranchReset) continue;
            return BranchReset(sc, depth);
        }
        if (r < 120) return Quote();
        if (r < 122) {
            TPiece p;
            // An empty group that can be quantified, which tests loops whose body matches nothing.
            p.Both(u"(?:)");
            p.Samples.push_back(u"");
            return p;
        }
        return Literal(sc);
    }
}

// kind: 0 capturing, 1 named, 2 non-capturing, 3 atomic, 4 look-ahead,
// 5 look-behind.
TPiece TPatternBuilder::Group(TScope& sc, int depth, int kind) {
    // Rules "captures in negative look-around" and "look-behind tries the
    // farthest start first".
    if (sc.InNegative && kind <= 1) kind = 2;
    TPiece p;
    // Works on a copy, so option settings inside the group end with it and the caller's scope is
    // unchanged.
    TScope inner = sc;
    inner.LastAlternative = true;
    int number = 0;
    const int uncleanBefore = FUnclean;
    if (kind <= 1) {
        // The number is taken before the body is built, so nested groups get higher ones. This
        // matches the count of opening parentheses that \g{n} and (?n) refer to.
        number = ++FGroupCount;
        if (static_cast<int>(FGroups.size()) <= number) FGroups.resize(number + 1);
        // Rule "duplicate group names": names are unique; none inside a branch reset.
        if (kind == 1 && !sc.InBranchReset)
            FGroups[number].Name = Ascii(("n" + std::to_string(number)).c_str());
        inner.CaptureDepth++;
    }
    std::u16string open;
    switch (kind) {
        case 0: open = u"("; break;
        case 1:
            if (FGroups[number].Name.empty()) {
                open = u"(";
            } else {
                const int form = Pick(3);
                const std::u16string& name = FGroups[number].Name;
                open = form == 0   ? u"(?<" + name + u">"
                       : form == 1 ? u"(?'" + name + u"'"
                                   : u"(?P<" + name + u">";
            }
            break;
        case 2: open = u"(?:"; break;
        case 3:
            open = Chance(0.8) ? u"(?>" : u"(*atomic:";
            inner.InAtomic = true;
            break;
        case 4: {
            const bool positive = Chance(0.6);
            // Once set it stays set for everything nested: a positive look-ahead within a negative
            // one still gets no captures.
            inner.InNegative = inner.InNegative || !positive;
            open = Chance(0.8)   ? (positive ? u"(?=" : u"(?!")
                   : Chance(0.5) ? (positive ? u"(*pla:" : u"(*nla:")
                                 : (positive ? u"(*positive_lookahead:" : u"(*negative_lookahead:");
            inner.InLookAround = true;
            break;
        }
        default: {
            const bool positive = Chance(0.6);
            inner.InNegative = inner.InNegative || !positive;
            open = Chance(0.8) ? (positive ? u"(?<=" : u"(?<!")
                   : Chance(0.5)
                       ? (positive ? u"(*plb:" : u"(*nlb:")
                       : (positive ? u"(*positive_lookbehind:" : u"(*negative_lookbehind:");
            inner.InLookAround = true;
            inner.InLookBehind = true;
            break;
        }
    }
    // Rule "look-behind contents": only the look-behind's own alternatives may
    // differ in length; a group inside one has a single alternative. Rule
    // "look-behind tries the farthest start first": captures only in a
    // look-behind of one alternative.
    int maxAlternatives = (sc.InLookBehind && kind != 5) ? 1 : 3;
    // Half of the look-behinds have a single alternative and may capture. The others may have up
    // to three, and InNegative then turns their capturing groups into plain ones.
    if (kind == 5 && Chance(0.5))
        maxAlternatives = 1;
    else if (kind == 5)
        inner.InNegative = true;
    TPiece body = Alternation(inner, depth + 1, maxAlternatives);
    p.Both(open);
    p.Eng += body.Eng;
    p.Ref += body.Ref;
    p.Both(u")");
    if (kind >= 4) {
        // A look-around consumes nothing, whatever its body matches, so the body's lengths are not
        // taken over.
        p.MinLen = p.MaxLen = 0;
        p.Quantifiable = false;  // rule "quantified look-ahead"
        if (open == u"(?=" || open == u"(?<=") p.Samples.push_back(u"");
    } else {
        p.MinLen = body.MinLen;
        p.MaxLen = body.MaxLen;
        p.Samples = body.Samples;
        // Only the plain group hands the refusal on. A capturing or atomic group around \b may be
        // repeated.
        p.RepeatRefused = kind == 2 && body.RepeatRefused;
    }
    // Lets an enclosing plain group see it too: (?:(?=a))+ is refused, as a probe shows. A
    // look-behind does not set it.
    if (kind == 4) p.RepeatRefused = true;
    if (number > 0) {
        // Taken only now, because building the body may have resized FGroups and moved its
        // entries.
        TGroupInfo& g = FGroups[number];
        g.Closed = true;
        // An unchanged counter proves that neither a verb nor \K was written between the
        // parentheses.
        g.Callable = !sc.InBranchReset && FUnclean == uncleanBefore;
        g.Samples = body.Samples;
    }
    return p;
}

// Rule "inline option letters": this engine's text puts a - before each
// cleared letter, the reference's one - before all of them.
TPiece TPatternBuilder::OptionGroup(TScope& sc, int depth, bool setting) {
    TScope inner = sc;
    std::u16string eng = u"(?", on, off;
    bool any = false;
    const char letters[] = {'i', 'm', 's', 'x'};
    // Points into the inner scope in the same order as the letters, so that one index serves the
    // text and the state.
    bool* flags[] = {&inner.I, &inner.M, &inner.S, &inner.X};
    // (?^...): the letters after the caret apply to the defaults; the
    // reference reads the same text.
    const bool caret = Chance(0.15);
    if (caret) {
        eng = u"(?^";
        for (int k = 0; k < 4; ++k) {
            *flags[k] = Chance(0.3);
            // With the caret every flag is assigned, also those not drawn: (?^i leaves i on and m,
            // s and x off, whatever held outside.
            if (*flags[k]) eng += static_cast<char16_t>(letters[k]);
        }
        any = true;
    }
    // Each letter takes part four times in ten and is then set rather than cleared six times in
    // ten; a letter not drawn keeps its outer value. If i is cleared and m set, this engine's text
    // is (?-im and the reference's (?m-i.
    for (int k = 0; k < 4 && !caret; ++k) {
        if (!Chance(0.4)) continue;
        const bool value = Chance(0.6);
        *flags[k] = value;
        any = true;
        if (value) {
            eng += static_cast<char16_t>(letters[k]);
            on += static_cast<char16_t>(letters[k]);
        } else {
            eng += u'-';
            eng += static_cast<char16_t>(letters[k]);
            off += static_cast<char16_t>(letters[k]);
        }
    }
    // Nothing was drawn: i is flipped, so the construct always names at least one letter and does
    // change something.
    if (!any) {
        inner.I = !inner.I;
        eng += inner.I ? u"i" : u"-i";
        (inner.I ? on : off) += u'i';
    }
    // The caret form is shared as it stands. Otherwise the set letters come first, and the hyphen
    // is left out when nothing is cleared.
    std::u16string ref = caret ? eng : u"(?" + on + (off.empty() ? u"" : u"-" + off);
    TPiece p;
    if (setting) {
        // The setting lasts to the end of the enclosing group: the items after
        // it in this concatenation see the new options.
        p.Eng = eng + u")";
        p.Ref = ref + u")";
        p.Quantifiable = false;
        p.Transparent = true;
        // Writes the options back to the scope that Concat holds by reference, which is how the
        // items after this one and the blanks between them see the change.
        sc.I = inner.I;
        sc.M = inner.M;
        sc.S = inner.S;
        sc.X = inner.X;
        p.Samples.push_back(u"");
        return p;
    }
    inner.LastAlternative = true;
    TPiece body = Alternation(inner, depth + 1, sc.InLookBehind ? 1 : 3);
    p.Eng = eng + u":";
    p.Ref = ref + u":";
    p.Eng += body.Eng;
    p.Ref += body.Ref;
    p.Both(u")");
    p.Samples = body.Samples;
    p.MinLen = body.MinLen;
    p.MaxLen = body.MaxLen;
    // An option group counts as transparent for this purpose, like (?:...), so (?i:\b) is not
    // repeated either.
    p.RepeatRefused = body.RepeatRefused;
    return p;
}

// Rule "digits after a backslash": numbers as \g{n}, or \n with one digit
// inside (?:...).
TPiece TPatternBuilder::BackReference(const TScope& sc) {
    FUnguarded = true;
    TPiece p;
    // The length depends on what the group captured, so no bound is claimed.
    p.MaxLen = -1;
    // Now and then a reference to a group that may never exist: both engines
    // must then refuse the pattern.
    int target = Chance(0.03) ? FGroupCount + 1 + Pick(2) : 1 + Pick(FGroupCount);
    // Rule "an empty mandatory iteration": no reference to an enclosing group.
    if (target <= FGroupCount && !FGroups[target].Closed) {
        // The target is still open, so one of the closed groups takes its place. If there is none,
        // the number is three above the count: with only group 1, still open, it becomes 4.
        std::vector<int> closed;
        for (int g = 1; g <= FGroupCount; ++g)
            if (FGroups[g].Closed) closed.push_back(g);
        target = closed.empty() ? FGroupCount + 3 : closed[Pick(static_cast<int>(closed.size()))];
    }
    const bool known = target <= FGroupCount;
    // A number above the count has no entry in FGroups, so it must not be used as an index.
    const std::u16string name = known ? FGroups[target].Name : u"";
    const std::u16string num = Ascii(std::to_string(target).c_str());
    const int form = Pick(6);
    if (!name.empty() && form >= 3) {
        switch (form) {
            case 3: p.Both(u"\\k<" + name + u">"); break;
            case 4: p.Both(u"\\k{" + name + u"}"); break;
            default: p.Both(u"(?P=" + name + u")"); break;
        }
    } else if (form == 0 && target <= 9) {
        // The group ends the number: without it, \1 followed by the literal 1 would be read as
        // \11.
        p.Both(u"(?:\\" + num + u")");
    } else if (form == 1 && known) {
        // Relative numbers count back from the latest opened group: with three groups so far,
        // group 2 is \g{-2}.
        const int back = FGroupCount - target + 1;
        p.Both(u"\\g{-" + Ascii(std::to_string(back).c_str()) + u"}");
    } else {
        p.Both(u"\\g{" + num + u"}");
    }
    if (known && !FGroups[target].Samples.empty())
        p.Samples.push_back(FGroups[target].Samples[0]);
    else
        p.Samples.push_back(u"");
    (void)sc;
    return p;
}

// A call of a closed group that holds no verb, \K or (*ACCEPT) (rule "verbs
// inside look-around and called groups"); empty when there is none.
TPiece TPatternBuilder::Call() {
    FUnguarded = true;
    // Only groups already closed are listed, so a call made here cannot enter the group it stands
    // in; recursion is left to RecursiveGroup and WholeRecursion.
    std::vector<int> callable;
    for (int g = 1; g <= FGroupCount; ++g)
        if (FGroups[g].Closed && FGroups[g].Callable) callable.push_back(g);
    TPiece p;
    if (callable.empty()) return p;
    const int g = callable[Pick(static_cast<int>(callable.size()))];
    const std::u16string num = Ascii(std::to_string(g).c_str());
    const std::u16string& name = FGroups[g].Name;
    const int form = Pick(6);
    if (!name.empty() && form >= 3) {
        switch (form) {
            case 3: p.Both(u"(?&" + name + u")"); break;
            case 4: p.Both(u"(?P>" + name + u")"); break;
            default: p.Both(u"\\g<" + name + u">"); break;
        }
    } else if (form == 0) {
        // Counts back like the relative back-reference: with three groups so far, group 2 is
        // called by (?-2).
        p.Both(u"(?-" + Ascii(std::to_string(FGroupCount - g + 1).c_str()) + u")");
    } else if (form == 1) {
        p.Both(Chance(0.5) ? u"\\g<" + num + u">" : u"\\g'" + num + u"'");
    } else {
        p.Both(u"(?" + num + u")");
    }
    p.Samples = FGroups[g].Samples;
    p.MaxLen = -1;
    return p;
}

TPiece TPatternBuilder::Conditional(TScope& sc, int depth) {
    TPiece p;
    std::u16string cond;
    std::u16string refCond;
    std::vector<int> closed;  // rule "an empty mandatory iteration"
    for (int g = 1; g <= FGroupCount; ++g)
        if (FGroups[g].Closed) closed.push_back(g);
    // Without a closed group only the assertion form is possible. Otherwise assertion, number and
    // name are equally likely, and a group without a name falls back to its number.
    const int kind = Pick(closed.empty() ? 1 : 3);
    if (kind == 0) {
        // An assertion as the condition.
        TScope inner = sc;
        inner.LastAlternative = true;
        inner.InLookAround = true;
        const int a = Pick(4);
        const bool behind = a >= 2;
        inner.InLookBehind = inner.InLookBehind || behind;
        // Even indexes are positive and odd ones negative; 0 and 1 look ahead, 2 and 3 behind. The
        // tests on a depend on this order.
        static const char16_t* const kOpen[] = {u"(?=", u"(?!", u"(?<=", u"(?<!"};
        // A look-behind here may have three alternatives of differing length, so captures are
        // barred in it even when it is positive.
        inner.InNegative = inner.InNegative || a % 2 == 1 || behind;
        TPiece body = Alternation(inner, depth + 1, behind ? 3 : 2);
        // Rule "(?!) as a condition": an empty negative look-ahead is the fail verb.
        if (a == 1 && body.Eng.empty()) {
            // The character is put in both texts and recorded as a literal, so the subject may
            // contain it.
            body.Eng = body.Ref = u"a";
            FLiterals.push_back(U'a');
        }
        cond = kOpen[a] + body.Eng + u")";
        refCond = kOpen[a] + body.Ref + u")";
    } else {
        const int g = closed[Pick(static_cast<int>(closed.size()))];
        const std::u16string& name = FGroups[g].Name;
        if (kind == 2 && !name.empty()) {
            cond = Chance(0.5) ? u"(<" + name + u">)" : u"('" + name + u"')";
        } else {
            cond = u"(" + Ascii(std::to_string(g).c_str()) + u")";
        }
        refCond = cond;
    }
    TScope branch = sc;
    branch.LastAlternative = true;
    // Rule "(?flags) and \K take the rest of the group": the yes-branch is an
    // alternative like any other when a no-branch follows it.
    const bool hasNo = Chance(0.6);
    TScope yesScope = branch;
    yesScope.LastAlternative = !hasNo;
    // Each branch is a Concat, not an Alternation: a bare bar in it would add a third branch,
    // which is refused, as the probes with a|b|c show.
    TPiece yes = Concat(yesScope, depth + 1);
    p.Eng = u"(?" + cond + yes.Eng;
    p.Ref = u"(?" + refCond + yes.Ref;
    p.Samples = yes.Samples;
    if (hasNo) {
        TScope noScope = branch;
        TPiece no = Concat(noScope, depth + 1);
        p.Both(u"|");
        p.Eng += no.Eng;
        p.Ref += no.Ref;
        for (auto& s : no.Samples) p.Samples.push_back(s);
    } else {
        // With no second branch the construct matches empty when the condition fails.
        p.Samples.push_back(u"");
    }
    p.Both(u")");
    p.MaxLen = -1;
    return p;
}

TPiece TPatternBuilder::Verb(const TScope& sc) {
    TPiece p;
    p.Quantifiable = false;
    p.Samples.push_back(u"");
    FHasVerb = true;
    ++FUnclean;
    ++FVerbs;
    // Rule "verbs act when passed": at most one cutting verb in a pattern.
    int kind = Pick(11);
    // Kinds 0 to 4 are the cutting verbs. Once one has been written, a further draw of them is
    // replaced by a kind from 5 to 10.
    if (FCutVerbs > 0 && kind <= 4) kind = 5 + Pick(6);
    if (kind <= 4) ++FCutVerbs;
    switch (kind) {
        case 0: p.Both(Chance(0.8) ? u"(*PRUNE)" : u"(*PRUNE:p)"); break;
        case 1: p.Both(u"(*SKIP)"); break;  // rule "(*SKIP:name)": never named
        case 2:
        case 3: p.Both(Chance(0.8) ? u"(*THEN)" : u"(*THEN:t)"); break;
        case 4:
            p.Both(Chance(0.8) ? u"(*COMMIT)" : u"(*COMMIT:c)");
            FHasCommit = true;
            break;
        case 5: p.Both(PickOf({u"(*FAIL)", u"(*F)", u"(?!)", u"(*F:f)"})); break;
        case 6: p.Both(Chance(0.5) ? u"(*MARK:m)" : u"(*:m)"); break;
        // Kinds 7 to 10, the largest share. With two or more capturing groups open a mark is
        // written in place of the accept verb.
        default:
            // Rule "(*ACCEPT) closes the innermost group".
            if (sc.CaptureDepth <= 1)
                p.Both(Chance(0.8) ? u"(*ACCEPT)" : u"(*ACCEPT:a)");
            else
                p.Both(u"(*MARK:a)");
            break;
    }
    return p;
}

// A group that calls itself after a mandatory character of its own (rule
// "recursion without progress"), optionally testing for being inside itself.
TPiece TPatternBuilder::RecursiveGroup(TScope& sc) {
    FUnguarded = true;
    const int number = ++FGroupCount;
    if (static_cast<int>(FGroups.size()) <= number) FGroups.resize(number + 1);
    // Stays valid to the end of the function, because no other group is numbered here.
    TGroupInfo& g = FGroups[number];
    const bool named = Chance(0.4);
    if (named) g.Name = Ascii(("r" + std::to_string(number)).c_str());
    const char32_t open = PickOf({U'a', U'(', U'<', U'x'});
    const char32_t close = open == U'(' ? U')' : open == U'<' ? U'>' : PickOf({U'b', U'c'});
    FLiterals.push_back(open);
    FLiterals.push_back(close);
    TPiece p;
    p.Both(named ? u"(?<" + g.Name + u">" : u"(");
    p.Both(LiteralText(open, false));
    std::u16string call;
    // The last two forms need a name, so an unnamed group draws from the first three. (?-1) means
    // this very group, as nothing has been opened since.
    switch (Pick(named ? 5 : 3)) {
        case 0: call = u"(?" + Ascii(std::to_string(number).c_str()) + u")"; break;
        case 1: call = u"(?-1)"; break;
        case 2: call = u"\\g<" + Ascii(std::to_string(number).c_str()) + u">"; break;
        case 3: call = u"(?&" + g.Name + u")"; break;
        default: call = u"\\g<" + g.Name + u">"; break;
    }
    const char32_t filler = PickOf({U'a', U'b', U'y', U'z'});
    FLiterals.push_back(filler);
    std::u16string fillerText = LiteralText(filler, false);
    // Makes the filler depend on where the matcher is: (?(R2)a|y) asks for a inside a recursion of
    // group 2 and for y elsewhere.
    if (Chance(0.3)) {
        const std::u16string rn = named && Chance(0.5)
                                      ? u"(?(R&" + g.Name + u")"
                                      : u"(?(R" + Ascii(std::to_string(number).c_str()) + u")";
        fillerText = rn + LiteralText(filler, false) + u"|" + LiteralText(U'y', false) + u")";
        FLiterals.push_back(U'y');
    }
    // The call is optional in each shape, so the recursion can end, and the mandatory opening
    // character before it makes every level consume something.
    switch (Pick(4)) {
        case 0: p.Both(call + u"?"); break;
        case 1: p.Both(u"(?:" + fillerText + u"|" + call + u")*"); break;
        case 2: p.Both(u"(?:" + fillerText + u"|" + call + u")+?"); break;
        default: p.Both(u"(?:" + call + u"|" + fillerText + u")*"); break;
    }
    p.Both(LiteralText(close, false));
    p.Both(u")");
    // With a, b and c as opening, filler and closing character the samples are abc and, one level
    // deeper, aabcc.
    std::u16string s1, s2;
    AppendChar(s1, open);
    AppendChar(s1, filler);
    AppendChar(s1, close);
    AppendChar(s2, open);
    s2 += s1;
    AppendChar(s2, close);
    p.Samples = {s1, s2};
    // The opening and closing characters; all between them may be empty.
    p.MinLen = 2;
    p.MaxLen = -1;
    g.Closed = true;
    g.Callable = true;
    g.Samples = p.Samples;
    (void)sc;
    return p;
}

TPiece TPatternBuilder::BranchReset(TScope& sc, int depth) {
    TPiece p;
    const int reset = FGroupCount;
    int highest = reset;
    p.Both(u"(?|");
    const int n = 2 + Pick(2);
    std::vector<std::u16string> samples;
    for (int k = 0; k < n; ++k) {
        if (k > 0) p.Both(u"|");
        // Every alternative numbers its groups from the same start. After one group before the
        // reset, alternatives with two groups and one group use 2, 3 and 2.
        FGroupCount = reset;
        TScope branch = sc;
        branch.InBranchReset = true;
        branch.LastAlternative = k == n - 1;
        TPiece alt = Concat(branch, depth + 1);
        p.Eng += alt.Eng;
        p.Ref += alt.Ref;
        for (auto& s : alt.Samples) samples.push_back(s);
        highest = std::max(highest, FGroupCount);
    }
    // Numbering goes on after the alternative with the most groups: in that example the next group
    // is 4, not 3.
    FGroupCount = highest;
    p.Both(u")");
    p.Samples = samples;
    p.MaxLen = -1;
    return p;
}

TPiece TPatternBuilder::Define(TScope& sc) {
    TPiece p;
    const int number = ++FGroupCount;
    if (static_cast<int>(FGroups.size()) <= number) FGroups.resize(number + 1);
    // Always named, because Pattern calls the group by this name.
    FGroups[number].Name = Ascii(("d" + std::to_string(number)).c_str());
    TScope inner = sc;
    inner.CaptureDepth = 1;
    inner.LastAlternative = true;
    inner.InLookAround = true;  // keeps verbs out: the group is only ever called
    const int uncleanBefore = FUnclean;
    // Starts at depth 2, so the body holds only simple atoms unless the pattern drew the depth
    // limit 4.
    TPiece body = Alternation(inner, 2, 2);
    p.Both(u"(?(DEFINE)(?<" + FGroups[number].Name + u">");
    p.Eng += body.Eng;
    p.Ref += body.Ref;
    p.Both(u"))");
    FGroups[number].Closed = true;
    FGroups[number].Callable = FUnclean == uncleanBefore;
    FGroups[number].Samples = body.Samples;
    p.Samples.push_back(u"");
    return p;
}

TPiece TPatternBuilder::Pattern(TScope& sc) {
    TPiece p;
    // Must come before the body: the defined group is then number 1, which the lookups of
    // FGroups[1] below depend on.
    if (Chance(0.05)) p = Define(sc);
    TPiece body = Alternation(sc, 0);
    if (!p.Eng.empty()) {
        // Put a call of the defined group somewhere useful: in front.
        const std::u16string call = u"(?&" + FGroups[1].Name + u")";
        // The call binds only to the first alternative of the body, because the bar separates the
        // whole text at this level.
        p.Both(call);
        p.Samples = FGroups[1].Samples;
    }
    p.Eng += body.Eng;
    p.Ref += body.Ref;
    // With a defined group, each body sample is added behind the first sample of that group, since
    // the call stands in front; the group's own samples stay in the list.
    if (p.Samples.empty())
        p.Samples = body.Samples;
    else
        for (auto& s : body.Samples) p.Samples.push_back(p.Samples[0] + s);
    return p;
}

// The whole pattern recurses: L(?:X|(?R))*R and its relatives (rule "(?(R)
// condition": the only calls here are calls of the whole pattern).
TPiece TPatternBuilder::WholeRecursion(TScope& sc) {
    FUnguarded = true;
    TPiece p;
    const char32_t open = PickOf({U'(', U'a', U'['});
    const char32_t close = open == U'(' ? U')' : open == U'[' ? U']' : U'b';
    FLiterals.push_back(open);
    FLiterals.push_back(close);
    TScope inner = sc;
    inner.LastAlternative = true;
    // Both choices write no group, so the pattern has no numbered groups and the only recursion is
    // that of the whole.
    TPiece filler = Chance(0.5) ? Literal(inner) : CharClass(inner);
    std::u16string fill = filler.Eng, fillRef = filler.Ref;
    if (Chance(0.3)) {
        // Inside a recursion the filler is wanted, at the top level z, so a wrong answer to the
        // condition changes the match.
        fill = u"(?(R)" + filler.Eng + u"|" + LiteralText(U'z', false) + u")";
        fillRef = u"(?(R)" + filler.Ref + u"|" + LiteralText(U'z', false) + u")";
        FLiterals.push_back(U'z');
    }
    const std::u16string call = Chance(0.5) ? u"(?R)" : u"(?0)";
    p.Both(LiteralText(open, false));
    switch (Pick(3)) {
        case 0: p.Both(call + u"?"); break;
        case 1:
            p.Eng += u"(?:" + fill + u"|" + call + u")*";
            p.Ref += u"(?:" + fillRef + u"|" + call + u")*";
            break;
        default:
            p.Eng += u"(?:" + fill + u"|" + call + u")*?";
            p.Ref += u"(?:" + fillRef + u"|" + call + u")*?";
            break;
    }
    p.Both(LiteralText(close, false));
    // The first sample is one level, the second wraps it in another pair; an opening ( and a
    // filler x give (x) and ((x)).
    std::u16string s1, s2;
    AppendChar(s1, open);
    if (!filler.Samples.empty()) s1 += filler.Samples[0];
    AppendChar(s1, close);
    AppendChar(s2, open);
    s2 += s1;
    AppendChar(s2, close);
    p.Samples = {s1, s2};
    return p;
}

// ---- Probes ----------------------------------------------------------------

struct TProbe {
    const char16_t* Eng;
    const char16_t* Ref;  // null: the same text
    TExpectation Expect;
    // May be null for SameOutcome. The other two expectations need a text, because Judge puts it
    // into its message.
    const char* Rule;
};

// Fixed patterns that the grammar above does not produce or only seldom does, mostly at the border
// of being refused. With SameOutcome both engines are compared in full; with the other two
// expectations only whether this engine compiles the pattern counts, and the reference's answer is
// ignored.
const TProbe kProbes[] = {
    // Both refuse.
    {u"(", nullptr, TExpectation::SameOutcome, nullptr},
    {u"a)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(a", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?:a|b", nullptr, TExpectation::SameOutcome, nullptr},
    {u"[ab", nullptr, TExpectation::SameOutcome, nullptr},
    {u"[z-a]", nullptr, TExpectation::SameOutcome, nullptr},
    {u"a**", nullptr, TExpectation::SameOutcome, nullptr},
    {u"a{2}{3}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"*a", nullptr, TExpectation::SameOutcome, nullptr},
    {u"a|+", nullptr, TExpectation::SameOutcome, nullptr},
    {u"a\\", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\k<zz>", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(a)\\g{3}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(a)(?2)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?&zz)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?<1a>x)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"x{3,2}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\p{Foo}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\x{110000}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?z)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"[[:foo:]]", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?<=a+)b", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?<=a*)b", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(a)?(?(1)a|b|c)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?(?=a)a|b|c)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(*FOO)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(*prune)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\c", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\x{}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?<n>a)\\k<m>", nullptr, TExpectation::SameOutcome, nullptr},
    {u"[[:alpha:]", nullptr, TExpectation::SameOutcome, nullptr},
    // Both accept: the subject decides the rest.
    {u"a{,3}", nullptr, TExpectation::SameOutcome, "{ not starting a quantifier"},
    {u"[]]", nullptr, TExpectation::SameOutcome, "] inside a class"},
    {u"(?<=a)*b", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?<=ab|c)d", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\x41\\x{42}\\101\\cA", nullptr, TExpectation::SameOutcome, nullptr},
    // Known differences decided by this engine's own rules.
    {u"a{1,2", nullptr, TExpectation::EngineRefuses, "{ not starting a quantifier"},
    {u"a{2,x}", nullptr, TExpectation::EngineRefuses, "{ not starting a quantifier"},
    {u"[]a]", nullptr, TExpectation::EngineRefuses, "] inside a class"},
    {u"[]", nullptr, TExpectation::EngineRefuses, "] inside a class"},
    {u"(?=a)*a", nullptr, TExpectation::EngineRefuses, "quantified look-ahead"},
    {u"(?!a)+b", nullptr, TExpectation::EngineRefuses, "quantified look-ahead"},
    {u"^*a", nullptr, TExpectation::EngineAccepts, "quantified ^, $ and \\G"},
    {u"a$?", nullptr, TExpectation::EngineAccepts, "quantified ^, $ and \\G"},
    {u"\\G+a", nullptr, TExpectation::EngineAccepts, "quantified ^, $ and \\G"},
    {u"(?<=a{2})b", nullptr, TExpectation::EngineRefuses, "look-behind contents"},
    {u"(?<=(?=a+)b)c", nullptr, TExpectation::EngineRefuses, "look-behind contents"},
    {u"(?<=a?b)c", nullptr, TExpectation::EngineAccepts, "look-behind contents"},
    {u"(?<=(?:ab|c))d", nullptr, TExpectation::EngineAccepts, "look-behind contents"},
    {u"(?<=x(?:ab|c))b", nullptr, TExpectation::EngineAccepts, "look-behind contents"},
    {u"(*ACCEPT:x)a", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(*F:x)|a", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\o{101}\\N{U+42}[\\o{60}-\\N{U+39}\\Q]\\E]", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?^i:a)(*pla:b)(*nlb:c)(*atomic:b)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\p{Any}\\p{L&}\\p{sc=Greek}\\p{White_Space}\\p{Alpha}", nullptr, TExpectation::SameOutcome,
     nullptr},
    {u"[:;]", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\o{", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\o{8}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\N{U+}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\p{sc=Foo}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\80", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\g0", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\g{0}", nullptr, TExpectation::SameOutcome, nullptr},
    {u"\\k<0>", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?<>a)", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(*)a", nullptr, TExpectation::SameOutcome, nullptr},
    {u"(?:\\b)*a", nullptr, TExpectation::EngineRefuses, "quantified look-ahead"},
    {u"(?:(?=a))+a", nullptr, TExpectation::EngineRefuses, "quantified look-ahead"},
    {u"(?(?!)a|b)", nullptr, TExpectation::EngineRefuses, "(?!) as a condition"},
    {u"(?<n>a)(?<n>b)", nullptr, TExpectation::EngineAccepts, "duplicate group names"},
    {u"(?-i-m)a", nullptr, TExpectation::EngineAccepts, "inline option letters"},
    {u"\\y", nullptr, TExpectation::EngineAccepts, "escaped letters"},
    {u"(?=a\\K)", nullptr, TExpectation::EngineAccepts, "\\K in look-around"},
};

}  // namespace

// ---- The generator ---------------------------------------------------------

TCaseGenerator::TCaseGenerator(std::uint64_t ASeed) : FRng(ASeed) {}

// Builds one case from the running random stream. Case k of a seed is reached only by k earlier
// calls, so cases cannot be made out of order.
TGeneratedCase TCaseGenerator::Next() {
    // These helpers draw from the same engine as the builder, in turn with it.
    auto pick = [this](int n) { return static_cast<int>(FRng() % static_cast<std::uint64_t>(n)); };
    auto chance = [this](double p) {
        return std::uniform_real_distribution<double>(0, 1)(FRng) < p;
    };
    TGeneratedCase c;
    c.Options.I = chance(0.25);
    c.Options.M = chance(0.25);
    c.Options.S = chance(0.25);
    c.Options.X = chance(0.2);
    static const TOptimizeKind kKinds[] = {engine::opBoth,        engine::opBoth,
                                           engine::opBoth,        engine::opNone,
                                           engine::opCompileOnly, engine::opRuntimeOnly};
    // Half of the cases run with opBoth, and each other kind gets a sixth. The 6 is the length of
    // kKinds.
    c.Optimize = kKinds[pick(6)];

    std::vector<char32_t> literals;
    std::size_t maxSubject = 32;  // code units
    std::vector<std::u16string> samples;
    bool astral = chance(0.15);
    if (chance(0.06)) {
        const TProbe& probe = kProbes[pick(static_cast<int>(std::size(kProbes)))];
        c.Pattern = probe.Eng;
        c.RefPattern = probe.Ref ? probe.Ref : probe.Eng;
        c.Expect = probe.Expect;
        c.Rule = probe.Rule;
        // Only x is cleared; the drawn values of i, m and s still apply to a probe.
        c.Options.X = false;
        // Takes every lower-case letter of the text, letters of escapes and names included; these
        // only widen the alphabet.
        for (char16_t u : c.Pattern)
            if (u >= u'a' && u <= u'z') literals.push_back(u);
        astral = false;
    } else {
        TPatternBuilder b(FRng, astral);
        TScope sc;
        sc.I = c.Options.I;
        sc.M = c.Options.M;
        sc.S = c.Options.S;
        sc.X = c.Options.X;
        TPiece p = chance(0.04) ? b.WholeRecursion(sc) : b.Pattern(sc);
        c.Pattern = p.Eng;
        c.RefPattern = p.Ref;
        samples = p.Samples;
        literals = b.FLiterals;
        // Known only after the pattern is built, so it cannot be set with the other options above.
        c.StopAfterEmptyMatch = b.FHasGlobalPos;
        // Keeps every case quick: without the runaway memo a long subject can
        // cost both engines their whole backtracking budget.
        if (b.FUnguarded) maxSubject = 14;
    }

    // The subject's alphabet: a and b, the pattern's literals and their case
    // partners, a few extras; astral characters only in astral cases.
    std::vector<char32_t> alphabet = {U'a', U'b'};
    for (char32_t ch : literals) {
        // Without this a non-astral subject could receive surrogate pairs, on which constructs
        // written for such cases, the dot among them, are known to differ.
        if (ch >= 0x10000 && !astral) continue;
        alphabet.push_back(ch);
        if (c.Options.I && OtherCase(ch) != 0) alphabet.push_back(OtherCase(ch));
    }
    const int extras = pick(4);
    for (int k = 0; k < extras; ++k)
        alphabet.push_back(kSubjectExtras[pick(static_cast<int>(std::size(kSubjectExtras)))]);
    if (astral) {
        alphabet.push_back(kAstralChars[pick(4)]);
        alphabet.push_back(kAstralChars[pick(4)]);
    }
    // A sample may come from an astral literal or range even in a non-astral case; it is left out
    // whole if it has a surrogate in it.
    auto validForMode = [astral](const std::u16string& s) {
        if (astral) return true;
        for (char16_t u : s)
            if (u >= 0xD800 && u <= 0xDFFF) return false;
        return true;
    };
    // Up to four parts, each a sample or one to four characters of the alphabet. No parts gives
    // the empty subject, which is a case worth having.
    const int parts = pick(5);
    std::u16string subject;
    for (int k = 0; k < parts; ++k) {
        if (!samples.empty() && chance(0.6)) {
            const std::u16string& s = samples[pick(static_cast<int>(samples.size()))];
            // A sample that is too long or has the wrong kind of characters is skipped without a
            // replacement, so the subject may have fewer parts.
            if (validForMode(s) && s.size() < 24) subject += s;
        } else {
            const int n = 1 + pick(4);
            for (int i = 0; i < n; ++i)
                AppendChar(subject, alphabet[pick(static_cast<int>(alphabet.size()))]);
        }
    }
    // Ensures that an astral case has a surrogate pair in its subject before the length limit is
    // applied.
    if (astral) {
        bool hasPair = false;
        for (char16_t u : subject) hasPair = hasPair || (u >= 0xD800 && u <= 0xDFFF);
        if (!hasPair) {
            std::u16string a;
            AppendChar(a, kAstralChars[pick(4)]);
            subject.insert(static_cast<std::size_t>(pick(static_cast<int>(subject.size()) + 1)), a);
        }
    }
    // Never split a surrogate pair when inserting: the insertion point above
    // may fall between the halves of a pair.
    std::u16string fixed;
    // Copies whole pairs and ordinary units and drops lone halves. If D83D DE00 was inserted
    // between D801 and DC00, both outer halves are dropped and the inserted pair remains.
    for (std::size_t k = 0; k < subject.size(); ++k) {
        const char16_t u = subject[k];
        const bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
        if (high && k + 1 < subject.size() && subject[k + 1] >= 0xDC00 &&
            subject[k + 1] <= 0xDFFF) {
            fixed += u;
            fixed += subject[++k];
        } else if (!high && !low) {
            fixed += u;
        }
    }
    // With a limit of 14, a high half at index 13 would lose its partner, so the subject is then
    // cut to 13 units.
    if (fixed.size() > maxSubject) {
        std::size_t cut = maxSubject;
        if (fixed[cut - 1] >= 0xD800 && fixed[cut - 1] <= 0xDBFF) --cut;  // keep pairs whole
        fixed.resize(cut);
    }
    c.Subject = fixed;
    return c;
}

}  // namespace matchwright::conformance
