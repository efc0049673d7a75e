// engine-bench: speed and memory of the engine beside PCRE2, with Google
// Benchmark. Nothing here is a test; the tests never measure time.
//
// Every search case counts all matches of one pattern in one text, the way a
// program would walk them: Exec over the text where it lies (a
// std::u16string_view), then ExecNext until it answers false (for PCRE2,
// pcre2_match or pcre2_jit_match from the end of the previous match).
// Each case runs four times under the names <case>/matchwright,
// <case>/pcre2 (the interpreter), <case>/pcre2-jit and <case>/re2, so the
// console shows the engines side by side. RE2 searches the text in UTF-8,
// converted once before timing; it refuses look-around and back-references,
// and where its \w, \b or dot mean something else than here its count
// differs and its run reports so instead of a time. A run reports
//   bytes_per_second  UTF-16 bytes of the text searched per second;
//   matches           the number of matches, checked before timing against
//                     the known count of the case or, where none is known,
//                     against PCRE2's own count: a wrong count fails the case;
//   peak_heap         the largest growth of the heap during one cold pass
//                     (for this engine: the backtracking memo, the stacks);
//   pattern_heap      heap held by everything a search needs before it
//                     starts: for this engine the engine object with its
//                     compiled pattern and matcher, for PCRE2 the code, the
//                     match data and the contexts.
// The compile cases time the compilation of a pattern from its text to a
// ready matcher (for pcre2-jit: pcre2_compile plus pcre2_jit_compile).
// The shared cases run one case through one facade TRegEx from one thread,
// from two and from eight at once (shared/<case>/threads:1, threads:2,
// threads:8; real time): items_per_second is the searches per second of all
// threads together, so the ratios are how a shared pattern scales; eight
// threads are more than the pattern pool has slots on a small machine. On a
// machine others load, those ratios say more about them than about the
// engine; the same cases in lockstep (lockstep/<case>/threads:2, threads:8)
// measure in the CPU time of each thread instead, in turns: all threads
// start a walk at the same moment, then thread 0 walks alone while the others
// wait. Its counters: alone_ms and together_ms, thread 0's CPU time per walk
// alone and beside the other threads, and scaling = N * alone_ms /
// together_ms for N threads, the ratio they reach when each has a core (N:
// they never slow each other down). Both report engines_made, the engine
// objects the pattern's pool made (each compiling the pattern) while thread
// 0 ran: none once the pool holds one for each search that runs at once.
//
// The search cases come in two tables: the engine's own kinds (search/...),
// and everyday patterns of every kind that nobody tuned a strategy for
// (everyday/...), kept apart so that their figure says what a user's next
// pattern meets.
//
// The texts are ../shared/bench-data beside the source tree (see the shared
// README); the environment variable MW_BENCH_DATA names another folder. They
// are read and converted to UTF-16 once, at their first use.
//
// PCRE2 runs in UTF mode with Unicode properties for \w, \d, \s and \b
// (PCRE2_UCP), and with every line break this engine knows (NEWLINE_ANY), so
// that both engines answer the same question; where PCRE2 reads a pattern
// otherwise (its \w), the case gives it a text of the same meaning. Its heap
// is counted through a general context; the executable memory of the JIT is
// not heap and is not counted.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#include <re2/re2.h>

#include "patternpool.h"
#include "platform.h"
#include "velregexp.h"
#include "velregularexpressions.h"

// ---------------------------------------------------------------------------
// Heap accounting. Every operator new of the program and every allocation of
// PCRE2 goes through CountedAlloc, so the growth of gHeapNow over a stretch of
// work is what that work kept, and gHeapPeak the most it held at once.
// Only single-threaded cases make meters, and the counters count only while
// one lives: read-modify-writes of two global atomics at every allocation
// would tie the shared cases' threads to one cache line and measure the
// benchmark, not the engine (wordlist-en-300 scaled 0.65x to two threads
// with them; see the README, "A shared pattern on two threads").

