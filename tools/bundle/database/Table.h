// One table of the game database.
#pragma once

#include <map>
#include <vector>

namespace bundle {

struct Table {
    std::vector<int> widths;  ///< bytes in a cell of each column
    std::vector<std::vector<int>> rows;
};

/// By the ids of `CTables`.
using Tables = std::map<int, Table>;

}  // namespace bundle
