// Two poles and a sagging banner, over the level's last checkpoint.
#pragma once

#include "defaultpkg/model/Vector.h"
#include "defaultpkg/world/SceneAssets.h"

namespace defaultpkg {

class FinishLine {
public:
    /// Empty for a level without a checkpoint; without the banner when both poles stand in one cell.
    static Reference<m3g::Group> initFinishLine();

    static Reference<m3g::Mesh> createPole(Vector point, const Reference<m3g::Appearance>& appearance);

    /// Between the centres of two different packed cells.
    static Reference<m3g::Mesh> createFinishLineFlag(int from, int to,
                                                     const Reference<m3g::Appearance>& appearance);

protected:
    static void initStatics() { releaseStatics(); }
    static void releaseStatics();

private:
    static inline Reference<m3g::Texture2D>
        _finishLineTexture;  ///< the pole on the left, the banner on the right
    static inline Reference<m3g::Appearance> _finishLineAppearance;
};

}  // namespace defaultpkg
