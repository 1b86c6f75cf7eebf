#include "tools/bundle/Compiler.h"

#include "tools/bundle/Parallel.h"
#include "tools/bundle/catalogue/Catalogue.h"
#include "tools/bundle/database/Database.h"
#include "tools/bundle/models/Models.h"
#include "tools/bundle/pictures/Pictures.h"
#include "tools/bundle/sound/Sounds.h"
#include "tools/bundle/tracks/Tracks.h"
#include "tools/bundle/words/Texts.h"

namespace bundle {
namespace {

using Stage = Files (*)(const Path& content);

/// Stages run side by side, so each reads nothing but sources.
constexpr Stage STAGES[] = {
    compileCatalogue,     compileDatabase,           compileTexts,          models::compileModels,
    sound::compileSounds, pictures::compilePictures, tracks::compileTracks,
};

}  // namespace

Files compileBundle(const Path& content) {
    Files bundle;
    for (Files& files : inParallel(STAGES, [&content](Stage stage) { return stage(content); })) {
        bundle.merge(files);
        if (!files.empty()) throw SourceError(content, files.begin()->first, "is made twice");
    }
    return bundle;
}

}  // namespace bundle
