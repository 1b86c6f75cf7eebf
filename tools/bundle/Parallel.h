// Spreads independent jobs over the machine's cores.
#pragma once

#include <future>
#include <iterator>
#include <type_traits>
#include <vector>

namespace bundle {

/// The results of `job` for each item, in order. If several jobs throw, the first item's error is passed on.
template <typename Items, typename Job>
auto inParallel(const Items& items, const Job& job) {
    using Result = std::invoke_result_t<const Job&, decltype(*std::begin(items))>;

    std::vector<std::future<Result>> running;
    for (const auto& item : items) {
        running.push_back(std::async(std::launch::async, [&job, &item] { return job(item); }));
    }

    std::vector<Result> results;
    for (std::future<Result>& result : running) results.push_back(result.get());
    return results;
}

}  // namespace bundle
