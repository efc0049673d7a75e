// Walks resumed on engine objects that served other walks in between
// (ExecResume and its walk point, as TMatch::NextMatch uses them on a pooled
// object). An object that resumes the walk it last served over the same text
// keeps what its searches learnt of the text; any other walk, text or
// position must find exactly what a fresh object finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "groups.h"
#include "velregularexpressions.h"

namespace matchwright::facade {
namespace {

using engine::TREWalkPoint;
using engine::TVelRegExp;

// Patterns that take different search strategies and keep different facts
// about the text: a literal after a word loop, a literal set, a word list, the
// runaway memo, the lazy DFA, anchors at the region's line starts.
const char16_t* const kPatterns[] = {
    u"\\w+ing\\b", u"(alpha|beta|gamma)", u"(?:w1q|w22q|w333q|w4444q|w5q|w66q|w777q|w8q)",
    u"(a|b|ab)*c", u"[a-z]+(\\d+)c",      u"(?m)^\\w+ing$",
};

// Two texts of equal length with different matches for every pattern, the
// second with its matches later than the first's.
const std::u16string kFirst =
    u"walking alpha w1q abababc ab12c x\nsinging\nbeta w22q aac zz9c\nring\n"
    u".................................................................";
const std::u16string kSecond =
    u"..................................................................."
    u"x\ntalking gamma w333q abc xy34c\nbringing\nw8q delta bbc beta\nsing";

std::u16string Found(const TVelRegExp& ARegExp) {
    const engine::TGroup& whole = ARegExp.Groups()->Items(0);
    return Utf8ToUtf16(std::to_string(whole.Index()) + ":" + std::to_string(whole.Length()) + ",");
}

// Every match of a fresh object's walk over AText from AStart.
std::u16string Walk(const std::u16string& APattern, std::u16string_view AText, int AStart = 1) {
    TVelRegExp re;
    re.SetExpression(APattern);
    std::u16string out;
    for (bool found = re.ExecPos(AText, AStart); found; found = re.ExecNext()) out += Found(re);
    return out;
}

TEST(WalkResumeTest, InterleavedWalksOnTwoObjectsFindWhatEachFindsAlone) {
    for (const char16_t* pattern : kPatterns) {
        SCOPED_TRACE(Utf16ToUtf8(pattern));
        TVelRegExp objects[2];
        for (TVelRegExp& re : objects) re.SetExpression(pattern);
        // Three walks: two over one text (from its start and from its
        // middle) and one over another; each step goes to the object the
        // step's number picks, so every object serves every walk in turn
        // and sometimes the same walk twice running.
        struct TWalk {
            std::u16string_view Text;
            int Start;
            TREWalkPoint Point;
            bool Live = false;
            std::u16string Out;
        };
        TWalk walks[] = {
            {kFirst, 1, {}, false, {}}, {kFirst, 40, {}, false, {}}, {kSecond, 1, {}, false, {}}};
        for (std::size_t w = 0; w < std::size(walks); ++w) {
            TVelRegExp& re = objects[w % 2];
            walks[w].Live = re.ExecPos(walks[w].Text, walks[w].Start);
            if (walks[w].Live) {
                walks[w].Out = Found(re);
                walks[w].Point = re.WalkPoint();
            }
        }
        for (int step = 0; step < 200; ++step) {
            TWalk& walk = walks[step % 3];
            if (!walk.Live) continue;
            TVelRegExp& re = objects[(step / 2) % 2];
            walk.Live = re.ExecResume(walk.Text, walk.Point);
            if (walk.Live) {
                walk.Out += Found(re);
                walk.Point = re.WalkPoint();
            }
        }
        for (const TWalk& walk : walks) {
            EXPECT_FALSE(walk.Live);
            EXPECT_EQ(Utf16ToUtf8(walk.Out), Utf16ToUtf8(Walk(pattern, walk.Text, walk.Start)))
                << "walk from " << walk.Start << " of the "
                << (walk.Text.data() == kFirst.data() ? "first" : "second") << " text";
        }
    }
}

TEST(WalkResumeTest, AnEarlierPointOfTheSameWalkFindsWhatFollowsIt) {
    for (const char16_t* pattern : kPatterns) {
        SCOPED_TRACE(Utf16ToUtf8(pattern));
        TVelRegExp re;
        re.SetExpression(pattern);
        std::vector<TREWalkPoint> points;
        for (bool found = re.Exec(std::u16string_view(kFirst)); found; found = re.ExecNext())
            points.push_back(re.WalkPoint());
        ASSERT_GE(points.size(), 2u);
        // From the end of the walk back to each earlier point: the object
        // still serves the walk and keeps its facts.
        const std::u16string all = Walk(pattern, kFirst);
        for (std::size_t i = points.size(); i-- > 0;) {
            std::u16string rest;
            for (bool found = re.ExecResume(kFirst, points[i]); found; found = re.ExecNext())
                rest += Found(re);
            EXPECT_TRUE(all.ends_with(rest) && std::count(rest.begin(), rest.end(), u',') ==
                                                   static_cast<long>(points.size() - 1 - i))
                << "from point " << i << ": " << Utf16ToUtf8(rest);
        }
    }
}

// The object that served a walk over a buffer is asked to resume another
// walk over the same buffer, whose units were changed in between: the same
// address and length, but not the same text.
TEST(WalkResumeTest, ATextChangedInPlaceIsSetAgain) {
    for (const char16_t* pattern : kPatterns) {
        SCOPED_TRACE(Utf16ToUtf8(pattern));
        std::u16string buffer = kFirst;
        const std::u16string_view view(buffer);
        TVelRegExp served, other;
        served.SetExpression(pattern);
        other.SetExpression(pattern);
        for (bool found = served.Exec(view); found; found = served.ExecNext()) {
        }
        buffer.replace(0, buffer.size(), kSecond);
        ASSERT_TRUE(view.data() == buffer.data() && view.size() == buffer.size());
        std::u16string out;
        bool found = other.Exec(view);
        if (found) out += Found(other);
        for (TVelRegExp* re = &served; found; re = re == &served ? &other : &served) {
            const TREWalkPoint point = (re == &served ? other : served).WalkPoint();
            found = re->ExecResume(view, point);
            if (found) out += Found(*re);
        }
        EXPECT_EQ(Utf16ToUtf8(out), Utf16ToUtf8(Walk(pattern, kSecond)));
    }
}

// The same through TRegEx: walks of one pattern taken a step at a time in
// turn on one thread share its pooled object, and NextMatch of a match
// already walked from starts again from that match.
TEST(WalkResumeTest, MatchWalksOfOneRegExInTurnAnswerAsAlone) {
    for (const char16_t* pattern : kPatterns) {
        SCOPED_TRACE(Utf16ToUtf8(pattern));
        const TRegEx re(pattern);
        const auto values = [](TMatch m) {
            std::u16string out;
            for (; m.Success(); m = m.NextMatch())
                out += Utf8ToUtf16(std::to_string(m.Index())) + u":" + m.Value() + u",";
            return out;
        };
        TMatch walks[] = {re.Match(std::u16string_view(kFirst)),
                          re.Match(std::u16string_view(kFirst), 40), re.Match(kSecond)};
        const TMatch firsts[] = {walks[0], walks[1], walks[2]};
        std::u16string outs[3];
        for (bool any = true; any;) {
            any = false;
            for (int w = 0; w < 3; ++w) {
                if (!walks[w].Success()) continue;
                any = true;
                outs[w] +=
                    Utf8ToUtf16(std::to_string(walks[w].Index())) + u":" + walks[w].Value() + u",";
                walks[w] = walks[w].NextMatch();
            }
        }
        for (int w = 0; w < 3; ++w) {
            EXPECT_EQ(Utf16ToUtf8(outs[w]), Utf16ToUtf8(values(firsts[w]))) << "walk " << w;
            EXPECT_EQ(Utf16ToUtf8(outs[w]), Utf16ToUtf8(values(TRegEx(pattern).Match(
                                                w == 2 ? kSecond : kFirst, w == 1 ? 40 : 1))))
                << "walk " << w;
        }
    }
}

}  // namespace
}  // namespace matchwright::facade
