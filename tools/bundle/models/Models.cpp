#include "tools/bundle/models/Models.h"

#include <array>

#include "tools/bundle/Field.h"
#include "tools/bundle/models/M3gWriter.h"
#include "tools/bundle/models/Script.h"
#include "tools/bundle/tracks/Atlas.h"

namespace bundle::models {
namespace {

constexpr int RIDA_COUNT = 9;
constexpr int PROPS_IN_THEME = 6;
constexpr int CAR_TEXTURE_SIZE = 512;
constexpr int SMALL_TEXTURE_SIZE = 64;

struct Theme {
    const char* name;
    std::uint32_t groundTint;  ///< what the game's shading makes of white, level ground
};

constexpr std::array<Theme, 4> THEMES = {
    {{"shallows", 0x87A7C1}, {"wrecks", 0xD5D7D2}, {"grotto", 0x9487CA}, {"floe", 0xBAD7F0}}};

std::uint32_t readColour(const Field& field) {
    const std::string digits = field.text();
    if (digits.size() != 6 || digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
        field.fail("must be six hexadecimal digits");
    }
    return std::uint32_t(std::stoul(digits, nullptr, 16));
}

Palette readPalette(const Path& file) {
    const Field source = Field::read(file);

    std::vector<Palette::Colour> colours{{"ink", readColour(source["ink"])}};
    for (const Field& field : source.members()) {
        if (field.key() != "ink") colours.push_back({field.key(), readColour(field)});
        if (colours.size() > Palette::CAPACITY) field.fail("there is no room for more than 64 colours");
    }
    return Palette(colours);
}

Picture readPicture(const Path& file, int size) try {
    return Picture::fromSvg(readSource(file), size, size);
} catch (const std::invalid_argument& error) {
    throw SourceError(file, "svg", error.what());
}

Model readModel(const Path& file, const Palette& palette, const Groups& shared) try {
    return readScript(readSource(file), palette, shared);
} catch (const ScriptError& error) {
    throw SourceError(file, "line " + std::to_string(error.line), error.what());
}

Mesh meshOf(const Model& model, const std::string& group, const Path& file) {
    const auto found = model.groups.find(group);
    if (found == model.groups.end() || found->second.empty()) {
        throw SourceError(file, group, "is missing or empty");
    }
    if (needsPaint(found->second)) throw SourceError(file, group, "\"paint\" stands for no colour here");

    Mesh mesh = buildMesh(found->second, model.outline);
    std::size_t vertices = 0;
    for (const Strip& strip : mesh) vertices += strip.size();
    if (vertices > MOST_VERTICES) throw SourceError(file, group, "has too many vertices");
    return mesh;
}

class Compiler {
public:
    explicit Compiler(const Path& content)
        : _models(content / "models"),
          _textures(content / "textures"),
          _palette(readPalette(_models / "palette.toml")),
          _shared(readModel(_models / "shared.model", _palette, {}).groups) {}

    Files run() {
        for (int type = 1; type <= RIDA_COUNT; ++type) {
            addModel("ridas", "vehicle-0" + std::to_string(type), {"body", "driver"});
        }
        addRamps("cartexture.png", Picture(CAR_TEXTURE_SIZE, CAR_TEXTURE_SIZE));

        for (const char* item : {"thing-crate", "thing-barrel"}) addModel("props", item, {"body"});
        for (std::size_t theme = 0; theme < THEMES.size(); ++theme) addTheme(theme);

        for (const std::string name : {"shadowtexture", "finish-line"}) {
            _files[name + ".png"] = readPicture(_textures / (name + ".svg"), SMALL_TEXTURE_SIZE).png();
        }
        return std::move(_files);
    }

private:
    void addModel(const char* folder, const std::string& name, const std::vector<std::string>& groups) {
        const Path file = _models / folder / (name + ".model");
        const Model model = readModel(file, _palette, _shared);

        std::vector<Mesh> meshes;
        for (const std::string& group : groups) meshes.push_back(meshOf(model, group, file));
        _files[name + ".m3g"] = m3gFile(meshes);
    }

    void addRamps(const std::string& name, Picture texture) {
        _palette.paintRamps(texture);
        _files[name] = texture.png();
    }

    /// Props have no texture of their own; they use the ramps in their theme's atlas.
    void addTheme(std::size_t index) {
        const Theme& theme = THEMES[index];
        const Picture sheet =
            readPicture(_textures / (theme.name + std::string(".svg")), tracks::SWATCH_SHEET_SIZE);
        addRamps("tracktexture-" + std::to_string(index + 1) + ".png",
                 tracks::paintAtlas(sheet, theme.groundTint));

        for (int prop = 1; prop <= PROPS_IN_THEME; ++prop) {
            addModel("props", "thing-0" + std::to_string(index) + std::to_string(prop), {"body"});
        }
    }

    Path _models;
    Path _textures;
    Palette _palette;
    Groups _shared;
    Files _files;
};

}  // namespace

Files compileModels(const Path& content) {
    return Compiler(content).run();
}

}  // namespace bundle::models
