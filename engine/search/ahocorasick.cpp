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

// Orders AKeys ((unit << 32) | word) by unit: by insertion when few, else
// by a radix pass per byte of the unit in which they differ.
void SortByUnit(std::vector<std::uint64_t>& AKeys, std::vector<std::uint64_t>& AScratch) {
    const std::size_t n = AKeys.size();
    if (n <= 32) {
        for (std::size_t i = 1; i < n; ++i) {
            const std::uint64_t key = AKeys[i];
            std::size_t j = i;
            for (; j > 0 && AKeys[j - 1] > key; --j) AKeys[j] = AKeys[j - 1];
            AKeys[j] = key;
        }
        return;
    }
    AScratch.resize(n);
    for (const int shift : {32, 40}) {
        std::array<std::uint32_t, 257> start{};
        for (std::uint64_t key : AKeys) ++start[(key >> shift & 0xFF) + 1];
        if (std::find(start.begin(), start.end(), n) != start.end()) continue;  // one byte for all
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (std::uint64_t key : AKeys) AScratch[start[key >> shift & 0xFF]++] = key;
        AKeys.swap(AScratch);
    }
}

}  // namespace

bool TREAhoCorasick::Setup(const TRELeadSet& ASet) {
    *this = TREAhoCorasick();
    FFold = ASet.Folded;
    if (FFold) FCanon = &CanonTable();
    TRECompareOptions caseOnly;
    caseOnly.Include(coIgnoreCase);

    // Every word of every prefix, its units one after another in
    // wordUnits.
    struct TWord {
        std::uint32_t Start;
        std::uint32_t Length;
        std::int32_t Priority;
    };
    std::vector<TWord> words;
    std::u16string wordUnits;
    words.reserve(ASet.Prefixes.size());
    long units = 0;
    // Classes multiply the words; a few per position are worth it, a
    // product of many classes is not.
    long maxUnits = 65536;
    for (const TRELeadPrefix& prefix : ASet.Prefixes)
        maxUnits += 8 * static_cast<long>(prefix.Length);
    maxUnits = std::min(maxUnits, kMaxUnits);
    wordUnits.reserve(
        static_cast<std::size_t>(std::min(maxUnits, static_cast<long>(ASet.PositionUnits.size()))));
    // A prefix's positions as their canonical units: position i is
    // setUnits[setEnd[i - 1]] (0 for the first) up to setUnits[setEnd[i]].
    std::u16string setUnits;
    std::vector<std::size_t> setEnd, digit;
    for (const TRELeadPrefix& prefix : ASet.Prefixes) {
        setUnits.clear();
        setEnd.clear();
        bool single = true;  // one unit a position: the prefix is its one word
        for (int k = 0; k < prefix.Length; ++k) {
            const std::u16string_view position = ASet.Units(prefix, k);
            if (position.empty()) return false;
            const std::size_t from = setUnits.size();
            if (position.size() == 1 && !FFold) {
                setUnits += position[0];
                setEnd.push_back(setUnits.size());
                continue;
            }
            for (char16_t u : position) {
                setUnits += Canon(u);
                // A position is exact under folding when it holds every
                // variant of each of its units.
                if (FFold && !IsSurrogate(u))
                    for (char16_t v : FoldVariantsView(u, caseOnly))
                        if (position.find(v) == std::u16string_view::npos) FExact = false;
            }
            const auto first = setUnits.begin() + static_cast<std::ptrdiff_t>(from);
            std::sort(first, setUnits.end());
            setUnits.erase(std::unique(first, setUnits.end()), setUnits.end());
            setEnd.push_back(setUnits.size());
            single = single && setUnits.size() - from == 1;
        }
        const auto length = static_cast<std::uint32_t>(setEnd.size());
        if (single) {
            if (static_cast<long>(words.size()) + 1 > kMaxWords) return false;
            units += length;
            if (units > maxUnits) return false;
            words.push_back(
                {static_cast<std::uint32_t>(wordUnits.size()), length, prefix.Priority});
            wordUnits += setUnits;
            continue;
        }
        // Every word of the product, by an odometer over the positions.
        digit.assign(length, 0);
        while (true) {
            if (static_cast<long>(words.size()) + 1 > kMaxWords) return false;
            units += length;
            if (units > maxUnits) return false;
            words.push_back(
                {static_cast<std::uint32_t>(wordUnits.size()), length, prefix.Priority});
            for (std::size_t i = 0; i < length; ++i)
                wordUnits += setUnits[(i == 0 ? 0 : setEnd[i - 1]) + digit[i]];
            std::size_t i = length;
            while (i > 0 && ++digit[i - 1] == setEnd[i - 1] - (i == 1 ? 0 : setEnd[i - 2]))
                digit[--i] = 0;
            if (i == 0) break;
        }
    }
    if (words.empty()) return false;

    // Level by level: each node of the level stands for the run of words
    // order[Lo, Hi) that begin with its units (depth of them). The words of
    // a run that end at its node give it their lowest priority; the others
    // are ordered by their next unit, and each run of one unit becomes a
    // child, in ascending order (an MSD radix sort, the trie its buckets).
    struct TRun {
        std::int32_t Node;
        std::uint32_t Lo, Hi;
    };
    std::vector<std::uint32_t> order(words.size());
    for (std::uint32_t w = 0; w < order.size(); ++w) order[w] = w;
    std::vector<std::uint64_t> keys, scratch;  // (unit << 32) | word
    std::vector<TRun> level{{0, 0, static_cast<std::uint32_t>(words.size())}}, next;
    FNodes.reserve(static_cast<std::size_t>(units) / 2 + 2);
    FEdgeUnit.reserve(static_cast<std::size_t>(units) / 2 + 1);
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
            std::int32_t priority = -1;
            keys.clear();
            for (std::uint32_t i = run.Lo; i < run.Hi; ++i) {
                const TWord& word = words[order[i]];
                if (word.Length == depth) {
                    if (priority < 0 || word.Priority < priority) priority = word.Priority;
                } else {
                    const char16_t unit = wordUnits[word.Start + depth];
                    keys.push_back(std::uint64_t{unit} << 32 | order[i]);
                }
            }
            FNodes[run.Node].Priority = priority;
            if (keys.empty()) continue;
            SortByUnit(keys, scratch);
            // The run's words that go on, in their new order, at its end.
            auto at = static_cast<std::uint32_t>(run.Hi - keys.size());
            for (std::size_t k = 0; k < keys.size();) {
                const auto unit = static_cast<char16_t>(keys[k] >> 32);
                const std::uint32_t from = at;
                for (; k < keys.size() && static_cast<char16_t>(keys[k] >> 32) == unit; ++k)
                    order[at++] = static_cast<std::uint32_t>(keys[k]);
                addChild(depth, unit, from, at);
            }
        }
        level.swap(next);
    }
    const auto nodes = static_cast<std::int32_t>(FNodes.size());
    TNode end;
    end.EdgeStart = static_cast<std::int32_t>(FEdgeUnit.size());
    FNodes.push_back(end);

    FRoot.assign(0x10000, -1);
    for (std::int32_t e = 0; e < FNodes[1].EdgeStart; ++e) FRoot[FEdgeUnit[e]] = e + 1;

    // Failure links and output lengths: a node's links lead to shallower
    // nodes, which come before it.
    for (std::int32_t n = 0; n < nodes; ++n) {
        for (std::int32_t e = FNodes[n].EdgeStart; e < FNodes[n + 1].EdgeStart; ++e) {
            TNode& c = FNodes[e + 1];
            c.Fail = n == 0 ? 0 : Step(FNodes[n].Fail, FEdgeUnit[e]);
            c.OutLen = c.Priority >= 0 ? c.Depth : FNodes[c.Fail].OutLen;
        }
    }
    return true;
}

int TREAhoCorasick::Child(int ANode, char16_t AUnit) const {
    if (ANode == 0) return FRoot[AUnit];
    const auto first = FEdgeUnit.begin() + FNodes[ANode].EdgeStart;
    const auto last = FEdgeUnit.begin() + FNodes[ANode + 1].EdgeStart;
    if (last - first <= 8) {
        for (auto it = first; it != last; ++it)
            if (*it == AUnit) return static_cast<int>(it - FEdgeUnit.begin()) + 1;
        return -1;
    }
    const auto it = std::lower_bound(first, last, AUnit);
    return it != last && *it == AUnit ? static_cast<int>(it - FEdgeUnit.begin()) + 1 : -1;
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
