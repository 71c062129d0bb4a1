// StableSort: sorted by the comparison, equal ones left in the order they came in.
#include "host/core/StableSort.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

struct Item {
    int key;
    int arrival;
};

TEST(StableSortTest, SortsByTheComparisonAndKeepsTiesInOrder) {
    // Enough items that an unstable sort would swap some ties.
    std::vector<Item> storage;
    for (int i = 0; i < 200; ++i) storage.push_back({(i * 7) % 5, i});
    std::vector<Item*> items;
    for (Item& item : storage) items.push_back(&item);

    StableSort(items, [](const Item* a, const Item* b) { return a->key < b->key; });

    ASSERT_EQ(items.size(), storage.size());
    for (std::size_t i = 1; i < items.size(); ++i) {
        const Item& before = *items[i - 1];
        const Item& after = *items[i];
        EXPECT_TRUE(before.key < after.key ||
                    (before.key == after.key && before.arrival < after.arrival))
            << "at " << i;
    }
    std::vector<Item*> none;
    StableSort(none, [](const Item* a, const Item* b) { return a->key < b->key; });
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace host
