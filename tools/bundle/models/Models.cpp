#include "tools/bundle/models/Models.h"

#include <array>
#include <charconv>
#include <numeric>

#include "tools/bundle/Field.h"
#include "tools/bundle/models/M3gWriter.h"
#include "tools/bundle/models/Script.h"
#include "tools/bundle/models/Texture.h"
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

Palette readPalette(const Path& file) {
    std::vector<Palette::Colour> colours;
    for (const Field& field : Field::read(file).members()) {
        const std::string digits = field.text();
        Palette::Colour colour{field.key()};
        if (digits.size() != 6 ||
            std::from_chars(digits.data(), digits.data() + 6, colour.rgb, 16).ptr != digits.data() + 6) {
            throw SourceError(file, colour.name, "a colour is six hexadecimal digits in quotes");
        }
        colours.insert(colour.name == "ink" ? colours.begin() : colours.end(), colour);
    }

    if (colours.empty() || colours[Palette::INK].name != "ink") throw SourceError(file, "ink", "is missing");
    if (colours.size() > Palette::CAPACITY)
        throw SourceError(file, colours.back().name, "more than 64 colours");
    return Palette(colours);
}

Texture readPicture(const Path& file, int size) try {
    return Texture::fromSvg(readSource(file), size);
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
    if (found == model.groups.end() || found->second.empty())
        throw SourceError(file, group, "is missing or empty");
    if (needsPaint(found->second)) throw SourceError(file, group, "\"paint\" stands for no colour here");

    const Mesh mesh = buildMesh(found->second, model.outline);
    if (std::transform_reduce(mesh.begin(), mesh.end(), std::size_t(0), std::plus(), std::ranges::size) >
        MOST_VERTICES) {
        throw SourceError(file, group, "has too many vertices");
    }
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
        addRamps("cartexture.png", Texture(CAR_TEXTURE_SIZE));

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

    void addRamps(const std::string& name, Texture texture) {
        texture.paintRamps(_palette);
        _files[name] = texture.png();
    }

    /// Props have no texture of their own; they use the ramps in their theme's atlas.
    void addTheme(std::size_t index) {
        const Theme& theme = THEMES[index];
        const Texture sheet =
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

Files compileModels(const std::filesystem::path& content) {
    return Compiler(content).run();
}

}  // namespace bundle::models
