// One TRegEx shared by many threads: every thread searches through the same
// object (or a copy of it) at once, each with texts of its own, and every
// answer must equal the one a single thread got before. A search that saw
// another thread's text, captures or walk would answer differently, and a
// data race is reported by ThreadSanitizer, under which the test command
// runs this program too (tools/check.sh, build-tsan).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "velregularexpressions.h"

namespace matchwright::facade {
namespace {

// Everything the const members answer for one text, as one string.
std::u16string Answers(const TRegEx& ARegEx, const std::u16string& AText) {
    std::u16string out = ARegEx.IsMatch(AText) ? u"y;" : u"n;";
    for (const TMatch& m : ARegEx.Matches(AText)) {
        out += u"@" + Utf8ToUtf16(std::to_string(m.Index())) + u":";
        for (const TGroup& g : m.Groups()) out += g.Value() + u"|";
        out += m.Result(u"<$1>");
    }
    out += u";";
    // NextMatch walks go on from each match on whatever thread asks.
    for (TMatch m = ARegEx.Match(std::u16string_view(AText)); m.Success(); m = m.NextMatch())
        out += m.Value() + u",";
    out += u";" + ARegEx.Replace(AText, u"[$0]") + u";";
    out += ARegEx.Replace(std::u16string_view(AText),
                          [](const TMatch& m) { return m.Groups()[1].Value(); });
    for (const std::u16string& piece : ARegEx.Split(AText, 3)) out += u"/" + piece;
    return out;
}

TEST(SharedRegExTest, ThreadsSearchingOnePatternAnswerAsOneThreadDoes) {
    // Patterns that take different search strategies: a literal, a word
    // list, the lazy DFA with captures, a back-reference with the memo, a
    // case-folded literal, and one with look-around.
    const char16_t* const patterns[] = {
        u"(needle)",     u"(alpha|beta|gamma|delta)", u"(\\w+)@(\\w+)\\.com", u"\\b(\\w+) \\1\\b",
        u"(?i)(straße)", u"(?<=\\d)([a-z]+)(?=\\d)",
    };
    std::vector<std::u16string> texts;
    for (int i = 0; i < 6; ++i) {
        std::u16string t;
        for (int k = 0; k < 40 + 13 * i; ++k) {
            t += u"x" + std::u16string(1, static_cast<char16_t>(u'0' + (k + i) % 10));
            t += (k % 7 == i) ? u" needle alpha beta " : u" the the STRASSE ";
            t += (k % 5 == 0) ? u"ann@example.com 1abc2 " : u"gamma9 ";
        }
        texts.push_back(std::move(t));
    }
    for (const char16_t* pattern : patterns) {
        SCOPED_TRACE(Utf16ToUtf8(pattern));
        const TRegEx shared(pattern, TRegExOptions{roCompiled});
        std::vector<std::u16string> expected;
        for (const std::u16string& t : texts) expected.push_back(Answers(shared, t));

        constexpr int kThreads = 4;
        constexpr int kRounds = 12;
        std::vector<int> mismatches(kThreads, 0);
        std::vector<std::thread> threads;
        for (int n = 0; n < kThreads; ++n) {
            threads.emplace_back([&, n] {
                // Half the threads use the shared object, half a copy of it.
                const TRegEx copy = shared;
                const TRegEx& re = n % 2 == 0 ? shared : copy;
                for (int round = 0; round < kRounds; ++round) {
                    const std::size_t t = (n + round) % texts.size();
                    if (Answers(re, texts[t]) != expected[t]) ++mismatches[n];
                }
            });
        }
        for (std::thread& t : threads) t.join();
        for (int n = 0; n < kThreads; ++n) EXPECT_EQ(mismatches[n], 0) << "thread " << n;
    }
}

TEST(SharedRegExTest, AMatchWalkedOnAnotherThreadGoesOnFromItself) {
    const TRegEx re(u"\\d+");
    const std::u16string text = u"1 22 333 4444";
    const TMatch first = re.Match(text);
    std::vector<std::u16string> walks(4);
    std::vector<std::thread> threads;
    for (std::u16string& walk : walks)
        threads.emplace_back([&] {
            for (TMatch m = first; m.Success(); m = m.NextMatch()) walk += m.Value() + u",";
        });
    for (std::thread& t : threads) t.join();
    for (const std::u16string& walk : walks) EXPECT_EQ(walk, u"1,22,333,4444,");
}

}  // namespace
}  // namespace matchwright::facade
