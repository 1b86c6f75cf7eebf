#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "defaultpkg/model/Entity.h"
#include "defaultpkg/model/SlotList.h"
#include "java/util/Random.h"

namespace defaultpkg {
namespace {

TEST(SlotList, TakesTheLowestFreeSlotAndKeepsTheOrderOfCreation) {
    constexpr int CAPACITY = 6;

    ArrayReference<Reference<Entity>> records;
    const ArrayReference<char> inUse = makeArray<char>(CAPACITY);
    int first = 0, last = 0, count = 0;
    const SlotList<Entity> slots{records, inUse, first, last, count};
    slots.reset();

    java::util::Random random(1);
    std::vector<int> expected;
    for (int round = 0; round < 500; ++round) {
        const unsigned drawn = static_cast<unsigned>(random.nextInt()) >> 8;
        if (drawn % 2 == 0 && !expected.empty()) {
            const auto victim = expected.begin() + drawn / 2 % expected.size();
            slots.remove(*victim);
            expected.erase(victim);
        } else {
            int lowest = 0;
            while (std::ranges::count(expected, lowest) > 0) ++lowest;
            ASSERT_EQ(slots.append(), lowest < CAPACITY ? lowest : -1);
            if (lowest < CAPACITY) expected.push_back(lowest);
        }

        std::vector<int> forwards, backwards;
        for (int slot = first; slot != -1; slot = records[slot]->next) forwards.push_back(slot);
        for (int slot = last; slot != -1; slot = records[slot]->prev)
            backwards.insert(backwards.begin(), slot);
        ASSERT_EQ(forwards, expected);
        ASSERT_EQ(backwards, expected);
        ASSERT_EQ(count, std::ssize(expected));
    }
}

}  // namespace
}  // namespace defaultpkg
