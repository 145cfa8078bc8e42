// The resolver's buffers as lookups meet them: a size that had to grow is
// where the next lookups start, and lookups at once never share one.
#include "net/winsock/resolver_buffers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using wsock::ResolverBuffers;

TEST(ResolverBuffers, GrownSizeIsWhereLaterLookupsStart) {
    ResolverBuffers buffers;
    std::vector<char> first = buffers.Take();
    EXPECT_EQ(first.size(), ResolverBuffers::kFirst);
    first = std::vector<char>(4 * ResolverBuffers::kFirst);  // grown on ERANGE
    const char* grown = first.data();
    buffers.Give(std::move(first));

    std::vector<char> next = buffers.Take();
    EXPECT_EQ(next.size(), 4 * ResolverBuffers::kFirst);
    EXPECT_EQ(next.data(), grown) << "the grown buffer was not kept";
    // One taken while that one is out is new, and as large.
    std::vector<char> other = buffers.Take();
    EXPECT_EQ(other.size(), 4 * ResolverBuffers::kFirst);
    EXPECT_NE(other.data(), next.data());
    buffers.Give(std::move(other));
    buffers.Give(std::move(next));
}

TEST(ResolverBuffers, LookupsAtOnceHoldBuffersOfTheirOwn) {
    ResolverBuffers buffers;
    std::vector<std::vector<char>> held;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < ResolverBuffers::kKept + 2; ++i) held.push_back(buffers.Take());
        for (std::size_t i = 0; i < held.size(); ++i)
            for (std::size_t k = i + 1; k < held.size(); ++k) EXPECT_NE(held[i].data(), held[k].data());
        for (auto& b : held) buffers.Give(std::move(b));
        held.clear();
    }
    // A smaller buffer given back does not shrink what the next one gets.
    buffers.Give(std::vector<char>(ResolverBuffers::kFirst * 8));
    buffers.Give(std::vector<char>(16));
    EXPECT_EQ(buffers.Take().size(), ResolverBuffers::kFirst * 8);
    EXPECT_EQ(buffers.Take().size(), ResolverBuffers::kFirst * 8);
}

}  // namespace
