// TREAhoCorasick; see ahocorasick.h.
//
// The leftmost start: once a word has ended at E and started at S, a word
// that starts before S can still be in progress only when the node reached
// is deeper than E - S (the node is the longest suffix of the text read that
// some word begins with). The scan goes on until the node's depth rules
// that out, taking any earlier start that ends on the way.
#include "ahocorasick.h"

#include <algorithm>
#include <deque>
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
            const std::u16string variants = FoldVariants(unit, caseOnly);
            if (!variants.empty()) (*t)[u] = variants[0];
        }
        return t;
    }();
    return *table;
}

}  // namespace

bool TREAhoCorasick::Setup(const TRELeadSet& ASet) {
    *this = TREAhoCorasick();
    FFold = ASet.Folded;
    if (FFold) FCanon = &CanonTable();
    TRECompareOptions caseOnly;
    caseOnly.Include(coIgnoreCase);

    // The trie while it grows: the root's children in FRoot, every other
    // node's as a list through FirstChild and NextSibling.
    FRoot.assign(0x10000, -1);
    std::vector<std::int32_t> depth{0}, priority{-1}, firstChild{-1}, nextSibling{-1};
    std::vector<char16_t> unitOf{0};
    auto child = [&](std::int32_t ANode, char16_t AUnit) {
        std::int32_t c = ANode == 0 ? FRoot[AUnit] : firstChild[ANode];
        if (ANode != 0)
            while (c >= 0 && unitOf[c] != AUnit) c = nextSibling[c];
        if (c >= 0) return c;
        c = static_cast<std::int32_t>(depth.size());
        depth.push_back(depth[ANode] + 1);
        priority.push_back(-1);
        unitOf.push_back(AUnit);
        firstChild.push_back(-1);
        nextSibling.push_back(firstChild[ANode]);
        firstChild[ANode] = c;
        if (ANode == 0) FRoot[AUnit] = c;
        return c;
    };
    long words = 0, units = 0;
    // Classes multiply the words; a few per position are worth it, a
    // product of many classes is not.
    long maxUnits = 65536;
    for (const TRELeadPrefix& prefix : ASet.Prefixes)
        maxUnits += 8 * static_cast<long>(prefix.Units.size());
    maxUnits = std::min(maxUnits, kMaxUnits);
    std::vector<std::u16string> sets;
    for (const TRELeadPrefix& prefix : ASet.Prefixes) {
        // Each position as its canonical units.
        sets.clear();
        for (const std::u16string& position : prefix.Units) {
            std::u16string set;
            for (char16_t u : position) {
                set += Canon(u);
                // A position is exact under folding when it holds every
                // variant of each of its units.
                if (FFold && !IsSurrogate(u))
                    for (char16_t v : FoldVariants(u, caseOnly))
                        if (position.find(v) == std::u16string::npos) FExact = false;
            }
            std::sort(set.begin(), set.end());
            set.erase(std::unique(set.begin(), set.end()), set.end());
            sets.push_back(std::move(set));
        }
        // Every word of the product, by an odometer over the positions.
        std::vector<std::size_t> digit(sets.size(), 0);
        while (true) {
            if (++words > kMaxWords) return false;
            units += static_cast<long>(sets.size());
            if (units > maxUnits) return false;
            std::int32_t node = 0;
            for (std::size_t i = 0; i < sets.size(); ++i) node = child(node, sets[i][digit[i]]);
            if (priority[node] < 0 || prefix.Priority < priority[node])
                priority[node] = prefix.Priority;
            std::size_t i = sets.size();
            while (i > 0 && ++digit[i - 1] == sets[i - 1].size()) digit[--i] = 0;
            if (i == 0) break;
        }
    }
    if (words == 0) return false;

    // The flat layout: each node's children as a run sorted by unit.
    const auto nodes = static_cast<std::int32_t>(depth.size());
    FEdgeStart.assign(static_cast<std::size_t>(nodes) + 1, 0);
    FEdgeUnit.reserve(static_cast<std::size_t>(nodes));
    FEdgeTarget.reserve(static_cast<std::size_t>(nodes));
    std::vector<std::pair<char16_t, std::int32_t>> run;
    for (std::int32_t n = 0; n < nodes; ++n) {
        run.clear();
        for (std::int32_t c = firstChild[n]; c >= 0; c = nextSibling[c])
            run.emplace_back(unitOf[c], c);
        std::sort(run.begin(), run.end());
        for (const auto& [unit, target] : run) {
            FEdgeUnit.push_back(unit);
            FEdgeTarget.push_back(target);
        }
        FEdgeStart[n + 1] = static_cast<std::int32_t>(FEdgeUnit.size());
    }
    FDepth = std::move(depth);
    FPriority = std::move(priority);

    // Failure links and output lengths, breadth first.
    FFail.assign(nodes, 0);
    FOutLen.assign(nodes, 0);
    std::deque<std::int32_t> queue{0};
    while (!queue.empty()) {
        const std::int32_t n = queue.front();
        queue.pop_front();
        for (std::int32_t e = FEdgeStart[n]; e < FEdgeStart[n + 1]; ++e) {
            const std::int32_t c = FEdgeTarget[e];
            FFail[c] = n == 0 ? 0 : Step(FFail[n], FEdgeUnit[e]);
            FOutLen[c] = FPriority[c] >= 0 ? FDepth[c] : FOutLen[FFail[c]];
            queue.push_back(c);
        }
    }
    return true;
}

int TREAhoCorasick::Child(int ANode, char16_t AUnit) const {
    if (ANode == 0) return FRoot[AUnit];
    const auto first = FEdgeUnit.begin() + FEdgeStart[ANode];
    const auto last = FEdgeUnit.begin() + FEdgeStart[ANode + 1];
    if (last - first <= 8) {
        for (auto it = first; it != last; ++it)
            if (*it == AUnit) return FEdgeTarget[it - FEdgeUnit.begin()];
        return -1;
    }
    const auto it = std::lower_bound(first, last, AUnit);
    return it != last && *it == AUnit ? FEdgeTarget[it - FEdgeUnit.begin()] : -1;
}

PWideChar TREAhoCorasick::FindLeftmost(PWideChar P, PWideChar AEnd) const {
    if (FDepth.empty()) return nullptr;
    PWideChar best = nullptr;
    int node = 0;
    for (PWideChar q = P; q < AEnd; ++q) {
        node = Step(node, Canon(*q));
        const PWideChar end = q + 1;
        if (FOutLen[node] > 0 && (best == nullptr || end - FOutLen[node] < best))
            best = end - FOutLen[node];
        if (best != nullptr && end - FDepth[node] >= best) return best;
    }
    return best;
}

namespace {

// Everything Setup reads of a lead set, as one string: equal keys build
// equal automatons.
std::u16string LeadSetKey(const TRELeadSet& ASet) {
    std::u16string key;
    // A number as two units: every field is fixed in length or counted, so
    // two different sets never give one key.
    const auto number = [&key](std::size_t AValue) {
        key += static_cast<char16_t>(AValue & 0xFFFF);
        key += static_cast<char16_t>((AValue >> 16) & 0xFFFF);
    };
    key += ASet.Folded ? u'F' : u'-';
    number(ASet.Prefixes.size());
    for (const TRELeadPrefix& prefix : ASet.Prefixes) {
        key += prefix.Whole ? u'W' : u'P';
        number(static_cast<std::size_t>(prefix.Priority));
        number(prefix.Units.size());
        for (const std::u16string& position : prefix.Units) {
            number(position.size());
            key += position;
        }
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
