// Every named drawing in the SVG sheets of a folder.
#pragma once

#include <set>

#include "tools/bundle/Files.h"

namespace bundle::pictures {

/// The sheets share one set of ids and one style.css, so a drawing may use any other.
class Drawings {
public:
    /// Refuses a sheet that is no SVG, an id that is given twice, and a reference or class that leads
    /// nowhere.
    explicit Drawings(const Path& folder);

    bool has(const std::string& id) const { return _elementOf.contains(id); }
    bool hasClass(const std::string& name) const { return _classes.contains(name); }

    /// An SVG document that shows `body`, with only the drawings that it needs: parsing all of them for each
    /// picture would take longer than painting it.
    std::string document(const std::string& body, int width, int height) const;

private:
    /// A child of a sheet's root.
    struct Element {
        Path file;
        std::string name;
        std::string markup;
    };

    void addSheet(const Path& file);
    void check(const Element& element) const;
    void collectUsedBy(const std::string& markup, std::set<std::size_t>& used) const;

    std::string _style;
    std::set<std::string> _classes;
    std::vector<Element> _elements;
    std::map<std::string, std::size_t> _elementOf;  ///< by its own id and by those inside it
};

}  // namespace bundle::pictures
