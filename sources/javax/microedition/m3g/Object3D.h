// The root of all scene and state objects: user ID, animation tracks, searching, copying and loading.
#pragma once

#include <limits>
#include <vector>

#include "com/halvora/memory/Array.h"

namespace com::halvora::m3g {
class M3GInputStream;
class M3GObjectList;
}  // namespace com::halvora::m3g

namespace javax::microedition::m3g {

using com::halvora::m3g::M3GInputStream;
using com::halvora::m3g::M3GObjectList;
using com::halvora::memory::ArrayReference;
using com::halvora::memory::makeArray;
using com::halvora::memory::makeReference;
using com::halvora::memory::Reference;

class AnimationTrack;

/// Scene objects are open records: the renderers read their fields directly. A field that has a setter is
/// changed through it. None of them has a class id of its own; use `referenceCast`.
class Object3D : public java::lang::Object {
public:
    using Objects = ArrayReference<Reference<Object3D>>;

    /// The validity of an animated state that never goes stale.
    static constexpr int FOREVER = std::numeric_limits<int>::max();

    Object3D() = default;
    Object3D(const Object3D&) = delete;
    Object3D& operator=(const Object3D&) = delete;

    int getUserID() const { return userID; }
    void setUserID(int id) { userID = id; }

    /// Searches depth first, starting with this object; null when nothing has the ID.
    Reference<Object3D> find(int id);

    /// Quirk: a copy has this class's fields and those of its most derived class, and none in between. So a
    /// copied node stands at the origin, with the default flags.
    Reference<Object3D> duplicate() const;

    /// Counts the objects that this one refers to, and stores them unless `references` is null.
    virtual int getReferences(const Objects& references) const;

    void addAnimationTrack(const Reference<AnimationTrack>& track);

    /// Sets the animated properties for a world time, and answers for how long they stay valid.
    virtual int applyAnimation(int time);

    /// Whether the track's property means something to this class.
    virtual bool isCompatible(const AnimationTrack& track) const;

    /// Sets one of `AnimationTrack`'s properties. A value with too few components is ignored.
    void updateProperty(int property, const ArrayReference<float>& value);

    /// Reads the object's record, base classes first. What is wrong with it is reported to the stream.
    virtual void read(M3GInputStream& stream, M3GObjectList& objects);

    static float max(float a, float b) { return a > b ? a : b; }
    static float clamp(float value, float low, float high) {
        return value < low ? low : value <= high ? value : high;
    }
    static int clamp(int value, int low, int high) {
        return value < low ? low : value <= high ? value : high;
    }

    /// Rounds halves away from zero.
    static int rint(float value);

    /// 0xAARRGGBB from components in 0..1: alpha alone, RGB or RGBA.
    static int getColor(const ArrayReference<float>& value);

    bool isRoot = true;  ///< no other object of its file refers to it
    int userID = 0;
    Reference<Object> userObject;
    std::vector<Reference<AnimationTrack>> animationTracks;  ///< by ascending target property

protected:
    static constexpr int RGB_MASK = 0xFFFFFF;

    /// Each class takes the properties that it owns and passes the others to its base.
    virtual void applyProperty(int property, const ArrayReference<float>& value);

    /// A new object with the fields of the most derived class.
    virtual Reference<Object3D> getDublicate() const = 0;

    /// For `getReferences`: counts and stores an object that is not null, and answers the new count.
    static int addReference(const Objects& references, int count, const Reference<Object3D>& object);

    /// The alpha of one 0xAARRGGBB colour with the red, green and blue of another.
    static int combineColor(int alphaFrom, int rgbFrom) {
        return (alphaFrom & ~RGB_MASK) | (rgbFrom & RGB_MASK);
    }

private:
    void readUserParameters(M3GInputStream& stream);
};

}  // namespace javax::microedition::m3g
