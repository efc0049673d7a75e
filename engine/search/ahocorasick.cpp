// TREAhoCorasick; see ahocorasick.h.
//
// The leftmost start: once a word has ended at E and started at S, a word
// that starts before S can still be in progress only when the node reached
// is deeper than E - S (the node is the longest suffix of the text read that
// some word begins with). The scan goes on until the node's depth rules
// that out, taking any earlier start that ends on the way.
#include "ahocorasick.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "scan.h"
#include "utf16.h"

namespace matchwright::engine {

namespace {

// Every BMP unit's canonical case variant (the smallest unit folding to the
// same code point); surrogates stand for themselves. Built once.
const std::vector<char16_t>& CanonTable() {
    static const auto* table = [] {
        auto* t = new std::vector<char16_t>(0x10000);
        TRECompareOptions caseOnly;
        caseOnly.Include(coIgnoreCase);
        for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
            const auto unit = static_cast<char16_t>(u);
            (*t)[u] = unit;
            if (IsSurrogate(unit)) continue;
            const std::u16string_view variants = FoldVariantsView(unit, caseOnly);
            if (!variants.empty()) (*t)[u] = variants[0];
        }
        return t;
    }();
    return *table;
}

// Orders the first ACount of AKeys ((unit << 32) | word) by unit: by
// insertion when few, else by a radix pass per byte of the unit in which
// they differ (through AScratch, as large as AKeys).
void SortByUnit(std::vector<std::uint64_t>& AKeys, std::vector<std::uint64_t>& AScratch,
                std::size_t ACount) {
    if (ACount <= 32) {
        for (std::size_t i = 1; i < ACount; ++i) {
            const std::uint64_t key = AKeys[i];
            std::size_t j = i;
            for (; j > 0 && AKeys[j - 1] > key; --j) AKeys[j] = AKeys[j - 1];
            AKeys[j] = key;
        }
        return;
    }
    for (const int shift : {32, 40}) {
        std::array<std::uint32_t, 257> start{};
        for (std::size_t i = 0; i < ACount; ++i) ++start[(AKeys[i] >> shift & 0xFF) + 1];
        if (std::find(start.begin(), start.end(), ACount) != start.end()) continue;  // one byte
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (std::size_t i = 0; i < ACount; ++i)
            AScratch[start[AKeys[i] >> shift & 0xFF]++] = AKeys[i];
        AKeys.swap(AScratch);
    }
}

}  // namespace

bool TREAhoCorasick::Setup(const TRELeadSet& ASet) {
    *this = TREAhoCorasick();
    FFold = ASet.Folded;
    if (FFold) FCanon = &CanonTable();
    std::vector<TWord> words;
    long units = 0;
    if (!SpreadWords(ASet, words, units)) {
        *this = TREAhoCorasick();
        return false;
    }
    Build(words, units);
    Link();
    return true;
}

bool TREAhoCorasick::SpreadWords(const TRELeadSet& ASet, std::vector<TWord>& AWords, long& AUnits) {
    TRECompareOptions caseOnly;
    caseOnly.Include(coIgnoreCase);
    // Classes multiply the words; a few per position are worth it, a
    // product of many classes is not.
    long maxUnits = 65536;
    for (const TRELeadPrefix& prefix : ASet.Prefixes)
        maxUnits += 8 * static_cast<long>(prefix.Length);
    maxUnits = std::min(maxUnits, kMaxUnits);
    AWords.reserve(ASet.Prefixes.size());
    // The words that are not a prefix's units as they stand (canonical
    // units, or one of a product) are written to FWordUnits; (word, where)
    // until it stops growing.
    std::vector<std::pair<std::size_t, std::size_t>> written;
    // A prefix's positions as their canonical units: position i is
    // setUnits[setEnd[i - 1]] (0 for the first) up to setUnits[setEnd[i]].
    std::u16string setUnits;
    std::vector<std::size_t> setEnd, digit;
    for (const TRELeadPrefix& prefix : ASet.Prefixes) {
        const auto length = static_cast<std::uint32_t>(prefix.Length);
        const std::uint32_t from = ASet.PositionStart[static_cast<std::size_t>(prefix.First)];
        if (!FFold &&
            ASet.PositionStart[static_cast<std::size_t>(prefix.First) + length] - from == length) {
            // One unit a position: the prefix is its one word.
            if (static_cast<long>(AWords.size()) + 1 > kMaxWords) return false;
            AUnits += length;
            if (AUnits > maxUnits) return false;
            AWords.push_back({ASet.PositionUnits.data() + from, length, prefix.Priority});
            continue;
        }
        setUnits.clear();
        setEnd.clear();
        for (std::uint32_t k = 0; k < length; ++k) {
            const std::u16string_view position = ASet.Units(prefix, static_cast<int>(k));
            if (position.empty()) return false;
            const std::size_t start = setUnits.size();
            for (char16_t u : position) {
                setUnits += Canon(u);
                // A position is exact under folding when it holds every
                // variant of each of its units.
                if (FFold && !IsSurrogate(u))
                    for (char16_t v : FoldVariantsView(u, caseOnly))
                        if (position.find(v) == std::u16string_view::npos) FExact = false;
            }
            const auto first = setUnits.begin() + static_cast<std::ptrdiff_t>(start);
            std::sort(first, setUnits.end());
            setUnits.erase(std::unique(first, setUnits.end()), setUnits.end());
            setEnd.push_back(setUnits.size());
        }
        // Every word of the product, by an odometer over the positions.
        digit.assign(length, 0);
        while (true) {
            if (static_cast<long>(AWords.size()) + 1 > kMaxWords) return false;
            AUnits += length;
            if (AUnits > maxUnits) return false;
            written.emplace_back(AWords.size(), FWordUnits.size());
            AWords.push_back({nullptr, length, prefix.Priority});
            for (std::size_t i = 0; i < length; ++i)
                FWordUnits += setUnits[(i == 0 ? 0 : setEnd[i - 1]) + digit[i]];
            std::size_t i = length;
            while (i > 0 && ++digit[i - 1] == setEnd[i - 1] - (i == 1 ? 0 : setEnd[i - 2]))
                digit[--i] = 0;
            if (i == 0) break;
        }
    }
    for (const auto& [word, at] : written) AWords[word].Units = FWordUnits.data() + at;
    return !AWords.empty();
}

