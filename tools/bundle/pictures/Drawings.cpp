#include "tools/bundle/pictures/Drawings.h"

#include <sstream>

#include "tools/bundle/Picture.h"

namespace bundle::pictures {
namespace {

/// Each stretch of the text that follows `opening` and ends before one of the characters of `closing`.
std::vector<std::string> findAll(const std::string& text, std::string_view opening, const char* closing) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(opening); at != text.npos; at = text.find(opening, at)) {
        at += opening.size();
        found.push_back(text.substr(at, text.find_first_of(closing, at) - at));
    }
    return found;
}

std::vector<std::string> referencesIn(const std::string& markup) {
    std::vector<std::string> ids = findAll(markup, "href=\"#", "\"");
    for (const std::string& id : findAll(markup, "url(#", ")")) ids.push_back(id);
    return ids;
}

/// The markup of each child of the root of a well-formed document.
std::vector<std::string> childrenOfRoot(const std::string& svg) {
    std::vector<std::string> children;
    std::size_t childStart = 0;
    int depth = 0;

    for (std::size_t start = svg.find('<'), end = 0; start != svg.npos; start = svg.find('<', end)) {
        const bool isComment = svg.compare(start, 4, "<!--") == 0;
        end = svg.find(isComment ? "-->" : ">", start);
        if (isComment || svg[start + 1] == '?') continue;

        const bool opens = svg[start + 1] != '/';
        const bool closes = !opens || svg[end - 1] == '/';
        if (opens && ++depth == 2) childStart = start;
        if (closes && depth-- == 2) children.push_back(svg.substr(childStart, end + 1 - childStart));
    }
    return children;
}

}  // namespace

Drawings::Drawings(const Path& folder) : _style(readSource(folder / "style.css")) {
    for (const std::string& name : findAll("\n" + _style, "\n.", " {")) _classes.insert(name);
    for (const Path& file : listSources(folder, ".svg")) addSheet(file);

    check({folder / "style.css", "url", _style});
    for (const Element& element : _elements) check(element);
}

void Drawings::addSheet(const Path& file) {
    const std::string svg = readSource(file);
    try {
        Picture::fromSvg(svg, 1, 1);
    } catch (const std::invalid_argument& error) {
        throw SourceError(file, "svg", error.what());
    }

    for (const std::string& markup : childrenOfRoot(svg)) {
        const std::vector<std::string> ids = findAll(markup, " id=\"", "\"");
        for (const std::string& id : ids) {
            if (!_elementOf.emplace(id, _elements.size()).second)
                throw SourceError(file, id, "is drawn twice");
        }
        if (!ids.empty()) _elements.push_back({file, ids.front(), markup});
    }
}

void Drawings::check(const Element& element) const {
    for (const std::string& id : referencesIn(element.markup)) {
        if (!has(id)) throw SourceError(element.file, element.name, "no drawing is called \"" + id + "\"");
    }
    for (const std::string& classes : findAll(element.markup, " class=\"", "\"")) {
        std::istringstream names(classes);
        for (std::string name; names >> name;) {
            if (!hasClass(name))
                throw SourceError(element.file, element.name, "no class is called \"" + name + "\"");
        }
    }
}

void Drawings::collectUsedBy(const std::string& markup, std::set<std::size_t>& used) const {
    for (const std::string& id : referencesIn(markup)) {
        const std::size_t element = _elementOf.at(id);
        if (used.insert(element).second) collectUsedBy(_elements[element].markup, used);
    }
}

std::string Drawings::document(const std::string& body, int width, int height) const {
    std::set<std::size_t> used;
    collectUsedBy(_style + body, used);

    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )" << width << ' ' << height << "\">";
    svg << "<style>" << _style << "</style><defs>";
    for (const std::size_t element : used) svg << _elements[element].markup;
    svg << R"(</defs><g class="picture">)" << body << "</g></svg>";
    return svg.str();
}

}  // namespace bundle::pictures
