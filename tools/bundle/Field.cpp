#include "tools/bundle/Field.h"

#include <toml++/toml.h>

#include <algorithm>
#include <sstream>
#include <variant>

namespace bundle {

/// A copy of the parser's tree in which tables keep the order of the file.
struct Field::Node {
    struct List {};
    struct Table {};

    explicit Node(const toml::node& node, std::string_view name = {})
        : key(name), start(node.source().begin) {
        if (const toml::table* table = node.as_table()) {
            value = Table();
            for (const auto& [memberKey, member] : *table) children.emplace_back(member, memberKey.str());
            std::ranges::stable_sort(children,
                                     [](const Node& a, const Node& b) { return a.start < b.start; });
        } else if (const toml::array* array = node.as_array()) {
            value = List();
            for (const toml::node& element : *array) children.emplace_back(element);
        } else if (node.is_string()) {
            value = *node.value<std::string>();
        } else if (node.is_boolean()) {
            value = *node.value<bool>();
        } else if (const std::optional<double> number = node.value<double>()) {
            value = *number;
        }
    }

    template <typename Type>
    static const Type* as(const Node* node) {
        return node ? std::get_if<Type>(&node->value) : nullptr;
    }

    std::string key;
    toml::source_position start;
    std::variant<std::monostate, bool, double, std::string, List, Table> value;
    std::vector<Node> children;
};

struct Field::Document {
    Path file;
    Node root;
};

Field Field::read(const Path& file) try {
    Field root;
    root._document = std::make_shared<Document>(Document{file, Node(toml::parse(readSource(file)))});
    root._node = &root._document->root;
    return root;
} catch (const toml::parse_error& error) {
    throw SourceError(file, "line " + std::to_string(error.source().begin.line),
                      std::string(error.description()));
}

const Path& Field::file() const {
    return _document->file;
}

bool Field::isText() const {
    return Node::as<std::string>(_node);
}

bool Field::isList() const {
    return Node::as<Node::List>(_node);
}

bool Field::isTable() const {
    return Node::as<Node::Table>(_node);
}

Field Field::child(const Node* node, std::string key, std::string name) const {
    Field field;
    field._document = _document;
    field._node = node;
    field._key = std::move(key);
    field._name = std::move(name);
    return field;
}

Field Field::operator[](std::string_view key) const {
    if (exists() && !isTable()) fail("must be a table");

    const Node* member = nullptr;
    if (exists()) {
        const auto found = std::ranges::find(_node->children, key, &Node::key);
        if (found != _node->children.end()) member = &*found;
    }
    return child(member, std::string(key), (_name.empty() ? "" : _name + ".") + std::string(key));
}

std::vector<Field> Field::members() const {
    if (!exists()) return {};
    if (!isTable()) fail("must be a table");

    std::vector<Field> fields;
    for (const Node& member : _node->children) fields.push_back((*this)[member.key]);
    return fields;
}

void Field::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const Field& member : members()) {
        if (std::ranges::find(keys, member.key()) == keys.end()) member.fail("is not a known setting");
    }
}

std::vector<Field> Field::list() const {
    if (!exists()) return {};
    if (!isList()) fail("must be a list");

    std::vector<Field> fields;
    for (const Node& element : _node->children) {
        fields.push_back(child(&element, _key, _name + "[" + std::to_string(fields.size()) + "]"));
    }
    return fields;
}

std::vector<Field> Field::list(std::size_t count) const {
    std::vector<Field> fields = list();
    if (fields.size() != count) fail("must be a list of " + std::to_string(count));
    return fields;
}

std::string Field::text() const {
    if (!isText()) fail(exists() ? "must be a text in quotes" : "is missing");
    return *Node::as<std::string>(_node);
}

int Field::integer(int least, int most) const {
    const double value = number(least, most);
    if (value != int(value)) fail("must be a whole number");
    return int(value);
}

double Field::number(double least, double most) const {
    const double* value = Node::as<double>(_node);
    if (value && *value >= least && *value <= most) return *value;

    std::ostringstream complaint;
    complaint.precision(10);
    complaint << "must be a number from " << least << " to " << most;
    fail(complaint.str());
}

bool Field::flag() const {
    const bool* value = Node::as<bool>(_node);
    if (exists() && !value) fail("must be true or false");
    return value && *value;
}

int Field::choice(const std::vector<std::string>& names) const {
    const auto found = std::ranges::find(names, text());
    if (found != names.end()) return int(found - names.begin());

    std::string known;
    for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
    fail('"' + text() + "\" is not a known name; choose from " + known);
}

void Field::fail(const std::string& complaint) const {
    throw SourceError(file(), _name.empty() ? "file" : _name, complaint);
}

}  // namespace bundle
