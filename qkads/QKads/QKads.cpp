#include "qkads/QKads/QKads.h"

#include <set>
#include <string>

#include "com/halvora/platform/host/Host.h"
#include "qkads/QKads/AdsFile.h"
#include "qkads/QKads/Downloader.h"
#include "qkads/QKads/Storage.h"
#include "qkads/QKads/StripPainter.h"

namespace qkads {

namespace host = com::halvora::platform::host;

namespace {

constexpr double TICK_SECONDS = 1.0 / 30;
constexpr double LONGEST_BACKLOG_SECONDS = 1;

std::optional<QKAdsData> adsData;
std::optional<Atlas> atlas;
// The atlas is built again at every start, but each picture of a catalogue that it refuses is logged once.
std::set<std::string> refusedPictures;
Placement placement;
Strip strip;
double lastTick = 0;

void initTexture() {
    if (!atlas) atlas.emplace(*adsData, refusedPictures);
}

/// Null unless the game has a link that is fit for a browser.
const char* linkOf(int game) {
    static char url[QKAdsData::URL_CAPACITY];
    int size = sizeof url;
    return QKAdsData::getAppUrl(adsData->getGameAppId(game), url, &size) && host::isWebLink(url) ? url
                                                                                                 : nullptr;
}

const char* runTick(const StripPainter& painter) {
    strip.glide();
    painter.doDraw();

    const std::optional<int> launch = strip.takeLaunch();
    strip.advance();
    QKadsIsModal = strip.state == Strip::State::Open;
    lastTick += TICK_SECONDS;
    return launch ? linkOf(*launch) : nullptr;
}

const char* runDueTicks() {
    const StripPainter painter(strip, *atlas, placement);
    setUpFrame();

    const double now = host::clock().seconds();
    if (now > lastTick + LONGEST_BACKLOG_SECONDS) lastTick = now;
    if (now < lastTick + TICK_SECONDS) painter.doDraw();

    while (now >= lastTick + TICK_SECONDS) {
        if (const char* link = runTick(painter)) return link;
    }
    return nullptr;
}

}  // namespace

int QKadsIsModal = 0;

void QKadsInit(const char* appId, float x, float y, int drawDir) {
    QKstorageInit();
    if (QKadsExpandFile() || !adsData) {
        atlas.reset();
        refusedPictures.clear();
        adsData = QKAdsData(adsData ? adsData->myAppId() : appId);
    }
    QKinitDownloader(adsData->myAppId());
    initTexture();

    placement = {x, y, drawDir};
    strip.start(adsData->gameCount());
    lastTick = host::clock().seconds();
    QKadsIsModal = 0;
}

const char* QKadsTick() {
    const char* link = atlas && placement.isValid() ? runDueTicks() : nullptr;
    if (!link) QKstorageFlush();
    return link;
}

void QKadsCleanup() {
    atlas.reset();
}

void QKadsShutDown() {
    QKstopDownloader();
    QKadsCleanup();
    adsData.reset();
    refusedPictures.clear();
    strip = {};
}

const char* QKadsGetMyAppId() {
    return adsData ? adsData->myAppId().c_str() : nullptr;
}

void QKadsTouchBegan(CGPoint point) {
    if (placement.isValid()) strip.touchBegan(placement.toLocal(point));
    QKadsIsModal = strip.state == Strip::State::Open;
}

void QKadsTouchMoved(CGPoint point) {
    if (placement.isValid()) strip.touchMoved(placement.toLocal(point));
}

void QKadsTouchEnded() {
    strip.touchEnded();
}

void QKadsTouchCanceled() {
    strip.touchCanceled();
}

}  // namespace qkads
