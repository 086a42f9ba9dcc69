// The per-kind object lists of the session (particles, icons, twinkles,
// balloons, floating messages, chain arrows) are walked once a frame: each
// record takes its step and the finished ones leave the list.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// Runs step on every record in order; the records it reports finished (true)
// are removed, the others keep their order.
template <typename T, typename Step>
void stepAndDropFinished(std::vector<std::shared_ptr<T>>& list, Step step) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::shared_ptr<T>& record) { return step(*record); }),
               list.end());
}