void TREAhoCorasick::Build(const std::vector<TWord>& AWords, long AUnits) {
    // Level by level: each node of the level stands for the run of words
    // order[Lo, Hi) that begin with its units (depth of them). The words of
    // a run that end at its node give it their lowest priority; the others
    // are ordered by their next unit, and each run of one unit becomes a
    // child, in ascending order (an MSD radix sort, the trie its buckets).
    struct TRun {
        std::int32_t Node;
        std::uint32_t Lo, Hi;
    };
    const std::size_t count = AWords.size();
    std::vector<std::uint32_t> order(count);
    for (std::uint32_t w = 0; w < count; ++w) order[w] = w;
    std::vector<std::uint64_t> keys(count), scratch(count);  // (unit << 32) | word
    std::vector<TRun> level{{0, 0, static_cast<std::uint32_t>(count)}}, next;
    // A node for each unit at most, and the end.
    FNodes.reserve(static_cast<std::size_t>(AUnits) + 2);
    FEdgeUnit.reserve(static_cast<std::size_t>(AUnits));
    FNodes.push_back({});
    const auto addChild = [&](std::uint32_t ADepth, char16_t AUnit, std::uint32_t ALo,
                              std::uint32_t AHi) {
        TNode node;
        node.Depth = static_cast<std::int32_t>(ADepth) + 1;
        next.push_back({static_cast<std::int32_t>(FNodes.size()), ALo, AHi});
        FNodes.push_back(node);
        FEdgeUnit.push_back(AUnit);
    };
    for (std::uint32_t depth = 0; !level.empty(); ++depth) {
        next.clear();
        for (const TRun& run : level) {
            FNodes[run.Node].EdgeStart = static_cast<std::int32_t>(FEdgeUnit.size());
            if (run.Hi - run.Lo == 1) {
                // One word: its node, or a child on its way.
                const TWord& word = AWords[order[run.Lo]];
                if (word.Length == depth)
                    FNodes[run.Node].Priority = word.Priority;
                else
                    addChild(depth, word.Units[depth], run.Lo, run.Hi);
                continue;
            }
            std::int32_t priority = -1;
            std::size_t going = 0;
            for (std::uint32_t i = run.Lo; i < run.Hi; ++i) {
                const TWord& word = AWords[order[i]];
                if (word.Length == depth) {
                    if (priority < 0 || word.Priority < priority) priority = word.Priority;
                } else {
                    keys[going++] = std::uint64_t{word.Units[depth]} << 32 | order[i];
                }
            }
            FNodes[run.Node].Priority = priority;
            if (going == 0) continue;
            SortByUnit(keys, scratch, going);
            // The run's words that go on, in their new order, at its end.
            auto at = static_cast<std::uint32_t>(run.Hi - going);
            for (std::size_t k = 0; k < going;) {
                const auto unit = static_cast<char16_t>(keys[k] >> 32);
                const std::uint32_t from = at;
                for (; k < going && static_cast<char16_t>(keys[k] >> 32) == unit; ++k)
                    order[at++] = static_cast<std::uint32_t>(keys[k]);
                addChild(depth, unit, from, at);
            }
        }
        level.swap(next);
    }
    TNode end;
    end.EdgeStart = static_cast<std::int32_t>(FEdgeUnit.size());
    FNodes.push_back(end);
    FWordUnits = std::u16string();  // read by the words alone
}

