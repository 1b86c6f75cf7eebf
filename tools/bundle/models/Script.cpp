#include "tools/bundle/models/Script.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <sstream>

namespace bundle::models {
namespace {

constexpr int DEFAULT_SIDES = 10;
constexpr int MOST_SIDES = 32;
/// The colour "paint" stands for the one that is named where the group is used.
constexpr int PAINT = -1;

/// The words of one line, taken from the left.
class Line {
public:
    Line(const std::string& text, int number) : _number(number) {
        std::istringstream stream(text.substr(0, text.find('#')));
        _words.assign(std::istream_iterator<std::string>(stream), {});
    }

    bool atEnd() const { return _next == _words.size(); }
    [[noreturn]] void fail(const std::string& complaint) const { throw ScriptError(_number, complaint); }

    std::string word() {
        if (atEnd()) fail("the line ends too early");
        return _words[_next++];
    }

    /// All the numbers up to the next word; they must come in sets of `setSize`.
    std::vector<double> numbers(std::size_t setSize, std::size_t leastSets = 1) {
        std::vector<double> values;
        for (; const std::optional<double> value = peekNumber(); ++_next) values.push_back(*value);

        if (values.size() % setSize != 0 || values.size() < setSize * leastSets) {
            fail("wrong count of numbers after \"" + _words[_next - values.size() - 1] + "\"");
        }
        return values;
    }

    double number() {
        const std::vector<double> values = numbers(1);
        if (values.size() > 1) fail("one number is expected");
        return values[0];
    }

    /// Three numbers, or one that stands for all three.
    Vector vector() {
        const std::vector<double> values = numbers(1);
        if (values.size() == 1) return {values[0], values[0], values[0]};
        if (values.size() != 3) fail("one or three numbers are expected");
        return {values[0], values[1], values[2]};
    }

    int count(int least) {
        const double value = number();
        if (!(value >= least && value <= MOST_SIDES))
            fail("a count must be " + std::to_string(least) + " to 32");
        return int(value);
    }

    /// Removes "sides N" from wherever it stands, since a shape needs it before anything else is read.
    int takeSides() {
        const auto keyword = std::ranges::find(_words, "sides");
        if (keyword == _words.end()) return DEFAULT_SIDES;

        Line rest = *this;
        rest._next = std::size_t(keyword - _words.begin()) + 1;
        const int sides = rest.count(3);
        _words.erase(keyword, keyword + 2);
        return sides;
    }

private:
    std::optional<double> peekNumber() const {
        if (atEnd()) return std::nullopt;

        const std::string& text = _words[_next];
        double value = 0;
        const char* end = text.data() + text.size();
        return std::from_chars(text.data(), end, value).ptr == end ? std::optional(value) : std::nullopt;
    }

