// The names of ids, read from the game's own constant classes, so that code and content share one definition.
#pragma once

#include <optional>

#include "tools/bundle/Field.h"

namespace bundle {

class Ids {
public:
    /// The constants of one class of sources/defaultpkg/constants: "COutfits". With a prefix, only those that
    /// start with it, named without it.
    explicit Ids(const std::string& holder, const std::string& prefix = {});

    /// "NAME", or "NAME+2" for a member of a run of ids.
    std::optional<int> find(std::string_view name) const;

    /// The id of a name; an unknown one is blamed on `where`.
    int of(std::string_view name, const Field& where) const;

    int ofText(const Field& field) const { return of(field.text(), field); }
    int ofKey(const Field& field) const { return of(field.key(), field); }

    /// The ids of "NAME", "NAME+2" or "FIRST..LAST".
    std::vector<int> rangeOf(const Field& field) const;

    const std::map<std::string, int, std::less<>>& all() const { return _values; }

private:
    std::string _holder;
    std::map<std::string, int, std::less<>> _values;
};

}  // namespace bundle