namespace {

// Signed: a block made before any meter and freed under one is subtracted
// without ever having been added.
std::atomic<std::int64_t> gHeapNow{0};
std::atomic<std::int64_t> gHeapPeak{0};
std::atomic<int> gMeters{0};  // meters alive; written by single-threaded cases only

void* CountedAlloc(std::size_t ASize) noexcept {
    void* p = std::malloc(ASize == 0 ? 1 : ASize);
    if (p != nullptr && gMeters.load(std::memory_order_relaxed) > 0) {
        const auto size = static_cast<std::int64_t>(malloc_usable_size(p));
        const std::int64_t now = gHeapNow.fetch_add(size, std::memory_order_relaxed) + size;
        std::int64_t peak = gHeapPeak.load(std::memory_order_relaxed);
        while (now > peak &&
               !gHeapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    return p;
}

void CountedFree(void* P) noexcept {
    if (P == nullptr) return;
    if (gMeters.load(std::memory_order_relaxed) > 0)
        gHeapNow.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(P)),
                           std::memory_order_relaxed);
    std::free(P);
}

void* CountedNew(std::size_t ASize) {
    void* p = CountedAlloc(ASize);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

// Measures the heap over its lifetime: Peak() is the largest growth above the
// level at construction, Kept() the growth that is still there.
class THeapMeter {
public:
    THeapMeter() : FBase(gHeapNow.load()) {
        gHeapPeak = FBase;
        ++gMeters;
    }
    ~THeapMeter() { --gMeters; }
    THeapMeter(const THeapMeter&) = delete;
    THeapMeter& operator=(const THeapMeter&) = delete;
    double Peak() const { return static_cast<double>(gHeapPeak.load() - FBase); }
    double Kept() const {
        return static_cast<double>(gHeapNow.load()) - static_cast<double>(FBase);
    }

private:
    std::int64_t FBase;
};

}  // namespace

void* operator new(std::size_t ASize) {
    return CountedNew(ASize);
}
void* operator new[](std::size_t ASize) {
    return CountedNew(ASize);
}
void* operator new(std::size_t ASize, const std::nothrow_t&) noexcept {
    return CountedAlloc(ASize);
}
void* operator new[](std::size_t ASize, const std::nothrow_t&) noexcept {
    return CountedAlloc(ASize);
}
void operator delete(void* P) noexcept {
    CountedFree(P);
}
void operator delete[](void* P) noexcept {
    CountedFree(P);
}
void operator delete(void* P, std::size_t) noexcept {
    CountedFree(P);
}
void operator delete[](void* P, std::size_t) noexcept {
    CountedFree(P);
}

namespace {

using matchwright::Utf16ToUtf8;
using matchwright::Utf8ToUtf16;
using matchwright::engine::TVelRegExp;

// ---------------------------------------------------------------------------
// Texts

// The derived text of the DNA cases: the FASTA input without its header lines
// and line breaks, as the regex-redux program prepares it.
constexpr const char* kDnaSequence = "regex-redux-100000.fasta:sequence";

std::string DataFolder() {
    const char* env = std::getenv("MW_BENCH_DATA");
    return env != nullptr && *env != '\0' ? env : MW_BENCH_DATA;
}

std::u16string DnaSequence(const std::string& AFasta) {
    std::string seq;
    seq.reserve(AFasta.size());
    std::istringstream in(AFasta);
    for (std::string line; std::getline(in, line);)
        if (line.empty() || line[0] != '>') seq += line;
    return Utf8ToUtf16(seq);
}

// The generated texts of the scaling cases: "gen:<unit>:<n>:<tail>" is the
// unit repeated n times and the tail after it.
std::u16string Generated(const std::string& AName) {
    const std::size_t a = AName.find(':', 4);
    const std::size_t b = AName.find(':', a + 1);
    const std::u16string unit = Utf8ToUtf16(AName.substr(4, a - 4));
    const long n = std::stol(AName.substr(a + 1, b - a - 1));
    std::u16string text;
    text.reserve(unit.size() * static_cast<std::size_t>(n) + 8);
    for (long i = 0; i < n; ++i) text += unit;
    return text + Utf8ToUtf16(AName.substr(b + 1));
}

// The large text of the memory case: en-sampled.txt repeated to
// MW_BENCH_LARGE_MB megabytes of UTF-8 (16 when unset).
constexpr const char* kLargeEnglish = "en-sampled.txt:large";

std::size_t LargeBytes() {
    const char* env = std::getenv("MW_BENCH_LARGE_MB");
    const long mb = env != nullptr && *env != '\0' ? std::atol(env) : 16;
    return static_cast<std::size_t>(std::max(mb, 1L)) << 20;
}

// The text named AName in UTF-16, read at the first request; null when the
// file cannot be read (AError then says why).
const std::u16string* Text(const std::string& AName, std::string& AError) {
    static std::map<std::string, std::u16string> cache;
    if (auto it = cache.find(AName); it != cache.end()) return &it->second;
    if (AName.rfind("gen:", 0) == 0) return &(cache[AName] = Generated(AName));
    if (AName == kLargeEnglish) {
        const std::u16string* base = Text("en-sampled.txt", AError);
        if (base == nullptr) return nullptr;
        std::u16string large;
        const std::size_t units = LargeBytes();  // about one unit per UTF-8 byte in English
        large.reserve(units + base->size());
        while (large.size() < units) large += *base;
        return &(cache[AName] = std::move(large));
    }
    const bool dna = AName == kDnaSequence;
    const std::string file = dna ? "regex-redux-100000.fasta" : AName;
    const std::string path = DataFolder() + "/" + file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        AError = "cannot read " + path + " (MW_BENCH_DATA names the folder of the texts)";
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return &(cache[AName] = dna ? DnaSequence(bytes.str()) : Utf8ToUtf16(bytes.str()));
}

// ---------------------------------------------------------------------------
// The engines under one interface

enum class TEngine { Matchwright, Pcre2, Pcre2Jit, Re2 };
constexpr TEngine kEngines[] = {TEngine::Matchwright, TEngine::Pcre2, TEngine::Pcre2Jit,
                                TEngine::Re2};

const char* EngineName(TEngine AEngine) {
    switch (AEngine) {
        case TEngine::Matchwright: return "matchwright";
        case TEngine::Pcre2: return "pcre2";
        case TEngine::Pcre2Jit: return "pcre2-jit";
        case TEngine::Re2: return "re2";
    }
    return "?";
}

// One compiled pattern that counts its matches in a text. Constructors and
// CountAll throw std::runtime_error with a readable reason.
class TSearcher {
public:
    virtual ~TSearcher() = default;
    virtual long long CountAll(const std::u16string& AText) = 0;
    // Called once with the text before anything is measured: what a
    // searcher derives from the text (RE2's UTF-8) is not the search's cost.
    virtual void Prepare(const std::u16string& /*AText*/) {}
};

class TMatchwrightSearcher : public TSearcher {
public:
    TMatchwrightSearcher(const std::u16string& APattern, bool AIgnoreCase) {
        try {
            FRegExp.SetExpression(APattern);
            FRegExp.SetIgnoreCase(AIgnoreCase);
            FRegExp.Compile();
        } catch (const matchwright::Exception& e) {
            throw std::runtime_error(Utf16ToUtf8(e.Message()));
        }
    }

