// conformance_tests: differential testing of the engine against PCRE2.
//
// Generates cases from a seed (generator.h), runs each on both engines
// (reference.h) and compares the compile outcome, the number of groups and
// every match with every group; when the matches differ, perl runs the case
// too and has the last word (perl_oracle.h). Patterns and subjects show
// characters outside printable ASCII as \u{H} and \x{H}, the forms that
// --pattern and --subject read back. CTest runs it with fixed seeds; by hand:
//
//   conformance_tests --seed N --cases M      M cases from seed N
//   conformance_tests --seed N --minutes T    as many cases as fit in T minutes
//   conformance_tests --pattern P --subject S [--ref R] [--options imsx]
//                                             one case, both results shown
//        [--optimize 0..3] [--against-unoptimised]
//                                             the last compares this engine
//                                             with itself unoptimised
//   conformance_tests --list-differences      the known differences
//   conformance_tests --perl-table FILE [--verbose]
//                                             Perl's table of tests (perl_table.h)
//   --dfa-everywhere                          (with any of the above) the lazy
//                                             DFA serves every pattern it
//                                             takes, not only where it pays
//   --late-dfa-everywhere                     (with any of the above) the DFA
//                                             takes over every search it may
//                                             at its first attempt
//
// It prints how many cases it ran and how many agreed, and every
// disagreement with its reproduction; the exit status is 1 when any case
// disagreed. Cases the reference cannot decide (its match limit, a recursion
// loop it detects) are counted apart. A case that hangs or crashes the engine
// is printed before the program ends.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "generator.h"
#include "known_differences.h"
#include "perl_oracle.h"
#include "perl_table.h"
#include "reference.h"
#include "search/lazydfa.h"
#include "search/strategy.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MW_CONFORMANCE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MW_CONFORMANCE_ASAN 1
#endif
#ifdef MW_CONFORMANCE_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace mc = matchwright::conformance;
using mc::TExpectation;