void TREAhoCorasick::Link() {
    FRoot.assign(0x10000, -1);
    for (std::int32_t e = 0; e < FNodes[1].EdgeStart; ++e) FRoot[FEdgeUnit[e]] = e + 1;
    // Failure links and output lengths: a node's links lead to shallower
    // nodes, which come before it.
    const auto nodes = static_cast<std::int32_t>(FNodes.size()) - 1;
    for (std::int32_t n = 0; n < nodes; ++n) {
        for (std::int32_t e = FNodes[n].EdgeStart; e < FNodes[n + 1].EdgeStart; ++e) {
            TNode& c = FNodes[e + 1];
            c.Fail = n == 0 ? 0 : Step(FNodes[n].Fail, FEdgeUnit[e]);
            c.OutLen = c.Priority >= 0 ? c.Depth : FNodes[c.Fail].OutLen;
        }
    }
}

PWideChar TREAhoCorasick::FindLeftmost(PWideChar P, PWideChar AEnd) const {
    if (FNodes.empty()) return nullptr;
    PWideChar best = nullptr;
    int node = 0;
    for (PWideChar q = P; q < AEnd; ++q) {
        node = Step(node, Canon(*q));
        const PWideChar end = q + 1;
        const TNode& n = FNodes[node];
        if (n.OutLen > 0 && (best == nullptr || end - n.OutLen < best)) best = end - n.OutLen;
        if (best != nullptr && end - n.Depth >= best) return best;
    }
    return best;
}

namespace {

// Everything Setup reads of a lead set, as one string: equal keys build
// equal automatons. Every part is fixed in length or counted, so two
// different sets never give one key; the flat arrays go in whole.
std::u16string LeadSetKey(const TRELeadSet& ASet) {
    std::u16string key;
    const auto number = [&key](std::size_t AValue) {
        key += static_cast<char16_t>(AValue & 0xFFFF);
        key += static_cast<char16_t>((AValue >> 16) & 0xFFFF);
    };
    const auto block = [&key](const void* AData, std::size_t ABytes) {
        const std::size_t at = key.size();
        key.resize(at + ABytes / sizeof(char16_t));
        std::memcpy(key.data() + at, AData, ABytes);
    };
    key.reserve(8 + ASet.PositionUnits.size() + 2 * ASet.PositionStart.size() +
                5 * ASet.Prefixes.size());
    key += ASet.Folded ? u'F' : u'-';
    number(ASet.PositionUnits.size());
    key += ASet.PositionUnits;
    number(ASet.PositionStart.size());
    block(ASet.PositionStart.data(), ASet.PositionStart.size() * sizeof(std::uint32_t));
    number(ASet.Prefixes.size());
    for (const TRELeadPrefix& prefix : ASet.Prefixes) {
        key += prefix.Whole ? u'W' : u'P';
        number(static_cast<std::size_t>(prefix.Priority));
        number(static_cast<std::size_t>(prefix.First));
        number(static_cast<std::size_t>(prefix.Length));
    }
    return key;
}

}  // namespace

std::shared_ptr<const TREAhoCorasick> SharedAhoCorasick(const TRELeadSet& ASet) {
    // Weak entries: the automaton lives as long as some compiled pattern
    // holds it; expired entries go when the next one is added. Never
    // destroyed, so a pattern compiled while the program exits still finds
    // it.
    struct TRegistry {
        std::mutex Lock;
        std::unordered_map<std::u16string, std::weak_ptr<const TREAhoCorasick>> Built;
    };
    static auto* const registry = new TRegistry;
    std::u16string key = LeadSetKey(ASet);
    {
        const std::lock_guard<std::mutex> guard(registry->Lock);
        auto it = registry->Built.find(key);
        if (it != registry->Built.end())
            if (auto shared = it->second.lock()) return shared;
    }
    // Built outside the lock: a large set takes a while, and two threads
    // compiling the same pattern at once at worst build it twice.
    auto automaton = std::make_shared<TREAhoCorasick>();
    if (!automaton->Setup(ASet)) return nullptr;
    const std::lock_guard<std::mutex> guard(registry->Lock);
    std::erase_if(registry->Built, [](const auto& AEntry) { return AEntry.second.expired(); });
    registry->Built.insert_or_assign(std::move(key), automaton);
    return automaton;
}

}  // namespace matchwright::engine