    long long CountAll(const std::u16string& AText) override {
        long long n = 0;
        try {
            if (FRegExp.Exec(std::u16string_view(AText))) do
                    ++n;
                while (FRegExp.ExecNext());
        } catch (const matchwright::Exception& e) {
            throw std::runtime_error(Utf16ToUtf8(e.Message()));
        }
        return n;
    }

private:
    TVelRegExp FRegExp;
};

void* Pcre2Alloc(PCRE2_SIZE ASize, void*) {
    return CountedAlloc(ASize);
}
void Pcre2Free(void* P, void*) {
    CountedFree(P);
}

std::string Pcre2Message(int ACode) {
    PCRE2_UCHAR16 buffer[256];
    const int n = pcre2_get_error_message(ACode, buffer, 256);
    return n < 0 ? "PCRE2 error " + std::to_string(ACode)
                 : Utf16ToUtf8(std::u16string_view(reinterpret_cast<char16_t*>(buffer), n));
}

class TPcre2Searcher : public TSearcher {
public:
    TPcre2Searcher(const std::u16string& APattern, bool AIgnoreCase, bool AJit) : FJit(AJit) {
        FGeneral = pcre2_general_context_create(Pcre2Alloc, Pcre2Free, nullptr);
        FCompileContext = pcre2_compile_context_create(FGeneral);
        pcre2_set_newline(FCompileContext, PCRE2_NEWLINE_ANY);
        int error = 0;
        PCRE2_SIZE offset = 0;
        FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(APattern.data()), APattern.size(),
                              PCRE2_UTF | PCRE2_UCP | (AIgnoreCase ? PCRE2_CASELESS : 0), &error,
                              &offset, FCompileContext);
        if (FCode == nullptr) {
            Release();
            throw std::runtime_error(Pcre2Message(error) + " at " + std::to_string(offset));
        }
        if (FJit) {
            if (const int rc = pcre2_jit_compile(FCode, PCRE2_JIT_COMPLETE); rc != 0) {
                Release();
                throw std::runtime_error("JIT: " + Pcre2Message(rc));
            }
        }
        FMatchData = pcre2_match_data_create_from_pattern(FCode, FGeneral);
        FMatchContext = pcre2_match_context_create(FGeneral);
    }
    ~TPcre2Searcher() override { Release(); }
    TPcre2Searcher(const TPcre2Searcher&) = delete;
    TPcre2Searcher& operator=(const TPcre2Searcher&) = delete;

    // An empty match moves the next start one character on, as ExecNext does
    // (PCRE2 in UTF mode may not start inside a surrogate pair).
    long long CountAll(const std::u16string& AText) override {
        const auto subject = reinterpret_cast<PCRE2_SPTR>(AText.data());
        const PCRE2_SIZE length = AText.size();
        long long n = 0;
        for (PCRE2_SIZE start = 0; start <= length;) {
            const int rc = FJit ? pcre2_jit_match(FCode, subject, length, start, PCRE2_NO_UTF_CHECK,
                                                  FMatchData, FMatchContext)
                                : pcre2_match(FCode, subject, length, start, PCRE2_NO_UTF_CHECK,
                                              FMatchData, FMatchContext);
            if (rc == PCRE2_ERROR_NOMATCH) break;
            if (rc < 0) throw std::runtime_error(Pcre2Message(rc));
            ++n;
            const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(FMatchData);
            start = ov[1];
            if (ov[1] <= ov[0]) {
                ++start;
                if (start < length && (AText[start] & 0xFC00) == 0xDC00) ++start;
            }
        }
        return n;
    }

private:
    void Release() {
        pcre2_match_context_free(FMatchContext);
        pcre2_match_data_free(FMatchData);
        pcre2_code_free(FCode);
        pcre2_compile_context_free(FCompileContext);
        pcre2_general_context_free(FGeneral);
    }

    bool FJit;
    pcre2_general_context* FGeneral = nullptr;
    pcre2_compile_context* FCompileContext = nullptr;
    pcre2_code* FCode = nullptr;
    pcre2_match_data* FMatchData = nullptr;
    pcre2_match_context* FMatchContext = nullptr;
};

// RE2 over the UTF-8 form of the text, made once per text before any
// timing. Its memory budget is raised from 8 MiB so that the long word lists
// compile; its allocations do not go through the heap meters' PCRE2 path but
// through operator new, which counts them too.
class TRe2Searcher : public TSearcher {
public:
    TRe2Searcher(const std::u16string& APattern, bool AIgnoreCase) {
        RE2::Options options;
        options.set_case_sensitive(!AIgnoreCase);
        options.set_log_errors(false);
        options.set_max_mem(int64_t{256} << 20);
        FRegExp = std::make_unique<RE2>(Utf16ToUtf8(APattern), options);
        if (!FRegExp->ok()) throw std::runtime_error(FRegExp->error());
    }

    void Prepare(const std::u16string& AText) override { Utf8Of(AText); }

    long long CountAll(const std::u16string& AText) override {
        const std::string& text = Utf8Of(AText);
        const re2::StringPiece subject(text);
        re2::StringPiece match;
        long long n = 0;
        for (std::size_t start = 0; start <= text.size();) {
            if (!FRegExp->Match(subject, start, text.size(), RE2::UNANCHORED, &match, 1)) break;
            ++n;
            const auto begin = static_cast<std::size_t>(match.data() - text.data());
            start = begin + match.size();
            if (match.empty()) {
                ++start;  // one character on: past its continuation bytes
                while (start < text.size() && (text[start] & 0xC0) == 0x80) ++start;
            }
        }
        return n;
    }

private:
    static const std::string& Utf8Of(const std::u16string& AText) {
        static std::map<const std::u16string*, std::string> cache;
        auto it = cache.find(&AText);
        if (it == cache.end()) it = cache.emplace(&AText, Utf16ToUtf8(AText)).first;
        return it->second;
    }

