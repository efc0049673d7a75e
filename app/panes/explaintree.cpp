// The shared tree of the explanation and the diagram; declared in
// explaintree.h.
#include "explaintree.h"

#include "velregexpbase.h"

namespace matchwright::app {

std::shared_ptr<const TExplainTree> ExplainTreeFor(const std::u16string& APattern,
                                                   engine::TREOptions AOptions) {
    // Holds one tree. Replacing it does not free a tree that a pane still shows, as each holder
    // shares ownership.
    static std::shared_ptr<const TExplainTree> last;
    if (last && last->Pattern == APattern && last->Options == AOptions) return last;
    auto tree = std::make_shared<TExplainTree>();
    tree->Pattern = APattern;
    tree->Options = AOptions;
    try {
        tree->Tree = engine::BuildPatternTree(APattern, AOptions);
    } catch (const Exception& e) {
        // The failed result is kept like any other, so asking again for the same bad pattern does
        // not build it again.
        tree->Error = EngineMessageOf(e);
    }
    last = tree;
    return last;
}

int NodeForSelection(const engine::TPatternTree& ATree, int AStart, int ALength) {
    // Parents come before their children, so the first match is the outermost node.
    for (int i = 0; i < static_cast<int>(ATree.Nodes.size()); ++i) {
        const engine::TPatternNode& node = ATree.Nodes[static_cast<std::size_t>(i)];
        if (node.Start == AStart && node.End == AStart + ALength) return i;
    }
    return ATree.NodeAt(AStart + ALength);
}

}  // namespace matchwright::app
