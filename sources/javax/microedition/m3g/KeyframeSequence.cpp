#include "javax/microedition/m3g/KeyframeSequence.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "com/halvora/m3g/M3GInputStream.h"
#include "java/lang/Math.h"

namespace javax::microedition::m3g {
namespace {

using java::lang::Math;

/// A time this close behind a keyframe counts as that keyframe's.
constexpr float TIME_TOLERANCE = 0.00001F;

/// Keeps the sine that `slerp` divides by away from 0.
constexpr float LARGEST_COSINE = 0.99999F;

/// By a record's encoding: floats, or fractions of a range in one or two bytes.
constexpr std::array VALUE_SIZES{4, 1, 2};
constexpr int FLOAT_ENCODING = 0;

std::vector<float> readFloats(M3GInputStream& stream, int count) {
    std::vector<float> values(count);
    for (float& value : values) value = stream.readFloat32();
    return values;
}

float readFraction(M3GInputStream& stream, int size) {
    return static_cast<float>(stream.readUnsigned(size)) / static_cast<float>((1 << 8 * size) - 1);
}

}  // namespace

std::span<const float> KeyframeSequence::keyframe(int index) const {
    return std::span(keyframes).subspan(index * componentCount, componentCount);
}

int KeyframeSequence::getSample(float sequenceTime, std::span<float> values) const {
    if (keyframeCount == 0) return FOREVER;
    if (repeatMode == LOOP && duration != 0) return sampleSegment(wrapIntoLoop(sequenceTime), values);

    if (sequenceTime < timeOf(validRangeFirst)) {
        std::ranges::copy(keyframe(validRangeFirst), values.begin());
        return Math::saturatingInt(timeOf(validRangeFirst) - sequenceTime);
    }
    if (sequenceTime >= timeOf(validRangeLast)) {
        std::ranges::copy(keyframe(validRangeLast), values.begin());
        return FOREVER;
    }
    return sampleSegment(sequenceTime, values);
}

float KeyframeSequence::wrapIntoLoop(float time) const {
    const auto period = static_cast<float>(duration);
    const float wrapped = time - period * std::floor(time / period);
    return wrapped < timeOf(validRangeFirst) ? wrapped + period : wrapped;
}

int KeyframeSequence::sampleSegment(float time, std::span<float> values) const {
    int from = validRangeFirst;
    while (from < validRangeLast && timeOf(from + 1) <= time) ++from;
    const int to = from < validRangeLast ? from + 1 : from;

    const float elapsed = time - timeOf(from);
    if (elapsed < TIME_TOLERANCE || interpolation == STEP) {
        std::ranges::copy(keyframe(from), values.begin());
        return interpolation == STEP ? Math::saturatingInt(timeOf(to) - time) : 1;
    }

    const float length = timeOf(to) - timeOf(from);
    const float fraction = length == 0 ? 0 : elapsed / length;
    if (interpolation == SLERP) {
        slerp(values, fraction, from, to);
    } else if (interpolation == LINEAR || interpolation == SPLINE || interpolation == SQUAD) {
        mix(values, from, 1 - fraction, to, fraction);
    }
    return 1;
}

void KeyframeSequence::slerp(std::span<float> values, float fraction, int from, int to) const {
    const float cosine =
        std::inner_product(keyframe(from).begin(), keyframe(from).end(), keyframe(to).begin(), 0.0F);
    const float angle = std::acos(clamp(cosine, 0.0F, LARGEST_COSINE));
    const float sine = std::sin(angle);
    mix(values, from, std::sin((1 - fraction) * angle) / sine, to, std::sin(fraction * angle) / sine);
}

void KeyframeSequence::mix(std::span<float> values, int from, float fromShare, int to, float toShare) const {
    std::ranges::transform(keyframe(from), keyframe(to), values.begin(),
                           [=](float a, float b) { return fromShare * a + toShare * b; });
}

Reference<Object3D> KeyframeSequence::getDublicate() const {
    const auto copy = makeReference<KeyframeSequence>();
    copy->accumulator = makeArray<float>(componentCount);
    copy->keyframeCount = keyframeCount;
    copy->componentCount = componentCount;
    copy->interpolation = interpolation;
    copy->validRangeFirst = validRangeFirst;
    copy->validRangeLast = validRangeLast;
    copy->duration = duration;
    copy->repeatMode = repeatMode;
    copy->keyframes = keyframes;
    copy->keyframeTimes = keyframeTimes;
    return copy;
}

void KeyframeSequence::read(M3GInputStream& stream, M3GObjectList& objects) {
    Object3D::read(stream, objects);
    interpolation = stream.readByte();
    repeatMode = stream.readByte();
    const int encoding = stream.readByte();
    for (int* field : {&duration, &validRangeFirst, &validRangeLast, &componentCount, &keyframeCount}) {
        *field = stream.readUInt32();
    }

    const auto isKeyframe = [this](int index) { return index >= 0 && index < keyframeCount; };
    stream.require(isKeyframe(validRangeFirst) && isKeyframe(validRangeLast),
                   "a sequence's valid range lies outside its keyframes");
    stream.require(encoding < std::ssize(VALUE_SIZES), "a sequence has an unknown encoding");
    if (!stream.hasFailed()) readKeyframes(stream, encoding);
}

void KeyframeSequence::readKeyframes(M3GInputStream& stream, int encoding) {
    const int size = VALUE_SIZES[encoding];
    if (!stream.holds(componentCount, size)) return;
    if (!stream.holds(keyframeCount, sizeof(std::int32_t) + componentCount * size)) return;

    const bool isQuantised = encoding != FLOAT_ENCODING;
    const std::vector<float> biases = readFloats(stream, isQuantised ? componentCount : 0);
    const std::vector<float> scales = readFloats(stream, isQuantised ? componentCount : 0);

    accumulator = makeArray<float>(componentCount);
    for (int index = 0; index < keyframeCount; ++index) {
        keyframeTimes.push_back(stream.readInt32());
        for (int component = 0; component < componentCount; ++component) {
            keyframes.push_back(isQuantised
                                    ? biases[component] + readFraction(stream, size) * scales[component]
                                    : stream.readFloat32());
        }
    }
}

}  // namespace javax::microedition::m3g