    std::unique_ptr<RE2> FRegExp;
};

std::unique_ptr<TSearcher> MakeSearcher(TEngine AEngine, const std::u16string& APattern,
                                        bool AIgnoreCase) {
    if (AEngine == TEngine::Matchwright)
        return std::make_unique<TMatchwrightSearcher>(APattern, AIgnoreCase);
    if (AEngine == TEngine::Re2) return std::make_unique<TRe2Searcher>(APattern, AIgnoreCase);
    return std::make_unique<TPcre2Searcher>(APattern, AIgnoreCase, AEngine == TEngine::Pcre2Jit);
}

// ---------------------------------------------------------------------------
// Cases

struct TSearchCase {
    const char* Name;
    const char* File;     // in the data folder, or kDnaSequence
    const char* Pattern;  // UTF-8
    bool IgnoreCase;
    long long Known;  // the published count; -1: PCRE2's count is the check
    // PCRE2's text of the pattern where its own would mean something else;
    // null: Pattern.
    const char* RefPattern = nullptr;
};

constexpr long long kAskPcre2 = -1;
// A word list too long for PCRE2 ("regular expression is too large"): the
// count of a plain leftmost-first search by hashing (CountWords) is the check.
constexpr long long kAskWordList = -3;
// No count to check: asking PCRE2 first would add its memory to the other
// engine's in a measurement of the whole process.
constexpr long long kNoCheck = -2;

// This engine's \\w in PCRE2's terms: letters, marks, decimal digits and
// connector punctuation. PCRE2's own \\w takes every number (so "²" too)
// and no marks.
constexpr const char* kWordRef = "[\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+";

// Patterns that the compile cases time as well.
constexpr const char* kEmail = "[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}";
constexpr const char* kIpv4 =
    "\\b(?:(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}"
    "(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\b";
constexpr const char* kCloudflare =
    "(?:(?:\"|'|\\]|\\}|\\\\|\\d|(?:nan|infinity|true|false|null|undefined|symbol|math)|\\`|"
    "\\-|\\+)+[)]*;?((?:\\s|-|~|!|{}|\\|\\||\\+)*.*(?:.*=.*)))";

const TSearchCase kSearchCases[] = {
    // Literals, in three scripts; the counts are those published with the texts.
    {"literal-en", "en-sampled.txt", "Sherlock Holmes", false, 513},
    {"literal-en-nocase", "en-sampled.txt", "Sherlock Holmes", true, 522},
    {"literal-ru", "ru-sampled.txt", "Шерлок Холмс", false, 724},
    {"literal-ru-nocase", "ru-sampled.txt", "Шерлок Холмс", true, 746},
    {"literal-zh", "zh-sampled.txt", "夏洛克·福尔摩斯", false, 30},
    {"alternation-en", "en-sampled.txt", "Sherlock|Holmes|Watson|Irene|Adler", false, kAskPcre2},
    {"alternation-en-nocase", "en-sampled.txt", "Sherlock|Holmes|Watson|Irene|Adler", true,
     kAskPcre2},
    {"alternation-sherlock", "sherlock.txt", "Sherlock|Holmes|Watson|Irene|Adler", false,
     kAskPcre2},
    // Classes: every match is short and there are very many of them.
    {"word-en", "en-sampled.txt", "\\w+", false, kAskPcre2, kWordRef},
    {"word-ru", "ru-sampled.txt", "\\w+", false, kAskPcre2, kWordRef},
    {"ing-sherlock", "sherlock.txt", "[a-zA-Z]+ing", false, kAskPcre2},
    // Contacts woven into every seventh line of en-sampled.txt.
    {"email", "contacts-mixed.txt", kEmail, false, kAskPcre2},
    {"uri", "contacts-mixed.txt",
     "[A-Za-z][A-Za-z0-9+.-]*://[^\\s/?#]+(?:/[^\\s?#]*)?(?:\\?[^\\s#]*)?(?:#\\S*)?", false,
     kAskPcre2},
    {"ipv4", "contacts-mixed.txt", kIpv4, false, kAskPcre2},
    // regex-redux: the clean-up on the raw input, then the variants on the
    // cleaned sequence.
    {"dna-cleanup", "regex-redux-100000.fasta", ">.*\\n|\\n", false, kAskPcre2},
    {"dna-variant-1", kDnaSequence, "agggtaaa|tttaccct", false, kAskPcre2},
    {"dna-variant-2", kDnaSequence, "[cgt]gggtaaa|tttaccc[acg]", false, kAskPcre2},
    {"dna-variant-3", kDnaSequence, "a[act]ggtaaa|tttacc[agt]t", false, kAskPcre2},
    {"dna-variant-4", kDnaSequence, "ag[act]gtaaa|tttac[agt]ct", false, kAskPcre2},
    {"dna-variant-5", kDnaSequence, "agg[act]taaa|ttta[agt]cct", false, kAskPcre2},
    {"dna-variant-6", kDnaSequence, "aggg[acg]aaa|ttt[cgt]ccct", false, kAskPcre2},
    {"dna-variant-7", kDnaSequence, "agggt[cgt]aa|tt[acg]accct", false, kAskPcre2},
    {"dna-variant-8", kDnaSequence, "agggta[cgt]a|t[acg]taccct", false, kAskPcre2},
    {"dna-variant-9", kDnaSequence, "agggtaa[cgt]|[acg]ttaccct", false, kAskPcre2},
    // A rare literal: the scan for its rarest unit does the work.
    {"literal-rare", "en-sampled.txt", "Moriarty", false, kAskPcre2},
    // Line starts of a multiline pattern.
    {"line-start", "sherlock.txt", "(?m)^[A-Z][a-z]+", false, kAskPcre2},
    // Families whose cost lies in the repetition, not in finding a start.
    {"quoted-sherlock", "sherlock.txt", "\"[^\"]*\"", false, kAskPcre2},
    {"lazy-sentence", "sherlock.txt", "[A-Z][^.]*?\\.", false, kAskPcre2},
    {"greedy-sentence", "sherlock.txt", "[A-Z][^.]*\\.", false, kAskPcre2},
    {"backref-word", "sherlock.txt", "\\b(\\w+)\\s+\\1\\b", false, kAskPcre2,
     "(?<![\\p{L}\\p{M}\\p{Nd}\\p{Pc}])([\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+)\\s+\\1"
     "(?![\\p{L}\\p{M}\\p{Nd}\\p{Pc}])"},
    {"counted-group", "sherlock.txt", "(?:[A-Z][a-z]+\\s*){10,100}", false, kAskPcre2},
    // A lazy counted repetition, and a greedy one before an optional item,
    // both followed by characters they cannot take.
    {"lazy-counted", "sherlock.txt", "[A-Z][a-z]{2,8}?[ ,.;]", false, kAskPcre2},
    {"word-comma-capital", "sherlock.txt", "[a-z]+,? [A-Z]", false, kAskPcre2},
    // Patterns with a required literal inside: the "@" and the "://".
    {"email-w", "contacts-mixed.txt", "[\\w\\.+-]+@[\\w\\.-]+\\.[\\w\\.-]+", false, kAskPcre2,
     "[\\p{L}\\p{M}\\p{Nd}\\p{Pc}.+-]+@[\\p{L}\\p{M}\\p{Nd}\\p{Pc}.-]+\\."
     "[\\p{L}\\p{M}\\p{Nd}\\p{Pc}.-]+"},
    {"uri-w", "contacts-mixed.txt", "[\\w]+://[^/\\s?#]+[^\\s?#]+(?:\\?[^\\s#]*)?(?:#[^\\s]*)?",
     false, kAskPcre2,
     "[\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+://[^/\\s?#]+[^\\s?#]+(?:\\?[^\\s#]*)?(?:#[^\\s]*)?"},
    {"letters-ru", "ru-sampled.txt", "\\p{L}+", false, kAskPcre2},
    // The pattern of the 2019 Cloudflare outage on its haystack.
    {"cloudflare-redos", "cloud-flare-redos.txt", kCloudflare, false, kAskPcre2},
    // Served by the lazy DFA: choices under a scan that tries start after
    // start, and repetitions nested in a repetition.
    {"dfa-phrase", "sherlock.txt", "[A-Z][a-z]*(?:\\s+[a-z]+){2,5}[.!?]", false, kAskPcre2},
    {"dfa-nested-words", "sherlock.txt", "(?:[A-Za-z]+,?\\s)+said", false, kAskPcre2},
    // Word lists built from the texts themselves: an alternation of many
    // literals, then a class or case folding spread over them.
    {"wordlist-en-300", "en-sampled.txt", "words:en-sampled.txt:300", false, kAskPcre2},
    {"wordlist-en-3000", "en-sampled.txt", "words:en-sampled.txt:3000", false, kAskPcre2},
    {"wordlist-en-3000-nocase", "en-sampled.txt", "words:en-sampled.txt:3000", true, kAskPcre2},
    {"wordlist-ru-30000", "ru-sampled.txt", "words:ru-sampled.txt:30000", false, kAskWordList},
    {"alternation-class-en", "en-sampled.txt", "[Ss]herlock|[Hh]olmes|[Ww]atson|Ire[nm]e", false,
     kAskPcre2},
    // Zero-width assertions before the first character, and word lists
    // between word boundaries: lead facts through the assertions.
    {"lookbehind-title", "sherlock.txt", "(?<=Mr\\. )\\w+", false, kAskPcre2},
    {"lookbehind-title-nocase", "sherlock.txt", "(?<=dr\\. )\\w+", true, kAskPcre2},
    {"lookbehind-dollar", "en-sampled.txt", "(?<=\\$)\\d+(?:\\.\\d\\d)?", false, kAskPcre2},
    {"boundary-lookahead", "sherlock.txt", "\\b(?=\\w*[A-Z])\\w+", false, kAskPcre2},
    {"neg-lookbehind-number", "contacts-mixed.txt", "(?<![\\w.])\\d+(?:\\.\\d+){3}", false,
     kAskPcre2},
    {"wordlist-bounded", "en-sampled.txt",
     "\\b(?:the|and|of|to|in|a|that|is|was|he|for|it|with|as|his|on|be|at|by|I)\\b", false,
     kAskPcre2},
    {"wordlist-bounded-names", "sherlock.txt",
     "\\b(?:Sherlock|Holmes|Watson|Lestrade|Moriarty|Hudson|Mycroft)\\b", false, kAskPcre2},
    {"wordlist-bounded-nocase", "sherlock.txt", "\\b(?:holmes|watson|baker street|london)\\b", true,
     kAskPcre2},
};

// Everyday patterns of the kinds users write, none of them the reason for a
// strategy: quoted strings with escapes, blank lines, numbers, doubled
// letters, look-around before the first character, short words between
// boundaries, bounded gaps, dates and times. Measured apart from the table
// above (everyday/...), so that tuning for one set shows in the other.
const TSearchCase kEverydayCases[] = {
    {"quoted-escapes", "sherlock.txt", "\"(?:[^\"\\\\]|\\\\.)*\"", false, kAskPcre2},
    {"blank-lines", "sherlock.txt", "\\n[ \\t]*\\n", false, kAskPcre2},
    {"number", "contacts-mixed.txt", "[-+]?\\d+(?:\\.\\d+)?(?:[eE][-+]?\\d+)?", false, kAskPcre2},
    {"doubled-letter", "sherlock.txt", "([a-z])\\1", false, kAskPcre2},
    {"lookbehind-mr", "sherlock.txt", "(?<=Mr\\. )[A-Z][a-z]+", false, kAskPcre2},
    {"lookahead-capital", "sherlock.txt", "\\b(?=[a-z]*[A-Z])[A-Za-z]+", false, kAskPcre2},
    {"short-words", "sherlock.txt", "\\b(?:the|and|of|to|in|that|it|was|he|his)\\b", false,
     kAskPcre2},
    {"gap-singleline", "sherlock.txt", "(?s)Holmes.{0,60}Watson", false, kAskPcre2},
    {"counted-dot", "sherlock.txt", "said.{3,12}Holmes", false, kAskPcre2},
    {"date", "contacts-mixed.txt", "\\d{1,2}/\\d{1,2}/\\d{2,4}", false, kAskPcre2},
    {"time", "sherlock.txt", "\\b\\d{1,2}:\\d{2}(?::\\d{2})?\\b", false, kAskPcre2},
    {"name-pair", "sherlock.txt", "\\b[A-Z][a-z]+ [A-Z][a-z]+\\b", false, kAskPcre2},
    {"sentence-break", "sherlock.txt", "[.!?]\\s+[A-Z]", false, kAskPcre2},
    {"parenthesised", "sherlock.txt", "\\([^)]*\\)", false, kAskPcre2},
    {"trailing-blanks", "sherlock.txt", "(?m)[ \\t]+$", false, kAskPcre2},
    {"repeated-word-nocase", "sherlock.txt", "\\b(\\w+)\\s+\\1\\b", true, kAskPcre2},
    {"hex-number", "contacts-mixed.txt", "\\b0[xX][0-9a-fA-F]+\\b", false, kAskPcre2},
    {"phone", "contacts-mixed.txt", "\\(?\\d{3}\\)?[-. ]?\\d{3}[-. ]\\d{4}", false, kAskPcre2},
    {"url-host", "contacts-mixed.txt", "https?://([^/\\s:]+)", false, kAskPcre2},
    {"lazy-clause", "sherlock.txt", "[A-Z]\\w*?,", false, kAskPcre2},
    {"quote-dotall-lazy", "sherlock.txt", "(?s)\"(.*?)\"", false, kAskPcre2},
    {"not-the", "sherlock.txt", "\\b(?!the\\b)[a-z]+\\b", false, kAskPcre2},
    {"line-with-holmes", "sherlock.txt", "(?m)^.*Holmes.*$", false, kAskPcre2},
    {"either-name-nocase", "en-sampled.txt", "holmes|watson", true, kAskPcre2},
    // Kin of the cases above, kept to check that work on one serves its kind:
    // a quoted string of another quote, a look-ahead after a word, a doubled
    // word character and a capitalised word between boundaries.
    {"single-quoted-escapes", "sherlock.txt", "'(?:[^'\\\\\\n]|\\\\.)*'", false, kAskPcre2},
    {"word-before-comma", "sherlock.txt", "\\b[a-z]+(?=[,;])", false, kAskPcre2},
    {"doubled-word-char", "sherlock.txt", "(\\w)\\1", false, kAskPcre2},
    {"capital-word", "sherlock.txt", "\\b[A-Z][a-z]+\\b", false, kAskPcre2},
};

struct TCompileCase {
    const char* Name;
    const char* Pattern;
};

const TCompileCase kCompileCases[] = {
    {"literal", "Sherlock Holmes"},
    {"alternation", "Sherlock|Holmes|Watson|Irene|Adler"},
    {"email", kEmail},
    {"ipv4", kIpv4},
    {"cloudflare", kCloudflare},
    {"wordlist-en-3000", "words:en-sampled.txt:3000"},
    {"wordlist-ru-30000", "words:ru-sampled.txt:30000"},
    {"groups",
     "(?<year>\\d{4})-(?<month>\\d{2})-(?<day>\\d{2})(?:T(\\d{2}):(\\d{2})(?::(\\d{2}))?)?"},
};

// Scaling: each pattern over a generated text at two sizes, 8x apart, side
// by side. A backtracking search that repeats work for every start costs 64x
// at the larger size; under the memo it stays near 8x. None of these texts
// holds a match but the last case's, so PCRE2 may end with its match limit.
const TSearchCase kScaleCases[] = {
    {"scale/nested-star/1500", "gen:a:1500:cb", "(a*)*b", false, 1},
    {"scale/nested-star/12000", "gen:a:12000:cb", "(a*)*b", false, 1},
    {"scale/dot-dot/1500", "gen:x:1500:\n=", ".*.*=.*", false, 1},
    {"scale/dot-dot/12000", "gen:x:12000:\n=", ".*.*=.*", false, 1},
    {"scale/plus-plus/1500", "gen:x:1500:", "(x+x+)+y", false, 0},
    {"scale/plus-plus/12000", "gen:x:12000:", "(x+x+)+y", false, 0},
    {"scale/a-or-aa/1500", "gen:a:1500:\nc", "(a|aa)*c", false, 1},
    {"scale/a-or-aa/12000", "gen:a:12000:\nc", "(a|aa)*c", false, 1},
    {"scale/words/1500", "gen:abcd :300:!", "^(\\w+\\s?)*$", false, 0},
    {"scale/words/12000", "gen:abcd :2400:!", "^(\\w+\\s?)*$", false, 0},
    // A straight pattern: no choice to backtrack into, but every start
    // reads the rest of the run.
    {"scale/straight-run/1500", "gen:ab:750:", "[ab]*[cd]", false, 0},
    {"scale/straight-run/12000", "gen:ab:6000:", "[ab]*[cd]", false, 0},
    // Memory over a large text: no match, every start tried (see
    // LargeBytes; measure the whole process with /usr/bin/time -v and
    // --benchmark_filter=large-memory/<engine>).
    {"large-memory", kLargeEnglish, "(?:\\w+\\s)*\\d{9}", false, kNoCheck},
};

// A pattern of the table: as written, or "words:<file>:<n>", the
// alternation of the first n distinct words (runs of letters: ASCII, Latin-1
// and Cyrillic) of a bench text in the order they first occur.
std::u16string ExpandPattern(const char* APattern) {
    const std::string pattern = APattern;
    if (pattern.rfind("words:", 0) != 0) return Utf8ToUtf16(pattern);
    static std::map<std::string, std::u16string> cache;
    if (auto it = cache.find(pattern); it != cache.end()) return it->second;
    const std::size_t colon = pattern.rfind(':');
    std::string error;
    const std::u16string* text = Text(pattern.substr(6, colon - 6), error);
    if (text == nullptr) throw std::runtime_error(error);
    const std::size_t wanted = std::stoul(pattern.substr(colon + 1));
    auto letter = [](char16_t u) {
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= 0xC0 && u <= 0x24F) ||
               (u >= 0x400 && u <= 0x4FF);
    };
    std::map<std::u16string, bool> seen;
    std::u16string out;
    for (std::size_t i = 0, n = 0; i < text->size() && n < wanted;) {
        std::size_t j = i;
        while (j < text->size() && letter((*text)[j])) ++j;
        if (j == i) {
            ++i;
            continue;
        }
        std::u16string word = text->substr(i, j - i);
        i = j;
        if (!seen.emplace(word, true).second) continue;
        if (n++ > 0) out += u'|';
        out += word;
    }
    return cache[pattern] = out;
}

