#include <gmock/gmock.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include "com/halvora/zip/InflaterInputStream.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/io/DataInputStream.h"
#include "java/io/DataOutputStream.h"
#include "java/io/InputStream.h"
#include "java/lang/Class.h"
#include "java/lang/Integer.h"
#include "java/lang/Math.h"
#include "java/lang/StringBuffer.h"
#include "java/lang/System.h"
#include "java/util/Random.h"
#include "java/util/Timer.h"
#include "tests/support/TestHost.h"

namespace rida::testing {
namespace {

using namespace com::halvora::memory;
using namespace java::io;
using namespace java::lang;
using namespace java::util;
using ::testing::ElementsAre;

struct Link : Object {
    explicit Link(int& liveCount) : live(++liveCount) {}
    ~Link() override { --live; }

    int& live;
    Reference<Link> next;
};

TEST(Reference, AnObjectLivesExactlyAsLongAsItsHandles) {
    int live = 0;
    Reference<Link> head = makeReference<Link>(live);
    head->next = makeReference<Link>(live);
    ArrayReference<Reference<Object>> array = arrayOf<Reference<Object>>({head->next});

    head = head->next;  // the source belongs to the object that this releases
    EXPECT_EQ(live, 1);
    EXPECT_EQ(head, array[0]);

    head = nullptr;
    EXPECT_EQ(live, 1);
    array = nullptr;
    EXPECT_EQ(live, 0);
}

TEST(ReferenceDeathTest, MisuseStopsWithAMessage) {
    const ArrayReference<int> three = makeArray<int>(3);
    EXPECT_DEATH(three[3] = 1, "index 3 is outside an array of 3");
    EXPECT_DEATH(three[-1] = 1, "index -1");
    EXPECT_DEATH(Reference<String>()->trim(), "null handle");
    EXPECT_DEATH(System::arraycopy(three, 1, three, 0, 3), "3 elements from 1");
}

TEST(String, ConcatenatesSearchesAndTrims) {
    Reference<String> text = " lap "_s + -3 + u'/' + true + Reference<String>();
    text += "\t";

    EXPECT_EQ(text->trim()->toUtf8(), "lap -3/true");
    EXPECT_EQ(text->indexOf(u' ', 1), 4);
    EXPECT_EQ(text->indexOf("true"_s), 8);
    EXPECT_EQ(text->indexOf("true"_s, 9), -1);
    EXPECT_TRUE(text->substring(1, 4)->equals("lap"_s));
    EXPECT_FALSE(("1"_s)->equals(makeReference<Integer>(1)));

    StringBuffer buffer("a{0}"_s);
    EXPECT_EQ(buffer.replace(1, 4, u"b").append(12).append(false).toString()->toUtf8(), "ab12false");
}

TEST(Object, IsEqualOnlyToItselfAndNamesItsHash) {
    const auto one = makeReference<Object>();
    const auto other = makeReference<Object>();
    EXPECT_TRUE(one->equals(one));
    EXPECT_FALSE(one->equals(other));
    EXPECT_NE(one->hashCode(), other->hashCode());
    EXPECT_EQ(one->toString()->toUtf8(), "Object@" + std::to_string(one->hashCode()));
    EXPECT_TRUE(one->getClass());

    EXPECT_TRUE(makeReference<Integer>(5)->equals(makeReference<Integer>(5)));
    EXPECT_FALSE(makeReference<Integer>(5)->equals(makeReference<Integer>(6)));
    EXPECT_FALSE(makeReference<Integer>(5)->equals("5"_s));
}

TEST(String, HashesAsJavaDoesAndBuildsFromEveryKindOfPiece) {
    const Reference<String> text = "ab"_s;
    EXPECT_EQ(text->hashCode(), 97 * 31 + 98);
    EXPECT_EQ(text->toString(), text);
    EXPECT_EQ((u'x' + "yz"_s + false)->toUtf8(), "xyzfalse");

    StringBuffer buffer(0);
    EXPECT_EQ(buffer.length(), 0);
    const auto tail = makeReference<StringBuffer>("!"_s);
    buffer.append(true).append(tail).append(Reference<StringBuffer>());
    EXPECT_EQ(buffer.toString()->toUtf8(), "true!");
}

/// Gives at most three bytes at a time, as a slow file might.
class Trickle : public InputStream {
public:
    explicit Trickle(std::vector<char> bytes) : _bytes(std::move(bytes)) {}