namespace {

// ---- Printing ---------------------------------------------------------------

// Characters outside printable ASCII as \x{H} (subjects) or \u{H} (patterns,
// where \x{H} is the pattern's own escape and means something else than the
// raw character under the x option); --subject and --pattern read them back.
std::string Show(const std::u16string& s, const char* AEscape = "\\x{%X}") {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, AEscape, static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

std::string ShowPattern(const std::u16string& s) {
    return Show(s, "\\u{%X}");
}

std::string ShowMatches(const mc::TRunResult& r) {
    if (!r.Compiled) return "refused: " + r.Error;
    std::string out = std::to_string(r.GroupCount) + " groups: ";
    if (r.Matches.empty()) out += "no match";
    for (std::size_t k = 0; k < r.Matches.size(); ++k) {
        if (k > 0) out += " | ";
        for (std::size_t g = 0; g < r.Matches[k].size(); ++g) {
            if (g > 0) out += ' ';
            out += std::to_string(r.Matches[k][g].Index) + "," +
                   std::to_string(r.Matches[k][g].Length);
        }
    }
    if (r.Cut) out += " (compared up to here)";
    if (r.RunError) out += " [error: " + r.Error + "]";
    return out;
}

std::string ShowOptions(const mc::TCaseOptions& o) {
    std::string s;
    if (o.I) s += 'i';
    if (o.M) s += 'm';
    if (o.S) s += 's';
    if (o.X) s += 'x';
    return s.empty() ? "-" : s;
}

const char* ShowOptimize(matchwright::engine::TOptimizeKind k) {
    switch (k) {
        case matchwright::engine::opNone: return "opNone";
        case matchwright::engine::opCompileOnly: return "opCompileOnly";
        case matchwright::engine::opRuntimeOnly: return "opRuntimeOnly";
        default: return "opBoth";
    }
}

std::string Describe(const mc::TGeneratedCase& c) {
    return "  pattern:   " + ShowPattern(c.Pattern) +
           "\n  reference: " + ShowPattern(c.RefPattern) + "\n  subject:   \"" + Show(c.Subject) +
           "\"\n  options:   " + ShowOptions(c.Options) + "  " + ShowOptimize(c.Optimize) + "\n";
}

// ---- Watchdog ---------------------------------------------------------------
// A case that hangs or crashes the engine is a fault; the case in hand is
// printed before the program ends.

const mc::TGeneratedCase* gCurrent = nullptr;
unsigned long long gSeed = 0;
long gIndex = 0;

void PrintCurrent(const char* why) {
    if (gCurrent == nullptr) return;
    std::string s = std::string("\nconformance: ") + why + " at seed " + std::to_string(gSeed) +
                    ", case " + std::to_string(gIndex) + "\n" + Describe(*gCurrent);
    ssize_t written = write(2, s.data(), s.size());
    (void)written;
}

void OnAlarm(int) {
    PrintCurrent("the engine hangs");
    _exit(3);
}

#ifdef MW_CONFORMANCE_ASAN
void OnSanitizerDeath() {
    PrintCurrent("a sanitizer stopped the engine");
}
#else
void OnCrash(int sig) {
    PrintCurrent("the engine crashed");
    signal(sig, SIG_DFL);
    raise(sig);
}
#endif

void InstallWatchdog() {
    signal(SIGALRM, OnAlarm);
#ifdef MW_CONFORMANCE_ASAN
    __sanitizer_set_death_callback(OnSanitizerDeath);
#else
    signal(SIGSEGV, OnCrash);
    signal(SIGABRT, OnCrash);
    signal(SIGBUS, OnCrash);
#endif
}

// ---- Verdicts ---------------------------------------------------------------

enum class TVerdict { Agreed, AgreedWithPerl, Disagreed, Undecided };

// The first ARef.Matches.size() matches when the reference stopped early.
bool SameMatches(const mc::TRunResult& AMine, const mc::TRunResult& ARef, bool ACut) {
    if (!ACut) return AMine.Matches == ARef.Matches;
    return AMine.Matches.size() >= ARef.Matches.size() &&
           std::equal(ARef.Matches.begin(), ARef.Matches.end(), AMine.Matches.begin());
}

TVerdict Judge(const mc::TGeneratedCase& c, const mc::TRunResult& mine, const mc::TRunResult& ref,
               std::string& AWhy) {
    switch (c.Expect) {
        case TExpectation::EngineRefuses:
            if (!mine.Compiled) return TVerdict::Agreed;
            AWhy = std::string("this engine accepts a pattern that its rule \"") + c.Rule +
                   "\" refuses";
            return TVerdict::Disagreed;
        case TExpectation::EngineAccepts:
            if (mine.Compiled) return TVerdict::Agreed;
            AWhy = std::string("this engine refuses a pattern that its rule \"") + c.Rule +
                   "\" accepts";
            return TVerdict::Disagreed;
        case TExpectation::SameOutcome: break;
    }
    if (mine.Compiled != ref.Compiled) {
        AWhy = mine.Compiled ? "only the reference refuses the pattern"
                             : "only this engine refuses the pattern";
        return TVerdict::Disagreed;
    }
    if (!mine.Compiled) return TVerdict::Agreed;
    if (ref.RunError) return TVerdict::Undecided;  // its match limit: no verdict either way
    if (mine.RunError) {
        AWhy = "this engine raised while matching";
        return TVerdict::Disagreed;
    }
    if (mine.GroupCount != ref.GroupCount) {
        AWhy = "the group counts differ";
        return TVerdict::Disagreed;
    }
    if (SameMatches(mine, ref, ref.Cut)) return TVerdict::Agreed;
    // Rule "where the reference departs from Perl": Perl has the last word.
    {
        mc::TRunResult perl = mc::RunPerl(c);
        if (perl.Compiled && ref.Cut && perl.Matches.size() > ref.Matches.size())
            perl.Matches.resize(ref.Matches.size());
        if (perl.Compiled && SameMatches(mine, perl, ref.Cut)) return TVerdict::AgreedWithPerl;
    }
    AWhy = "the matches differ";
    return TVerdict::Disagreed;
}

// ---- Command line -----------------------------------------------------------

// A subject (AEscape 'x': \n, \r, \t and \x{H} are read) or a pattern
// (AEscape 'u': only \u{H} is read, every other escape stays for the engines).
std::u16string Unescape(const std::string& s, char16_t AEscape = u'x') {
    std::u16string utf16 = matchwright::Utf8ToUtf16(s);
    std::u16string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        if (utf16[i] != u'\\' || i + 1 >= utf16.size()) {
            out += utf16[i];
            continue;
        }
        const char16_t e = utf16[++i];
        if (AEscape == u'x' && e == u'n')
            out += u'\n';
        else if (AEscape == u'x' && e == u'r')
            out += u'\r';
        else if (AEscape == u'x' && e == u't')
            out += u'\t';
        else if (e == AEscape && i + 1 < utf16.size() && utf16[i + 1] == u'{') {
            const std::size_t close = utf16.find(u'}', i);
            char32_t c = static_cast<char32_t>(std::stoul(
                matchwright::Utf16ToUtf8(utf16.substr(i + 2, close - i - 2)), nullptr, 16));
            if (c >= 0x10000) {
                out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                out += static_cast<char16_t>(c);
            }
            i = close;
        } else {
            out += u'\\';
            out += e;
        }
    }
    return out;
}

int RunOne(int argc, char** argv) {
    mc::TGeneratedCase c;
    bool againstUnoptimised = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--against-unoptimised" || key == "--dfa-everywhere" ||
            key == "--late-dfa-everywhere") {
            if (key == "--against-unoptimised") againstUnoptimised = true;
            if (key == "--dfa-everywhere")
                matchwright::engine::TRELazyDFA::SetServeEverything(true);
            if (key == "--late-dfa-everywhere")
                matchwright::engine::TREStrategy::SetLateDfaEager(true);
            --i;
            continue;
        }
        if (i + 1 >= argc) break;
        const std::string value = argv[i + 1];
        if (key == "--pattern")
            c.Pattern = Unescape(value, u'u');
        else if (key == "--ref")
            c.RefPattern = Unescape(value, u'u');
        else if (key == "--subject")
            c.Subject = Unescape(value);
        else if (key == "--optimize")
            c.Optimize = static_cast<matchwright::engine::TOptimizeKind>(std::stoi(value));
        else if (key == "--options") {
            c.Options.I = value.find('i') != std::string::npos;
            c.Options.M = value.find('m') != std::string::npos;
            c.Options.S = value.find('s') != std::string::npos;
            c.Options.X = value.find('x') != std::string::npos;
        }
    }
    if (c.RefPattern.empty()) c.RefPattern = c.Pattern;
    const mc::TRunResult mine = mc::RunEngine(c);
    if (againstUnoptimised) {
        // This engine against itself without optimisation: a difference is a
        // fault of the optimiser whatever the reference says.
        mc::TGeneratedCase plain = c;
        plain.Optimize = matchwright::engine::opNone;
        const mc::TRunResult base = mc::RunEngine(plain);
        const bool same = mine.Compiled == base.Compiled && mine.Matches == base.Matches;
        std::printf("%s  optimised:   %s\n  unoptimised: %s\n%s\n", Describe(c).c_str(),
                    ShowMatches(mine).c_str(), ShowMatches(base).c_str(),
                    same ? "agreed" : "differ");
        return same ? 0 : 1;
    }
    const mc::TRunResult ref = mc::RunReference(c);
    std::string why;
    const TVerdict v = Judge(c, mine, ref, why);
    std::printf("%s  engine:    %s\n  reference: %s\n%s\n", Describe(c).c_str(),
                ShowMatches(mine).c_str(), ShowMatches(ref).c_str(),
                v == TVerdict::Agreed           ? "agreed"
                : v == TVerdict::AgreedWithPerl ? "agreed with Perl"
                : v == TVerdict::Undecided      ? "undecided"
                                                : why.c_str());
    return v == TVerdict::Disagreed ? 1 : 0;
}