std::u16string PatternFor(const TSearchCase& ACase, TEngine AEngine) {
    const bool ref = AEngine != TEngine::Matchwright && ACase.RefPattern != nullptr;
    return ExpandPattern(ref ? ACase.RefPattern : ACase.Pattern);
}

// The matches of an alternation of words, leftmost first, found without a
// regular expression: at each position every word length is looked up, and
// the word written first wins.
long long CountWords(const std::u16string& AAlternation, const std::u16string& AText) {
    std::map<std::size_t, std::map<std::u16string_view, std::size_t>> byLength;
    std::size_t rank = 0;
    for (std::size_t i = 0; i <= AAlternation.size(); ++rank) {
        std::size_t j = AAlternation.find(u'|', i);
        if (j == std::u16string::npos) j = AAlternation.size();
        const std::u16string_view word(AAlternation.data() + i, j - i);
        byLength[word.size()].emplace(word, rank);  // keeps the first of equal words
        i = j + 1;
    }
    long long n = 0;
    for (std::size_t p = 0; p < AText.size();) {
        std::size_t best = 0, bestRank = rank;
        for (const auto& [length, words] : byLength) {
            if (p + length > AText.size()) break;
            auto it = words.find(std::u16string_view(AText.data() + p, length));
            if (it != words.end() && it->second < bestRank) {
                best = length;
                bestRank = it->second;
            }
        }
        if (bestRank == rank) {
            ++p;
            continue;
        }
        ++n;
        p += best;
    }
    return n;
}

