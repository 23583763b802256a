/*
 * Checks that a ReservedArray grows without moving its elements, destroys them when they are
 * popped, cleared or left over at its end, and throws once the capacity given to its constructor
 * is used up. Each Noted reports its own destruction to a vector declared outside the list's
 * scope, so it can still be read after the list is gone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ReservedArray.h"

namespace {

struct Noted {
    explicit Noted(int n, std::vector<int>& gone) : number(n), gone(&gone) {}
    ~Noted() { gone->push_back(number); }
    int number;
    std::vector<int>* gone;
    std::string padding = std::string(40, 'x');  // owns heap memory, so a lost destructor leaks
};

TEST(ReservedArray, ElementsStayWhereTheyWereMadeAndGoInOrderWhenCleared) {
    std::vector<int> gone;
    {
        engine::ReservedArray<Noted> list(100000);
        const Noted* first = &list.emplace_back(0, gone);
        for (int i = 1; i < 50000; ++i) list.emplace_back(i, gone);  // many pages past the first
        EXPECT_EQ(&list[0], first) << "growing moved nothing";
        EXPECT_EQ(list[49999].number, 49999);
        list.pop_back();
        EXPECT_EQ(gone, std::vector<int>{49999});
        list.clear();
        // pop_back left one entry and clear adds 49999 more, so the cleared elements start at
        // gone[1].
        ASSERT_EQ(gone.size(), 50000u);
        EXPECT_EQ(gone[1], 0);
        EXPECT_EQ(gone.back(), 49998);
        list.emplace_back(7, gone);  // the room serves again
    }
    EXPECT_EQ(gone.back(), 7) << "the list's end destroys what is left";
}

TEST(ReservedArray, AFullListRefusesMoreAndKeepsWhatItHas) {
    engine::ReservedArray<int> list(3);
    for (int i = 0; i < 3; ++i) list.push_back(i);
    EXPECT_THROW(list.push_back(3), std::length_error);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.back(), 2);
}

}  // namespace
