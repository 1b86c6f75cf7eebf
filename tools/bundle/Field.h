// A value in a TOML source that knows its file and its name, so that every complaint can say where it is.
#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "tools/bundle/Files.h"

namespace bundle {

/// Whatever is asked of a field that it cannot give throws a SourceError.
class Field {
public:
    /// The top-level table of a source.
    static Field read(const Path& file);

    const Path& file() const;

    /// Its name in its table.
    const std::string& key() const { return _key; }

    bool exists() const { return _node != nullptr; }
    bool isText() const;
    bool isList() const;
    bool isTable() const;

    /// A member of a table. It need not exist, and a table that is left out is empty.
    Field operator[](std::string_view key) const;

    /// The members of a table, in the order of the file.
    std::vector<Field> members() const;

    /// Refuses any other member, which would be a misspelt one.
    void allowOnly(std::initializer_list<std::string_view> keys) const;

    /// A list that is left out is empty.
    std::vector<Field> list() const;
    std::vector<Field> list(std::size_t count) const;

    std::string text() const;
    int integer(int least, int most) const;
    double number(double least, double most) const;

    // With a value for when the field is left out.
    std::string textOr(const std::string& fallback) const { return exists() ? text() : fallback; }
    int integerOr(int fallback, int least, int most) const {
        return exists() ? integer(least, most) : fallback;
    }
    double numberOr(double fallback, double least, double most) const {
        return exists() ? number(least, most) : fallback;
    }

    /// False when left out.
    bool flag() const;

    /// The index of its text among the names.
    int choice(const std::vector<std::string>& names) const;

    [[noreturn]] void fail(const std::string& complaint) const;

private:
    struct Document;
    struct Node;

    Field() = default;
    Field child(const Node* node, std::string key, std::string name) const;

    std::shared_ptr<const Document> _document;
    const Node* _node = nullptr;
    std::string _key;
    std::string _name;  ///< from the top: "road[2].height"
};

}  // namespace bundle