// The count a case must find: the published one, or PCRE2's (JIT) count,
// found once per case; -1 when there is nothing to check against.
long long ExpectedCount(const TSearchCase& ACase, const std::u16string& AText) {
    if (ACase.Known == kAskWordList) return CountWords(ExpandPattern(ACase.Pattern), AText);
    if (ACase.Known != kAskPcre2) return ACase.Known;
    static std::map<std::string, long long> counts;
    if (auto it = counts.find(ACase.Name); it != counts.end()) return it->second;
    long long n = -1;
    try {
        n = MakeSearcher(TEngine::Pcre2Jit, PatternFor(ACase, TEngine::Pcre2Jit), ACase.IgnoreCase)
                ->CountAll(AText);
    } catch (const std::exception&) {
        // PCRE2 refuses the pattern: its own run reports why.
    }
    return counts[ACase.Name] = n;
}

benchmark::Counter Bytes(double AValue) {
    return benchmark::Counter(AValue, benchmark::Counter::kDefaults,
                              benchmark::Counter::OneK::kIs1024);
}

void RunSearch(benchmark::State& AState, const TSearchCase& ACase, TEngine AEngine) {
    std::string error;
    const std::u16string* text = Text(ACase.File, error);
    if (text == nullptr) return AState.SkipWithError(error.c_str());
    const long long expected = ExpectedCount(ACase, *text);
    long long n = 0;
    double patternHeap = 0, peakHeap = 0;
    std::unique_ptr<TSearcher> searcher;
    try {
        const std::u16string pattern = PatternFor(ACase, AEngine);
        THeapMeter compiled;
        searcher = MakeSearcher(AEngine, pattern, ACase.IgnoreCase);
        patternHeap = compiled.Kept();
        searcher->Prepare(*text);
        THeapMeter cold;
        n = searcher->CountAll(*text);
        peakHeap = cold.Peak();
    } catch (const std::exception& e) {
        return AState.SkipWithError(e.what());
    }
    if (expected >= 0 && n != expected) {
        error = "found " + std::to_string(n) + " matches, expected " + std::to_string(expected);
        return AState.SkipWithError(error.c_str());
    }
    for (auto _ : AState) benchmark::DoNotOptimize(n = searcher->CountAll(*text));
    AState.SetBytesProcessed(AState.iterations() *
                             static_cast<int64_t>(text->size() * sizeof(char16_t)));
    AState.counters["matches"] = static_cast<double>(n);
    AState.counters["peak_heap"] = Bytes(peakHeap);
    AState.counters["pattern_heap"] = Bytes(patternHeap);
}