void ListDifferences() {
    for (const auto& d : mc::KnownDifferences()) {
        const char* how = d.Handling == mc::TDifferenceHandling::Steered  ? "steered"
                          : d.Handling == mc::TDifferenceHandling::Mapped ? "mapped"
                                                                          : "expected outcome";
        std::printf("%s (%s)\n  %s\n  %s\n\n", d.Name, how, d.Rule, d.How);
    }
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 1;
    long cases = 2000;
    double minutes = 0;
    int maxReports = 20;
    bool quiet = false;
    // One case: its options may stand before or after --pattern.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pattern") == 0) return RunOne(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list-differences") {
            ListDifferences();
            return 0;
        }
        if (a == "--perl-table" && i + 1 < argc) {
            const bool verbose = i + 2 < argc && std::strcmp(argv[i + 2], "--verbose") == 0;
            return mc::RunPerlTable(argv[i + 1], verbose);
        }
        if (a == "--quiet") {
            quiet = true;
            continue;
        }
        if (a == "--dfa-everywhere") {
            matchwright::engine::TRELazyDFA::SetServeEverything(true);
            continue;
        }
        if (a == "--late-dfa-everywhere") {
            matchwright::engine::TREStrategy::SetLateDfaEager(true);
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "conformance: %s needs a value\n", a.c_str());
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--seed")
            seed = std::stoull(v);
        else if (a == "--cases")
            cases = std::stol(v);
        else if (a == "--minutes")
            minutes = std::stod(v);
        else if (a == "--max-reports")
            maxReports = std::stoi(v);
        else {
            std::fprintf(stderr, "conformance: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    InstallWatchdog();
    gSeed = seed;
    mc::TCaseGenerator generator(seed);
    const auto started = std::chrono::steady_clock::now();
    long run = 0, agreed = 0, withPerl = 0, undecided = 0, disagreed = 0;
    for (gIndex = 0; minutes > 0 || gIndex < cases; ++gIndex) {
        if (minutes > 0 && (gIndex & 63) == 0 &&
            std::chrono::steady_clock::now() - started >
                std::chrono::duration<double>(minutes * 60))
            break;
        const mc::TGeneratedCase c = generator.Next();
        gCurrent = &c;
        alarm(60);
        const mc::TRunResult mine = mc::RunEngine(c);
        alarm(0);
        const mc::TRunResult ref = mc::RunReference(c);
        gCurrent = nullptr;
        ++run;
        std::string why;
        switch (Judge(c, mine, ref, why)) {
            case TVerdict::Agreed: ++agreed; break;
            case TVerdict::AgreedWithPerl:
                ++agreed;
                ++withPerl;
                break;
            case TVerdict::Undecided: ++undecided; break;
            case TVerdict::Disagreed:
                ++disagreed;
                if (disagreed <= maxReports) {
                    std::printf(
                        "DISAGREE seed %llu case %ld: %s\n%s  engine:    %s\n  reference: %s\n\n",
                        seed, gIndex, why.c_str(), Describe(c).c_str(), ShowMatches(mine).c_str(),
                        ShowMatches(ref).c_str());
                }
                break;
        }
        if (!quiet && minutes > 0 && run % 100000 == 0) {
            std::printf("conformance: seed %llu: %ld cases so far, %ld agreed\n", seed, run,
                        agreed);
            std::fflush(stdout);
        }
    }
    std::printf(
        "conformance: seed %llu: %ld cases run, %ld agreed (%ld of them with Perl), %ld "
        "disagreed, %ld undecided by the reference\n",
        seed, run, agreed, withPerl, disagreed, undecided);
    return disagreed == 0 ? 0 : 1;
}