    int readInto(std::span<char> bytes) override {
        const std::size_t count = std::min({bytes.size(), _bytes.size() - _position, std::size_t{3}});
        std::copy_n(_bytes.begin() + static_cast<std::ptrdiff_t>(_position), count, bytes.begin());
        _position += count;
        return static_cast<int>(count);
    }

private:
    std::vector<char> _bytes;
    std::size_t _position = 0;
};

TEST(InputStream, ReadsBytesAndBlocksAndSkipsThroughItsOneReader) {
    std::vector<char> bytes(2100, 7);
    bytes[0] = static_cast<char>(0xFF);
    Trickle stream(bytes);
    EXPECT_EQ(stream.read(), 0xFF);

    const auto buffer = makeArray<char>(4);
    EXPECT_EQ(stream.read(buffer, 1, 3), 3);
    EXPECT_EQ(std::vector<char>(buffer.begin(), buffer.end()), (std::vector<char>{0, 7, 7, 7}));
    EXPECT_EQ(stream.read(buffer, 2, 3), -1) << "outside the buffer";
    EXPECT_EQ(stream.read(buffer, 0, 0), 0);

    EXPECT_EQ(stream.skip(2000), 2000);
    EXPECT_EQ(stream.skip(500), 96);
    EXPECT_EQ(stream.read(), -1);
    EXPECT_EQ(stream.read(buffer), -1);
}

TEST(String, ConvertsUtf8AndReplacesWhatIsMalformed) {
    const std::string sound = "aé€\U0001F41F";
    EXPECT_EQ(String::fromUtf8(sound)->view(), u"aé€\U0001F41F");
    EXPECT_EQ(String::fromUtf8(sound)->toUtf8(), sound);
    EXPECT_EQ(String::fromUtf8("\xC0\xAF|\xE2\x82")->view(), u"�|�");
}

TEST(Numbers, ParsingAndConversionNeverOverflow) {
    EXPECT_EQ(Integer::parseInt("-2147483648"_s), INT_MIN);
    for (const auto& text : {""_s, "12x"_s, "2147483648"_s, Reference<String>()}) {
        EXPECT_EQ(Integer::parseInt(text), std::nullopt);
    }
    EXPECT_EQ(Math::saturatingInt(-2.9), -2);
    EXPECT_EQ(Math::saturatingInt(1e30), INT_MAX);
    EXPECT_EQ(Math::saturatingInt(-INFINITY), INT_MIN);
    EXPECT_EQ(Math::saturatingInt(NAN), 0);
}

TEST(Random, FollowsThePublishedSequence) {
    Random random(42);
    EXPECT_EQ(random.nextInt(), -1170105035);
    EXPECT_EQ(random.nextInt(), 234785527);
}

TEST(DataStreams, AreBigEndianAndReportAShortRead) {
    const auto bytes = makeReference<ByteArrayOutputStream>();
    DataOutputStream out(bytes);
    out.writeShort(-2);
    out.writeUTF(makeReference<String>(std::u16string_view(u"\0€", 2)));
    out.writeByte(7);
    EXPECT_EQ(std::string_view(bytes->bytes().data(), bytes->bytes().size()),
              std::string_view("\xFF\xFE\x00\x05\xC0\x80\xE2\x82\xAC\x07", 10));

    DataInputStream in(makeReference<ByteArrayInputStream>(bytes->toByteArray()));
    EXPECT_EQ(in.readShort(), -2);
    EXPECT_EQ(in.readUTF()->view(), std::u16string_view(u"\0€", 2));
    EXPECT_FALSE(in.hasFailed());
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_TRUE(in.hasFailed());
    EXPECT_EQ(in.read(), -1);
}

TEST(InflaterInputStream, InflatesAndEndsEarlyOnCutData) {
    std::string plain;
    for (int i = 0; i < 20000; ++i) plain += std::to_string(i * i);
    std::vector<Bytef> packed(compressBound(plain.size()));
    uLongf size = packed.size();
    ASSERT_EQ(compress(packed.data(), &size, reinterpret_cast<const Bytef*>(plain.data()), plain.size()),
              Z_OK);

    const auto inflate = [&](int offset, int length, bool raw) {
        com::halvora::zip::InflaterInputStream in(
            makeReference<ByteArrayInputStream>(arrayFrom<char>(packed), offset, length), raw);
        std::string result(plain.size() + 1, '\0');
        result.resize(in.readInto(result));
        return result;
    };
    EXPECT_EQ(inflate(0, size, false), plain);
    EXPECT_EQ(inflate(2, size - 6, true), plain);
    EXPECT_LT(inflate(0, size / 2, false).size(), plain.size());
}

TEST(Resources, OpenOnlyFilesInsideTheBundle) {
    TestHost host;
    host.addText("/sub/data", "abcdef");
    ASSERT_TRUE(host.files().replace(host.files().bundleFolder() + "/../secret", std::string_view("x")));

    const auto in = Class::getResourceAsStream("/sub/data"_s);
    EXPECT_EQ(in->skip(4), 4);
    EXPECT_EQ(in->read(), 'e');
    EXPECT_EQ(in->skip(4), 1);
    for (const auto& name :
         {"/missing"_s, "/sub"_s, "/../secret"_s, "/sub/../../secret"_s, "//etc/passwd"_s}) {
        EXPECT_EQ(Class::getResourceAsStream(name), nullptr) << name->toUtf8();
    }
}

// A death test's child, like the game when it stops with a message, skips the destructors; it still takes
// its own temporary folders with it, and leaves the ones that it inherited.
TEST(TemporaryFolderDeathTest, AProcessThatStopsWithAMessageRemovesTheFoldersThatItMadeAndNoOthers) {
    const host::TemporaryFolder inherited;
    const std::string note = inherited.path() + "/made";
    EXPECT_EXIT(
        {
            const host::TemporaryFolder made;
            std::ofstream(note) << made.path();
            host::exitWith("stopped");
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "stopped");

    const std::optional<std::vector<char>> made = host::Files::read(note);
    ASSERT_TRUE(made) << "the child's note went with the folder that it inherited";
    const std::string madePath(made->begin(), made->end());
    ASSERT_FALSE(madePath.empty());
    EXPECT_FALSE(host::Files::exists(madePath)) << madePath;
}

struct RecordingTask : TimerTask {
    void run() override {
        times.push_back(static_cast<int>(System::currentTimeMillis() - start));
        if (whileRunning) whileRunning();
    }

    std::int64_t start = System::currentTimeMillis();
    std::vector<int> times;
    std::function<void()> whileRunning;
};

TEST(Timer, DropsFiringsThatAreMissedTooEarlyOrIgnored) {
    TestHost host;
    Timer timer;
    const auto task = makeReference<RecordingTask>();
    timer.schedule(task, 60, 60);

    host.advance(60);
    host.stall(170);  // the late run at 230 makes the firing at 240 too early
    host.advance(70);
    Timer::setIgnoreFirings(true);
    host.advance(60);
    Timer::setIgnoreFirings(false);
    host.advance(60);
    EXPECT_THAT(task->times, ElementsAre(60, 230, 300, 420));

    task->times.clear();
    Timer::setFreeRun(true);
    host.stall(110);
    host.advance(10);
    Timer::setFreeRun(false);
    EXPECT_THAT(task->times, ElementsAre(530, 540));
}

TEST(Timer, HoldsATaskThatCancelsEverythingWhileItRuns) {
    TestHost host;
    auto timer = makeReference<Timer>();
    auto task = makeReference<RecordingTask>();
    int runs = 0;
    task->whileRunning = [&] {
        task = nullptr;
        timer = nullptr;
        ++runs;
    };
    timer->schedule(task, 60, 60);

    host.advance(600);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(host.runLoop().nextDueTime(), std::nullopt);
}

}  // namespace
}  // namespace rida::testing