void RunCompile(benchmark::State& AState, const TCompileCase& ACase, TEngine AEngine) {
    std::u16string pattern;
    try {
        pattern = ExpandPattern(ACase.Pattern);
    } catch (const std::exception& e) {
        return AState.SkipWithError(e.what());
    }
    double patternHeap = 0;
    try {
        THeapMeter meter;
        auto searcher = MakeSearcher(AEngine, pattern, false);
        patternHeap = meter.Kept();
    } catch (const std::exception& e) {
        return AState.SkipWithError(e.what());
    }
    for (auto _ : AState) {
        auto searcher = MakeSearcher(AEngine, pattern, false);
        benchmark::DoNotOptimize(searcher.get());
    }
    AState.counters["pattern_heap"] = Bytes(patternHeap);
}

// The cases a shared TRegEx runs from one thread and from several: a
// literal, a word list, an inner literal and a lazy-DFA pattern.
const char* const kSharedCases[] = {"literal-en", "wordlist-en-300", "wordlist-ru-30000", "email",
                                    "ipv4"};

// The shared TRegEx of ACase and its text, made once by the first thread to
// get here, before any thread times (Text's cache is not for threads); null
// after an error, which AError then says.
const matchwright::facade::TRegEx* SharedRegEx(const TSearchCase& ACase,
                                               const std::u16string*& AText, std::string& AError) {
    static std::map<std::string, matchwright::facade::TRegEx> patterns;
    static std::mutex made;
    try {
        const std::lock_guard<std::mutex> lock(made);
        AText = Text(ACase.File, AError);
        if (AText == nullptr) return nullptr;
        auto it = patterns.find(ACase.Name);
        if (it == patterns.end()) {
            matchwright::facade::TRegExOptions options{matchwright::facade::roCompiled};
            if (ACase.IgnoreCase) options.Include(matchwright::facade::roIgnoreCase);
            it = patterns
                     .emplace(ACase.Name,
                              matchwright::facade::TRegEx(ExpandPattern(ACase.Pattern), options))
                     .first;
        }
        return &it->second;
    } catch (const std::exception& e) {
        AError = e.what();
        return nullptr;
    }
}

// The matches of one walk of Match and NextMatch over AText.
long long WalkMatches(const matchwright::facade::TRegEx& ARegEx, std::u16string_view AText) {
    long long n = 0;
    for (auto m = ARegEx.Match(AText); m.Success(); m = m.NextMatch()) ++n;
    return n;
}

void RunShared(benchmark::State& AState, const TSearchCase& ACase) {
    std::string error;
    const std::u16string* text = nullptr;
    const matchwright::facade::TRegEx* regex = SharedRegEx(ACase, text, error);
    if (regex == nullptr) return AState.SkipWithError(error.c_str());
    long long n = 0;
    const std::int64_t made = matchwright::facade::TPatternPool::EnginesMade();
    for (auto _ : AState) {
        n = WalkMatches(*regex, *text);
        benchmark::DoNotOptimize(n);
    }
    AState.SetItemsProcessed(AState.iterations());
    AState.counters["matches"] = static_cast<double>(n);
    // Thread 0's count only (the threads' counters are added up).
    if (AState.thread_index() == 0)
        AState.counters["engines_made"] =
            static_cast<double>(matchwright::facade::TPatternPool::EnginesMade() - made);
}

