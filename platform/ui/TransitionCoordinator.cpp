/*
 * Collects the blocks to run with a transition and the ones to run after it, and runs each list in
 * the order added, passing the coordinator itself. Each run moves its list out first, so a block
 * added while a list runs waits for a later run.
 */
#include "TransitionCoordinator.h"

namespace ui {

void TransitionCoordinator::animateAlongsideTransition(Block alongside, Block completion) {
    if (alongside)
        m_alongside.push_back(std::move(alongside));
    if (completion)
        m_completions.push_back(std::move(completion));
}

void TransitionCoordinator::runAlongside() {
    const std::vector<Block> blocks = std::move(m_alongside);
    m_alongside.clear();
    for (const Block& block : blocks)
        block(*this);
}

void TransitionCoordinator::runCompletions() {
    const std::vector<Block> blocks = std::move(m_completions);
    m_completions.clear();
    for (const Block& block : blocks)
        block(*this);
}

} // namespace ui
