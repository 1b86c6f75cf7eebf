// The application's settings: lines of a key, a colon and a value.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace javax::microedition::midlet {

class Properties {
public:
    /// UTF-8 with either kind of line end. Key and value are trimmed; lines without a colon are ignored.
    static Properties parse(std::string_view text);

    /// Reads "rida.cfg" in the bundle. A missing file is named once and has no settings; so is one whose
    /// last line has no line end, which the bundle's own copy always has.
    static Properties load();

    std::optional<std::string> get(const std::string& key) const;

private:
    std::map<std::string, std::string> _values;
};

}  // namespace javax::microedition::midlet