// Lets the threads of one run through together: each waits, spinning, until
// all AThreads have arrived. Every thread of a run makes as many iterations,
// so each passes the barrier as often.
class TSpinBarrier {
public:
    void Wait(int AThreads) {
        const int phase = FPhase.load(std::memory_order_acquire);
        if (FArrived.fetch_add(1, std::memory_order_acq_rel) + 1 == AThreads) {
            FArrived.store(0, std::memory_order_relaxed);
            FPhase.fetch_add(1, std::memory_order_release);
            return;
        }
        while (FPhase.load(std::memory_order_acquire) == phase) std::this_thread::yield();
    }

private:
    std::atomic<int> FArrived{0};
    std::atomic<int> FPhase{0};
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// All threads walk together, then thread 0 walks alone while the others
// wait, in turn: both figures come from the same seconds of a machine whose
// load changes from one second to the next.
void RunLockstep(benchmark::State& AState, const TSearchCase& ACase) {
    std::string error;
    const std::u16string* text = nullptr;
    const matchwright::facade::TRegEx* regex = SharedRegEx(ACase, text, error);
    if (regex == nullptr) return AState.SkipWithError(error.c_str());
    static TSpinBarrier barrier;  // the runs of the cases come one after another
    const int threads = AState.threads();
    const bool first = AState.thread_index() == 0;
    long long n = 0;
    double together = 0, alone = 0;
    const std::int64_t made = matchwright::facade::TPatternPool::EnginesMade();
    for (auto _ : AState) {
        barrier.Wait(threads);
        const double start = ThreadCpuSeconds();
        n = WalkMatches(*regex, *text);
        const double spent = ThreadCpuSeconds() - start;
        AState.SetIterationTime(spent);
        together += spent;
        barrier.Wait(threads);
        if (first) {
            const double soloStart = ThreadCpuSeconds();
            benchmark::DoNotOptimize(WalkMatches(*regex, *text));
            alone += ThreadCpuSeconds() - soloStart;
        }
        barrier.Wait(threads);
        benchmark::DoNotOptimize(n);
    }
    AState.SetItemsProcessed(AState.iterations());
    // Counters of thread 0 only (the threads' counters are added up).
    if (first && AState.iterations() > 0 && together > 0) {
        const double iterations = static_cast<double>(AState.iterations());
        AState.counters["alone_ms"] = alone / iterations * 1e3;
        AState.counters["together_ms"] = together / iterations * 1e3;
        AState.counters["scaling"] = threads * alone / together;
        AState.counters["matches"] = static_cast<double>(n);
        AState.counters["engines_made"] =
            static_cast<double>(matchwright::facade::TPatternPool::EnginesMade() - made);
    }
}

void RegisterAll() {
    for (const TSearchCase& c : kSearchCases)
        for (TEngine e : kEngines)
            benchmark::RegisterBenchmark(
                (std::string("search/") + c.Name + "/" + EngineName(e)).c_str(),
                [&c, e](benchmark::State& s) { RunSearch(s, c, e); })
                ->Unit(benchmark::kMillisecond);
    for (const TSearchCase& c : kEverydayCases)
        for (TEngine e : kEngines)
            benchmark::RegisterBenchmark(
                (std::string("everyday/") + c.Name + "/" + EngineName(e)).c_str(),
                [&c, e](benchmark::State& s) { RunSearch(s, c, e); })
                ->Unit(benchmark::kMillisecond);
    for (const TSearchCase& c : kScaleCases)
        for (TEngine e : kEngines)
            benchmark::RegisterBenchmark((std::string(c.Name) + "/" + EngineName(e)).c_str(),
                                         [&c, e](benchmark::State& s) { RunSearch(s, c, e); })
                ->Unit(benchmark::kMillisecond);
    for (const TCompileCase& c : kCompileCases)
        for (TEngine e : kEngines)
            benchmark::RegisterBenchmark(
                (std::string("compile/") + c.Name + "/" + EngineName(e)).c_str(),
                [&c, e](benchmark::State& s) { RunCompile(s, c, e); })
                ->Unit(benchmark::kMicrosecond);
    for (const char* name : kSharedCases)
        for (const TSearchCase& c : kSearchCases)
            if (std::string_view(c.Name) == name)
                benchmark::RegisterBenchmark((std::string("shared/") + c.Name).c_str(),
                                             [&c](benchmark::State& s) { RunShared(s, c); })
                    ->Threads(1)
                    ->Threads(2)
                    ->Threads(8)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
    for (const char* name : kSharedCases)
        for (const TSearchCase& c : kSearchCases)
            if (std::string_view(c.Name) == name)
                benchmark::RegisterBenchmark((std::string("lockstep/") + c.Name).c_str(),
                                             [&c](benchmark::State& s) { RunLockstep(s, c); })
                    ->Threads(2)
                    ->Threads(8)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
}

// Google Benchmark's CSV reporter takes its columns from the first case it
// reports and stops the program when a later case brings a counter of its
// own (the shared and lockstep cases do). This one holds every run back and
// writes them at the end, under the columns of all of them. (The library
// marks its CSV reporter as going away; table.py reads what it writes, so
// the warning is silenced here until the library drops it.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class TWholeCsvReporter : public benchmark::CSVReporter {
public:
    void ReportRuns(const std::vector<Run>& AReports) override {
        FRuns.insert(FRuns.end(), AReports.begin(), AReports.end());
    }

    void Finalize() override {
        if (!FRuns.empty()) benchmark::CSVReporter::ReportRuns(FRuns);
        benchmark::CSVReporter::Finalize();
    }

private:
    std::vector<Run> FRuns;
};
#pragma GCC diagnostic pop

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    // --benchmark_format=csv asks for the reporter above; the library sees it
    // as the console format.
    bool csv = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--benchmark_format=csv") {
            csv = true;
            argv[i] = const_cast<char*>("--benchmark_format=console");
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (csv) {
        TWholeCsvReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
