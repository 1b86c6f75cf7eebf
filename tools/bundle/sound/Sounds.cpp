#include "tools/bundle/sound/Sounds.h"

#include "defaultpkg/constants/CSounds.h"
#include "tools/bundle/ByteWriter.h"
#include "tools/bundle/Ids.h"
#include "tools/bundle/Parallel.h"
#include "tools/bundle/sound/Encoding.h"
#include "tools/bundle/sound/Mixer.h"

namespace bundle::sound {
namespace {

/// By id.
using Scores = std::map<int, Score>;

Scores readScores(const Path& folder) {
    const Ids ids("CSounds");
    const Instruments instruments = readInstruments(Field::read(folder / "instruments.toml"));

    Scores scores;
    const auto add = [&scores](int id, Score score, const Field& name) {
        if (id >= defaultpkg::CSounds::COUNT || !scores.emplace(id, std::move(score)).second) {
            name.fail("has an id that is too high, or taken");
        }
    };
    for (const Field& effect : Field::read(folder / "effects.toml").members()) {
        add(ids.ofKey(effect), readEffect(effect, instruments), effect);
    }
    for (const Path& file : listSources(folder / "music", ".toml")) {
        const Field tune = Field::read(file);
        add(ids.ofText(tune["id"]), readTune(tune, instruments), tune["id"]);
    }

    for (const auto& [name, id] : ids.all()) {
        if (id != defaultpkg::CSounds::COUNT && !scores.contains(id))
            throw SourceError(folder, name, "is missing");
    }
    return scores;
}

Bytes indexOf(const Scores& scores) {
    enum Channel { EFFECT, MUSIC };
    enum FileType { WAV = 2, OGG = 4 };
    constexpr int PRIORITY = 0;

    ByteWriter index;
    index.zeros(3).u8(std::ssize(scores));
    for (const auto& [id, score] : scores) {
        index.u8(id).u8(score.isMusic ? MUSIC : EFFECT).u8(score.isMusic ? OGG : WAV);
        index.u8(PRIORITY).u8(score.isLooped).u8(id);  // each sound has a file of its own
    }
    return index.bytes();
}

Files::value_type record(const Scores::value_type& sound) {
    const auto& [id, score] = sound;
    const std::string name = "au" + std::to_string(id);
    if (score.isMusic) return {name + ".ogg", oggFile(perform(score))};
    return {name + ".wav", wavFile(perform(score))};
}

}  // namespace

Files compileSounds(const Path& content) {
    const Scores scores = readScores(content / "sound");

    Files files = {{"audio", indexOf(scores)}};
    for (Files::value_type& file : inParallel(scores, record)) files.insert(std::move(file));
    return files;
}

}  // namespace bundle::sound
