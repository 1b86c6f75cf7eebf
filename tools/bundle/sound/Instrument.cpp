#include "tools/bundle/sound/Instrument.h"

#include <algorithm>

namespace bundle::sound {
namespace {

constexpr double HIGHEST_HERTZ = 16000;
constexpr double LONGEST_SECONDS = 10;

/// Anything more sudden would click.
constexpr double SHORTEST_SECONDS = 0.001;

Sweep readSweep(const Field& field, double largest) {
    if (!field.exists()) return {};

    const std::vector<Field> pair = field.list(2);
    return {pair[0].number(-largest, largest), pair[1].number(SHORTEST_SECONDS, LONGEST_SECONDS)};
}

void readPitch(const Field& source, Layer& layer) {
    layer.ratio = source["ratio"].numberOr(1, 0.1, 32);
    layer.hertz = source["hertz"].numberOr(0, 20, HIGHEST_HERTZ);
    layer.bend = readSweep(source["bend"], 60);

    if (source["vibrato"].exists()) {
        const std::vector<Field> pair = source["vibrato"].list(2);
        layer.vibratoDepth = pair[0].number(0, 24);
        layer.vibratoHertz = pair[1].number(0, 100);
    }
    layer.modulatorRatio = source["modulator"].numberOr(1, 0.1, 32);
    layer.modulation = readSweep(source["modulation"], 20);
}

void readFilter(const Field& source, Layer& layer) {
    using enum Layer::Filter;
    for (const auto& [key, filter] :
         {std::pair("low", LOW), std::pair("band", BAND), std::pair("high", HIGH)}) {
        if (!source[key].exists()) continue;
        if (layer.filter != NONE) source[key].fail("a layer has only one filter");

        layer.filter = filter;
        layer.cutoff = source[key].number(20, HIGHEST_HERTZ);
    }
    layer.opening = readSweep(source["opening"], 8);
    layer.resonance = source["resonance"].numberOr(0, 0, 0.95);
}

Layer readLayer(const Field& source) {
    source.allowOnly({"wave", "level", "ratio", "hertz", "bend", "vibrato", "modulator", "modulation", "low",
                      "band", "high", "opening", "resonance", "attack", "decay", "sustain", "release"});
    Layer layer;
    layer.wave = Layer::Wave(source["wave"].choice({"sine", "triangle", "saw", "square", "noise"}));
    layer.level = source["level"].numberOr(1, 0.001, 10);
    readPitch(source, layer);
    readFilter(source, layer);

    layer.attack = source["attack"].numberOr(0.002, SHORTEST_SECONDS, LONGEST_SECONDS);
    layer.decay = source["decay"].numberOr(LONGEST_SECONDS, SHORTEST_SECONDS, LONGEST_SECONDS);
    layer.sustain = source["sustain"].numberOr(0, 0, 1);
    layer.release = source["release"].numberOr(0.05, SHORTEST_SECONDS, LONGEST_SECONDS);
    return layer;
}

}  // namespace

Instruments readInstruments(const Field& source) {
    Instruments instruments;
    for (const Field& instrument : source.members()) {
        if (instrument.list().empty()) instrument.fail("needs a layer");
        std::ranges::transform(instrument.list(), std::back_inserter(instruments[instrument.key()]),
                               readLayer);
    }
    return instruments;
}

}  // namespace bundle::sound
