// Fuzz target: compile and search. The input chooses the options, the
// optimisation level (and whether the lazy DFA serves every pattern it
// takes, not only where it pays), a pattern and a subject (any UTF-16, lone
// surrogates included); the target runs Exec and walks ExecNext, then ExecPos with an
// offset and a length from the input and walks again. It also builds the
// pattern's syntax tree for tools, whose spans must lie in the pattern and,
// but for empty nodes, nest inside their parents'.
//
// Only the engine's exceptions may leave a call. A walk must end: every
// next search starts past the previous match, so a walk over n units finds
// at most n + 1 matches; more is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzzinput.h"
#include "groups.h"
#include "patterntree.h"
#include "search/lazydfa.h"
#include "velregexp.h"

using namespace matchwright;
using namespace matchwright::engine;

namespace {

// Reads every group of the current match, as a caller would.
void ReadGroups(const TVelRegExp& re) {
    const std::size_t size = re.InputString().size();
    for (int g = 0; g <= re.GroupCount(); ++g) {
        const TGroup& group = re.Groups()->Items(g);
        const long long index = group.Index();
        if (index < 0 || index > static_cast<long long>(size) + 1) {
            std::fprintf(stderr, "group %d starts at %lld in a text of %zu units\n", g, index,
                         size);
            std::abort();
        }
        (void)group.Strings();
    }
}

void Walk(TVelRegExp& re, bool AFound) {
    const std::size_t limit = re.InputString().size() + 1;
    std::size_t found = 0;
    for (bool ok = AFound; ok; ok = re.ExecNext()) {
        ReadGroups(re);
        if (++found > limit) {
            std::fprintf(stderr, "a walk over %zu units found more than %zu matches\n",
                         re.InputString().size(), limit);
            std::abort();
        }
    }
}

// The tree's spans lie in the pattern, each (but an empty one) inside its
// parent's.
void CheckTree(const std::u16string& APattern, TREOptions AOptions) {
    const TPatternTree tree = BuildPatternTree(APattern, AOptions);
    const int size = static_cast<int>(APattern.size());
    for (const TPatternNode& node : tree.Nodes) {
        const bool inside = node.Start >= 0 && node.Start <= node.End && node.End <= size;
        const TPatternNode* parent =
            node.Parent >= 0 ? &tree.Nodes[static_cast<std::size_t>(node.Parent)] : nullptr;
        // An empty node (an empty alternative, what an option setting leaves
        // behind) has no text of its own: it may stand at its parent's edge,
        // past blanks that free spacing leaves out of the parent's span.
        const bool empty = node.Start == node.End;
        if (!inside || (parent != nullptr && !empty &&
                        (node.Start < parent->Start || node.End > parent->End))) {
            std::fprintf(stderr, "a tree node spans [%d, %d) in a pattern of %d units\n",
                         node.Start, node.End, size);
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
    fuzz::TFuzzInput in(AData, ASize);
    const TREOptions options = in.Options();
    const std::uint8_t tuning = in.Byte();
    const auto optimize = static_cast<TOptimizeKind>(tuning & 3);
    TRELazyDFA::SetServeEverything((tuning & 4) != 0);
    const int offset = in.Word();
    const int length = in.Word();
    const std::u16string pattern = in.Text();
    const std::u16string subject = in.Text();

    TVelRegExp re;
    re.SetOptionsDirect(options);
    re.SetOptimizeKind(optimize);
    re.SetExpression(pattern);
    try {
        Walk(re, re.Exec(subject));
        // Offsets from 0 (refused) to two past the end; lengths 0 (to the
        // end) and beyond.
        const int span = static_cast<int>(subject.size()) + 3;
        Walk(re, re.ExecPos(offset % span, length % span));
    } catch (const Exception&) {
        // The engine's own errors are answers.
    }
    try {
        CheckTree(pattern, options);
    } catch (const Exception&) {
    }
    return 0;
}