    std::vector<std::string> _words;
    std::size_t _next = 0;
    int _number;
};

Solid readLathe(Line& line, int sides) {
    const std::vector<double> values = line.numbers(2, 2);
    std::vector<ProfilePoint> profile;
    for (std::size_t index = 0; index < values.size(); index += 2)
        profile.push_back({values[index], values[index + 1]});
    return lathe(profile, sides);
}

Solid readTube(Line& line, int sides) {
    const std::vector<double> values = line.numbers(4, 2);
    std::vector<PathPoint> path;
    for (std::size_t index = 0; index < values.size(); index += 4) {
        path.push_back({{values[index], values[index + 1], values[index + 2]}, values[index + 3]});
    }
    return tube(path, sides);
}

const std::map<std::string, Solid (*)(Line&, int sides)> SHAPES = {
    {"ball", [](Line&, int sides) { return ball(sides); }},
    {"box", [](Line&, int) { return box(); }},
    {"cone", [](Line&, int sides) { return cone(sides); }},
    {"cushion", [](Line&, int) { return cushion(); }},
    {"cylinder", [](Line&, int sides) { return cylinder(sides); }},
    {"hoop", [](Line& line, int sides) { return hoop(line.number(), sides); }},
    {"lathe", readLathe},
    {"tube", readTube},
};

const std::map<std::string, Placement (*)(Vector)> PLACEMENTS = {
    {"size", Placement::scaled}, {"turn", Placement::turned}, {"at", Placement::moved}};

const std::map<std::string, bool Finish::*> FINISHES = {
    {"gores", &Finish::gores}, {"flat", &Finish::flat}, {"glow", &Finish::glow}, {"bare", &Finish::bare}};

void addCopies(Solids& target, const Solids& solids, const Placement& placement) {
    for (const Solid& solid : solids) target.push_back(solid.placed(placement));
}

Solids modified(Solids solids, Line& line) {
    const std::string modifier = line.word();

    Solids result;
    if (PLACEMENTS.contains(modifier)) {
        addCopies(result, solids, PLACEMENTS.at(modifier)(line.vector()));
    } else if (FINISHES.contains(modifier)) {
        for (Solid& solid : solids) solid.finish.*FINISHES.at(modifier) = true;
        result = solids;
    } else if (modifier == "mirror") {
        result = solids;
        addCopies(result, solids, Placement::scaled({1, 1, -1}));
    } else if (modifier == "around") {
        const int copies = line.count(2);
        for (int copy = 0; copy < copies; ++copy)
            addCopies(result, solids, Placement::turned({0, 360.0 * copy / copies, 0}));
    } else {
        line.fail("unknown word \"" + modifier + "\"");
    }
    return result;
}

class Reader {
public:
    Reader(const Palette& palette, const Groups& shared) : _palette(palette), _model{shared} {}

    const Model& model() const { return _model; }

    void read(Line& line) {
        const std::string keyword = line.word();
        if (keyword == "outline") {
            _model.outline = line.number();
        } else if (keyword.ends_with(':')) {
            startGroup(keyword.substr(0, keyword.size() - 1), line);
        } else {
            addSolids(keyword == "use" ? readUse(line) : Solids{readShape(keyword, line)}, line);
        }
        if (!line.atEnd()) line.fail("unknown word \"" + line.word() + "\"");
    }

private:
    void startGroup(const std::string& name, const Line& line) {
        if (_model.groups.contains(name)) line.fail("there is a group \"" + name + "\" already");
        _group = &_model.groups[name];
    }

    void addSolids(Solids solids, Line& line) {
        if (!_group) line.fail("a shape must stand in a group, such as \"body:\"");

        while (!line.atEnd()) solids = modified(std::move(solids), line);
        _group->insert(_group->end(), solids.begin(), solids.end());
    }

    int colourOf(const std::string& name, const Line& line) const {
        if (name == "paint") return PAINT;

        const std::optional<int> entry = _palette.find(name);
        if (!entry) line.fail("unknown colour \"" + name + "\"");
        return *entry;
    }

    Solid readShape(const std::string& shape, Line& line) const {
        if (!SHAPES.contains(shape)) line.fail("unknown shape \"" + shape + "\"");

        std::istringstream names(line.word());
        Solid solid = SHAPES.at(shape)(line, line.takeSides());
        for (std::string name; std::getline(names, name, '/');)
            solid.finish.colours.push_back(colourOf(name, line));
        return solid;
    }

    Solids readUse(Line& line) const {
        const std::string name = line.word();
        if (!_model.groups.contains(name)) line.fail("unknown group \"" + name + "\"");

        Solids solids = _model.groups.at(name);
        if (needsPaint(solids)) {
            const int paint = colourOf(line.word(), line);
            for (Solid& solid : solids) std::ranges::replace(solid.finish.colours, PAINT, paint);
        }
        return solids;
    }

    const Palette& _palette;
    Model _model;
    Solids* _group = nullptr;
};

}  // namespace

bool needsPaint(const Solids& solids) {
    return std::ranges::any_of(
        solids, [](const Solid& solid) { return std::ranges::count(solid.finish.colours, PAINT) > 0; });
}

Model readScript(const std::string& text, const Palette& palette, const Groups& shared) {
    Reader reader(palette, shared);
    std::istringstream lines(text);

    int number = 0;
    for (std::string content; std::getline(lines, content);) {
        Line line(content, ++number);
        if (!line.atEnd()) reader.read(line);
    }
    return reader.model();
}

}  // namespace bundle::models
